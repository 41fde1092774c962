/*
 * Grows one box by the finite points a drawable emits, while rays and endless lines only raise a
 * flag that makes extentsOf give up the box. Box and flag last until reset, so several draws add
 * up.
 */
#include "sdk/graphics/OdGiExtentsCalculator.h"

#include "sdk/text/OdGiTextShape.h"

OdGeExtents3d OdGiExtentsCalculator::extentsOf(const OdGiDrawable* drawable, OdDbDatabase* database)
{
    OdGiExtentsCalculator calculator(database);
    calculator.setFlags(kDrawLayerOff | kDrawLayerFrozen | kDrawInvisible);
    calculator.draw(drawable);
    return calculator.isEndless() ? OdGeExtents3d() : calculator.extents();
}

void OdGiExtentsCalculator::reset()
{
    m_extents = {};
    m_endless = false;
}

void OdGiExtentsCalculator::polylineProc(Points points, OdGsMarker)
{
    for (const OdGePoint3d& point : points)
        add(point);
}

void OdGiExtentsCalculator::arcProc(const OdGiArc& arc)
{
    // The arc gives its own box, so no chords are made and the result does not depend on the
    // deviation.
    const OdGeExtents3d box = arc.extents();
    if (box.isValidExtents()) {
        add(box.minPoint());
        add(box.maxPoint());
    }
}

void OdGiExtentsCalculator::glyphsProc(const OdGiFrame& frame, const OdGiTextShape& shape)
{
    // All four corners count, as a turned or slanted frame can put any of them outermost.
    for (const double x : {shape.ink.minPoint().x, shape.ink.maxPoint().x}) {
        for (const double y : {shape.ink.minPoint().y, shape.ink.maxPoint().y})
            add(frame.at(x, y));
    }
}

void OdGiExtentsCalculator::add(const OdGePoint3d& point)
{
    if (point.isFinite())
        m_extents.addPoint(point);
}
