#pragma once

#include "kernel/input/LuDatabaseContext.h"
#include "widgets/combos/LuQtComboBox.h"

/// Lists the precisions of one unit of an angle, each as zero written with it. An entry's user data is its precision.
class CLuQtAnglePrecisionComboBox : public CLuQtComboBox, public CLuDatabaseContext {
    Q_OBJECT

public:
    explicit CLuQtAnglePrecisionComboBox(QWidget* parent = nullptr) : CLuQtComboBox(parent) {}

    int currentValue() const { return currentData().toInt(); }

public slots:
    /// Takes a value of AUNITS. Keeps the precision as nearly as it can, and emits nothing.
    void setPrecisionType(int units);
    /// Chooses the first entry that is at least as fine, or else the first of all. Emits nothing.
    void setCurrentValue(int precision);
};
