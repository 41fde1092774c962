/*
 * Finds where a line meets the straight segments of a polyline and picks the meeting nearest to a
 * pick, measured along the polyline rather than through the air. Segments are first measured into
 * running distances, then tested one by one, with the open ends prolonged.
 */
#include "fillet/polylines/LuPolylineCrossing.h"

#include "fillet/lines/LuLineCorner.h"
#include "sdk/entities/curves/polylines/OdDbBulgeChain.h"
#include "sdk/geometry/OdGeLineSeg2d.h"

namespace LuLines {
namespace {

struct Segment {
    // From the segment's start vertex to its end, for arcs as well.
    OdGeLineSeg2d chord;
    bool isStraight = false;
    /// From the start of the polyline.
    double distance = 0;
    double length = 0;

    // Fractions outside 0 to 1 stand for prolonged ends: distance 10, length 4 and fraction 1.5
    // give 16.
    double distanceAt(double fraction) const { return distance + fraction * length; }
};

std::vector<Segment> measure(const OdDbBulgeChain& polyline)
{
    std::vector<Segment> segments;
    double distance = 0;
    for (int index = 0; index < polyline.numSegments(); ++index) {
        const OdGeCurve3dPtr curve = polyline.segment(index);
        const double length = curve->length();
        // Arcs and very short segments stay in the list, so that indices still match the
        // polyline's, but are not tested for crossings.
        const bool isStraight = curve->type() == OdGe::kLineSeg3d && length > OdGeContext::gTol.equalPoint();
        segments.push_back({{polyline.vertices()[index].point, polyline.endOf(index)}, isStraight, distance, length});
        distance += length;
    }
    return segments;
}

} // namespace

std::optional<PolylineCrossing> nearestCrossing(const OdDbBulgeChain& polyline, const OdGeLinearEnt2d& line,
                                                double pickParam)
{
    const std::vector<Segment> segments = measure(polyline);
    if (segments.empty())
        return std::nullopt;
    // A pick on the very end, such as parameter 3 of 3 segments, belongs to the last segment at
    // fraction 1.
    const int picked = std::min(static_cast<int>(pickParam), polyline.numSegments() - 1);
    const double pickDistance = segments[picked].distanceAt(pickParam - picked);
    // Leaves out the closing segment of a closed polyline.
    const int last = polyline.vertices().size() - 2;
    const bool isOpen = !polyline.isClosed();

    std::optional<PolylineCrossing> nearest;
    double nearestWay = std::numeric_limits<double>::infinity();
    for (int index = 0; index <= last; ++index) {
        const Segment& segment = segments[index];
        const auto point = segment.isStraight ? crossing(segment.chord, line) : std::nullopt;
        if (!point)
            continue;
        // Signed, so a crossing before the start comes out negative.
        const double fraction =
            segment.chord.direction().dotProduct(*point - segment.chord.startPoint()) / segment.length;
        if ((fraction < -kMargin && !(isOpen && index == 0)) || (fraction > 1 + kMargin && !(isOpen && index == last)))
            continue;

        const double way = std::abs(segment.distanceAt(fraction) - pickDistance);
        const bool pickAfter = pickParam - (index + fraction) > kMargin;
        // A crossing at a vertex turns up twice, at fraction 1 of one segment and 0 of the next.
        // With the pick at 2.5 and the crossing at vertex 2, segment 2 replaces segment 1; with
        // the pick at 1.5, segment 1 stays.
        const bool sameVertex = nearest && nearest->segment == index - 1 && std::abs(fraction) <= kMargin &&
                                nearest->point.distanceTo(*point) <= kMargin * std::max(1.0, segment.length);
        if (sameVertex ? pickAfter : way < nearestWay - kMargin) {
            nearest = {*point, index, pickAfter};
            nearestWay = way;
        }
    }
    return nearest;
}

} // namespace LuLines
