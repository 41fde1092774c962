/*
 * Keeps the text, its number, its validity and the last good pair of text and number in step.
 * Typing validates the text, choosing a row takes the number from the row's user data, and the end
 * of editing either remembers the pair or restores it. Methods that write from code block the
 * combo box's signals, so its slots do not run and the state is updated by direct calls.
 */
#include "widgets/units/LuQtUnitComboBox.h"

#include "kernel/ui/LuMessageBox.h"
#include "widgets/edits/LuQtDoubleClickLineEdit.h"
#include "widgets/edits/LuValidityLook.h"

CLuQtUnitComboBox::CLuQtUnitComboBox(QWidget* parent, UnitType type) : CLuQtComboBox(parent), m_type(type)
{
    setLineEdit(new CLuQtDoubleClickLineEdit);
    setInsertPolicy(NoInsert);
    // Completion would turn a typed 1 into a listed 10.
    setCompleter(nullptr);
    m_look = new CLuValidityLook(this, lineEdit(), "QLineEdit{background : #000;   border: 0px;}");

    connect(this, &QComboBox::editTextChanged, this, &CLuQtUnitComboBox::OnTextChanged);
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, &CLuQtUnitComboBox::updateValue);
    connect(lineEdit(), &QLineEdit::editingFinished, this, &CLuQtUnitComboBox::onEditingFinished);
}

std::optional<QString> CLuQtUnitComboBox::textOf(double value, bool drawingPrecision) const
{
    const LuUnitText rules{formatter(), m_type};
    return (drawingPrecision ? rules : rules.exact()).format(value);
}

bool CLuQtUnitComboBox::addValue(double value, bool bUsePrec)
{
    const std::optional<QString> text = textOf(value, bUsePrec);
    if (!text)
        return false;
    // This also silences the index change that the first row causes, hence the direct call of
    // updateValue below.
    const QSignalBlocker blocker(this);
    addItem(*text, value);
    // The first row becomes current by itself.
    if (count() == 1)
        updateValue(currentIndex());
    return true;
}

bool CLuQtUnitComboBox::setEditValue(double value, bool bUsePrec)
{
    const std::optional<QString> text = textOf(value, bUsePrec);
    if (!text) {
        m_look->show(false);
        return false;
    }
    const QSignalBlocker blocker(this);
    setEditText(*text);
    // The number itself is judged and kept, not its rounded text: 1.239 shown as 1.24 stays 1.239
    // until the user types.
    m_givenValue = value;
    m_judgesGivenValue = true;
    validateValue();
    if (m_valid)
        rememberAsGood();
    return true;
}

void CLuQtUnitComboBox::SetNonInteractiveValueValid(bool valid)
{
    m_judgesGivenValue = valid;
    if (!valid)
        m_givenValue = 0;
}

void CLuQtUnitComboBox::setValid(bool valid)
{
    m_valid = valid;
    m_look->show(valid);
}

void CLuQtUnitComboBox::rememberAsGood()
{
    m_lastGoodValue = m_value;
    m_lastGoodText = currentText();
}

void CLuQtUnitComboBox::OnTextChanged()
{
    SetNonInteractiveValueValid(false);
    validateValue();
}

void CLuQtUnitComboBox::validateValue()
{
    const std::optional<double> value =
        m_judgesGivenValue ? m_givenValue : LuUnitText{formatter(), m_type}.parseVerbatim(currentText());
    // A text that cannot be parsed is invalid whatever the limits. m_value then keeps the last
    // valid number.
    setValid(value && m_limits.allow(*value));
    if (m_valid)
        m_value = *value;
}

void CLuQtUnitComboBox::updateValue(int row)
{
    // The entry for differing values has none.
    const QVariant value = itemData(row);
    if (!value.isValid())
        return;
    setValid(m_limits.allow(value.toDouble()));
    if (m_valid) {
        m_value = value.toDouble();
        rememberAsGood();
    }
}

void CLuQtUnitComboBox::onEditingFinished()
{
    SetNonInteractiveValueValid(false);
    if (m_valid) {
        rememberAsGood();
    } else if (m_lastGoodText.isEmpty()) {
        // No good text has been remembered yet, so one is made from the number, which starts as 0.
        setEditValue(m_lastGoodValue, true);
    } else {
        const QSignalBlocker blocker(this);
        // The old text comes back together with its number. Parsing the text instead could lose
        // digits that it does not show.
        setEditText(m_lastGoodText);
        m_value = m_lastGoodValue;
        setValid(true);
    }
}

void CLuQtUnitComboBox::setFillBlank(bool fill)
{
    m_fillBlank = fill;
    if (!fill)
        return;
    const QSignalBlocker blocker(this);
    // This row has no user data, and m_value keeps its earlier number while the row is current.
    addItem(GetVARIESString());
    setCurrentIndex(count() - 1);
}

void CLuQtUnitComboBox::showError()
{
    CLuMessageBox::warning(nullptr, {}, tr("The value is invalid."));
    setFocus(Qt::OtherFocusReason);
}
