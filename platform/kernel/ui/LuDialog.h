#pragma once

#include <QDialog>

/// The base of the application's dialogs, modal or not.
///
/// `exec` also ends when a slot hides the dialog and then sets a result, which it returns; it can be run again with
/// the dialog's state kept.
class CLuDialog : public QDialog {
    Q_OBJECT

public:
    /// Without a parent it belongs to the main window. With `remembersPlace`, a modal run opens where the last one of
    /// the same class closed.
    explicit CLuDialog(QWidget* parent = nullptr, bool remembersPlace = true, Qt::WindowFlags flags = {});

    int exec() override;
    /// Hiding, and stepping aside, hand the keyboard back to the window that it belongs to, when it had it.
    void setVisible(bool visible) override;

    /// 0 for a dialog without a help topic.
    virtual int GetHelpId() const { return 0; }
    /// Opens the topic, the support file "help/<id>.html", or says that there is none. F1 calls it.
    virtual void Help();

    /// Steps aside, without ending `exec`, so that the user can answer requests in the drawing.
    virtual void BeginEditorCommand();
    /// Comes back.
    virtual void CompleteEditorCommand();
    /// Ends the dialog as rejected instead.
    virtual void CancelEditorCommand();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_remembersPlace;
};
