/*
 * Sorts grips by their device pixel into square cells, so that a lookup visits just the cells
 * around the cursor. Rebuild fills m_entries and m_cells together, and the cells hold positions in
 * m_entries. Near returns pointers into m_entries, which the next Rebuild invalidates.
 */
#include "trackers/grips/LuGripScreenIndex.h"

#include "kernel/views/LuView.h"
#include "trackers/grips/LuGripPointEx.h"

#include <algorithm>
#include <cmath>

bool CLuGripScreenIndex::IsValidFor(const CLuView& view) const
{
    // The matrix is compared too, since the same view may have panned or zoomed since Rebuild.
    return m_valid && m_view == &view && m_worldToDevice == view.GetWorldToScreenMatrix();
}

void CLuGripScreenIndex::Rebuild(const CLuView& view, const std::vector<CLuGripPointEx*>& grips)
{
    m_view = &view;
    m_worldToDevice = view.GetWorldToScreenMatrix();
    m_entries.clear();
    m_cells.clear();
    m_entries.reserve(grips.size());
    for (CLuGripPointEx* grip : grips) {
        const OdGePoint3d device = m_worldToDevice * grip->point();
        // A NaN would pass through the clamp in CellOf and has no integer value to convert to.
        if (!std::isfinite(device.x) || !std::isfinite(device.y))
            continue;
        const int place = static_cast<int>(m_entries.size());
        m_entries.push_back({grip, device, place});
        m_cells[KeyOf(CellOf(device.x), CellOf(device.y))].push_back(place);
    }
    m_valid = true;
}

long long CLuGripScreenIndex::CellOf(double pixel)
{
    // A grip farther off shares the last cell with its neighbours, which the distance then tells apart; a key of a
    // cell beyond would not fit in its integer.
    constexpr double kFarthest = 1e8;
    // Rounding down keeps cells equally wide across zero: pixel -1 falls in cell -1, not 0.
    return static_cast<long long>(std::floor(std::clamp(pixel, -kFarthest, kFarthest) / kCell));
}

std::vector<const CLuGripScreenIndex::Entry*> CLuGripScreenIndex::Near(const QPointF& pixel, double reach) const
{
    std::vector<const Entry*> found;
    for (long long column = CellOf(pixel.x() - reach); column <= CellOf(pixel.x() + reach); ++column) {
        for (long long row = CellOf(pixel.y() - reach); row <= CellOf(pixel.y() + reach); ++row) {
            const auto cell = m_cells.find(KeyOf(column, row));
            if (cell == m_cells.end())
                continue;
            for (const int place : cell->second) {
                const Entry& entry = m_entries[place];
                // The cells reach beyond the box, and distant cells can share a key, so each entry
                // is measured itself.
                if (std::abs(entry.device.x - pixel.x()) <= reach && std::abs(entry.device.y - pixel.y()) <= reach)
                    found.push_back(&entry);
            }
        }
    }
    std::ranges::sort(found, {}, &Entry::order);
    return found;
}
