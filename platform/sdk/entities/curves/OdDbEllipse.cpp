#include "sdk/entities/curves/OdDbEllipse.h"

#include "sdk/entities/OdDbPlaneFields.h"
#include "sdk/entities/curves/OdDbCurveFactory.h"
#include "sdk/entities/curves/OdDbCurvePath.h"
#include "sdk/entities/curves/OdDbPlaneImage.h"
#include "sdk/geometry/OdGeEllipArc3d.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/runtime/OdRxClass.h"

#include <limits>

ODRX_DEFINE_STORED_MEMBERS(OdDbEllipse, OdDbCurve, "AcDbEllipse", "ELLIPSE");

namespace {

enum Grip { kCenterGrip = 0, kFirstAxisGrip = 1, kStartGrip = 5, kEndGrip = 6 };

/// Files give a full turn to a few digits only.
constexpr double kFullTurnTolerance = 1e-6;
constexpr double kRatioTolerance = 1e-9;

/// The direction of (x cos angle, y sin angle), on the same turn as the angle.
double stretchedAngle(double angle, double x, double y)
{
    const double direction = std::atan2(y * std::sin(angle), x * std::cos(angle));
    const double change = std::remainder(direction - angle, kTwoPi);
    return std::abs(std::remainder(angle, kHalfPi)) < 1e-15 ? angle : angle + change;
}

} // namespace

void OdDbEllipse::set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& majorAxis,
                      double radiusRatio, double startAngle, double endAngle)
{
    if (normal.normal().crossProduct(majorAxis).isZeroLength() || !(radiusRatio > 0) ||
        radiusRatio > 1 + kRatioTolerance)
        throw OdError(eInvalidInput);
    assertWriteEnabled();
    m_center = center;
    m_normal = normal.normal();
    m_majorAxis = majorAxis.orthoProject(m_normal);
    m_ratio = std::min(radiusRatio, 1.0);
    setParams(paramAtAngle(startAngle), paramAtAngle(endAngle));
}

OdResult OdDbEllipse::setFrom(const OdGeEllipArc3d& arc)
{
    const double longer = std::max(arc.majorRadius(), arc.minorRadius());
    const double shorter = std::min(arc.majorRadius(), arc.minorRadius());
    if (!(shorter > OdGeContext::gZeroTol.equalPoint()) || !std::isfinite(longer))
        return eDegenerateGeometry;

    assertWriteEnabled();
    const bool swapped = arc.minorRadius() > arc.majorRadius();
    const double shift = swapped ? kHalfPi : 0;
    m_center = arc.center();
    m_normal = arc.normal();
    m_majorAxis = (swapped ? arc.minorAxis() : arc.majorAxis()) * longer;
    m_ratio = shorter / longer;
    if (arc.isClosed())
        setParams(0, kTwoPi);
    else
        setParams(arc.startAng() - shift, arc.endAng() - shift);
    return eOk;
}

OdGeEllipArc3d OdDbEllipse::geometry() const
{
    const double radius = m_majorAxis.length();
    return {m_center,     m_majorAxis, m_normal.crossProduct(m_majorAxis), radius, radius * m_ratio,
            m_startParam, m_endParam};
}

void OdDbEllipse::setCenter(const OdGePoint3d& center)
{
    assertWriteEnabled();
    m_center = center;
}

void OdDbEllipse::setParams(double start, double end)
{
    m_startParam = OdGe::normalizeAngle(start);
    m_endParam = m_startParam + OdGe::sweepBetween(start, end);
}

void OdDbEllipse::setStartParam(double param)
{
    assertWriteEnabled();
    setParams(param, m_endParam);
}

void OdDbEllipse::setEndParam(double param)
{
    assertWriteEnabled();
    setParams(m_startParam, param);
}

double OdDbEllipse::paramAtAngle(double angle) const
{
    return stretchedAngle(angle, m_ratio, 1);
}

double OdDbEllipse::angleAtParam(double param) const
{
    return stretchedAngle(param, 1, m_ratio);
}

bool OdDbEllipse::isClosed() const
{
    return m_endParam - m_startParam >= kTwoPi - OdGeContext::gTol.equalVector();
}

OdDbCurvePath OdDbEllipse::path() const
{
    return OdDbCurvePath(std::make_shared<OdGeEllipArc3d>(geometry()));
}

OdDbCurvePtr OdDbEllipse::subCurve(double from, double to) const
{
    const OdDbEllipsePtr piece = createAlike<OdDbEllipse>();
    piece->set(m_center, m_normal, m_majorAxis, m_ratio);
    piece->setParams(from, to);
    return piece;
}

OdResult OdDbEllipse::getOffsetCurves(double distance, OdDbEntityPtrArray& curves) const
{
    return oddbAppendCurves(geometry().offset(distance, m_normal), this, curves);
}

OdResult OdDbEllipse::extend(bool atStart, const OdGePoint3d& toPoint)
{
    if (isClosed())
        return eNotApplicable;
    const double param = geometry().closestParamTo(toPoint, true);
    if (atStart)
        setStartParam(param);
    else
        setEndParam(param);
    return eOk;
}

