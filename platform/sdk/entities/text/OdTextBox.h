#pragma once

#include "sdk/database/OdDbEntity.h"
#include "sdk/geometry/OdGeExtents2d.h"

/// The rectangle that a text takes, wherever it lies in the world.
class OdTextBox {
public:
    OdTextBox(const OdGeExtents2d& box, const OdGeMatrix3d& textToWorld);

    /// Top left, top right, bottom left, bottom right.
    OdGePoint3dArray corners() const { return {m_topLeft, m_topRight, m_bottomLeft, m_bottomRight}; }
    /// Counter-clockwise, with the first point again at the end.
    OdGePoint3dArray outline() const { return {m_bottomLeft, m_bottomRight, m_topRight, m_topLeft, m_bottomLeft}; }
    OdGeExtents3d extents() const;
    std::vector<OdDbEntity::Edge> edges() const;

private:
    OdGePoint3d m_topLeft;
    OdGePoint3d m_topRight;
    OdGePoint3d m_bottomLeft;
    OdGePoint3d m_bottomRight;
};
