#include "boundary/LuBoundaryCalculator.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/editing/LuCustBlockUtils.h"
#include "kernel/services/LuDbExtension.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuScene.h"
#include "kernel/views/LuView.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/geometry/OdGeExtents2d.h"
#include "sdk/profiles/AECGeProfile2DBoundary.h"

#include <set>

using namespace FacetModeler;

namespace {

/// Points within this of a side count as outside the slab that side bounds.
constexpr double kOnSide = 1e-10;
/// The builder's point tolerance in the first stage of a pick.
constexpr double kPickTolerance = 1e-5;

OdGeMatrix3d eyePlane(const CLuView& view)
{
    const OdGeVector3d zAxis = view.GetViewDirection();
    const OdGeVector3d yAxis = view.GetUpVector().normal();
    return OdGeMatrix3d().setCoordSystem(view.GetTarget(), zAxis.crossProduct(yAxis), yAxis, zAxis);
}

OdGeMatrix3d ucsPlane(const CLuView& view)
{
    const OdAbstractViewPE* abstractView = view.queryX<OdAbstractViewPE>();
    if (!abstractView)
        return {};
    const OdDbUcs ucs = abstractView->ucs(&view);
    return ucs.toWorld();
}

/// What a pick takes of the view: the entities it shows, from which the pick chooses, the size of a pixel and the
/// planes of the eye and of the user's coordinate system.
struct ViewAtPick {
    OdArray<OdDbObjectId> candidates;
    double pixel = 0;
    OdGeMatrix3d eyePlane;
    OdGeMatrix3d ucsPlane;
};

/// A search may run on a worker, while the view is painted, zoomed and panned on the thread that paints it: its scene
/// records and lets go of its pictures as it is painted, and its camera and viewport change as it moves. So all that
/// the pick takes of it is read there, at once, as the pick begins. While the drawing is edited as a block, the
/// candidates are those that the block editor lets a command work on; which drawing that is, is asked there too, as
/// drawings open and close on that thread meanwhile.
ViewAtPick readView(const CLuView& view)
{
    ViewAtPick read;
    CLuDbExtension::StaticExecuteInMainThread([&] {
        read.candidates = view.GetScene().SelectCrossing(view, view.GetScreenExtents());
        read.pixel = view.GetPixelSize(OdGePoint3d::kOrigin);
        read.eyePlane = eyePlane(view);
        read.ucsPlane = ucsPlane(view);
        const CLuCustBlockUtils* blocks = CLuCustBlockUtils::Get();
        if (blocks && blocks->IsBlockEditing(GetLuSystemServices()->GetDocuments()->GetDocument(view.GetDatabase())))
            blocks->FilterBlockEditingObjects(read.candidates);
    });
    return read;
}

} // namespace

double luGetDistPointToRect(const OdGePoint3d& point, const OdGeExtents3d& extents)
{
    const OdGePoint3d& low = extents.minPoint();
    const OdGePoint3d& high = extents.maxPoint();
    const double dx = std::abs(point.x - (low.x + high.x) / 2) - std::abs(high.x - low.x) / 2;
    const double dy = std::abs(point.y - (low.y + high.y) / 2) - std::abs(high.y - low.y) / 2;
    const bool inX = low.x + kOnSide < point.x && point.x < high.x - kOnSide;
    const bool inY = low.y + kOnSide < point.y && point.y < high.y - kOnSide;
    if (inX && inY)
        return std::max(dx, dy);
    if (inX)
        return dy;
    if (inY)
        return dx;
    return std::sqrt(dx * dx + dy * dy);
}

