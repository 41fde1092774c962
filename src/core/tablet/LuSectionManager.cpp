/*
 * Finds the section whose area holds a tablet point, turns the point into a row and column of that
 * section's menu, and can run the command found there.
 */
#include "core/tablet/LuSectionManager.h"

#include "kernel/services/LuSystemServices.h"

namespace {

/// Cells are whole units, so a strip may be left over at the right and at the bottom.
const CLuUITabletMenu::Item* itemAt(const TBSECTIONINFO& section, const QPoint& point)
{
    const int rows = section.menu ? section.menu->GetRowCount() : 0;
    const int columns = section.menu ? section.menu->GetColumnCount() : 0;
    // An area with fewer units than cells would make the cell size zero, and the divisions below
    // would divide by it.
    if (rows <= 0 || columns <= 0 || section.area.height() < rows || section.area.width() < columns)
        return nullptr;
    const int row = (point.y() - section.area.top()) / (section.area.height() / rows);
    const int column = (point.x() - section.area.left()) / (section.area.width() / columns);
    // Menu rows count from the bottom. With 3 rows on a height of 100 a cell is 33 high: offset 40
    // is row 1 from the top, offset 0 asks for menu row 2, and offset 99 gives row 3, which is in
    // the leftover strip.
    return row < rows && column < columns ? section.menu->GetItem(rows - 1 - row, column) : nullptr;
}

} // namespace

void CLuSectionManager::RemoveSection(TBSECTIONINFO* section)
{
    std::erase_if(m_sections, [section](const auto& owned) { return owned.get() == section; });
}

bool CLuSectionManager::SectionExist(CLuUITabletMenu* menu, int left, int bottom, int right, int top)
{
    const auto found = std::ranges::find(m_sections, menu, &TBSECTIONINFO::menu);
    if (found == m_sections.end())
        return false;
    (*found)->area.setCoords(left, top, right, bottom);
    return true;
}

const CLuUITabletMenu::Item* CLuSectionManager::GetItemFromTBPoints(const QPoint& point, bool fire)
{
    for (const auto& section : m_sections) {
        // SectionExist stores its coordinates as given, so top may exceed bottom; contains and the
        // cell sizes need them in order.
        section->area = section->area.normalized();
        if (!section->area.contains(point))
            continue;
        const CLuUITabletMenu::Item* item = itemAt(*section, point);
        if (item && fire)
            FireCommand(item->command);
        // The first section that contains the point decides, even when it has no item there.
        return item;
    }
    return nullptr;
}

void CLuSectionManager::FireCommand(const CLuString& command)
{
    GetLuSystemServices()->ExecuteCommand(CLuString(command).trimLeft("^"));
}
