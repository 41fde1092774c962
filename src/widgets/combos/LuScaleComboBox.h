#pragma once

#include "widgets/combos/LuQtComboBox.h"

/// A combo box whose list is never wider than itself.
class CLuScaleComboBox : public CLuQtComboBox {
    Q_OBJECT

public:
    explicit CLuScaleComboBox(QWidget* parent = nullptr) : CLuQtComboBox(parent) {}
    ~CLuScaleComboBox() override;

    void showPopup() override;
};
