#pragma once

#include "kernel/input/LuDatabaseContext.h"
#include "widgets/combos/LuQtComboBox.h"

/// Lists the units of an angle. An entry's index is its value of AUNITS.
class CLuQtAngleTypeComboBox : public CLuQtComboBox, public CLuDatabaseContext {
    Q_OBJECT

public:
    explicit CLuQtAngleTypeComboBox(QWidget* parent = nullptr) : CLuQtComboBox(parent)
    {
        addItems({tr("Decimal Degrees"), tr("Deg/Min/Sec"), tr("Grads"), tr("Radians"), tr("Surveyor's UnitSystem")});
    }
};
