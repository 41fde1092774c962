#pragma once

#include <QKeyEvent>
#include <QLineEdit>

/// The editor of an item in a view. Return is left to the view's delegate, and never reaches the dialog around it.
class CLuLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CLuLineEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (parent() && event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
            QLineEdit::keyPressEvent(event);
    }
};