OdResult OdDbEllipse::reverseCurve()
{
    assertWriteEnabled();
    m_normal = -m_normal;
    setParams(-m_endParam, -m_startParam);
    return eOk;
}

OdResult OdDbEllipse::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
    plane.set(m_center, m_normal);
    planarity = OdDb::kPlanar;
    return eOk;
}

OdResult OdDbEllipse::subTransformBy(const OdGeMatrix3d& matrix)
{
    const auto image = OdDbPlaneImage::of(matrix, m_normal);
    if (!image)
        return eDegenerateGeometry;
    if (!image->uniform) {
        OdGeEllipArc3d arc = geometry();
        arc.transformBy(matrix);
        if (image->mirrored)
            arc.reverseParam();
        return setFrom(arc);
    }

    assertWriteEnabled();
    m_center.transformBy(matrix);
    m_majorAxis.transformBy(matrix);
    m_normal = image->normal;
    if (image->mirrored)
        setParams(-m_endParam, -m_startParam);
    return eOk;
}

OdResult OdDbEllipse::getGripPoints(OdGePoint3dArray& points) const
{
    const OdGeVector3d minor = minorAxis();
    points.append({m_center, m_center + m_majorAxis, m_center + minor, m_center - m_majorAxis, m_center - minor});
    if (!isClosed())
        points.append({geometry().startPoint(), geometry().endPoint()});
    return eOk;
}

OdResult OdDbEllipse::moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset)
{
    if (indexes.contains(kCenterGrip)) {
        setCenter(m_center + offset);
        return eOk;
    }
    if (indexes.empty())
        return eOk;

    // Where an end of the arc lies on an end of an axis, it is the arc that is meant.
    const int grip = *std::ranges::max_element(indexes);
    OdGePoint3dArray grips;
    getGripPoints(grips);
    const OdGePoint3d target = grips[grip] + offset;
    return grip >= kStartGrip ? extend(grip == kStartGrip, target) : moveAxisEnd(grip - kFirstAxisGrip, target);
}

/// The end of the major axis also turns the ellipse; that of the minor axis only widens it.
OdResult OdDbEllipse::moveAxisEnd(int quadrant, const OdGePoint3d& to)
{
    const OdGeVector3d spoke = (to - m_center).orthoProject(m_normal);
    const bool onMajor = quadrant % 2 == 0;
    const OdGeVector3d major = !onMajor ? m_majorAxis : quadrant == 0 ? spoke : -spoke;
    if (spoke.isZeroLength())
        return eDegenerateGeometry;
    return setFrom({m_center, major, m_normal.crossProduct(major), major.length(),
                    (onMajor ? minorAxis() : spoke).length(), m_startParam, m_endParam});
}

bool OdDbEllipse::subWorldDraw(OdGiWorldDraw* draw) const
{
    draw->geometry().curve(geometry());
    return true;
}

void OdDbEllipse::describe(OdDbFiler& filer)
{
    OdDbCurve::describe(filer);
    filer.subclass("AcDbEllipse");
    filer.field(10, m_center);
    filer.field(11, m_majorAxis);
    OdDbPlaneFields::describeNormal(filer, m_normal, m_normalInFile);
    // The minor axis is so much of the major one, however long that is; the ends are parameters of a turn, and a
    // whole one rounded would leave the ellipse open, or a sliver of it.
    filer.exact(40, m_ratio);
    filer.exact(41, m_startParam);
    filer.exact(42, m_endParam);
}

bool OdDbEllipse::subLoaded()
{
    constexpr double kFlattest = 1e-6;
    // A file's places round a full turn either way: a sweep a trace short of it is whole, and so is one past it by no
    // more than rounding reaches, which taken round again would be a sliver. An end farther on is an angle of its own,
    // as any other writer means it.
    constexpr double kRoundingOfFewPlaces = 1e-3;
    const double sweep = m_endParam - m_startParam;
    const bool whole = sweep > kTwoPi - kFullTurnTolerance && sweep < kTwoPi + kRoundingOfFewPlaces;
    setParams(m_startParam, whole ? m_startParam : m_endParam);
    // An axis that lies in the plane but for rounding stays as the file gave it, which is then written back as read.
    constexpr double kRounding = 8 * std::numeric_limits<double>::epsilon();
    if (std::abs(m_majorAxis.dotProduct(m_normal)) > kRounding * m_majorAxis.length())
        m_majorAxis = m_majorAxis.orthoProject(m_normal);
    m_ratio = m_ratio == 0 ? kFlattest : std::abs(m_ratio);
    if (!std::isfinite(m_majorAxis.length()) || m_majorAxis.isZeroLength())
        return false;
    if (m_ratio > 1) {
        m_majorAxis = minorAxis();
        m_ratio = 1 / m_ratio;
        setParams(m_startParam - kHalfPi, m_endParam - kHalfPi);
    }
    return std::isfinite(m_majorAxis.length());
}
