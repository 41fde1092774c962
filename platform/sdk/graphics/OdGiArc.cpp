/*
 * Measures an elliptical arc and breaks it into chords. Both extents and flattened take their
 * points from pointAt, at angles from start to start + sweep.
 */
#include "sdk/graphics/OdGiArc.h"

namespace {

constexpr int kFewestChordsInTurn = 8;
constexpr int kDefaultChordsInTurn = 128;
constexpr int kMostChords = 16384;

} // namespace

bool OdGiArc::isClosed() const
{
    constexpr double kRounding = 1e-10;
    return sweep >= kTwoPi - kRounding;
}

OdGeExtents3d OdGiArc::extents() const
{
    OdGeExtents3d box;
    box.addPoint(pointAt(start)).addPoint(pointAt(start + sweep));
    for (int axis = 0; axis < 3; ++axis) {
        if (u[axis] == 0 && v[axis] == 0)
            continue;
        // u * cos + v * sin is greatest at this angle and least half a turn later: u = v = 1 gives
        // 45 and 225 degrees.
        const double peak = std::atan2(v[axis], u[axis]);
        for (const double angle : {peak, peak + kPi}) {
            if (OdGe::normalizeAngle(angle - start) <= sweep)
                box.addPoint(pointAt(angle));
        }
    }
    return box;
}

std::vector<OdGePoint3d> OdGiArc::flattened(double deviation) const
{
    // The longer true semi-axis bounds how far a chord of a given angle strays.
    const double mean = (u.lengthSqrd() + v.lengthSqrd()) / 2;
    const double radius = std::sqrt(mean + std::hypot(u.lengthSqrd() - mean, u.dotProduct(v)));
    // A chord over an angle a strays by about radius * a * a / 8. Radius 1 and deviation 0.02 give
    // 0.4, so a full turn takes 16 chords.
    const double widest = deviation > 0 ? std::min(std::sqrt(8 * deviation / radius), kTwoPi / kFewestChordsInTurn)
                                        : kTwoPi / kDefaultChordsInTurn;
    const double needed = std::ceil(sweep / widest);
    // The count is limited while still a double, since converting one too large for an int is
    // undefined.
    const int chords = needed >= 1 ? static_cast<int>(std::min<double>(needed, kMostChords)) : 1;

    std::vector<OdGePoint3d> points(chords + 1);
    for (int index = 0; index <= chords; ++index)
        points[index] = pointAt(start + sweep * index / chords);
    if (isClosed())
        points.back() = points.front();
    return points;
}
