#pragma once

#include <QDoubleSpinBox>

/// The spin box of the dialogs for plain numbers. Lengths and angles have CLuQtUnitSpinBox.
class CLuQtDoubleSpinBox : public QDoubleSpinBox {
    Q_OBJECT

public:
    explicit CLuQtDoubleSpinBox(QWidget* parent = nullptr) : QDoubleSpinBox(parent) {}
};
