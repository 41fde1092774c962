#pragma once

#include "kernel/input/LuDatabaseContext.h"
#include "widgets/units/LuUnitText.h"

#include <QDoubleSpinBox>

class CLuValidityLook;

/// A spin box for a length or an angle in the drawing's units. Anything can be typed. An invalid entry is replaced when
/// the editing ends: silently by the last valid value or, while none is known, by an end of the range with a message.
class CLuQtUnitSpinBox : public QDoubleSpinBox, public CLuDatabaseContext {
    Q_OBJECT

public:
    using UnitType = LuUnitType;

    explicit CLuQtUnitSpinBox(QWidget* parent = nullptr, UnitType type = UnitType::kDistance);

    /// Also chooses the step.
    void setContext(CLuUserIO* context) override;
    /// The step that suits the drawing's units and precision.
    void setDefaultSingleStep();

    UnitType getUnitType() const { return m_type; }
    void setUnitType(UnitType type) { m_type = type; }
    /// Decimal numbers, whatever the drawing's units.
    void useOnlyPoints(bool only);
    /// -1 stands for the drawing's.
    int precision() const { return m_precision; }
    void setPrecision(int precision);

    /// Sets the value as it will be shown.
    void set(double value);
    /// The value that `set` last arrived at.
    double get() const { return m_setValue; }
    /// Sets the last valid value.
    void setDefaultValue(double value);
    /// No valid value is remembered from now on, so that every invalid entry is reported.
    void showValidationMessageAlways(bool always) { m_alwaysShowMessage = always; }

    /// Whether the text can be read and lies in the range.
    bool isValidValue() const;
    void showError();

    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
    /// A text that cannot be read leaves the value as it is.
    double valueFromText(const QString& text) const override;
    QString textFromValue(double value) const override;

public slots:
    void changeColor();
    void endEdit();
    void processValue(double value);

signals:
    /// Only for a valid value.
    void luValueChanged(double value);

protected:
    void keyPressEvent(QKeyEvent* event) override;

    /// Distances are shown as whole numbers.
    bool m_integerMode = false;
    /// Does not count for angles.
    bool m_disallowZero = false;
    /// In place of AUNITS.
    std::optional<int> m_angleUnits;

private:
    LuUnitText unitText() const;
    bool isDistance() const { return m_type == UnitType::kDistance || m_type == UnitType::kDecimal; }
    bool isInRange(double value) const;
    void resetTo(double value);

    UnitType m_type;
    int m_units = CLuUnitsFormatter::kDrawingSetting;
    int m_precision = CLuUnitsFormatter::kDrawingSetting;
    std::optional<double> m_lastValid;
    bool m_alwaysShowMessage = false;
    double m_setValue = 0;
    CLuValidityLook* m_look = nullptr;
};
