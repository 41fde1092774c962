/*
 * Turns geometric curves into entities. The geometry's type tag selects a builder, the builder
 * fills a new entity, and the model's properties are applied last if there is a model. Lines,
 * rays, construction lines, circular arcs and elliptical arcs have their own classes; other types
 * are converted to NURBS and become splines. A builder that cannot represent its input gives null,
 * which callers have to expect.
 */
#include "sdk/entities/curves/OdDbCurveFactory.h"

#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/OdDbRay.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/entities/curves/OdDbXline.h"
#include "sdk/geometry/OdGeCircArc3d.h"
#include "sdk/geometry/OdGeEllipArc3d.h"
#include "sdk/geometry/OdGeLinearEnt3d.h"

namespace {

OdDbCurvePtr lineOf(const OdGeCurve3d& segment)
{
    const OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(segment.startPoint());
    line->setEndPoint(segment.endPoint());
    return line;
}

template <class Entity>
OdDbCurvePtr endlessLineOf(const OdGeLinearEnt3d& curve)
{
    const OdSmartPtr<Entity> line = Entity::createObject();
    line->setBasePoint(curve.pointOnLine());
    line->setUnitDir(curve.direction());
    return line;
}

OdDbCurvePtr circularCurveOf(const OdGeCircArc3d& curve)
{
    // The test is on the geometry, so an arc that closes on itself becomes a circle and its start
    // angle is not carried over.
    if (!curve.isClosed()) {
        const OdDbArcPtr arc = OdDbArc::createObject();
        arc->setFrom(curve);
        return arc;
    }
    const OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(curve.center());
    circle->setNormal(curve.normal());
    circle->setRadius(curve.radius());
    return circle;
}

template <class Entity, class Curve>
OdDbCurvePtr entityFrom(const OdGeCurve3d& curve)
{
    const OdSmartPtr<Entity> entity = Entity::createObject();
    // A failed setFrom discards the half-filled entity and gives null. The static_cast relies on
    // entityOf having matched Curve to the type tag.
    return entity->setFrom(static_cast<const Curve&>(curve)) == eOk ? entity : nullptr;
}

OdDbCurvePtr entityOf(const OdGeCurve3d& curve)
{
    switch (curve.type()) {
    case OdGe::kLineSeg3d:
        return lineOf(curve);
    case OdGe::kRay3d:
        return endlessLineOf<OdDbRay>(static_cast<const OdGeLinearEnt3d&>(curve));
    case OdGe::kLine3d:
        return endlessLineOf<OdDbXline>(static_cast<const OdGeLinearEnt3d&>(curve));
    case OdGe::kCircArc3d:
        return circularCurveOf(static_cast<const OdGeCircArc3d&>(curve));
    case OdGe::kEllipArc3d:
        return entityFrom<OdDbEllipse, OdGeEllipArc3d>(curve);
    default:
        // The converted curve is a temporary that lives until the call returns, which is long
        // enough for setFrom.
        return entityFrom<OdDbSpline, OdGeNurbCurve3d>(curve.toNurbs());
    }
}

} // namespace

OdDbCurvePtr oddbCreateCurve(const OdGeCurve3d& curve, const OdDbEntity* model)
{
    OdDbCurvePtr entity = entityOf(curve);
    if (entity && model)
        entity->setPropertiesFrom(model);
    return entity;
}

OdResult oddbAppendCurves(const std::vector<OdGeCurve3dPtr>& curves, const OdDbEntity* model,
                          OdDbEntityPtrArray& entities)
{
    // The array may already hold entities, so success is judged by growth: three before and three
    // after means that no curve could be turned into an entity.
    const int before = entities.size();
    for (const OdGeCurve3dPtr& curve : curves) {
        if (const OdDbCurvePtr entity = oddbCreateCurve(*curve, model))
            entities.append(entity);
    }
    return entities.size() > before ? eOk : eDegenerateGeometry;
}
