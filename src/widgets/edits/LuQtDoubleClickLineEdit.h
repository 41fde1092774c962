#pragma once

#include <QLineEdit>

/// A line edit in which a double click selects everything, not a word.
class CLuQtDoubleClickLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CLuQtDoubleClickLineEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override { selectAll(); }
};
