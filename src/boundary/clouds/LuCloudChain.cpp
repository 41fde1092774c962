#include "boundary/clouds/LuCloudChain.h"

#include "sdk/geometry/OdGeVector2d.h"

namespace {

/// The sine of the angle within which points count as in a row.
constexpr double kInARow = 1e-10;
constexpr double kTouching = 1e-6;

double cross(const OdGeVector2d& a, const OdGeVector2d& b)
{
    return a.x * b.y - a.y * b.x;
}

double distanceToSegment(const OdGePoint2d& point, const OdGePoint2d& start, const OdGePoint2d& end)
{
    const OdGeVector2d side = end - start;
    const double squared = side.dotProduct(side);
    const double along = squared > 0 ? std::clamp((point - start).dotProduct(side) / squared, 0.0, 1.0) : 0.0;
    return point.distanceTo(start + side * along);
}

bool segmentsMeet(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c, const OdGePoint2d& d)
{
    const double abc = cross(b - a, c - a);
    const double abd = cross(b - a, d - a);
    const double cda = cross(d - c, a - c);
    const double cdb = cross(d - c, b - c);
    if (((abc > 0 && abd < 0) || (abc < 0 && abd > 0)) && ((cda > 0 && cdb < 0) || (cda < 0 && cdb > 0)))
        return true;
    return distanceToSegment(c, a, b) <= kTouching || distanceToSegment(d, a, b) <= kTouching ||
           distanceToSegment(a, c, d) <= kTouching || distanceToSegment(b, c, d) <= kTouching;
}

/// Two sides that follow each other fold back when the second runs back along the first.
bool foldsBack(const OdGePoint2d& a, const OdGePoint2d& shared, const OdGePoint2d& b)
{
    const OdGeVector2d first = a - shared;
    const OdGeVector2d second = b - shared;
    const double lengths = first.length() * second.length();
    return lengths > 0 && std::abs(cross(first, second)) <= kInARow * lengths && first.dotProduct(second) > 0;
}

} // namespace

bool cloudChainInARow(const std::vector<OdGePoint2d>& points)
{
    if (points.empty())
        return true;
    const OdGePoint2d& first = points.front();
    const auto away = std::find_if(points.begin(), points.end(),
                                   [&](const OdGePoint2d& point) { return point.distanceTo(first) > kTouching; });
    if (away == points.end())
        return true;
    const OdGeVector2d direction = *away - first;
    return std::all_of(points.begin(), points.end(), [&](const OdGePoint2d& point) {
        const OdGeVector2d offset = point - first;
        return std::abs(cross(direction, offset)) <= kInARow * direction.length() * offset.length();
    });
}

bool cloudChainCrossesItself(const std::vector<OdGePoint2d>& chain)
{
    // A point given twice in a row makes a side of no length, which touches its neighbours but crosses nothing.
    std::vector<OdGePoint2d> points;
    for (const OdGePoint2d& point : chain)
        if (points.empty() || point.distanceTo(points.back()) > kTouching)
            points.push_back(point);
    while (points.size() > 1 && points.back().distanceTo(points.front()) <= kTouching)
        points.pop_back();
    const int count = static_cast<int>(points.size());
    const auto at = [&](int index) { return points[(index % count + count) % count]; };
    // Side i runs from point i to point i + 1; the last one closes the chain.
    for (int i = 0; i < count; ++i) {
        if (foldsBack(at(i - 1), at(i), at(i + 1)))
            return true;
        for (int j = i + 2; j < count; ++j) {
            if (i == 0 && j == count - 1)
                continue; // these two share the first point
            if (segmentsMeet(at(i), at(i + 1), at(j), at(j + 1)))
                return true;
        }
    }
    return false;
}
