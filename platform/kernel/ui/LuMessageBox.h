#pragma once

#include <QMessageBox>

/// The flag word of `CLuSystemServices::MessageBox`: one set of buttons, one icon and the default button.
/// Further bits mean nothing.
namespace LuMessageFlag {

constexpr int kOk = 0;
constexpr int kOkCancel = 1;
constexpr int kAbortRetryIgnore = 2;
constexpr int kYesNoCancel = 3;
constexpr int kYesNo = 4;
constexpr int kRetryCancel = 5;

constexpr int kError = 0x10;
constexpr int kQuestion = 0x20;
constexpr int kWarning = 0x30;
constexpr int kInformation = 0x40;

constexpr int kSecondIsDefault = 0x100;
constexpr int kThirdIsDefault = 0x200;

} // namespace LuMessageFlag

/// What `CLuSystemServices::MessageBox` returns.
namespace LuMessageAnswer {

enum : int { kOk = 1, kCancel, kAbort, kRetry, kIgnore, kYes, kNo };

} // namespace LuMessageAnswer

/// A message box of plain text, so that a name from a drawing is never taken for markup.
/// Without a parent it belongs to the main window.
class CLuMessageBox : public QMessageBox {
    Q_OBJECT

public:
    CLuMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons = Ok,
                  QWidget* parent = nullptr);

    static StandardButton information(QWidget* parent, const QString& title, const QString& text,
                                      StandardButtons buttons = Ok, StandardButton defaultButton = NoButton);
    static StandardButton question(QWidget* parent, const QString& title, const QString& text,
                                   StandardButtons buttons = StandardButtons(Yes | No),
                                   StandardButton defaultButton = NoButton);
    static StandardButton warning(QWidget* parent, const QString& title, const QString& text,
                                  StandardButtons buttons = Ok, StandardButton defaultButton = NoButton);
    static StandardButton critical(QWidget* parent, const QString& title, const QString& text,
                                   StandardButtons buttons = Ok, StandardButton defaultButton = NoButton);

    /// Takes a word of LuMessageFlag and returns a LuMessageAnswer.
    static int ShowByFlags(const QString& title, const QString& text, int flags);
};
