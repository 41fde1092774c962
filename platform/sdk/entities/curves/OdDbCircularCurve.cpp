/*
 * Holds the centre and radius for circles and arcs and builds most operations on the virtual
 * geometry(), which adds the angles. Paths, drawing, offsets and distorted copies start from that
 * geometric arc, and the curve factory turns results back into entities. Transforming in place
 * works only while the shape stays circular; getTransformedCopy covers the other matrices by
 * letting the entity type change.
 */
#include "sdk/entities/curves/OdDbCircularCurve.h"

#include "sdk/entities/OdDbPlaneFields.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbCurveFactory.h"
#include "sdk/entities/curves/OdDbCurvePath.h"
#include "sdk/entities/curves/OdDbPlaneImage.h"
#include "sdk/geometry/OdGeCircArc3d.h"
#include "sdk/graphics/OdGiWorldDraw.h"

void OdDbCircularCurve::setCenter(const OdGePoint3d& center)
{
    assertWriteEnabled();
    m_center = center;
}

void OdDbCircularCurve::setRadius(double radius)
{
    assertWriteEnabled();
    m_radius = std::abs(radius);
}

OdGeCircArc3d OdDbCircularCurve::arcBetween(double startAngle, double endAngle) const
{
    // The reference axis has to be the perpVector of the normal, the same one the circle's grips
    // use, or the angles would count from another direction.
    return {m_center, normal(), normal().perpVector(), m_radius, startAngle, endAngle};
}

double OdDbCircularCurve::angleOf(const OdGePoint3d& point) const
{
    return (point - m_center).angleOnPlane({m_center, normal()});
}

OdDbCurvePath OdDbCircularCurve::path() const
{
    return OdDbCurvePath(std::make_shared<OdGeCircArc3d>(geometry()));
}

OdDbCurvePtr OdDbCircularCurve::subCurve(double from, double to) const
{
    // The end may lie beyond one turn: splitting a circle at 1 and 4 asks for the pieces 1 to 4
    // and 4 to about 7.28.
    const OdDbArcPtr arc = createExtrudedAlike<OdDbArc>();
    arc->setCenter(m_center);
    arc->setRadius(m_radius);
    arc->setStartAngle(from);
    arc->setEndAngle(to);
    return arc;
}

OdResult OdDbCircularCurve::getOffsetCurves(double distance, OdDbEntityPtrArray& curves) const
{
    // An inward offset must leave a radius above the tolerance: radius 5 with distance -5 is
    // refused, with -3 it gives 2.
    if (m_radius + distance <= OdGeContext::gTol.equalPoint())
        return eDegenerateGeometry;
    const OdSmartPtr<OdDbCircularCurve> parallel = oddbCreateCurve(geometry().setRadius(m_radius + distance), this);
    // The factory sets no thickness itself, so it is carried over here.
    parallel->setThickness(thickness());
    curves.append(parallel);
    return eOk;
}

OdResult OdDbCircularCurve::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
    plane.set(m_center, normal());
    planarity = OdDb::kPlanar;
    return eOk;
}

OdResult OdDbCircularCurve::subTransformBy(const OdGeMatrix3d& matrix)
{
    // The image is worked out from the old normal, before anything changes, so a refused matrix
    // leaves the curve as it was.
    const auto image = OdDbPlaneImage::of(matrix, normal());
    if (!image || !image->uniform)
        return eCannotScaleNonUniformly;
    transformCircle(matrix, *image);
    return eOk;
}

void OdDbCircularCurve::transformCircle(const OdGeMatrix3d& matrix, const OdDbPlaneImage& image)
{
    transformExtrusion(matrix, image.normal);
    m_center.transformBy(matrix);
    m_radius *= image.scale;
}

OdResult OdDbCircularCurve::getTransformedCopy(const OdGeMatrix3d& matrix, OdDbEntityPtr& copy) const
{
    const auto image = OdDbPlaneImage::of(matrix, normal());
    if (image && image->uniform)
        return OdDbCurve::getTransformedCopy(matrix, copy);

    // The arc's geometry is transformed instead of the entity, and the factory picks the class
    // that fits the outcome, which need not be a circle or an arc.
    const OdGeCurve3dPtr curve = geometry().transformed(matrix);
    if (image && image->mirrored)
        curve->reverseParam();
    copy = oddbCreateCurve(*curve, this);
    return copy ? eOk : eDegenerateGeometry;
}

bool OdDbCircularCurve::subWorldDraw(OdGiWorldDraw* draw) const
{
    draw->geometry().curve(geometry());
    return true;
}

void OdDbCircularCurve::describeCircle(OdDbFiler& filer)
{
    OdDbCurve::describe(filer);
    filer.subclass("AcDbCircle");
    describeThickness(filer);
    describeNormal(filer);
    // The centre is described with normal(), so the normal has to be described first.
    OdDbPlaneFields::describePlanePoint(filer, 10, m_center, m_centerInFile, normal());
    // Only loading from a file repairs the sign. The message negates the radius again to show the
    // stored value: -3 becomes 3 and is reported as -3.
    if (filer.field(40, m_radius) && filer.isFile() && filer.isLoading() && m_radius < 0) {
        m_radius = -m_radius;
        filer.noteRepair(QString("A negative radius (%1) was made positive.").arg(-m_radius));
    }
}
