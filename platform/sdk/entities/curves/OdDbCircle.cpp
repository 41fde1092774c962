/*
 * Supplies what sets a whole circle apart from the circular base: full-turn geometry, reversal,
 * five grips and filing. The centre and radius live in the base and are changed here only through
 * its setters.
 */
#include "sdk/entities/curves/OdDbCircle.h"

#include "sdk/geometry/OdGeCircArc3d.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbCircle, OdDbCurve, "AcDbCircle", "CIRCLE");

OdGeCircArc3d OdDbCircle::geometry() const
{
    return arcBetween(0, kTwoPi);
}

OdResult OdDbCircle::reverseCurve()
{
    // Normal and thickness change sign together, so their product, and with it the extruded side,
    // stays the same.
    setNormal(-normal());
    setThickness(-thickness());
    return eOk;
}

OdResult OdDbCircle::getGripPoints(OdGePoint3dArray& points) const
{
    const OdGeVector3d x = normal().perpVector() * radius();
    const OdGeVector3d y = normal().crossProduct(x);
    points.append({center(), center() + x, center() + y, center() - x, center() - y});
    return eOk;
}

OdResult OdDbCircle::moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset)
{
    constexpr int kCenterGrip = 0;
    // The centre grip wins over any quadrant moved with it, so the circle then shifts and keeps
    // its radius.
    if (indexes.contains(kCenterGrip)) {
        setCenter(center() + offset);
    } else if (!indexes.empty()) {
        OdGePoint3dArray grips;
        getGripPoints(grips);
        // Only the in-plane part counts: with normal z and radius 5, moving the grip at (5,0,0) by
        // (2,0,3) gives radius 7.
        const OdGeVector3d spoke = (grips[indexes.first()] + offset - center()).orthoProject(normal());
        if (spoke.isZeroLength())
            return eDegenerateGeometry;
        setRadius(spoke.length());
    }
    return eOk;
}

void OdDbCircle::describe(OdDbFiler& filer)
{
    describeCircle(filer);
}
