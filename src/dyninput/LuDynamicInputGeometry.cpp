/*
 * Works out where temporary dimensions stand: which side of a segment they go to, which angle they
 * show, and the middle of the part of a line or arc that is in view. The first group of functions
 * is pure arithmetic on angles and parameters. The second converts between world points and widget
 * pixels through the active document, and falls back to a default when there is no document or
 * view. The CLuDynamicInputUtils methods combine both: they ask the view for its rectangle,
 * intersect the curve with that outline, and let the arithmetic choose the visible piece.
 */
#include "dyninput/LuDynamicInputGeometry.h"

#include "dyninput/LuDynamicInputScreen.h"
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/LuDynamicInputUtils.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewportExtents.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDb3dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/geometry/OdGeConstants.h"
#include "sdk/geometry/OdGeExtents3d.h"

#include <QCursor>
#include <QWidget>

#include <algorithm>

namespace LuDynamicInputGeometry {

/// Half a degree.
constexpr double kSmallestShownAngle = 0.008726646259971648;
// Far tighter than the half degree above: this one only absorbs rounding, so that equal rays give
// a sweep of exactly zero.
constexpr double kSameAngle = 1e-10;

OdGeVector3d turnedToNegativeX(const OdGeVector3d& direction, const OdGeVector3d& xAxis, const OdGeVector3d& normal)
{
    const double angle = xAxis.angleTo(direction, normal);
    OdGeVector3d turned = direction;
    // Adding a quarter or three quarters of a turn keeps the result off positive X. Positive Y at
    // 90 degrees becomes 180, and negative Y at 270 becomes 540, which is 180 again. Exactly along
    // X the result is positive Y.
    return turned.rotateBy(angle <= kPi ? kHalfPi : 3 * kHalfPi, normal);
}

double sweepBetween(double from, double to)
{
    // Adding a full turn first keeps the value positive, and at most one turn is taken off, so
    // both angles must already lie in [0, 2 pi). From 350 to 10 degrees gives 20, from 10 to 350
    // gives 700 and then 340, and equal angles give 0.
    const double sweep = kTwoPi - from + to;
    return sweep >= kTwoPi ? sweep - kTwoPi : sweep;
}

double AngleArc::shownEnd() const
{
    return std::abs(end - start) < kSmallestShownAngle ? start : end;
}

AngleArc angleArcBetween(double first, double second, bool smallerSide)
{
    AngleArc arc{first, second};
    // Swapping the rays takes the other side: 10 and 350 degrees sweep 340, so the arc becomes 350
    // to 10 and sweeps 20. A sweep of exactly half a turn is not swapped.
    if (std::abs(sweepBetween(first, second)) > kPi && smallerSide)
        arc = {second, first};
    // Without this, a start larger than the end by a rounding error would sweep almost a full turn
    // instead of nothing.
    if (std::abs(arc.start - arc.end) <= kSameAngle)
        arc.start = arc.end;
    return arc;
}

double labelAngle(const AngleArc& arc, bool smallerAngle)
{
    const double sweep = arc.shownSweep();
    if (sweep < kPi)
        return sweep;
    // A sweep of 340 degrees is labelled 20 when the smaller angle is wanted; half a turn reads
    // the same either way.
    return smallerAngle ? kTwoPi - sweep : sweep;
}

ParamRange visibleArcRange(const ParamRange& whole, bool startInside, bool endInside,
                           const std::vector<double>& crossings)
{
    switch (crossings.size()) {
    case 3: {
        // With three crossings an end in view owns the piece up to its nearest crossing, hence the
        // sorting. With neither end in view the first and last crossings are used in the order
        // found.
        const auto [lowest, highest] = std::minmax({crossings[0], crossings[1], crossings[2]});
        if (startInside)
            return {whole.lo, lowest};
        if (endInside)
            return {highest, whole.hi};
        return {crossings[0], crossings[2]};
    }
    case 2:
        if (startInside && endInside) {
            // The arc leaves the view and comes back, so two pieces are visible and the longer one
            // is taken, the tail on a tie. This relies on the crossings rising along the arc: for
            // 0 to 3 with crossings 0.5 and 2, the head is 0.5 long and the tail 1, giving 2 to 3.
            return std::abs(crossings[0] - whole.lo) <= std::abs(crossings[1] - whole.hi)
                       ? ParamRange{crossings[1], whole.hi}
                       : ParamRange{whole.lo, crossings[0]};
        }
        return {crossings[0], crossings[1]};
    case 1:
        return startInside ? ParamRange{whole.lo, crossings[0]} : ParamRange{crossings[0], whole.hi};
    default:
        // No crossing, or more than three, leaves the range uncut.
        return whole;
    }
}

double middleParam(const ParamRange& range)
{
    const double middle = (range.lo + range.hi) / 2;
    // A range of 5 to 8 has its middle at 6.5, which wraps to about 0.217. Only one turn is taken
    // off.
    return middle > kTwoPi ? middle - kTwoPi : middle;
}

} // namespace LuDynamicInputGeometry

