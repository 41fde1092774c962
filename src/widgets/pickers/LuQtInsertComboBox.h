#pragma once

#include "sdk/database/values/OdDbUnitsValue.h"
#include "widgets/combos/LuQtComboBox.h"

/// Lists the insertion units of a drawing.
class CLuQtInsertComboBox : public CLuQtComboBox {
    Q_OBJECT

public:
    explicit CLuQtInsertComboBox(QWidget* parent = nullptr);

    /// Dekameters and light years are not listed, and leave no current entry.
    void setCurrentUnit(OdDb::UnitsValue unit) { setCurrentIndex(findData(int(unit))); }
    OdDb::UnitsValue getCurrentUnit() const { return OdDb::UnitsValue(currentData().toInt()); }
};
