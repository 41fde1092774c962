/*
 * Finds out how an edit has moved the segment numbers of a polyline by comparing its geometry
 * before and after, and passes the shifts on to associative dimensions. An edit of corners is
 * followed segment by segment, an edit of an end by matching vertices backwards from the last.
 * Both go through the same wrapper, which takes the first chain before it runs the edit.
 */
#include "workbench/host/SegmentRenumbering.h"

#include "fillet/LuFilletEngine.h"
#include "sdk/entities/curves/polylines/OdDbBulgeChain.h"
#include "sdk/entities/curves/polylines/OdDbPlanarPolyline.h"

namespace workbench {
namespace {

/// A corner cuts or prolongs the segments next to it, but leaves them on their lines.
bool becomes(const OdDbBulgeChain& before, int oldIndex, const OdDbBulgeChain& after, int newIndex)
{
    constexpr double kRelativeTolerance = 1e-12;

    const OdGePoint2d start = before.vertices()[oldIndex].point;
    const OdGeVector2d chord = before.endOf(oldIndex) - start;
    if (chord.isZeroLength() || newIndex < 0 || newIndex >= after.numSegments())
        return false;
    const auto isOnLine = [&](const OdGePoint2d& point) {
        // The cross product with the unit chord is the distance from the line. The tolerance grows
        // with the coordinates, as their rounding does: a point 1e6 from the origin is allowed
        // 1e-6 more.
        return std::abs(chord.normal().crossProduct(point - start)) <=
               OdGeContext::gTol.equalPoint() + kRelativeTolerance * point.asVector().length();
    };
    return isOnLine(after.vertices()[newIndex].point) && isOnLine(after.endOf(newIndex));
}

void renumberFrom(OdDbCurve* polyline, int segment, int shift)
{
    constexpr int kNoLimit = std::numeric_limits<int>::max();
    if (shift != 0)
        CLuFilletEngine::recomputeAssociativePolylinePoints(polyline, segment, segment, kNoLimit, shift);
}

/// From one segment to the next, a corner has added one, removed one, or neither.
void followCorners(OdDbCurve* polyline, const OdDbBulgeChain& before, const OdDbBulgeChain& after)
{
    int shift = 0;
    for (int index = 0; index < before.numSegments(); ++index) {
        // Filleting the corner between segments 0 and 1 puts an arc at 1. Old segment 1 is then
        // not found at 1 but at 2, so the shift becomes 1, and old segment 2 is found at 3 with
        // step 0.
        for (const int step : {0, 1, -1}) {
            if (becomes(before, index, after, index + shift + step)) {
                // Earlier calls have already moved the later numbers, so the segment is now known
                // by index + shift, not by its old index.
                renumberFrom(polyline, index + shift, step);
                shift += step;
                break;
            }
        }
    }
}

/// Only a new start renumbers anything, and it leaves the last vertices where they were.
void followNewStart(OdDbCurve* polyline, const OdDbBulgeChain& before, const OdDbBulgeChain& after)
{
    const int shift = after.vertices().size() - before.vertices().size();
    const int last = before.vertices().size() - 1;
    int moved = last;
    // With A B C D turned into X A' B C D the shift is 1; D, C and B match, A does not, and
    // renumbering starts at 0. With A B C D X, D already fails against X, so nothing is
    // renumbered.
    while (moved > 0 && moved + shift >= 0 && before.vertices()[moved].point == after.vertices()[moved + shift].point)
        --moved;
    if (moved < last)
        renumberFrom(polyline, moved, shift);
}

template <class Follow>
void editAndFollow(OdDbObjectId id, const std::function<void()>& edit, Follow follow)
{
    const OdDbObjectPtr object = id.openObject();
    auto* polyline = dynamic_cast<OdDbPlanarPolyline*>(object.get());
    // Without persistent reactors no dimension follows the polyline, and the comparison can be
    // spared.
    if (!polyline || polyline->getPersistentReactors().empty())
        return edit();
    const OdDbBulgeChain before = polyline->chain();
    edit();
    follow(polyline, before, polyline->chain());
}

} // namespace

void editCornersOf(OdDbObjectId polyline, const std::function<void()>& edit)
{
    editAndFollow(polyline, edit, followCorners);
}

void editEndOf(OdDbObjectId polyline, const std::function<void()>& edit)
{
    editAndFollow(polyline, edit, followNewStart);
}

} // namespace workbench
