/*
 * Keeps the custom colours in one static list, so a colour added or erased through one box is
 * there for the others at their next rebuild. An index out of range reads as a default colour and
 * erases nothing.
 */
#include "controls/colour/LuQtSharedColorComboBox.h"

#include <algorithm>

std::vector<OdCmColor> CLuQtSharedColorComboBox::m_CustomColors;

OdCmColor CLuQtSharedColorComboBox::getColor(int index)
{
    return index >= 0 && index < getCustomCount() ? m_CustomColors[std::size_t(index)] : OdCmColor();
}

void CLuQtSharedColorComboBox::eraseColor(int index)
{
    if (index >= 0 && index < getCustomCount())
        m_CustomColors.erase(m_CustomColors.begin() + index);
}

void CLuQtSharedColorComboBox::addColorToCustomList(const OdCmColor& color)
{
    constexpr int kLastReservedIndex = 9;
    const bool listed = std::ranges::find(m_CustomColors, color) != m_CustomColors.end();
    const bool reservedIndex = color.colorMethod() == OdCmEntityColor::kByACI && color.colorIndex() >= 1 &&
                               color.colorIndex() <= kLastReservedIndex;
    // Index 9 is refused while 10 is appended; a seventeenth colour then pushes out the oldest.
    if (!listed && !color.isByBlock() && !color.isByLayer() && !reservedIndex)
        m_CustomColors.push_back(color);
    while (m_CustomColors.size() > std::size_t(kMaximumCustomColors))
        m_CustomColors.erase(m_CustomColors.begin());
}
