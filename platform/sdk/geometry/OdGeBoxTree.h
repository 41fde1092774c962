#pragma once

#include "sdk/geometry/OdGeExtents3d.h"

#include <bit>
#include <vector>

/// Finds which of a fixed list of boxes a box touches. It is quick to build, and quick to ask when neighbours in the
/// list lie near each other, as the segments of a polyline do. An invalid box stands for all of space.
class OdGeBoxTree {
public:
    explicit OdGeBoxTree(const std::vector<OdGeExtents3d>& boxes)
        : m_firstLeaf(std::bit_ceil(boxes.size())), m_nodes(2 * m_firstLeaf)
    {
        std::transform(boxes.begin(), boxes.end(), m_nodes.begin() + m_firstLeaf, orEverything);
        for (std::size_t node = m_firstLeaf - 1; node > 0; --node)
            m_nodes[node].addExt(m_nodes[2 * node]).addExt(m_nodes[2 * node + 1]);
    }

    /// Visits, in rising order, the index of each box that comes within `reach` of the given one.
    template <class Visit>
    void forEachNear(const OdGeExtents3d& box, double reach, const Visit& visit) const
    {
        descend(1, orEverything(box), reach, visit);
    }

private:
    static OdGeExtents3d orEverything(const OdGeExtents3d& box)
    {
        const OdGeExtents3d nothing;
        return box.isValidExtents() ? box : OdGeExtents3d(nothing.maxPoint(), nothing.minPoint());
    }

    template <class Visit>
    void descend(std::size_t node, const OdGeExtents3d& box, const OdGeTol& reach, const Visit& visit) const
    {
        if (!m_nodes[node].isValidExtents() || m_nodes[node].isDisjoint(box, reach))
            return;
        if (node >= m_firstLeaf)
            return visit(static_cast<int>(node - m_firstLeaf));
        descend(2 * node, box, reach, visit);
        descend(2 * node + 1, box, reach, visit);
    }

    std::size_t m_firstLeaf;
    std::vector<OdGeExtents3d> m_nodes;
};
