/*
 * Shows and reads a number through LuUnitText rules that are built anew for each call, so a change
 * of units, precision or context counts from the next call on. Since validate accepts every text,
 * all judging rests on isValidValue. A changed text updates the validity look, a changed value is
 * passed on as luValueChanged only while the text is valid, and the end of an edit either
 * remembers the value or resets it.
 */
#include "widgets/units/LuQtUnitSpinBox.h"

#include "kernel/ui/LuMessageBox.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/values/OdUnitsFormatter.h"
#include "sdk/geometry/OdGeConstants.h"
#include "widgets/edits/LuQtDoubleClickLineEdit.h"
#include "widgets/edits/LuValidityLook.h"

#include <QKeyEvent>

namespace {

/// So many that Qt never rounds the value.
constexpr int kAllDecimals = 16;
/// Kept beyond those that a given precision shows.
constexpr int kSpareDecimals = 2;
constexpr double kDegree = OdGe::toRadians(1);
constexpr double kGrad = kPi / 200;
/// How far a rounded angle may lie outside the range.
constexpr double kAngleSlack = 0.01;

// Fractions step by the smallest one shown, other formats by five of the last decimal: precision 4
// gives 1/16 or 0.0005.
double distanceStep(int units, int precision)
{
    const bool fractions = units == OdUnitsFormatter::kArchitectural || units == OdUnitsFormatter::kFractional;
    return fractions ? 1 / std::pow(2, precision) : 5 / std::pow(10, precision);
}

// The step is in radians like the value. Only radians depend on the precision, where 2 gives 0.01;
// otherwise a step is one grad or one degree.
double angleStep(int units, int precision)
{
    if (units == OdUnitsFormatter::kRadians)
        return 1 / std::pow(10, precision);
    return units == OdUnitsFormatter::kGrads ? kGrad : kDegree;
}

/// Does not wait for the answer, since the field may be in the middle of losing the focus.
void warn(const QString& text)
{
    auto* box = new CLuMessageBox(QMessageBox::Warning, {}, text);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(true);
    box->show();
}

} // namespace

CLuQtUnitSpinBox::CLuQtUnitSpinBox(QWidget* parent, UnitType type) : QDoubleSpinBox(parent), m_type(type)
{
    // The line edit is replaced first, because the validity look and the connections below are
    // bound to it.
    setLineEdit(new CLuQtDoubleClickLineEdit);
    m_look = new CLuValidityLook(this, lineEdit());
    setDecimals(kAllDecimals);
    setSingleStep(kDegree);
    setProperty("styleclass", "noIndexSpinBox");

    connect(lineEdit(), &QLineEdit::textChanged, this, &CLuQtUnitSpinBox::changeColor);
    connect(lineEdit(), &QLineEdit::editingFinished, this, &CLuQtUnitSpinBox::endEdit);
    connect(this, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &CLuQtUnitSpinBox::processValue);
}

void CLuQtUnitSpinBox::setContext(CLuUserIO* context)
{
    // The base class must have the context first, since the step and the text both need its
    // formatter.
    CLuDatabaseContext::setContext(context);
    setDefaultSingleStep();
    // Only now can the value be written.
    setValue(value());
}

void CLuQtUnitSpinBox::setDefaultSingleStep()
{
    // Without a formatter there are no settings to read, and the step stays as it is. An
    // orientation keeps its step in either case.
    if (!formatter())
        return;
    const OdDbDatabase& database = *formatter()->database();
    if (isDistance()) {
        const int units = m_type == UnitType::kDecimal ? OdUnitsFormatter::kDecimal : database.get(OdVar::LUNITS);
        setSingleStep(distanceStep(units, database.get(OdVar::LUPREC)));
    } else if (m_type == UnitType::kAngle) {
        setSingleStep(angleStep(m_angleUnits.value_or(database.get(OdVar::AUNITS)), database.get(OdVar::AUPREC)));
    }
}

void CLuQtUnitSpinBox::useOnlyPoints(bool only)
{
    m_units = only ? OdUnitsFormatter::kDecimal : CLuUnitsFormatter::kDrawingSetting;
}

void CLuQtUnitSpinBox::setPrecision(int precision)
{
    m_precision = precision;
    // Precision 2 keeps four decimals of the value, and a negative precision keeps them all.
    // Whole-number fields and angles are left alone.
    if (isDistance() && !m_integerMode)
        setDecimals(precision < 0 ? kAllDecimals : precision + kSpareDecimals);
}

