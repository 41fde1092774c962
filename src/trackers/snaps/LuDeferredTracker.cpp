/*
 * Searches the snap candidates for the entity nearest to the cursor and offers its nearest point
 * as a deferred snap, marked by mode 0. Update clears the previous result, gives way to a snap
 * override or an ordinary snap of another kind, and calls UpdateImpl; that measures candidates
 * with DoSinglePath, which first asks the derived class's CheckPath. The path found is the shared
 * state: the tip and DrawTracker treat an empty path as nothing found. The tangent tracker calls
 * the base Update with a null context when it only wants the result cleared.
 */
#include "trackers/snaps/LuDeferredTracker.h"

#include "core/tooltips/LuToolTip.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/geometry/LuGeomUtils.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/input/LuOsnapPoint.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbCurve.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "trackers/requests/LuMultipleBasePointHelper.h"
#include "trackers/requests/LuUserIOTracker.h"

#include <limits>

namespace {

// Larger than any real distance, so a path that does not qualify never passes the strict
// comparison in UpdateImpl.
constexpr double kNotACandidate = std::numeric_limits<double>::max();

/// The bit of AUTOSNAP that shows the snap's name beside the cursor.
constexpr int kSnapTips = 0x2;
/// The bit of OSOPTIONS that keeps snaps off hatches.
constexpr int kIgnoreHatches = 0x1;

void showSnapTip(const CLuString& text)
{
    CLuToolTip::ShowToolTip(CLuToolTip::kNewSnap, CLuToolTip::GetSnapToolTipPosition(), text);
}

bool isDeferrable(OdDb::OsnapMode mode)
{
    // Mode 0 is what Update gives its own snaps, so one of those does not end the search as an
    // ordinary snap would.
    return mode == OdDb::kOsModeTan || mode == OdDb::kOsModePerp || mode == OdDb::OsnapMode(0);
}

/// The entity at the end of a path, or its part where the path names one; null when there is none.
OdDbEntityPtr entityAt(const OdDbFullSubentPath& path)
{
    if (path.objectIds().empty())
        return nullptr;
    const OdDbEntityPtr entity = path.objectIds().last().openAs<OdDbEntity>();
    if (!entity || path.subentId().type() == OdDb::kNullSubentType)
        return entity;
    return entity->subentPtr(path);
}

} // namespace

CLuDeferredTracker::CLuDeferredTracker(CLuDocument* document)
    : CLuTracker("CLuDeferredTracker"), m_basePoints(std::make_unique<CLuMultipleBasePointHelper>(document, true))
{}

CLuDeferredTracker::~CLuDeferredTracker()
{
    m_basePoints.reset();
    showSnapTip({});
}

void CLuDeferredTracker::Update(CLuTrackerContext* context, CLuHitTestInfo* hit)
{
    // Cleared before the early returns, so that after any of them nothing is drawn and GetEntity
    // is empty.
    m_path = {};
    if (!context || !context->IsInputView() || !hit)
        return;
    CLuInputPointManager* points = context->GetInputPointManager();
    if (points->HasSnapOverride())
        return;
    const CLuOsnapPoint* snap = points->GetOsnapPoint();
    if (snap && !isDeferrable(snap->GetMode())) {
        // An ordinary snap of another kind wins.
        showSnapTip({});
        return;
    }

    const bool found = UpdateImpl(points, m_path, m_point, m_iconType, context->GetView()->GetWorldToEyeTransform());
    if (!snap) {
        if (found)
            points->SetOsnapPoint(CLuOsnapPoint(OdDb::OsnapMode(0), m_point, {}));
    } else if (snap->GetEntityPath() == m_path &&
               ((snap->GetMode() == OdDb::kOsModeTan && m_iconType == kDeferredTangent) ||
                (snap->GetMode() == OdDb::kOsModePerp && m_iconType == kDeferredPerpendicular))) {
        // An ordinary tangent or perpendicular snap on the same entity keeps its point and paths
        // and loses just its mode, so it becomes a deferred one. On another entity it stays as it
        // is.
        points->SetOsnapPoint(
            CLuOsnapPoint(OdDb::OsnapMode(0), snap->GetPoint(), snap->GetEntityPath(), snap->GetOtherPath()));
    }

    if (odGetVar(OdVar::AUTOSNAP) & kSnapTips)
        showSnapTip(m_path.objectIds().empty() ? CLuString() : CLuToolTip::GetTextToolTip(m_iconType));
}