namespace LuDynamicInputScreen {

Frame workingFrame()
{
    Frame frame;
    // With no active document the frame keeps its default members.
    if (const CLuDocument* document = ACTIVE_DOCUMENT())
        document->GetInputContext()->GetInputPointManager()->GetWorkingPlane().getCoordSystem(frame.origin, frame.xAxis,
                                                                                              frame.yAxis);
    return frame;
}

CLuView* activeView()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    return document ? document->GetActiveView() : nullptr;
}

QPoint toWidget(const CLuView& view, const OdGePoint3d& point)
{
    return view.WorldToScreenPixel(point);
}

OdGePoint3d toWorld(const CLuView& view, const QPoint& position)
{
    // The working plane comes first so that picked points lie on it; the view's own conversion is
    // used when that yields no point.
    return view.ScreenToPlane(position, workingFrame().plane()).value_or(view.ScreenToWorld(position));
}

QPoint cursorInViewWidget()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    const QWidget* widget = document ? document->GetViewWidget() : nullptr;
    // Without a view widget the position stays in global screen coordinates.
    return widget ? widget->mapFromGlobal(QCursor::pos()) : QCursor::pos();
}

QRect shownPart(const CLuView* view, const QWidget& widget)
{
    const QRectF shown = view ? view->GetScreenExtents() & QRectF(widget.rect()) : QRectF();
    // Rounds outwards to whole pixels, so a partly covered pixel counts as shown. A missing view
    // or one that does not overlap the widget gives the whole widget.
    return shown.isEmpty() ? widget.rect() : shown.toAlignedRect();
}

} // namespace LuDynamicInputScreen

namespace {

using namespace LuDynamicInputScreen;

CLuDatabase* activeDatabase()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    return document ? document->GetDatabase() : nullptr;
}

bool isInside(const CLuView* view, const OdGePoint3d& point)
{
    return CLuUtils::IsPointInsideViewport(view, point, 1.0);
}

/// Model space worked through a viewport of a sheet, where an end beyond the viewport counts too.
bool throughSheetViewport()
{
    const CLuDatabase* database = activeDatabase();
    return database && CLuUtils::IsModelModeActive(database) && !database->IsModelLayoutActive();
}

std::optional<OdGeExtents3d> viewportRectangle(const CLuView* view)
{
    OdGeExtents3d extents;
    // An empty result tells the midpoint methods to keep the plain middle of the curve.
    if (!view || !CLuUtils::GetViewportExtents(view, nullptr, extents))
        return std::nullopt;
    return extents;
}

/// Where the curve meets the outline of the viewport rectangle, in the order in which the intersection gives them.
std::optional<OdGePoint3dArray> crossingsWithOutline(const OdDbEntity& curve, const OdGeExtents3d& rectangle)
{
    OdSmartPtr<OdDb3dPolyline> outline = OdDb3dPolyline::createObject();
    outline->setDatabaseDefaults(activeDatabase());
    CLuDynamicInputUtils::createPolylineFromExtents(rectangle, outline);
    OdGePoint3dArray points;
    // A failed intersection is kept apart from an empty array, which means that the curve does not
    // touch the outline. Neither operand is extended, so only real crossings count.
    if (curve.intersectWith(outline, OdDb::kOnBothOperands, points) != eOk)
        return std::nullopt;
    return points;
}

/// The world distance of a screen step at a point.
std::optional<double> worldLengthOfStep(const OdGePoint3d& point, const QPoint& step)
{
    const CLuView* view = activeView();
    if (!view)
        return std::nullopt;
    // Goes to pixels, moves by the step and returns to the world, so the same step is a shorter
    // distance the closer the view is zoomed in.
    return toWorld(*view, toWidget(*view, point) + step).distanceTo(point);
}

} // namespace

