#pragma once

#include <QLineEdit>

/// A line edit that shows a hint while it is empty.
class CLuQtFocusLineEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CLuQtFocusLineEdit(QWidget* parent = nullptr) : QLineEdit(parent) {}

    void setNoFocusText(const QString& text) { setPlaceholderText(text); }
};
