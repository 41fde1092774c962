/*
 * Shortens or lengthens an open curve so that it ends at a fillet contact, with `keepsStart`
 * telling which end survives. Arcs and elliptical arcs share one template that moves an end of the
 * entity, while a spline is cut as geometry and written back.
 */
#include "fillet/splines/LuCurveTrimming.h"

#include "fillet/splines/LuOffsetFillet.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/geometry/OdGeCircArc3d.h"
#include "sdk/geometry/OdGeEllipArc3d.h"
#include "sdk/geometry/OdGeNurbCurve3d.h"

namespace LuOffsetFillet {
namespace {

/// As a share of the range of parameters.
constexpr double kShortestPart = 1e-9;

/// An arc moves the end that the contact replaces; it stays an arc of its own kind.
template <class Entity>
void trimConic(Entity& entity, const Contact& contact)
{
    const auto curve = entity.geometry();
    const double cut = curve.closestParamTo(contact.point, true);
    const double keptEnd = contact.keepsStart ? curve.startAng() : curve.endAng();
    // The remainder makes angles a full turn apart equal: a cut at 0 and a kept end at 2π differ
    // by 0, so nothing would be left and the arc stays.
    if (!entity.isClosed() && std::abs(std::remainder(cut - keptEnd, kTwoPi)) > kShortestPart * kTwoPi)
        entity.extend(!contact.keepsStart, contact.point);
}

} // namespace

void trimTo(OdDbArc& arc, const Contact& contact)
{
    trimConic(arc, contact);
}

void trimTo(OdDbEllipse& ellipse, const Contact& contact)
{
    trimConic(ellipse, contact);
}

void trimTo(OdDbSpline& spline, const Contact& contact)
{
    if (spline.isNull() || spline.isClosed())
        return;
    OdGeNurbCurve3d curve = *spline.geometry();
    const OdGeInterval whole = curve.interval();
    const OdGeInterval kept(whole.eval(contact.keepsStart ? 0 : 1), curve.closestParamTo(contact.point));
    if (kept.length() <= kShortestPart * whole.length())
        return;

    // Read before `setFrom` replaces the definition, and put back last, after the end control
    // point has been moved exactly onto the contact.
    const OdDbSpline::SplineType type = spline.type();
    spline.setFrom(curve.hardTrimByParams(kept.lowerBound(), kept.upperBound()));
    spline.setControlPointAt(contact.keepsStart ? spline.numControlPoints() - 1 : 0, contact.point);
    spline.setType(type);
}

} // namespace LuOffsetFillet
