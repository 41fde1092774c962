#pragma once

#include "widgets/edits/LuQtButtonLineEdit.h"

/// A line edit with a button that empties it.
class CLuQtClearLineEdit : public CLuQtButtonLineEdit {
    Q_OBJECT

public:
    explicit CLuQtClearLineEdit(QWidget* parent = nullptr);

public slots:
    void updateCloseButton(const QString& text);
    void action() override { clear(); }
};
