/*
 * Turns drawn entities into the flat pieces a boundary is built from. The draw override sorts
 * entities out and, for regions and for block references with attributes, switches the mode that
 * regenType reports while the base vectorizer draws them. Texts and endless lines arrive through
 * the overridden procs: a text leaves as a polyline rectangle, an endless line as a segment
 * clipped to the view region. That region is taken in the constructor, so later changes of the
 * view do not reach an existing harvester.
 */
#include "boundary/LuBoundaryHarvesterOverall.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuDbExtension.h"
#include "kernel/views/LuView.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbHelix.h"
#include "sdk/entities/dimensions/OdDbLeader.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/solids/OdDbRegion.h"
#include "sdk/entities/surfaces/OdDbPolygonMesh.h"
#include "sdk/entities/surfaces/OdDbTrace.h"
#include "sdk/text/OdGiTextShape.h"

namespace {

/// The vectorizer's flag of its own that the harvesters keep set.
constexpr unsigned kHarvesting = 2;

template <class... Classes>
bool isOneOf(const OdGiDrawable* drawable)
{
    return (drawable->isKindOf(Classes::desc()) || ...);
}

} // namespace

CLuBoundaryHarvesterOverall::CLuBoundaryHarvesterOverall(OdDbDatabase* database, const OdGeMatrix3d& plane)
    : AECGe::HarvesterOverall(database, plane)
{
    setFlags((flags() & ~unsigned(kDrawInvisible)) | kHarvesting | kDrawLayerOff);
    // Endless lines are cut to what the active view shows, as they are on screen. The view moves on the thread that
    // paints it, which a harvest on a worker asks.
    OdGePoint3dArray corners;
    CLuDbExtension::StaticExecuteInMainThread([&] {
        // The corners are captured by reference and read right after this call, which relies on
        // the lambda having run by then. With no document or no active view they stay empty, the
        // region stays invalid, and clipInfinite then gives nothing.
        const CLuDocument* document = ACTIVE_DOCUMENT();
        if (const CLuView* view = document ? document->GetActiveView() : nullptr)
            corners = view->GetBoundaryPoints();
    });
    // The plane matrix leads from plane to world coordinates; its inverse brings the corners into
    // the coordinates in which clipInfinite compares them.
    const OdGeMatrix3d worldToPlane = plane.inverse();
    for (const OdGePoint3d& corner : corners)
        m_viewRegion.addPoint((worldToPlane * corner).convert2d());
}

OdGiRegenType CLuBoundaryHarvesterOverall::regenType() const
{
    return m_bStandardDrawMode ? kOdGiStandardDisplay : kOdGiForExplode;
}

void CLuBoundaryHarvesterOverall::draw(const OdGiDrawable* drawable)
{
    if (!drawable || isOneOf<OdDbPolygonMesh, OdDbLeader, OdDbTrace, OdDbHelix, OdDbHatch>(drawable))
        return;
    if (drawable->isKindOf(OdDbRegion::desc())) {
        drawInStandardDisplay(drawable);
        return;
    }
    // An attribute iterator that is done from the start means a reference without attributes,
    // which falls through to the ordinary draw below.
    if (const auto reference = OdDbBlockReference::cast(drawable)) {
        if (!reference->attributeIterator()->done()) {
            drawInStandardDisplay(drawable);
            return;
        }
    }
    OdGiBaseVectorizer::draw(drawable);
}

void CLuBoundaryHarvesterOverall::drawInStandardDisplay(const OdGiDrawable* drawable)
{
    // Remembered because these calls can nest: an entity drawn inside another that is already in
    // standard display must leave the mode on when it ends. The guard restores it on an exception
    // too.
    const OdGiRegenType before = regenType();
    m_bStandardDrawMode = true;
    const auto restore = qScopeGuard([&] { m_bStandardDrawMode = before == kOdGiStandardDisplay; });
    OdGiBaseVectorizer::draw(drawable);
}

