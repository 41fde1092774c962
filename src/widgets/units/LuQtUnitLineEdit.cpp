/*
 * Keeps a typed or given number in m_value beside its text, and a default from the last accepted
 * edit. setValue has the number itself judged, while typing switches the judgement to the text.
 * The end of editing renews the default or, with keepExactValue, may put it back, and then emits
 * valueChanged if the result is valid. The static functions at the end format angles without a
 * widget.
 */
#include "widgets/units/LuQtUnitLineEdit.h"

#include "kernel/input/LuUserIO.h"
#include "kernel/ui/LuMessageBox.h"
#include "widgets/edits/LuValidityLook.h"

namespace {

const CLuUnitsFormatter* formatterOf(const CLuUserIO* context)
{
    return context ? context->GetUnitsFormatter() : nullptr;
}

int deliver(const std::optional<QString>& text, CLuString& result)
{
    // On failure the caller's string is left untouched.
    if (!text)
        return LuResult::kError;
    result = *text;
    return LuResult::kNormal;
}

} // namespace

CLuQtUnitLineEdit::CLuQtUnitLineEdit(QWidget* parent, UnitType type)
    : CLuQtDoubleClickLineEdit(parent), m_type(type), m_look(new CLuValidityLook(this, this))
{
    connect(this, &QLineEdit::textChanged, this, &CLuQtUnitLineEdit::validateValue);
    connect(this, &QLineEdit::textEdited, this, &CLuQtUnitLineEdit::validateUserValue);
    connect(this, &QLineEdit::editingFinished, this, &CLuQtUnitLineEdit::onEditingFinished);
}

LuUnitText CLuQtUnitLineEdit::unitText() const
{
    LuUnitText rules{formatter(), m_type};
    // The override counts for plain angles alone, not for orientations.
    if (m_type == UnitType::kAngle && m_options.angleUnits)
        rules.units = *m_options.angleUnits;
    return rules;
}

bool CLuQtUnitLineEdit::setValue(double value, bool bUsePrec)
{
    const std::optional<QString> shown = (bUsePrec ? unitText() : unitText().exact()).format(value);
    if (!shown)
        return false;

    // Both fields must be set before setText, whose textChanged signal runs validateValue at once.
    // An unchanged text sends no signal, so validation is then called directly.
    m_givenValue = value;
    m_judgesGivenValue = true;
    if (*shown != text())
        setText(*shown);
    else
        validateValue();
    // With two decimals, 1.239 is shown as 1.24 and also kept as 1.24. It stays 1.239 with
    // keepExactValue or without bUsePrec.
    m_value = bUsePrec && !m_options.keepExactValue ? getValueFromText() : value;
    return true;
}

QString CLuQtUnitLineEdit::exactText(double value) const
{
    return unitText().exact().format(value).value_or(QString());
}

double CLuQtUnitLineEdit::getValueFromText() const
{
    if (text().isEmpty() && !m_options.parseEmptyText)
        return LuUnitText::kNoValue;
    // A text that cannot be parsed gives the default, or kNoValue if there is none yet.
    return unitText().parse(text()).value_or(m_default.value_or(LuUnitText::kNoValue));
}

void CLuQtUnitLineEdit::SetNonInteractiveValueValid(bool valid)
{
    m_judgesGivenValue = valid;
    if (!valid)
        m_givenValue = 0;
}

void CLuQtUnitLineEdit::setValid(bool valid)
{
    m_valid = valid;
    // Without tintInvalid the field looks valid, but m_valid still records the truth.
    m_look->show(valid || !m_options.tintInvalid);
}

void CLuQtUnitLineEdit::validateValue()
{
    if (!m_options.validate) {
        setValid(true);
    } else if (text().isEmpty() && !m_options.parseEmptyText) {
        setValid(false);
    } else if (context()) {
        // Without a context nothing is judged here, and the earlier validity stands.
        const std::optional<double> value = m_judgesGivenValue ? m_givenValue : unitText().parse(text());
        setValid(value && isValidValue(*value));
    }
}

void CLuQtUnitLineEdit::validateUserValue()
{
    if (!m_options.validate)
        return;
    SetNonInteractiveValueValid(false);
    validateValue();
    // While the text is invalid, m_value keeps the number from before.
    if (m_valid)
        m_value = getValueFromText();
}

void CLuQtUnitLineEdit::onEditingFinished()
{
    if (!m_options.validate)
        return;
    SetNonInteractiveValueValid(false);
    validateValue();
    // An exact value is taken from m_value, since the text may show fewer digits.
    if (m_valid)
        m_default = m_options.keepExactValue ? m_value : getValueFromText();
    else if (m_default && m_options.keepExactValue)
        setValue(*m_default);
    emitCurrentValue();
}

void CLuQtUnitLineEdit::emitCurrentValue()
{
    // Validation runs again because a default may just have been put back. In that case the
    // restored number is emitted, while a text left invalid emits nothing.
    validateValue();
    if (m_valid && m_value != LuUnitText::kNoValue)
        emit valueChanged(m_value);
}

void CLuQtUnitLineEdit::showError(bool focus)
{
    CLuMessageBox::warning(nullptr, {}, tr("The value is invalid."), QMessageBox::Ok, QMessageBox::Ok);
    if (focus) {
        selectAll();
        setFocus(Qt::OtherFocusReason);
    }
}

int CLuQtUnitLineEdit::formatAngle(CLuUserIO* context, OdUnitsFormatter::AUnits units, double value, int precision,
                                   int zeroSuppression, bool total, CLuString& result)
{
    const LuUnitText rules{formatterOf(context), UnitType::kAngle, units, precision, zeroSuppression, total};
    return deliver(rules.format(value), result);
}

int CLuQtUnitLineEdit::formatOrientation(CLuUserIO* context, double value, int angularUnits, int precision,
                                         int zeroSuppression, CLuString& result)
{
    const LuUnitText rules{formatterOf(context), UnitType::kOrientation, angularUnits, precision, zeroSuppression};
    return deliver(rules.format(value), result);
}