bool CLuDeferredTracker::UpdateImpl(const CLuInputPointManager* points, OdDbFullSubentPath& path, OdGePoint3d& point,
                                    int& iconType, const OdGeMatrix3d& worldToEye) const
{
    const CLuDocument* document = points->GetDocument();
    const CLuView* view = document->GetActiveView();
    // A floating viewport's entities are reached through it.
    const OdDbObjectId viewport = view && view->IsFloatingView() ? view->GetViewportId() : OdDbObjectId();
    const OdGePoint3d* base = points->GetBasePoint();
    const OdGePoint3d reference = base ? *base : document->GetDatabase()->get(OdVar::LASTPOINT);
    const bool ignoreHatches = odGetVar(OdVar::OSOPTIONS) & kIgnoreHatches;

    double best = kNotACandidate;
    for (const CLuPick& pick : points->GetSnapCandidates()) {
        // The path is copied because the viewport id may be put in front of it; the transform
        // below is then taken over the whole chain.
        OdDbFullSubentPath candidate = pick.GetSubentPath();
        OdDbObjectIdArray& ids = candidate.objectIds();
        const OdDbObjectPtr first = ids.empty() ? nullptr : ids.first().openObject();
        if (ignoreHatches && OdDbHatch::cast(first))
            continue;
        if (!viewport.isNull() && !OdDbViewport::cast(first))
            ids.insertAt(0, viewport);

        // Locals keep a candidate that fails or lies farther away from overwriting the best one.
        OdGePoint3d candidatePoint;
        int candidateIcon = 0;
        const double distance =
            DoSinglePath(candidatePoint, candidateIcon, candidate, CLuGeomUtils::GetTransform(ids),
                         points->GetRawPoint(), OdGePlane(), points->GetObjectSnapModes(), worldToEye, reference);
        // On a tie the earlier candidate stays: of distances 4, 2.5 and 2.5 the second wins.
        if (distance < best) {
            best = distance;
            path = candidate;
            point = candidatePoint;
            iconType = candidateIcon;
        }
    }
    return best != kNotACandidate;
}

double CLuDeferredTracker::DoSinglePath(OdGePoint3d& point, int& iconType, const OdDbFullSubentPath& path,
                                        const OdGeMatrix3d& blockTransform, const OdGePoint3d& pickPoint,
                                        const OdGePlane&, int snapModes, const OdGeMatrix3d& worldToEye,
                                        const OdGePoint3d& referencePoint) const
{
    if (path.objectIds().empty() || !CheckPath(path, blockTransform, iconType, snapModes, pickPoint))
        return kNotACandidate;
    const OdDbEntityPtr entity = entityAt(path);
    // The transform is applied to a clone, so the database entity stays where it is. A transform
    // that fails rules the candidate out.
    const OdDbEntityPtr placed = entity ? OdDbEntity::cast(entity->clone().get()) : nullptr;
    if (!placed || placed->transformBy(blockTransform) != eOk)
        return kNotACandidate;

    const OdGsMarker marker = path.subentId().type() == OdDb::kNullSubentType ? 0 : path.subentId().index();
    OdGePoint3dArray nearest;
    // The nearest-point snap works on the placed copy, so its result can be compared with the pick
    // point directly.
    placed->getOsnapPoints(OdDb::kOsModeNear, marker, pickPoint, referencePoint, worldToEye, nearest);
    if (nearest.empty())
        return kNotACandidate;
    point = nearest.first();
    return point.distanceTo(pickPoint);
}

void CLuDeferredTracker::DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const
{
    if (context && context->IsInputView() && context->GetPainter() && hit && !m_path.objectIds().empty())
        CLuUserIOTracker::DrawTrackIcon(m_iconType, CLuOsnapPoint::GetOsnapSize(), context, m_point);
}

void CLuDeferredTangentTracker::Update(CLuTrackerContext* context, CLuHitTestInfo* hit)
{
    const CLuInputPointManager* points = context ? context->GetInputPointManager() : nullptr;
    if (points && hit && hit->IsPointRequest() && !points->GetBasePoint()) {
        CLuDeferredTracker::Update(context, hit);
        return;
    }
    // The path is still that of the last update, so it has to be read before the base class clears
    // it. The tip is hidden only if this tracker had found something, which leaves another snap's
    // tip alone.
    if (!GetEntity().objectIds().empty())
        showSnapTip({});
    // The null context makes the base class return right after emptying the path.
    CLuDeferredTracker::Update(nullptr, hit);
}

bool CLuDeferredTangentTracker::CheckPath(const OdDbFullSubentPath& path, const OdGeMatrix3d&, int& iconType,
                                          int snapModes, const OdGePoint3d&) const
{
    const OdDbEntityPtr entity = entityAt(path);
    const bool round = OdDbCircle::cast(entity) || OdDbArc::cast(entity) || OdDbEllipse::cast(entity);
    // Tangent goes first: a circle with both modes on gets the tangent icon, while with only
    // perpendicular on it falls through to the next test, where any curve will do.
    if (round && (snapModes & CLuOsnapPoint::GetModeBit(OdDb::kOsModeTan))) {
        iconType = kDeferredTangent;
        return true;
    }
    if (OdDbCurve::cast(entity) && (snapModes & CLuOsnapPoint::GetModeBit(OdDb::kOsModePerp))) {
        iconType = kDeferredPerpendicular;
        return true;
    }
    return false;
}