void CLuDynamicInputUtils::perpendicularVec(OdGePoint3d a, OdGePoint3d b, OdGeVector3d& out, bool, OdGePoint3d c)
{
    const Frame frame = workingFrame();
    OdGeVector3d normal = frame.normal();

    // With an object snap or an ortho point the segment may leave the working plane: its own plane takes over.
    const CLuDocument* document = ACTIVE_DOCUMENT();
    // The normal chosen here affects only the hover turn and the final turn; the direction towards
    // c ignores it.
    const CLuInputPointManager* points = document ? document->GetInputContext()->GetInputPointManager() : nullptr;
    const bool orthoOn = document && document->GetDatabase() && document->GetDatabase()->get(OdVar::ORTHOMODE);
    if (points && (points->GetOsnapPoint() || (orthoOn && points->GetOrthoPoint()))) {
        const OdGePoint3d alongU = a + frame.xAxis * a.distanceTo(b);
        // When the segment is empty or runs along the X axis, the helper point adds no second
        // direction and no plane can be found, so the working normal stays.
        if (!a.isEqualTo(b) && !b.isEqualTo(alongU)) {
            const OdGePoint3d third = c.isEqualTo(OdGePoint3d::kOrigin) ? alongU : c;
            // That of the plane through a, b and the third point, with b at its origin.
            const OdGeVector3d own = (a - b).crossProduct(third - b);
            // The normal may point to either side: with a at the origin and X to the right, b at
            // (0, 2) gives positive Z and b at (0, -2) gives negative Z. The final turn measures
            // its angle about the same normal, so both still end at negative X.
            normal = own.isZeroLength() ? OdGeVector3d::kZAxis : own.normal();
        }
    }

    out = b - a;
    if (!out.isZeroLength())
        out.normalize();
    const CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::GetTracker(document);
    // Hovering wins over a given third point and takes a plain quarter turn, without the
    // preference for negative X.
    if (tracker && tracker->isValidHoverPoint()) {
        out.rotateBy(kHalfPi, normal);
        return;
    }
    // The origin stands for "no third point", so a real point there is treated as not given.
    if (!c.isEqualTo(OdGePoint3d::kOrigin)) {
        out = c - a;
        if (!out.isZeroLength())
            out.normalize();
        return;
    }
    out = LuDynamicInputGeometry::turnedToNegativeX(out, frame.xAxis, normal);
}

bool CLuDynamicInputUtils::ReversePerpendicularDirection(OdSmartPtr<OdDbPolyline> polyline, OdGePoint3d a,
                                                         OdGePoint3d b)
{
    // Decides by counting crossings whether the dimension's side of the segment falls inside the
    // polyline; true means inside.
    if (!polyline)
        return false;
    OdGeVector3d direction;
    perpendicularVec(a, b, direction, false, OdGePoint3d::kOrigin);
    // The probe is the segment's midpoint moved sideways by a 40 by 40 pixel diagonal. Without a
    // view the distance is 0 and the probe stays on the segment.
    const double k = worldLengthOfStep(a, {40, 40}).value_or(0);
    const OdGePoint3d probe = (a + direction * k).midpointTo(b + direction * k);

    OdGeExtents3d extents;
    polyline->getGeomExtents(extents);
    const OdGeVector3d xAxis = workingFrame().xAxis;
    OdDbLinePtr ray = OdDbLine::createObject();
    ray->setDatabaseDefaults(activeDatabase());
    ray->setStartPoint(probe);
    // The extra unit carries the ray past the far edge. In a square from 0 to 10, a probe at x = 3
    // gives a ray to 11 with one crossing, so it is inside; from x = -2 the ray crosses twice, so
    // it is outside.
    ray->setEndPoint(probe + xAxis * (std::abs(extents.maxPoint().x - probe.x) + 1));

    OdGePoint3dArray crossings;
    ray->intersectWith(polyline, OdDb::kOnBothOperands, crossings);
    for (const OdGePoint3d& crossing : crossings) {
        // A probe lying on the outline counts as inside, whatever the number of crossings.
        if (crossing.isEqualTo(probe))
            return true;
    }
    return crossings.size() % 2 == 1;
}

