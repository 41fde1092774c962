#pragma once

#include "kernel/services/LuApplicationFrame.h"

#include <QString>

#include <vector>

/// Stands for the host's window while it lives: it answers every file dialog with the path it was given (an empty one
/// for a cancelled dialog), and keeps what each dialog asked for.
class ChoosingFrame : public CLuApplicationFrame {
public:
    struct Request {
        QString title;
        QString folder;
        QString filter;
        bool forSaving = false;
    };

    explicit ChoosingFrame(QString path);
    ~ChoosingFrame() override;

    QWidget* GetMainWindow() const override { return nullptr; }
    QWidget* GetFocusWidget() const override { return nullptr; }
    bool IsHistoryShown() const override { return false; }
    void ShowHistory(bool) override {}
    int GetVisibleHistoryLines() const override { return 0; }
    void SetStatusMessage(const CLuString&) override {}
    CLuString ChooseFile(const CLuString& title, const CLuString& folder, const CLuString& filter,
                         bool forSaving) override;

    /// What the last dialog asked for; nothing before the first.
    Request last() const { return requests.empty() ? Request() : requests.back(); }

    std::vector<Request> requests;

private:
    QString m_path;
    CLuApplicationFrame* m_before;
};
