/*
 * Carries the corners of a flat text rectangle into the world once, when built, and derives the
 * bounding box and the sides from those four points.
 */
#include "sdk/entities/text/OdTextBox.h"

#include "sdk/geometry/OdGeLineSeg3d.h"

OdTextBox::OdTextBox(const OdGeExtents2d& box, const OdGeMatrix3d& textToWorld)
    : m_topLeft(textToWorld * OdGePoint3d(box.minPoint().x, box.maxPoint().y, 0)),
      m_topRight(textToWorld * OdGePoint3d(box.maxPoint())), m_bottomLeft(textToWorld * OdGePoint3d(box.minPoint())),
      m_bottomRight(textToWorld * OdGePoint3d(box.maxPoint().x, box.minPoint().y, 0))
{}

OdGeExtents3d OdTextBox::extents() const
{
    return OdGeExtents3d().addPoint(m_topLeft).addPoint(m_topRight).addPoint(m_bottomLeft).addPoint(m_bottomRight);
}

std::vector<OdDbEntity::Edge> OdTextBox::edges() const
{
    std::vector<OdDbEntity::Edge> sides;
    const OdGePoint3dArray points = outline();
    for (int index = 1; index < points.size(); ++index) {
        // Coinciding corners give no side. A box of zero height thus has two edges, running
        // opposite ways over the same line.
        if (!points[index - 1].isEqualTo(points[index]))
            sides.push_back({.curve = std::make_shared<OdGeLineSeg3d>(points[index - 1], points[index])});
    }
    return sides;
}
