/*
 * Lists the formats whose bits are in a mask and turns entries back into formats by their text.
 * The user data cannot serve for that, as both stacked formats have 0. `m_names` maps each format
 * to its translated name and is read in both directions, so the names must differ from each other.
 * Until the first `setTypes` fills it, no format can be chosen.
 */
#include "widgets/pickers/LuQtFormatCombobox.h"

#include "sdk/database/values/OdUnitsFormatter.h"

namespace {

constexpr struct {
    PrecisionType type;
    const char* name;
    int linearUnits;
} kFormats[] = {
    {kScientificFormat, QT_TRANSLATE_NOOP("CLuQtFormatCombobox", "Scientific"), OdUnitsFormatter::kScientific},
    {kDecimalFormat, QT_TRANSLATE_NOOP("CLuQtFormatCombobox", "Decimal"), OdUnitsFormatter::kDecimal},
    {kEngineeringFormat, QT_TRANSLATE_NOOP("CLuQtFormatCombobox", "Engineering"), OdUnitsFormatter::kEngineering},
    {kArchitecturalStackedFormat, QT_TRANSLATE_NOOP("CLuQtFormatCombobox", "Architectural Stacked"), 0},
    {kFractionalStackedFormat, QT_TRANSLATE_NOOP("CLuQtFormatCombobox", "Fractional Stacked"), 0},
    {kArchitecturalFormat, QT_TRANSLATE_NOOP("CLuQtFormatCombobox", "Architectural"), OdUnitsFormatter::kArchitectural},
    {kFractionalFormat, QT_TRANSLATE_NOOP("CLuQtFormatCombobox", "Fractional"), OdUnitsFormatter::kFractional},
};

} // namespace

CLuQtFormatCombobox::CLuQtFormatCombobox(QWidget* parent) : CLuQtComboBox(parent)
{
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, &CLuQtFormatCombobox::emitChangedSignal);
}

void CLuQtFormatCombobox::setTypes(int mask)
{
    clear();
    for (const auto& [type, name, linearUnits] : kFormats) {
        if (!m_names.contains(type))
            m_names[type] = tr(name);
        // A mask of 34, which is 2 + 32, lists Decimal and Architectural.
        if (mask & type)
            addItem(m_names[type], linearUnits);
    }
    model()->sort(0);
}

void CLuQtFormatCombobox::setCurrentType(PrecisionType type)
{
    // `findText` matches the whole text by default, so "Fractional" does not find "Fractional
    // Stacked".
    if (!m_names.isEmpty())
        setCurrentIndex(findText(m_names.value(type)));
}

void CLuQtFormatCombobox::emitChangedSignal(int index)
{
    // An index of -1, as after `clear`, has an empty text, which names no format, so nothing is
    // emitted.
    if (const PrecisionType type = typeAt(index); type != kNoFormat)
        emit currentTypeChanged(type);
}
