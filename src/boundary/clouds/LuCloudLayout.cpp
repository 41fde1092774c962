/*
 * Places a cloud's vertices along an outline in two steps: first as plain distances worked out
 * from its length and the radius, then as points found by walking the curve's pieces. The
 * distances come out in rising order as long as the reduction is smaller than the arc length,
 * which is what the single forward walk relies on.
 */
#include "boundary/clouds/LuCloudLayout.h"

#include "sdk/entities/curves/OdDbCurvePath.h"
#include "sdk/geometry/OdGeRounding.h"

namespace {

constexpr double kNearZero = 1e-10;
constexpr int kMostArcLengths = 10000;

bool isNearZero(double value)
{
    return value >= -kNearZero && value <= kNearZero;
}

} // namespace

std::variant<std::vector<double>, RTCloud> cloudDistances(double start, double length, double radius, double reduction)
{
    // Written as a negation so that a radius that is not a number is refused too.
    if (!(radius > 0) || !std::isfinite(length))
        return RTCloud::eRadiusTooSmall;
    const double arc = 2 * radius;
    const double lengths = std::abs(length / arc);
    // Compared before the conversion, so a quotient too big for an int never reaches the cast.
    if (lengths >= kMostArcLengths + 1)
        return RTCloud::eRadiusTooSmall;
    const int whole = static_cast<int>(lengths);
    const double remainder = length - whole * arc;
    // Rounding can leave a length of four arcs a hair short, giving three whole ones and a
    // remainder of nearly a full arc; that remainder then counts as the fourth.
    const int closing = isNearZero(remainder - arc) ? 1 : 0;
    // Radius 5 and length 42 give an arc of 10, four whole arcs and a remainder of 2. The missing
    // 8 is spread over 5, so the shift is 1.6 and the distances from start 0 are 3.4, 13.4, 23.4,
    // 33.4 and 43.4, the last one past the end.
    double shift = (closing ? arc : arc - remainder) / (whole + closing + 1);
    if (isNearZero(shift))
        shift = arc / (whole + closing + 1);
    const int count = whole + closing;
    if (count <= 2)
        return RTCloud::eRadiusTooLarge;

    std::vector<double> distances;
    distances.reserve(count + 1);
    double distance = start + radius - shift;
    for (int k = 0; k <= count; ++k, distance += arc - reduction)
        distances.push_back(distance);
    return distances;
}

std::vector<std::optional<OdGePoint3d>> pointsAtDistances(const OdDbCurve& curve, const std::vector<double>& distances)
{
    const OdDbCurvePath path = curve.path();
    std::vector<std::optional<OdGePoint3d>> points;
    points.reserve(distances.size());
    int index = 0;
    double before = 0; // the length of the pieces before this one
    std::optional<OdDbCurvePath::Stretch> stretch;
    for (const double distance : distances) {
        // The lengths of many pieces add up with more error than one has.
        const OdGeTol tolerance(
            std::max(OdGeContext::gTol.equalPoint(), OdGe::kRoundingError * path.size() * std::abs(distance)));
        std::optional<OdGePoint3d> point;
        // A distance that is not finite gets no point and leaves the walk where it is.
        while (index < path.size() && std::isfinite(distance)) {
            if (!stretch)
                stretch = path[index];
            const OdGeCurve3d& piece = *stretch->curve;
            const double origin = piece.interval().isBoundedBelow() ? piece.interval().lowerBound() : 0;
            if (const auto param = piece.paramAtLength(origin, distance - before, tolerance)) {
                point = piece.evalPoint(*param);
                break;
            }
            // Before the current piece lies nothing the walk can go back to, so it stays put for
            // the next distance.
            if (distance - before < 0)
                break;
            before += piece.length();
            stretch.reset();
            ++index;
        }
        points.push_back(point);
    }
    return points;
}