void CLuBoundaryHarvesterOverall::textProc(const OdGiFrame& frame, const OdString& text, const OdGiTextStyle& style,
                                           bool raw)
{
    // An empty text, or one whose ink shrinks to a point, has no outline to give.
    const OdGeExtents2d box = textExtentsBox(style, text, raw).ink;
    if (!box.isValidExtents() || box.minPoint().isEqualTo(box.maxPoint()))
        return;
    // The corners lie at height 0, so the third axis has no effect on where they land.
    OdGeMatrix3d textToWorld;
    textToWorld.setCoordSystem(frame.origin, frame.xAxis, frame.yAxis, OdGeVector3d::kZAxis);
    const OdGePoint2d low = box.minPoint();
    const OdGePoint2d high = box.maxPoint();
    // A quarter of the text's height on all four sides: ink from (0, 0) to (8, 2) gives a margin
    // of 0.5 and a rectangle from (-0.5, -0.5) to (8.5, 2.5). The fifth point repeats the first to
    // close the outline.
    const double margin = 0.25 * (high.y - low.y);
    OdGePoint3d rectangle[] = {{low.x - margin, low.y - margin, 0},
                               {high.x + margin, low.y - margin, 0},
                               {high.x + margin, high.y + margin, 0},
                               {low.x - margin, high.y + margin, 0},
                               {low.x - margin, low.y - margin, 0}};
    processTextRectangle(5, rectangle, textToWorld);
}

void CLuBoundaryHarvesterOverall::processTextRectangle(int count, OdGePoint3d* points, OdGeMatrix3d& matrix)
{
    emitRectangle(count, points, matrix);
}

void CLuBoundaryHarvesterOverall::emitRectangle(int count, OdGePoint3d* points, const OdGeMatrix3d& matrix)
{
    // Overwrites the caller's array, so the same points must not be passed a second time.
    for (int index = 0; index < count; ++index)
        points[index] = matrix * points[index];
    polylineProc({points, static_cast<std::size_t>(count)}, -1);
}

void CLuBoundaryHarvesterOverall::xlineProc(const OdGePoint3d& first, const OdGePoint3d& second)
{
    clipInfinite(first, second, true);
}

void CLuBoundaryHarvesterOverall::rayProc(const OdGePoint3d& start, const OdGePoint3d& through)
{
    clipInfinite(start, through, false);
}

// Clips by parameter, where 0 is the first point and 1 the second. In a region from (0, 0) to (10,
// 10), a line from (5, 5) through (6, 5) runs from -5 to 5 and gives (0, 5) to (10, 5); a ray
// starts at 0 and gives (5, 5) to (10, 5).
void CLuBoundaryHarvesterOverall::clipInfinite(const OdGePoint3d& first, const OdGePoint3d& second, bool both)
{
    const auto from = toPlane(first);
    const auto through = toPlane(second);
    if (!from || !through || !m_viewRegion.isValidExtents())
        return;
    const OdGeVector2d direction = *through - *from;
    if (direction.isZeroLength())
        return;
    // Where the line enters and leaves the view's rectangle.
    double low = both ? -std::numeric_limits<double>::infinity() : 0;
    double high = std::numeric_limits<double>::infinity();
    const double starts[] = {from->x, from->y};
    const double steps[] = {direction.x, direction.y};
    const double lows[] = {m_viewRegion.minPoint().x, m_viewRegion.minPoint().y};
    const double highs[] = {m_viewRegion.maxPoint().x, m_viewRegion.maxPoint().y};
    for (int axis = 0; axis < 2; ++axis) {
        // Parallel to this pair of sides: the line is either outside them over its whole length or
        // not limited by them. Skipping the axis also avoids a division by zero.
        if (steps[axis] == 0) {
            if (starts[axis] < lows[axis] || starts[axis] > highs[axis])
                return;
            continue;
        }
        double enter = (lows[axis] - starts[axis]) / steps[axis];
        double leave = (highs[axis] - starts[axis]) / steps[axis];
        // A negative step meets the high side first.
        if (enter > leave)
            std::swap(enter, leave);
        low = std::max(low, enter);
        high = std::min(high, leave);
    }
    // The line misses the region or touches it in one point. The direction has a length, so at
    // least one axis has made both limits finite.
    if (low >= high)
        return;
    FacetModeler::Segment2D piece(*from + direction * low, *from + direction * high);
    processGeometry(piece);
}
