/*
 * Finds the corner that a straight curve makes with a chain of points, rounds it and cuts the
 * chain back to the fillet. The pick becomes a distance along the chain, and the line becomes a
 * plane that the segments are tested against. The crossing nearest to that distance names one
 * segment, which goes to `between` like any single curve. Its contact then replaces the vertices
 * on the dropped side.
 */
#include "fillet/splines/LuChainFillet.h"

#include "sdk/geometry/OdGeLineSeg3d.h"

namespace LuOffsetFillet {
namespace {

constexpr double kMargin = 1e-10;

// `segment` is the index of the segment's first vertex; `keepsStart` means that the chain before
// the crossing survives.
struct ChainCorner {
    int segment = 0;
    bool keepsStart = false;
};

double distanceAlong(const OdGePoint3dArray& vertices, const OdGePoint3d& pick)
{
    double walked = 0, along = 0, nearest = OdGeInterval::kUnbounded;
    for (int i = 0; i + 1 < vertices.size(); ++i) {
        const OdGeLineSeg3d segment(vertices[i], vertices[i + 1]);
        const OdGePoint3d foot = segment.closestPointTo(pick);
        if (foot.distanceTo(pick) < nearest) {
            nearest = foot.distanceTo(pick);
            along = walked + vertices[i].distanceTo(foot);
        }
        walked += segment.length();
    }
    return along;
}

/// A crossing at a vertex goes to the segment on the side of the pick.
std::optional<ChainCorner> nearestCorner(const OdGePlane& wall, const OdGePoint3dArray& vertices, double pickedAt)
{
    std::optional<ChainCorner> nearest;
    double walked = 0, shortest = OdGeInterval::kUnbounded;
    const int last = vertices.size() - 2;
    for (int i = 0; i <= last; ++i) {
        const double length = vertices[i].distanceTo(vertices[i + 1]);
        const double start = std::exchange(walked, walked + length);
        const double height = wall.signedDistanceTo(vertices[i]);
        const double descent = height - wall.signedDistanceTo(vertices[i + 1]);
        // Skips a segment that runs along the wall, and one of zero length, so the division below
        // has a nonzero divisor.
        if (std::abs(descent) <= kMargin * length)
            continue;
        // Heights of 3 and -1 give a descent of 4 and a crossing at 0.75 of the segment.
        const double fraction = height / descent;
        if ((fraction < -kMargin && i > 0) || (fraction > 1 + kMargin && i < last))
            continue;

        const double toPick = pickedAt - (start + fraction * length);
        const bool keepsStart = toPick <= kMargin;
        const double keptShare = keepsStart ? fraction : 1 - fraction;
        // At a vertex with the pick beyond it, the earlier segment has fraction 1 and would keep
        // nothing, so the next one, with fraction 0, takes the corner.
        if (keptShare > kMargin && std::abs(toPick) < shortest - kMargin) {
            shortest = std::abs(toPick);
            nearest = {i, keepsStart};
        }
    }
    return nearest;
}

} // namespace

std::variant<ChainFillet, Failure> withChain(const PickedCurve& line, const OdGePoint3dArray& vertices,
                                             const OdGePoint3d& pickOnChain, const OdGePlane& plane, double radius)
{
    const OdGeVector3d direction = line.curve.tangentAt(0);
    if (direction.isZeroLength())
        return Failure::kNoCorner;
    // The wall holds the line and stands upright on the common plane, so the sign of a height
    // tells the side of the line.
    const OdGePlane wall(line.curve.evalPoint(0), direction.crossProduct(plane.normal()));
    const std::optional<ChainCorner> corner = nearestCorner(wall, vertices, distanceAlong(vertices, pickOnChain));
    if (!corner)
        return Failure::kNoCorner;

    const OdGeLineSeg3d segment(vertices[corner->segment], vertices[corner->segment + 1]);
    // The kept end of the segment stands in for the pick, which may lie on another segment.
    const Outcome outcome = between(line, {segment, segment.evalPoint(corner->keepsStart ? 0 : 1)}, plane, radius,
                                    Choice::kCornerAlongSecond);
    const Fillet* fillet = std::get_if<Fillet>(&outcome);
    if (!fillet)
        return std::get<Failure>(outcome);
    const auto& [onLine, onChain] = fillet->contacts;
    if (!reaches(line.curve, onLine) || !reaches(segment, onChain))
        return Failure::kRadiusDoesNotFit;

    // With four vertices and segment 1, keeping the start leaves vertices 0 and 1 before the
    // contact; otherwise 2 and 3 follow it.
    const auto cut = vertices.begin() + corner->segment + 1;
    OdGePoint3dArray kept =
        corner->keepsStart ? OdGePoint3dArray(vertices.begin(), cut) : OdGePoint3dArray(cut, vertices.end());
    kept.insertAt(corner->keepsStart ? kept.size() : 0, onChain.point);
    return ChainFillet{*fillet, kept};
}

bool reaches(const OdGeCurve3d& line, const Contact& contact)
{
    // Only the end that is kept limits the cut; past the other end the line is simply lengthened.
    const double cut = line.closestParamTo(contact.point, true);
    return contact.keepsStart ? cut >= line.interval().lowerBound() - kMargin
                              : cut <= line.interval().upperBound() + kMargin;
}

} // namespace LuOffsetFillet
