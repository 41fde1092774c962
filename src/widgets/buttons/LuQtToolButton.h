#pragma once

#include <QToolButton>

/// The tool button of the palettes.
class CLuQtToolButton : public QToolButton {
    Q_OBJECT

public:
    explicit CLuQtToolButton(QWidget* parent = nullptr) : QToolButton(parent) {}

protected:
    /// Lets a derived button bring its look up to date, in `checkStateSet`, once the mouse has left.
    void leaveEvent(QEvent* event) override
    {
        checkStateSet();
        QToolButton::leaveEvent(event);
    }
};
