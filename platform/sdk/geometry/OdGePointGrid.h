#pragma once

#include "sdk/geometry/OdGePoint3d.h"

#include <array>
#include <cmath>
#include <map>
#include <vector>

/// Numbered points in cells as large as a tolerance, so that the points near another are found without looking at
/// the rest: for matching the ends of many curves.
class OdGePointGrid {
public:
    explicit OdGePointGrid(double tolerance) : m_tolerance(std::max(tolerance, 1e-300)) {}

    void add(const OdGePoint3d& point, int number) { m_cells[cellOf(point)].push_back({point, number}); }

    /// Visits the number of each point added so far that lies within the tolerance of this one; stops when the
    /// visit gives true. Tells whether it stopped.
    template <class Visit>
    bool forEachNear(const OdGePoint3d& point, const Visit& visit) const
    {
        const Cell cell = cellOf(point);
        for (long dx = -1; dx <= 1; ++dx) {
            for (long dy = -1; dy <= 1; ++dy) {
                for (long dz = -1; dz <= 1; ++dz) {
                    const auto found = m_cells.find({cell[0] + dx, cell[1] + dy, cell[2] + dz});
                    if (found == m_cells.end())
                        continue;
                    for (const Entry& entry : found->second) {
                        if (entry.point.distanceTo(point) <= m_tolerance && visit(entry.number))
                            return true;
                    }
                }
            }
        }
        return false;
    }

private:
    using Cell = std::array<long, 3>;
    struct Entry {
        OdGePoint3d point;
        int number = 0;
    };

    Cell cellOf(const OdGePoint3d& point) const
    {
        return {long(std::floor(point.x / m_tolerance)), long(std::floor(point.y / m_tolerance)),
                long(std::floor(point.z / m_tolerance))};
    }

    double m_tolerance;
    std::map<Cell, std::vector<Entry>> m_cells;
};
