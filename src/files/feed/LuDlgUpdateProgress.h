#pragma once

#include "kernel/ui/LuDialog.h"

#include <memory>

class Ui_CLuDlgUpdateProgress;

/// The one dialog that shows how far an update download has come, with Hide and Cancel. Every close of it cancels
/// the download.
class CLuDlgUpdateProgress : public CLuDialog {
    Q_OBJECT

public:
    static CLuDlgUpdateProgress* GetInstance();
    static void DeleteInstance();
    /// Null while there is none.
    static CLuDlgUpdateProgress* existingInstance() { return instance; }

    /// Always a window of its own: both arguments are ignored.
    CLuDlgUpdateProgress(QWidget* parent = nullptr, bool = false);
    ~CLuDlgUpdateProgress() override;

    /// Brings the dialog up when it is shown; does nothing while it is hidden.
    void ShowInstance();
    void SetStatusText(const QString& text);
    void ResetProgressBar();
    int progressValue() const;
    int progressMaximum() const;

signals:
    void signalCancelDownload();
    void signalProgressDialogHidden();

public slots:
    void OnUpdateDownloadProgress(qint64 bytesRead, qint64 totalBytes);
    void OnCancelClicked();
    void OnHideClicked();
    void OnStatusBarBtnClicked(bool isReadyToInstall);
    void HideDialog();
    void CloseDialog();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    static CLuDlgUpdateProgress* instance;
    std::unique_ptr<Ui_CLuDlgUpdateProgress> m_form;
};
