#pragma once

#include "widgets/containers/LuTitleLook.h"

#include <QCheckBox>

/// The title of a section that can be switched off.
class CLuQtTitleCheckbox : public QCheckBox {
    Q_OBJECT

public:
    explicit CLuQtTitleCheckbox(QWidget* parent = nullptr) : QCheckBox(parent)
    {
        giveTitleLook(*this, "titleCheckBox");
    }
};