void CLuDynamicInputUtils::createPolylineFromExtents(OdGeExtents3d extents, OdSmartPtr<OdDb3dPolyline>& polyline)
{
    if (!polyline)
        return;
    // The first corner is appended again at the end to close the outline. Vertices are added to
    // those the polyline already has, so callers pass an empty one.
    const OdGePoint3d low = extents.minPoint(), high = extents.maxPoint();
    for (const OdGePoint3d& corner :
         {low, OdGePoint3d(low.x, high.y, low.z), high, OdGePoint3d(high.x, low.y, high.z), low})
        polyline->appendPoint(corner);
}

OdGePoint3d CLuDynamicInputUtils::getLineMidPoint(OdSmartPtr<OdDbLine> line)
{
    if (!line)
        return OdGePoint3d::kOrigin;
    OdGePoint3d start = line->startPoint(), end = line->endPoint();
    const OdGePoint3d middle = start + (end - start) / 2;
    const CLuView* view = activeView();
    const auto rectangle = viewportRectangle(view);
    if (!rectangle)
        return middle;
    const bool startInside = isInside(view, start);
    // A line that starts in view keeps its true middle even if its end is outside, except through
    // a sheet viewport, where it is cut at the outline.
    if (startInside && !(throughSheetViewport() && !isInside(view, end)))
        return middle;

    const auto crossings = crossingsWithOutline(*line, *rectangle);
    if (!crossings)
        return middle;
    // Two crossings bound the visible piece, while one replaces the end that is out of view: a
    // line from x = 0 to 10 entering at 4 gets its middle at 7. Other counts leave the line whole.
    if (crossings->size() == 2) {
        start = (*crossings)[0];
        end = (*crossings)[1];
    } else if (crossings->size() == 1) {
        (startInside ? end : start) = (*crossings)[0];
    }
    return start + (end - start) / 2;
}

OdGePoint3d CLuDynamicInputUtils::getArcMidPt(OdSmartPtr<OdDbArc> arc)
{
    if (!arc)
        return OdGePoint3d::kOrigin;
    OdGePoint3d start, end;
    arc->getStartPoint(start);
    arc->getEndPoint(end);
    if (start.isEqualTo(end))
        return start;

    double startParam = 0, endParam = 0;
    arc->getStartParam(startParam);
    arc->getEndParam(endParam);
    double middleParam = (startParam + endParam) / 2;
    // An arc that passes angle zero has its end below its start, and the mean then falls on the
    // opposite side. From 5 to 1 the mean is 3, and half a turn more gives about 6.14, which is on
    // the arc.
    if (endParam < startParam)
        middleParam += kPi;
    if (middleParam > kTwoPi)
        middleParam -= kTwoPi;
    OdGePoint3d middle;
    arc->getPointAtParam(middleParam, middle);

    const CLuView* view = activeView();
    const auto rectangle = viewportRectangle(view);
    if (!rectangle)
        return middle;
    const bool startInside = isInside(view, start), endInside = isInside(view, end);
    // Unlike the line, the arc is judged by its middle: if that is in view it stays, unless a
    // sheet viewport cuts off either end.
    if (isInside(view, middle) && !(throughSheetViewport() && !(startInside && endInside)))
        return middle;

    const auto crossings = crossingsWithOutline(*arc, *rectangle);
    if (!crossings)
        return middle;
    // The parameters keep the order of the crossings, because visibleArcRange reads them by
    // position.
    std::vector<double> params;
    for (const OdGePoint3d& crossing : *crossings) {
        double param = 0;
        arc->getParamAtPoint(crossing, param);
        params.push_back(param);
    }
    const auto range = LuDynamicInputGeometry::visibleArcRange({startParam, endParam}, startInside, endInside, params);
    arc->getPointAtParam(LuDynamicInputGeometry::middleParam(range), middle);
    return middle;
}

double CLuDynamicInputUtils::getOffsetDist(OdGePoint3d, OdGePoint3d b)
{
    // Only the second point matters: the result is the world length of a 20 by 20 pixel diagonal
    // there, or 0 without a view.
    return worldLengthOfStep(b, {20, 20}).value_or(0);
}

CLuDynamicInputBox* CLuDynamicInputUtils::findInputType(int inputType, std::vector<CLuDynamicInputBox*> boxes)
{
    // Null entries are skipped and the first match wins; nullptr means that no box has this type.
    const auto found = std::find_if(boxes.begin(), boxes.end(), [inputType](CLuDynamicInputBox* box) {
        return box && box->inputType() == inputType;
    });
    return found == boxes.end() ? nullptr : *found;
}
