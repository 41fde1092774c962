/*
 * Replaces an invalid value or the minimum by 0, and passes other values on through
 * luValueChanged.
 */
#include "widgets/units/LuQtToleranceUnitSpinBox.h"

#include <cmath>

CLuQtToleranceUnitSpinBox::CLuQtToleranceUnitSpinBox(QWidget* parent, UnitType type) : CLuQtUnitSpinBox(parent, type)
{
    connect(this, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &CLuQtToleranceUnitSpinBox::processTolValue);
}

void CLuQtToleranceUnitSpinBox::stepBy(int steps)
{
    // From 0.3, a step of 0.5 down would give -0.2, so the value becomes 0.
    if (value() < 0 || value() + steps * singleStep() < 0)
        setValue(0);
    else
        CLuQtUnitSpinBox::stepBy(steps);
}

void CLuQtToleranceUnitSpinBox::processTolValue(double value)
{
    if (!isValidValue() || std::abs(value - minimum()) <= LuUnitText::kTolerance)
        setValue(0);
    else
        emit luValueChanged(value);
}
