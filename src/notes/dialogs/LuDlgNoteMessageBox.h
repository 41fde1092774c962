#pragma once

#include <QMessageBox>

/// The message box of the note editor and its dialogs. Its title is always the product's name, whatever the caller
/// passes; its standard buttons get fixed object names and pictures, and Space on them ends the box at once.
///
/// `exec` returns the standard button that was clicked, or for Space on a named button the codes of
/// `LuMessageAnswer`: 6 on "yesbtn", 7 on "nobtn", 2 on "ignorebtn". A caller that waits for Ok therefore takes
/// both `QMessageBox::Ok` and 6 (see `isOk`).
class CLuDlgNoteMessageBox : public QMessageBox {
    Q_OBJECT

public:
    CLuDlgNoteMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
                         StandardButton defaultButton, QWidget* parent = nullptr,
                         Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);

    void setStandardButtons(StandardButtons buttons, StandardButton defaultButton);

    /// Whether a result of `exec` confirms the Ok button: clicked, or Space on it.
    static bool isOk(int result);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void nameButton(StandardButton which, const char* name, const char* icon);
};
