#pragma once

#include "sdk/geometry/OdGeMatrix3d.h"

#include <QPointF>

#include <unordered_map>
#include <vector>

class CLuGripPointEx;
class CLuView;

/// Where the grips of a set are on the screen of one view, so that a cursor move looks only at the grips near it.
/// It is made again when the grips or the view's camera change.
class CLuGripScreenIndex {
public:
    struct Entry {
        CLuGripPointEx* grip;
        /// In device pixels, with the depth: a larger z is nearer.
        OdGePoint3d device;
        /// In the set's order.
        int order;
    };

    void Invalidate() { m_valid = false; }
    bool IsValidFor(const CLuView& view) const;
    /// Takes the grips in the set's order.
    void Rebuild(const CLuView& view, const std::vector<CLuGripPointEx*>& grips);
    /// Those whose pixel is at most `reach` from the given one on each axis, in the set's order.
    std::vector<const Entry*> Near(const QPointF& pixel, double reach) const;

private:
    static constexpr double kCell = 16;
    static long long CellOf(double pixel);
    static long long KeyOf(long long column, long long row) { return column * 1'000'003LL + row; }

    bool m_valid = false;
    const CLuView* m_view = nullptr;
    OdGeMatrix3d m_worldToDevice;
    std::vector<Entry> m_entries;
    std::unordered_map<long long, std::vector<int>> m_cells;
};