int CLuBoundaryCalculator::FindContour(CLuBoundaryData& data, const CLuView* view, const OdGePoint3d& pickPoint,
                                       bool useUcsPlane, bool detectIslands, double gapTolerance,
                                       std::function<bool()> isCancelled)
{
    if (!view)
        return 0;
    const auto cancelled = [&] { return isCancelled && isCancelled(); };
    ViewAtPick atPick = readView(*view);
    OdArray<OdDbObjectId>& candidates = atPick.candidates;

    const double deviation = m_toleranceMode == 1 ? atPick.pixel * 10.0 : atPick.pixel / 10.0;
    OdGeMatrix3d plane = atPick.eyePlane;
    CLuDatabase* database = CLuDatabase::cast(view->GetDatabase()).get();
    if (cancelled())
        return 0;

    ExtentsMap extentsMap;
    for (const OdDbObjectId& id : candidates) {
        if (extentsMap.contains(id))
            continue;
        OdGeExtents3d extents;
        OdResult result = eNotApplicable;
        if (const auto entity = OdDbEntity::cast(id.safeOpenObject()))
            result = entity->getGeomExtents(extents);
        extentsMap.emplace(id, std::make_pair(result, extents));
    }
    // Each measured once: looking them up at every comparison would cost more than the rest of the search.
    std::vector<std::pair<double, OdDbObjectId>> measured;
    measured.reserve(candidates.size());
    for (const OdDbObjectId& id : candidates)
        measured.emplace_back(std::abs(luGetDistPointToRect(pickPoint, extentsMap.at(id).second)), id);
    // Measures closer than kOnSide may come in either order, so the plain order of the numbers will do.
    std::sort(measured.begin(), measured.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int index = 0; index < candidates.size(); ++index)
        candidates[index] = measured[index].second;
    if (cancelled())
        return 0;
    if (useUcsPlane)
        plane = atPick.ucsPlane;

    AECGe::Profile2DBoundary builder(FMGeGbl::gTol);
    builder.setTol(OdGeTol(kPickTolerance, kPickTolerance));
    OdGePoint3d point = plane.inverse() * pickPoint;
    CLuProfile2dContainer textProfiles;
    Profile2D found;
    Result status = erFail;
    if (!TesselateEntitiesAndGetBoundary(builder, textProfiles, database, candidates, plane, deviation, point,
                                         extentsMap, gapTolerance, !detectIslands, found, status, isCancelled))
        return 0;
    // A search cancelled after the harvest has found nothing the caller can use.
    if (cancelled())
        return 0;
    if (!isSuccess(status) && textProfiles.empty())
        return 0;

    OdArray<OdDbObjectId> objects;
    GetObjectsOfBoundary(found, objects);
    OdGeExtents2d area;
    for (const Contour2D& contour : found) {
        OdGeExtents2d box;
        contour.getGeomExtens(box);
        if (box.isValidExtents())
            area.addExt(box);
    }
    for (const Contour2D& text : textProfiles) {
        OdGeExtents2d box;
        text.getGeomExtens(box);
        const OdGe::IntersectionStatus where = area.intersectWith(box);
        if (where != OdGe::kIntersectOpIn && where != OdGe::kIntersectOk)
            continue;
        std::set<OdDbObjectId> sources;
        for (unsigned vertex = 0; vertex < text.numVerts(); ++vertex)
            sources.insert(OdDbObjectId(reinterpret_cast<OdDbObjectSlot*>(text.metadataAt(vertex))));
        for (const OdDbObjectId& source : sources)
            objects.append(source);
    }
    if (cancelled())
        return 0;
    return FindContour(data, database, view, objects, pickPoint, plane, detectIslands, gapTolerance,
                       std::move(isCancelled));
}

void CLuBoundaryCalculator::GetObjectsOfBoundary(const Profile2D& profile, OdArray<OdDbObjectId>& ids)
{
    ids.clear();
    std::set<OdDbObjectId> sources;
    for (const Contour2D& contour : profile)
        for (unsigned vertex = 0; vertex < contour.numVerts(); ++vertex)
            sources.insert(OdDbObjectId(reinterpret_cast<OdDbObjectSlot*>(contour.metadataAt(vertex))));
    for (const OdDbObjectId& source : sources)
        ids.append(source);
}

bool CLuBoundaryCalculator::FindOuterContour(CLuBoundaryData& data, AECGe::Profile2DBoundary& builder,
                                             const OdGeMatrix3d& plane, double tolerance)
{
    Profile2D outline;
    if (!isSuccess(builder.getOuterBoundary(outline))) {
        data.clear();
        return false;
    }
    ProfileToBoundary(data, outline, plane, -1, tolerance);
    return true;
}
