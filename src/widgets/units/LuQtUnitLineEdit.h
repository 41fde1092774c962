#pragma once

#include "kernel/input/LuDatabaseContext.h"
#include "sdk/database/values/OdUnitsFormatter.h"
#include "widgets/edits/LuQtDoubleClickLineEdit.h"
#include "widgets/units/LuUnitText.h"
#include "widgets/units/LuValueLimits.h"

class CLuValidityLook;

/// A field for a length or an angle in the drawing's units. It is red while its text is invalid, and announces a value
/// only when the editing is finished.
class CLuQtUnitLineEdit : public CLuQtDoubleClickLineEdit, public CLuDatabaseContext {
    Q_OBJECT

public:
    using UnitType = LuUnitType;

    struct Options {
        LuValueLimits limits;
        /// False makes every text look valid, and the field announce nothing.
        bool validate = true;
        /// False refuses an empty text even where a default value could stand for it.
        bool parseEmptyText = true;
        /// The field keeps the number it was given, not the rounded one it shows, and goes back to the last accepted
        /// value when it is left with an invalid text.
        bool keepExactValue = false;
        /// In place of AUNITS.
        std::optional<OdUnitsFormatter::AUnits> angleUnits;
        /// False leaves the field's colours alone while its text is invalid, for a field that shows that itself.
        bool tintInvalid = true;
    };

    explicit CLuQtUnitLineEdit(QWidget* parent = nullptr, UnitType type = UnitType::kDistance);

    void setUnitType(UnitType type) { m_type = type; }
    Options& options() { return m_options; }

    /// The value that was last set or validly typed.
    double getValue() const { return m_value; }
    /// For a text that cannot be read, the default value or else LuUnitText::kNoValue.
    double getValueFromText() const;
    /// Finishing a valid edit also sets it.
    void setDefaultValue(double value) { m_default = value; }

    /// The outcome of the last validation.
    bool isValid() const { return m_valid; }
    bool isValidValue(double value) const { return m_options.limits.allow(value); }
    /// Whether validation judges the number given to `setValue` rather than the text, as it does until the user types.
    bool IsNonInteractiveValueValid() const { return m_judgesGivenValue; }
    /// The value as `setValue` shows it without the drawing's precision, with up to eight decimals; empty when it
    /// cannot be written.
    QString exactText(double value) const;
    void SetNonInteractiveValueValid(bool valid);

    void forceEditingFinish() { onEditingFinished(); }
    void showError(bool focus);

    /// These return a LuResult; -1 stands for the drawing's setting.
    static int formatAngle(CLuUserIO* context, OdUnitsFormatter::AUnits units, double value, int precision,
                           int zeroSuppression, bool total, CLuString& result);
    static int formatOrientation(CLuUserIO* context, double value, int angularUnits, int precision, int zeroSuppression,
                                 CLuString& result);

public slots:
    /// Shows the value in the drawing's precision, or with up to eight decimals. False when it cannot be written.
    bool setValue(double value, bool bUsePrec = true);
    void emitCurrentValue();
    void validateValue();
    void validateUserValue();
    void onEditingFinished();

signals:
    void valueChanged(double value);

private:
    LuUnitText unitText() const;
    void setValid(bool valid);

    UnitType m_type;
    Options m_options;
    CLuValidityLook* m_look;
    bool m_valid = true;
    double m_value = 0;
    std::optional<double> m_default;
    double m_givenValue = 0;
    bool m_judgesGivenValue = false;
};
