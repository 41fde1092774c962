/*
 * Implements what a base point and a unit direction are enough for: cutting, offsetting,
 * transforming, grips and filing. Points are the base plus the direction times a parameter, so the
 * direction must keep unit length for that parameter to be a distance. The geometry that gets
 * drawn comes from path(), which this class leaves to its derived classes.
 */
#include "sdk/entities/curves/OdDbEndlessLine.h"

#include "sdk/entities/OdDbPlaneFields.h"
#include "sdk/entities/curves/OdDbCurvePath.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/OdDbRay.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/runtime/OdRxClass.h"

namespace {

enum Grip { kBaseGrip, kDirectionGrip };

} // namespace

void OdDbEndlessLine::setBasePoint(const OdGePoint3d& point)
{
    assertWriteEnabled();
    m_base = point;
}

void OdDbEndlessLine::setUnitDir(const OdGeVector3d& direction)
{
    assertWriteEnabled();
    m_direction = OdDbPlaneFields::unitOr(direction, m_direction);
}

OdDbCurvePtr OdDbEndlessLine::subCurve(double from, double to) const
{
    if (std::isfinite(from) && std::isfinite(to)) {
        const OdDbLinePtr line = createAlike<OdDbLine>();
        line->setStartPoint(m_base + m_direction * from);
        line->setEndPoint(m_base + m_direction * to);
        return line;
    }
    // With one end at infinity the piece is a ray from the finite end. A piece from minus infinity
    // to 5 starts at parameter 5 and points backwards, so its own parameters run against those of
    // this line.
    const OdDbRayPtr ray = createAlike<OdDbRay>();
    ray->setBasePoint(m_base + m_direction * (std::isfinite(from) ? from : to));
    ray->setUnitDir(std::isfinite(from) ? m_direction : -m_direction);
    return ray;
}

OdResult OdDbEndlessLine::getOffsetCurves(double distance, OdDbEntityPtrArray& curves) const
{
    // Created through the runtime class, so the parallel is of the same class as this entity. A
    // negative distance puts it on the other side.
    const OdSmartPtr<OdDbEndlessLine> parallel = isA()->create();
    parallel->setPropertiesFrom(this);
    parallel->m_base = m_base + m_direction.perpVector() * distance;
    parallel->m_direction = m_direction;
    curves.append(parallel);
    return eOk;
}

OdResult OdDbEndlessLine::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
    plane.set(m_base, m_direction, m_direction.perpVector());
    planarity = OdDb::kLinear;
    return eOk;
}

OdResult OdDbEndlessLine::subTransformBy(const OdGeMatrix3d& matrix)
{
    const OdGeVector3d direction = matrix * m_direction;
    // Tested before anything is changed, so a matrix that flattens the direction leaves the entity
    // as it was.
    if (direction.isZeroLength())
        return eDegenerateGeometry;
    // The scale of the matrix is dropped here: after doubling, the point that was at parameter 3
    // is at parameter 6.
    setUnitDir(direction);
    m_base.transformBy(matrix);
    return eOk;
}

OdResult OdDbEndlessLine::getGripPoints(OdGePoint3dArray& points) const
{
    points.append({m_base, m_base + m_direction});
    return eOk;
}

OdResult OdDbEndlessLine::moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset)
{
    // The base wins when both grips are moved. The direction grip is placed relative to the base
    // and follows it, whereas adding the offset to the direction too would turn the line.
    if (indexes.contains(kBaseGrip))
        setBasePoint(m_base + offset);
    else if (indexes.contains(kDirectionGrip))
        setUnitDir(m_direction + offset);
    return eOk;
}

bool OdDbEndlessLine::subWorldDraw(OdGiWorldDraw* draw) const
{
    draw->geometry().curve(*path()[0].curve);
    return true;
}

void OdDbEndlessLine::describeAs(const char* subclass, OdDbFiler& filer)
{
    OdDbCurve::describe(filer);
    filer.subclass(subclass);
    filer.field(10, m_base);
    OdDbPlaneFields::describeUnit(filer, 11, m_direction, m_directionInFile, OdGeVector3d::kXAxis);
}
