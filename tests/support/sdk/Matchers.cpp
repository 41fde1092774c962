/*
 * Builds the matchers and the texts they fail with. Each entity matcher pairs a description of
 * what is expected with a test on one entity class, joined by matcherOf, which takes care of null
 * and of other classes. The same small text functions word both the expected description and
 * describeEntity's account of the actual object, so the two sides of a failure message can be
 * compared word for word. The tests capture their expected values by copy, so a matcher outlives
 * the arguments it was made from.
 */
#include "support/sdk/Matchers.h"

#include "sdk/entities/curves/polylines/OdDbBulgeChain.h"
#include "sdk/runtime/OdRxClass.h"

namespace {

// Ten significant digits hide rounding noise: 0.1 + 0.2 prints as 0.3. Two large values that
// differ by more than the tolerance can therefore still print alike.
std::string text(double value)
{
    return QString::number(value, 'g', 10).toStdString();
}

// The z is left out only when it is exactly 0: (1, 2, 0) prints as (1, 2), while a z of 1e-9 still
// shows.
std::string text(const OdGePoint3d& point)
{
    return "(" + text(point.x) + ", " + text(point.y) + (point.z == 0 ? "" : ", " + text(point.z)) + ")";
}

std::string circleText(const OdGePoint3d& center, double radius)
{
    return " about " + text(center) + " of radius " + text(radius);
}

std::string endsText(const OdGePoint3d& start, const OdGePoint3d& end)
{
    return " from " + text(start) + " to " + text(end);
}

std::string polylineText(const OdDbBulgeChain& chain)
{
    std::string description = chain.isClosed() ? "a closed polyline" : "an open polyline";
    for (const OdDbBulgeChain::Vertex& vertex : chain.vertices())
        description +=
            " " + text(OdGePoint3d(vertex.point)) + (vertex.bulge == 0 ? "" : " bulge " + text(vertex.bulge));
    return description;
}

// Directed: the start must match the start and the end the end. A curve that cannot give one of
// its end points does not match.
bool runsBetween(const OdDbCurve& curve, const OdGePoint3d& start, const OdGePoint3d& end, double tolerance)
{
    OdGePoint3d first;
    OdGePoint3d last;
    return curve.getStartPoint(first) == eOk && curve.getEndPoint(last) == eOk && first.isEqualTo(start, tolerance) &&
           last.isEqualTo(end, tolerance);
}

// The tolerance holds for the center and for the radius separately.
bool liesOnCircle(const OdDbCircularCurve& curve, const OdGePoint3d& center, double radius, double tolerance)
{
    return curve.center().isEqualTo(center, tolerance) && std::abs(curve.radius() - radius) <= tolerance;
}

// The cast accepts classes derived from Entity as well, and turns null or an object of another
// class into a plain mismatch, so the test only ever sees an entity of its class.
template <class Entity, class Test>
EntityMatcher matcherOf(std::string description, Test test)
{
    return {std::move(description), [test](const OdDbObject* object) {
                const auto* entity = dynamic_cast<const Entity*>(object);
                return entity && test(*entity);
            }};
}

} // namespace

// Polylines come first because their vertices say it all, and they return without a class name.
// Other objects start with their class name and gather what applies: an arc is a circular curve
// with ends, so it gets center, radius and both end points.
std::string describeEntity(const OdDbObject* object)
{
    if (!object)
        return "null";
    if (const auto* polyline = dynamic_cast<const OdDbPlanarPolyline*>(object))
        return polylineText(polyline->chain());

    std::string description = object->isA()->name().toStdString();
    if (const auto* circular = dynamic_cast<const OdDbCircularCurve*>(object))
        description += circleText(circular->center(), circular->radius());
    const auto* curve = dynamic_cast<const OdDbCurve*>(object);
    if (OdGePoint3d start, end; curve && curve->getStartPoint(start) == eOk && curve->getEndPoint(end) == eOk)
        description += endsText(start, end);
    return description;
}

void PrintTo(const OdGePoint2d& point, std::ostream* out)
{
    *out << text(OdGePoint3d(point));
}

void PrintTo(const OdGePoint3d& point, std::ostream* out)
{
    *out << text(point);
}

// Added to the origin, a vector prints in the same form as a point.
void PrintTo(const OdGeVector3d& vector, std::ostream* out)
{
    *out << text(OdGePoint3d::kOrigin + vector);
}

void PrintTo(const OdGeExtents3d& box, std::ostream* out)
{
    *out << text(box.minPoint()) << " to " << text(box.maxPoint());
}

bool PointMatcher::MatchAndExplain(const OdGePoint3d& point, std::ostream* explanation) const
{
    // The stream may be null when nobody wants an explanation.
    if (explanation)
        *explanation << "which is " << text(point);
    return point.isEqualTo(m_expected, m_tolerance);
}

bool PointMatcher::MatchAndExplain(const OdGePoint2d& point, std::ostream* explanation) const
{
    return MatchAndExplain(OdGePoint3d(point), explanation);
}

// Vectors are compared as the points they reach from the origin, so one comparison and one
// tolerance serve all the overloads.
bool PointMatcher::MatchAndExplain(const OdGeVector3d& vector, std::ostream* explanation) const
{
    return MatchAndExplain(OdGePoint3d::kOrigin + vector, explanation);
}

