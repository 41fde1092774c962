#pragma once

#include "kernel/input/LuDatabaseContext.h"
#include "widgets/units/LuUnitText.h"

#include <QLabel>

/// Shows a length or an angle in the drawing's units.
class CLuQtUnitLabel : public QLabel, public CLuDatabaseContext {
    Q_OBJECT

public:
    using UnitType = LuUnitType;

    explicit CLuQtUnitLabel(QWidget* parent = nullptr) : QLabel(parent) {}

    void setUnitType(UnitType type) { m_type = type; }

    /// False, with the text as it was, when the value cannot be written.
    bool setValue(double value)
    {
        const std::optional<QString> shown = LuUnitText{formatter(), m_type}.format(value);
        if (shown)
            setText(*shown);
        return shown.has_value();
    }

private:
    UnitType m_type = UnitType::kDistance;
};
