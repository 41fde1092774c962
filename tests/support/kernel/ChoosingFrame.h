#pragma once

#include "kernel/services/LuApplicationFrame.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

/// Stands for the host's window while it lives: it answers file dialogs with the paths it was given (an empty one
/// for a cancelled dialog), and keeps what each dialog asked for.
class ChoosingFrame : public CLuApplicationFrame {
public:
    struct Request {
        QString title;
        QString folder;
        /// The kind of file the dialog offered first.
        QString filter;
        bool forSaving = false;
        /// Of a dialog that offers several kinds of file: all of them, and the place of the first.
        QStringList kinds;
        int startedWith = -1;
        /// The native id of the window the dialog was to be over; 0 for the frame.
        WId over = 0;
    };

    /// Answers every dialog with `path`.
    explicit ChoosingFrame(QString path);
    /// Answers the dialogs with the paths in turn and cancels those after them. A dialog that offers several kinds
    /// of file is told that the kind at `kind` was chosen.
    ChoosingFrame(QStringList paths, int kind);
    ~ChoosingFrame() override;

    QWidget* GetMainWindow() const override { return nullptr; }
    QWidget* GetFocusWidget() const override { return nullptr; }
    bool IsHistoryShown() const override { return false; }
    void ShowHistory(bool) override {}
    int GetVisibleHistoryLines() const override { return 0; }
    void SetStatusMessage(const CLuString&) override {}
    CLuString ChooseFile(const CLuString& title, const CLuString& folder, const CLuString& filter,
                         bool forSaving) override;
    CLuString ChooseFileOver(WId window, const CLuString& title, const CLuString& folder, const CLuString& filter,
                             bool forSaving) override;
    CLuString ChooseFileOfType(const CLuString& title, const CLuString& folder, const QStringList& filters,
                               int& filterIndex, bool forSaving) override;

    /// What the last dialog asked for; nothing before the first.
    Request last() const { return requests.empty() ? Request() : requests.back(); }

    std::vector<Request> requests;

private:
    QString nextAnswer();

    std::optional<QString> m_always;
    QStringList m_answers;
    std::optional<int> m_kind;
    CLuApplicationFrame* m_before;
};
