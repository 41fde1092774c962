#pragma once

#include "sdk/geometry/OdGeCircArc2d.h"
#include "sdk/geometry/OdGeExtents2d.h"
#include "sdk/geometry/OdGeLineSeg2d.h"

#include <cstdint>
#include <optional>
#include <vector>

/// Flat geometry of lines and true arcs for boundaries and regions: segments, closed contours and profiles of them.
namespace FacetModeler {

/// What the caller hangs on a piece of geometry, such as the id of the object it came from. It is pointer-sized, so
/// that an `OdDbObjectId` fits whole and comes back the same.
using Metadata = std::intptr_t;

/// Below `erFail` is success.
enum Result : unsigned {
    erOk = 0,
    erFail = 0x1000,
    erOpenArea = 0x1001,
    erCancelled = 0x1002,
    erEmpty = 0x1003,
    erNotConnected = 0x1004,
    erNotClosed = 0x1005,
};
inline bool isSuccess(Result result)
{
    return result < erFail;
}

/// The tolerances of this geometry.
struct FMGeGbl {
    static inline const OdGeTol gTol{1e-10};
};

/// A line from its start to its end, or an arc that bulges to one side: the bulge is the tangent of a quarter of the
/// included angle, positive when the arc turns counter-clockwise. Its parameter runs from 0 to 1.
class Segment2D {
public:
    enum Type { kLine, kArc };

    Segment2D() = default;
    Segment2D(const OdGePoint2d& start, const OdGePoint2d& end, double bulge = 0, Metadata metadata = 0)
        : m_start(start), m_end(end), m_bulge(bulge), m_metadata(metadata)
    {}

    Type type() const { return isArc() ? kArc : kLine; }
    bool isArc() const { return std::abs(m_bulge) > kStraight && m_start != m_end; }
    const OdGePoint2d& startPt() const { return m_start; }
    const OdGePoint2d& endPt() const { return m_end; }
    double bulge() const { return m_bulge; }
    Metadata metadata() const { return m_metadata; }
    void setMetadata(Metadata metadata) { m_metadata = metadata; }

    /// Meaningful for arcs only.
    OdGePoint2d center() const;
    double radius() const;
    /// Of the start point, seen from the centre.
    double startAngle() const;
    /// Positive counter-clockwise; 0 for a line.
    double sweep() const { return 4 * std::atan(m_bulge); }

    OdGePoint2d pointAt(double param) const;
    /// Of unit length, along the direction of travel.
    OdGeVector2d tangentAt(double param) const;
    OdGePoint2d midPoint() const { return pointAt(0.5); }
    double length() const;
    OdGeExtents2d extents() const;

    /// The parameter of the nearest point, kept within 0 and 1.
    double paramOf(const OdGePoint2d& point) const;
    double distanceTo(const OdGePoint2d& point) const { return point.distanceTo(pointAt(paramOf(point))); }
    bool isOn(const OdGePoint2d& point, const OdGeTol& tol = FMGeGbl::gTol) const
    {
        return distanceTo(point) <= tol.equalPoint();
    }
    /// The largest distance of the segment from the chord.
    double deviation() const { return std::abs(m_bulge) * m_start.distanceTo(m_end) / 2; }

    Segment2D& reverse();

private:
    static constexpr double kStraight = 1e-12;

    OdGePoint2d m_start;
    OdGePoint2d m_end;
    double m_bulge = 0;
    Metadata m_metadata = 0;
};

} // namespace FacetModeler

namespace FacetModeler {

/// Where two segments meet: the points of crossing and touching, with a tangency as one point. When they run along
/// each other, `overlap` is set and the points are the ends of the shared stretch.
struct SegmentMeeting {
    std::vector<OdGePoint2d> points;
    bool overlap = false;
};
/// The same for either order of the two.
SegmentMeeting intersect(const Segment2D& first, const Segment2D& second, const OdGeTol& tol = FMGeGbl::gTol);

} // namespace FacetModeler
