#pragma once

#include <QToolButton>

/// The tool button of the palettes.
class CLuQtToolButton : public QToolButton {
    Q_OBJECT

public:
    explicit CLuQtToolButton(QWidget* parent = nullptr) : QToolButton(parent) {}

protected:
    /// Lets a derived button bring its look up to date once the mouse has left.
    void leaveEvent(QEvent* event) override
    {
        checkStateSet();
        QToolButton::leaveEvent(event);
    }
    /// Unlike Qt's buttons, it does not take a state set from code for the user's choice.
    void checkStateSet() override {}
};