bool PointMatcher::MatchAndExplain(const OdGeVector2d& vector, std::ostream* explanation) const
{
    return MatchAndExplain(OdGeVector3d(vector), explanation);
}

void PointMatcher::DescribeTo(std::ostream* out) const
{
    *out << "is near " << text(m_expected);
}

void PointMatcher::DescribeNegationTo(std::ostream* out) const
{
    *out << "is not near " << text(m_expected);
}

// The explanation is written before the test runs, whether or not the object matches.
bool EntityMatcher::MatchAndExplain(const OdDbObject* object, std::ostream* explanation) const
{
    if (explanation)
        *explanation << "which is " << describeEntity(object);
    return m_test(object);
}

bool EntityMatcher::MatchAndExplain(OdDbObjectId id, std::ostream* explanation) const
{
    // The opened object is a temporary that lives to the end of this statement, long enough for
    // both the description and the test. If the opening yields null, that is described as "null"
    // and fails the match.
    return MatchAndExplain(id.openObject().get(), explanation);
}

PointMatcher IsNear(const TestPoint& expected, double tolerance)
{
    return {expected, tolerance};
}

// Both ends must fit in the same direction: a line from (0, 0) to (5, 0) also matches when asked
// for from (5, 0) to (0, 0).
EntityMatcher IsLine(const TestPoint& start, const TestPoint& end, double tolerance)
{
    return matcherOf<OdDbLine>("a line" + endsText(start, end), [=](const OdDbLine& line) {
        return runsBetween(line, start, end, tolerance) || runsBetween(line, end, start, tolerance);
    });
}

EntityMatcher IsCircle(const TestPoint& center, double radius, double tolerance)
{
    return matcherOf<OdDbCircle>("a circle" + circleText(center, radius), [=](const OdDbCircle& circle) {
        return liesOnCircle(circle, center, radius, tolerance);
    });
}

// Leaves the ends open, so any arc of that circle matches, whatever its sweep.
EntityMatcher IsArc(const TestPoint& center, double radius, double tolerance)
{
    return matcherOf<OdDbArc>("an arc" + circleText(center, radius),
                              [=](const OdDbArc& arc) { return liesOnCircle(arc, center, radius, tolerance); });
}

// Unlike a line's, an arc's ends count in order: an arc from (1, 0) to (0, 1) does not match when
// asked for from (0, 1) to (1, 0).
EntityMatcher IsArc(const TestPoint& center, double radius, const TestPoint& start, const TestPoint& end,
                    double tolerance)
{
    return matcherOf<OdDbArc>("an arc" + circleText(center, radius) + endsText(start, end), [=](const OdDbArc& arc) {
        return liesOnCircle(arc, center, radius, tolerance) && runsBetween(arc, start, end, tolerance);
    });
}

EntityMatcher IsPolyline(const std::vector<TestVertex>& vertices, bool closed, double tolerance)
{
    // The expected vertices go through a real polyline, so both sides are compared, and described,
    // as chains of the same kind.
    const OdDbBulgeChain expected = makePolyline(vertices, closed)->chain();
    return matcherOf<OdDbPlanarPolyline>(polylineText(expected), [=](const OdDbPlanarPolyline& polyline) {
        const OdDbBulgeChain actual = polyline.chain();
        // Equal counts are settled first, as the loop uses one index for both chains. Vertices are
        // compared place by place, so a closed polyline of the same shape that starts at another
        // vertex does not match.
        if (actual.isClosed() != closed || actual.vertices().size() != expected.vertices().size())
            return false;
        for (int index = 0; index < actual.vertices().size(); ++index) {
            const OdDbBulgeChain::Vertex& found = actual.vertices()[index];
            const OdDbBulgeChain::Vertex& wanted = expected.vertices()[index];
            // An open polyline keeps the bulge of its last vertex too: it comes back when the polyline is closed.
            if (!found.point.isEqualTo(wanted.point, tolerance) || std::abs(found.bulge - wanted.bulge) > tolerance)
                return false;
        }
        return true;
    });
}

// Directed, for any class of curve; what happens between the ends is not looked at.
EntityMatcher RunsBetween(const TestPoint& start, const TestPoint& end, double tolerance)
{
    return matcherOf<OdDbCurve>("a curve" + endsText(start, end),
                                [=](const OdDbCurve& curve) { return runsBetween(curve, start, end, tolerance); });
}

// A point is on the curve when the curve's closest point to it lies within the tolerance. The
// order of the points does not matter, and an empty list matches any curve.
EntityMatcher PassesThrough(const std::vector<TestPoint>& points, double tolerance)
{
    std::string description = "a curve through";
    for (const TestPoint& point : points)
        description += " " + text(point);
    return matcherOf<OdDbCurve>(description, [=](const OdDbCurve& curve) {
        return std::ranges::all_of(points, [&](const OdGePoint3d& point) {
            OdGePoint3d closest;
            return curve.getClosestPointTo(point, closest) == eOk && closest.isEqualTo(point, tolerance);
        });
    });
}
