#pragma once

#include <QObject>

#include <functional>

class QDialog;

/// Stands in for the user at every modal dialog and message box that opens while it lives, so that none blocks.
/// Of several, the newest answers.
class CLuModalResponder : public QObject {
public:
    /// Called in the dialog's own event loop. A dialog that it leaves open is dismissed: a message box with the most
    /// cautious of its buttons, any other dialog as rejected.
    using Respond = std::function<void(QDialog& dialog)>;

    explicit CLuModalResponder(Respond respond);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Respond m_respond;
};
