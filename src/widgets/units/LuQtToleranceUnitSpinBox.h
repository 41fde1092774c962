#pragma once

#include "widgets/units/LuQtUnitSpinBox.h"

/// A spin box for a tolerance. Its minimum means none and is shown as 0, and stepping down stops there.
class CLuQtToleranceUnitSpinBox : public CLuQtUnitSpinBox {
    Q_OBJECT

public:
    explicit CLuQtToleranceUnitSpinBox(QWidget* parent = nullptr, UnitType type = UnitType::kDistance);

    void stepBy(int steps) override;

public slots:
    void processTolValue(double value);
};