LuUnitText CLuQtUnitSpinBox::unitText() const
{
    LuUnitText rules{formatter(), m_type, m_units, m_precision};
    // The field's own angle units give way to useOnlyPoints, which has already filled in the
    // units.
    if (m_type == UnitType::kAngle && m_units == CLuUnitsFormatter::kDrawingSetting)
        rules.units = m_angleUnits.value_or(m_units);
    return rules;
}

QString CLuQtUnitSpinBox::textFromValue(double value) const
{
    if (formatter() && m_integerMode && m_type == UnitType::kDistance)
        return QString::number(std::trunc(value), 'f', 0);
    return unitText().format(value).value_or(QString());
}

double CLuQtUnitSpinBox::valueFromText(const QString& text) const
{
    return unitText().parse(text).value_or(value());
}

void CLuQtUnitSpinBox::set(double value)
{
    // The value makes the trip through its text, so that the stored number is the one the field
    // shows: with two decimals, 1.23456 becomes 1.23. If the text cannot be read back, the number
    // is taken as given.
    m_setValue = unitText().parse(textFromValue(value)).value_or(value);
    setValue(m_setValue);
}

void CLuQtUnitSpinBox::setDefaultValue(double value)
{
    if (!m_alwaysShowMessage)
        m_lastValid = value;
}

bool CLuQtUnitSpinBox::isInRange(double value) const
{
    // Rounding can push an angle past an end: a maximum of pi shown with three decimals reads
    // 3.142, about 0.0004 too much, and still passes.
    const double slack = m_type == UnitType::kAngle ? kAngleSlack : 0;
    return value >= minimum() - slack && value <= maximum() + slack;
}

bool CLuQtUnitSpinBox::isValidValue() const
{
    const std::optional<double> typed = unitText().parse(text());
    if (!typed || (m_disallowZero && *typed == 0 && m_type != UnitType::kAngle))
        return false;
    // An end of the range may be shown rounded to just outside it.
    if (isInRange(*typed) || text() == textFromValue(value()))
        return true;
    // An angle that failed so far is tried once more as a plain number of degrees: 90 is compared
    // with the range as about 1.5708.
    const std::optional<double> degrees = LuUnitText{formatter(), UnitType::kDecimal}.parse(text());
    return m_type == UnitType::kAngle && degrees && isInRange(OdGe::toRadians(*degrees));
}

void CLuQtUnitSpinBox::changeColor()
{
    m_look->show(isValidValue());
}

void CLuQtUnitSpinBox::processValue(double value)
{
    // Qt also reports values while the user types, already fitted into the range, so the text
    // decides whether one is announced.
    if (!isValidValue())
        return;
    // Stepping replaces an invalid text without a word from the editor.
    m_look->show(true);
    emit luValueChanged(value);
}

void CLuQtUnitSpinBox::endEdit()
{
    // Read before a reset replaces the text. An unreadable text yields the current value, which
    // lies within the range, and so ends in the last branch with the message that the value is
    // invalid.
    const double typed = valueFromText(text());
    if (isValidValue()) {
        setDefaultValue(value());
    } else if (m_lastValid) {
        resetTo(*m_lastValid);
    } else if (typed > maximum()) {
        resetTo(maximum());
        warn(tr("The value is greater than maximum. The value is reset to maximum."));
    } else {
        resetTo(minimum());
        warn(typed < minimum() ? tr("The value is less than minimum. The value is reset to minimum.")
                               : tr("The value is invalid. The value is reset to minimum."));
    }
    m_look->show(true);
}

void CLuQtUnitSpinBox::resetTo(double value)
{
    set(value);
    // Qt emits nothing when the value was already this one, even though the text differed, so
    // listeners are told here.
    emit valueChanged(value);
}

void CLuQtUnitSpinBox::keyPressEvent(QKeyEvent* event)
{
    // At Return Qt would bring the text into the range unasked, and then press the dialog's default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Asked before endEdit, which replaces an invalid text and would make the answer true.
        // After an invalid entry the key stops here, and the dialog stays open.
        const bool valid = isValidValue();
        endEdit();
        if (!valid)
            return;
    }
    QDoubleSpinBox::keyPressEvent(event);
}

void CLuQtUnitSpinBox::showError()
{
    CLuMessageBox::warning(nullptr, {}, tr("Error: The value you entered is not valid. Try again."));
    setFocus();
}
