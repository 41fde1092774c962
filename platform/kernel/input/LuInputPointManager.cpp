/*
 * Keeps a chain of points for the last mouse pixel: the raw point on the working plane, the cursor
 * point after grid snap, and the input point after ortho and object snap. Refresh recomputes the
 * whole chain from the stored pixel, the waiting request and the drawing's variables, so it has to
 * run again when one of these changes. A typed point skips the chain and leaves the raw and cursor
 * points as they were.
 */
#include "kernel/input/LuInputPointManager.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuRequest.h"
#include "kernel/input/LuSnapSearch.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/views/LuScene.h"
#include "kernel/views/LuView.h"

namespace {

double roundTo(double value, double spacing)
{
    // A spacing of zero or less turns rounding off for that axis; otherwise 7.4 at spacing 5
    // becomes 5, and 7.6 becomes 10.
    return spacing > 0 ? std::round(value / spacing) * spacing : value;
}

} // namespace

OdGePlane CLuInputPointManager::GetWorkingPlane() const
{
    const CLuRequest* request = m_document->GetUserIO()->GetRequest();
    return request && request->plane ? *request->plane : m_document->GetDatabase()->GetWorkingPlane();
}

void CLuInputPointManager::GetCursorSystem(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const
{
    const CLuDatabase* database = m_document->GetDatabase();
    const OdGePlane plane = GetWorkingPlane();
    origin = plane.evalPoint(database->get(OdVar::SNAPBASE));
    xAxis = plane.xAxis().rotateBy(database->get(OdVar::SNAPANG), plane.normal());
    yAxis = plane.normal().crossProduct(xAxis);
}

const OdGePoint3d* CLuInputPointManager::GetBasePoint() const
{
    const CLuRequest* request = m_document->GetUserIO()->GetRequest();
    return request && request->basePoint ? &*request->basePoint : nullptr;
}

int CLuInputPointManager::GetObjectSnapModes() const
{
    // An override comes back before the suspended bit and the suppressed aids are looked at, so
    // neither turns it off.
    if (m_snapOverride)
        return *m_snapOverride;
    const int modes = odGetVar(OdVar::OSMODE);
    return (modes & CLuOsnapPoint::kSnapsSuspended) || (m_suppressedAids & kObjectSnap) ? 0 : modes;
}

std::vector<CLuPick> CLuInputPointManager::GetPicks() const
{
    const CLuView* view = m_document->GetActiveView();
    return m_pixel ? view->GetScene().Pick(*view, *m_pixel, odGetVar(OdVar::PICKBOX)) : std::vector<CLuPick>();
}

std::vector<CLuPick> CLuInputPointManager::GetSnapCandidates() const
{
    const CLuView* view = m_document->GetActiveView();
    return m_pixel ? view->GetScene().PickParts(*view, *m_pixel, odGetVar(OdVar::APERTURE)) : std::vector<CLuPick>();
}

void CLuInputPointManager::SetOsnapPoint(const CLuOsnapPoint& snap)
{
    m_osnapPoint = snap;
    m_inputPoint = snap.GetPoint();
}

void CLuInputPointManager::MoveTo(const QPointF& pixel)
{
    m_pixel = pixel;
    Refresh();
}

void CLuInputPointManager::Refresh()
{
    m_orthoPoint.reset();
    m_osnapPoint.reset();
    if (!m_pixel)
        return;

    const OdGePoint3d keptRaw = m_rawPoint, keptCursor = m_cursorPoint, keptInput = m_inputPoint;
    const auto compute = [this] {
        const CLuView* view = m_document->GetActiveView();
        m_rawPoint = view->ScreenToPlane(*m_pixel, GetWorkingPlane()).value_or(view->ScreenToWorld(*m_pixel));
        // All three start out equal, so a request that wants no point, or no request at all, still
        // leaves a plain, unsnapped input point.
        m_inputPoint = m_cursorPoint = m_rawPoint;
        const CLuRequest* request = m_document->GetUserIO()->GetRequest();
        if (!request || !request->WantsPoint())
            return;

        const CLuDatabase* database = m_document->GetDatabase();
        if (database->get(OdVar::SNAPMODE) && !(m_suppressedAids & kGridSnap))
            m_cursorPoint = SnapToGrid(m_rawPoint);
        // A corner constrained to one axis through the base point would span a rectangle with no
        // width or no height.
        const bool orthoApplies = request->basePoint && request->kind != CLuRequest::Kind::Corner;
        if (orthoApplies && database->get(OdVar::ORTHOMODE) && !(m_suppressedAids & kOrtho))
            m_orthoPoint = ConstrainToAxis(*request->basePoint, m_cursorPoint);
        // The search starts from the pixel, so neither grid rounding nor ortho moves the place
        // where snaps are looked for; a snap that is found outranks both.
        m_osnapPoint = SnapAt(*m_pixel);
        m_inputPoint = m_osnapPoint ? m_osnapPoint->GetPoint() : m_orthoPoint.value_or(m_cursorPoint);
    };
    compute();
    // A point beyond every number would reach every preview and, by a click, the drawing: the cursor stays where it
    // last gave finite points.
    if (!m_rawPoint.isFinite() || !m_cursorPoint.isFinite() || !m_inputPoint.isFinite()) {
        m_rawPoint = keptRaw;
        m_cursorPoint = keptCursor;
        m_inputPoint = keptInput;
        // These came from the failed computation and would no longer match the restored points.
        m_orthoPoint.reset();
        m_osnapPoint.reset();
    }
}

void CLuInputPointManager::SetTypedPoint(const OdGePoint3d& point)
{
    m_orthoPoint.reset();
    // Running snap modes are not applied to typed coordinates; with an override, the point is
    // projected to its pixel and searched from there.
    m_osnapPoint = m_snapOverride ? SnapAt(m_document->GetActiveView()->WorldToScreen(point)) : std::nullopt;
    m_inputPoint = m_osnapPoint ? m_osnapPoint->GetPoint() : point;
}

std::optional<CLuOsnapPoint> CLuInputPointManager::SnapAt(const QPointF& pixel) const
{
    const int modes = GetObjectSnapModes();
    if (modes == 0)
        return std::nullopt;
    const OdGePoint3d* base = GetBasePoint();
    return luFindSnapPoint(*m_document->GetActiveView(), pixel, modes,
                           base ? *base : m_document->GetDatabase()->get(OdVar::LASTPOINT), HasSnapOverride());
}

OdGePoint3d CLuInputPointManager::SnapToGrid(const OdGePoint3d& point) const
{
    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    GetCursorSystem(origin, xAxis, yAxis);
    const OdGePoint2d spacing = m_document->GetDatabase()->get(OdVar::SNAPUNIT);
    const OdGeVector3d offset = point - origin;
    // Only the parts along the two axes are rounded and put back, so the result lies in the cursor
    // system's plane.
    const OdGePoint3d snapped = origin + xAxis * roundTo(offset.dotProduct(xAxis), spacing.x) +
                                yAxis * roundTo(offset.dotProduct(yAxis), spacing.y);
    // A spacing too fine to count this far from the snap base leaves the point unsnapped.
    return snapped.isFinite() ? snapped : point;
}

OdGePoint3d CLuInputPointManager::ConstrainToAxis(const OdGePoint3d& base, const OdGePoint3d& point) const
{
    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    GetCursorSystem(origin, xAxis, yAxis);
    const double alongX = (point - base).dotProduct(xAxis);
    const double alongY = (point - base).dotProduct(yAxis);
    // The larger part wins and a tie goes to x: an offset of 3 along x and -5 along y gives base -
    // 5 * yAxis.
    return base + (std::abs(alongX) >= std::abs(alongY) ? xAxis * alongX : yAxis * alongY);
}
