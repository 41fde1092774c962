#pragma once

#include "kernel/input/LuDatabaseContext.h"
#include "widgets/combos/LuQtComboBox.h"
#include "widgets/units/LuUnitText.h"
#include "widgets/units/LuValueLimits.h"

class CLuValidityLook;

/// Offers lengths or angles, each with its number as user data, and takes a typed one. Left with an invalid text, it
/// goes back to the last good value.
class CLuQtUnitComboBox : public CLuQtComboBox, public CLuDatabaseContext {
    Q_OBJECT

public:
    using UnitType = LuUnitType;

    explicit CLuQtUnitComboBox(QWidget* parent = nullptr, UnitType type = UnitType::kDistance);

    void setUnitType(UnitType type) { m_type = type; }
    LuValueLimits& limits() { return m_limits; }

    /// These write the value in the drawing's precision, or with up to eight decimals, and emit nothing. They return
    /// false when it cannot be written.
    bool addValue(double value, bool bUsePrec);
    bool setEditValue(double value, bool bUsePrec);

    double getValue() const { return m_value; }
    /// The outcome of the last validation.
    bool isValid() const { return m_valid; }
    /// Returns a LuResult.
    int checkValue(double value) const { return m_limits.allow(value) ? LuResult::kNormal : LuResult::kError; }
    /// Whether validation judges the number given to `setEditValue` rather than the text.
    bool IsNonInteractiveValueValid() const { return m_judgesGivenValue; }
    void SetNonInteractiveValueValid(bool valid);
    void showError();

    /// True adds the entry for differing values and makes it current, without signals.
    void setFillBlank(bool fill);
    bool fillBlank() const { return m_fillBlank; }

public slots:
    void OnTextChanged();
    void validateValue();
    void updateValue(int row);
    void onEditingFinished();

private:
    std::optional<QString> textOf(double value, bool drawingPrecision) const;
    void setValid(bool valid);
    void rememberAsGood();

    UnitType m_type;
    LuValueLimits m_limits;
    CLuValidityLook* m_look = nullptr;
    bool m_valid = true;
    double m_value = 0;
    double m_lastGoodValue = 0;
    QString m_lastGoodText;
    double m_givenValue = 0;
    bool m_judgesGivenValue = false;
    bool m_fillBlank = false;
};
