/*
 * Runs the boundary search: entities are drawn through a harvester into a profile builder, which
 * is then asked for the boundary round a point. FindContour harvests all given objects first and
 * searches once, then adds the text boxes that belong to the result and fills the boundary data.
 * TesselateEntitiesAndGetBoundary instead searches while it harvests and stops early once a valid
 * region is found. Both work in plane coordinates and poll the cancel function between steps.
 */
#include "boundary/LuBoundaryCalculator.h"
#include "boundary/LuBoundaryHarvesterStandard.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/services/LuDbExtension.h"
#include "kernel/views/LuView.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/surfaces/OdDbFace.h"
#include "sdk/profiles/AECGeProfile2DBoundary.h"

using namespace FacetModeler;

namespace {

/// The finest tessellation the searches use.
constexpr double kFinest = 1e-6;
// Serves both as the harvester's tolerance and as the height up to which a face's corner still
// counts as lying in the plane.
constexpr double kHarvestTolerance = 1e-5;

/// The pixel decides only how closely curves are followed. Where pieces meet and cross is found in drawing units,
/// so that the same boundary comes at every zoom.
struct SearchTolerances {
    // These defaults hold when there is no view or the tolerance mode is 2; FindContour then
    // leaves the base at its finest.
    double base = kFinest;
    double deviation = kFinest;
    double builder = OdGeContext::gTol.equalPoint();
    /// How far the true curves of a loop may miss its corners, which lie on the curves as they were followed.
    double edges = 10 * kFinest;
};

/// A box in plane coordinates round world extents, from all eight corners, so that it holds under any plane.
OdGeExtents2d planeBox(const OdGeExtents3d& extents, const OdGeMatrix3d& worldToPlane)
{
    OdGeExtents2d box;
    // Returns an invalid box, which callers have to test for before they rely on it.
    if (!extents.isValidExtents())
        return box;
    const OdGePoint3d& low = extents.minPoint();
    const OdGePoint3d& high = extents.maxPoint();
    // The three bits of the number choose low or high per axis: corner 5, binary 101, takes high
    // x, low y and high z.
    for (int corner = 0; corner < 8; ++corner) {
        const OdGePoint3d point(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y, corner & 4 ? high.z : low.z);
        box.addPoint((worldToPlane * point).convert2d());
    }
    return box;
}

OdGeExtents2d extentsOf(const Profile2D& profile)
{
    OdGeExtents2d box;
    profile.getGeomExtens(box);
    return box;
}

/// Whether a 3D face lies in the plane of the search.
bool liesInPlane(const OdDbFace& face, const OdGeMatrix3d& worldToPlane)
{
    // In plane coordinates z is the distance from the plane. A corner that cannot be read counts
    // as lying outside it.
    for (int corner = 0; corner < 4; ++corner) {
        OdGePoint3d point;
        if (face.getVertexAt(corner, point) != eOk || std::abs((worldToPlane * point).z) > kHarvestTolerance)
            return false;
    }
    return true;
}

// Keeps one harvester set up for a whole search. Builder and text container are filled by
// reference, so both must outlive it.
class Harvest {
public:
    Harvest(AECGe::Profile2DBoundary& builder, CLuProfile2dContainer& textProfiles, CLuDatabase* database,
            const OdGeMatrix3d& plane, double deviation, const std::function<bool()>& isCancelled)
        : m_harvester(builder, &textProfiles, database, plane)
    {
        m_harvester.setIsCancelled(isCancelled);
        m_harvester.setTol(OdGeTol(kHarvestTolerance, kHarvestTolerance));
        m_harvester.setDeviation({deviation, deviation, deviation, deviation, deviation});
        m_harvester.setIsProjectOnUCS(true);
    }

    void draw(const OdDbObjectId& id, const OdDbEntity& entity)
    {
        // Must come before the draw: the pieces emitted during it are tagged with the object set
        // last.
        m_harvester.SetObject(id);
        m_harvester.draw(&entity);
    }
    /// A face that stands out of the plane gives its four edges.
    void drawFaceEdges(const OdDbObjectId& id, const OdDbFace& face)
    {
        m_harvester.SetObject(id);
        OdGePoint3d corners[4];
        for (int corner = 0; corner < 4; ++corner)
            face.getVertexAt(corner, corners[corner]);
        // One temporary line is moved from edge to edge. Its pieces carry the face's id, set
        // above, so the boundary traces back to the face. The remainder takes corner 3 back to
        // corner 0.
        const OdDbLinePtr edge = OdDbLine::createObject();
        for (int corner = 0; corner < 4; ++corner) {
            edge->setStartPoint(corners[corner]);
            edge->setEndPoint(corners[(corner + 1) % 4]);
            m_harvester.draw(edge.get());
        }
    }

private:
    CLuBoundaryHarvesterStandard m_harvester;
};

} // namespace

// Returns 1 when a boundary or a text box was found, else 0. The data is first written near the
// end, so a cancelled search leaves it as it was.
int CLuBoundaryCalculator::FindContour(CLuBoundaryData& data, CLuDatabase* database, const CLuView* view,
                                       const OdArray<OdDbObjectId>& objects, const OdGePoint3d& pickPoint,
                                       const OdGeMatrix3d& plane, bool detectIslands, double gapTolerance,
                                       std::function<bool()> isCancelled)
{
    const auto cancelled = [&] { return isCancelled && isCancelled(); };
    SearchTolerances tolerances;
    if (view && m_toleranceMode != 2) {
        // The view moves on the thread that paints it, which a search on a worker asks.
        double pixel = 0;
        CLuDbExtension::StaticExecuteInMainThread([&] { pixel = view->GetPixelSize(OdGePoint3d::kOrigin); });
        // A tenth of a pixel: at 0.5 units per pixel curves are followed to 0.05. The floor keeps
        // a deep zoom from asking for ever finer pieces.
        tolerances.base = std::max(pixel / 10.0, kFinest);
    }
    tolerances.deviation = tolerances.base;
    // For a single object in mode 1 the deviation follows its size instead of the view: 30 by 20
    // units give 1 / 50 = 0.02, and a larger object is followed more closely.
    if (m_toleranceMode == 1 && objects.size() == 1) {
        OdGeExtents3d extents;
        const auto entity = OdDbEntity::cast(objects[0].openObject());
        // A point or a box without width and height would give no deviation at all.
        if (entity && entity->getGeomExtents(extents) == eOk && extents.isValidExtents()) {
            const OdGeVector3d size = extents.maxPoint() - extents.minPoint();
            if (size.x + size.y > 0)
                tolerances.deviation = 1.0 / (size.x + size.y);
        }
    }

    // Ten times the base while that stays below one unit: 0.05 gives 0.5, but 0.2 would give 2 and
    // so stays 0.2.
    tolerances.edges = tolerances.base * 10 < 1.0 ? tolerances.base * 10 : tolerances.base;

    AECGe::Profile2DBoundary builder(FMGeGbl::gTol);
    builder.setTol(OdGeTol(tolerances.builder, tolerances.builder));
    CLuProfile2dContainer textProfiles;
    if (!TesselateEntities(builder, textProfiles, database, objects, plane, tolerances.deviation, isCancelled))
        return 0;
    if (cancelled())
        return 0;
    const OdGePoint2d point = (plane.inverse() * pickPoint).convert2d();
    Profile2D found;
    // The builder takes a flag to ignore islands, the opposite of what the caller passes in.
    const Result status =
        builder.getBoundaryAbortable(point, gapTolerance, !detectIslands, found, true, false, isCancelled);
    // A failed search still goes on when there are text boxes, since the step below may choose
    // some of them.
    if (!isSuccess(status) && textProfiles.empty())
        return 0;
    if (cancelled())
        return 0;
    int textCount = 0;
    // Text boxes matter only as islands, so without island detection they are left out of the
    // result.
    if (!textProfiles.empty() && detectIslands) {
        Profile2D chosen;
        if (ChooseTextBoundaries(found, textProfiles, chosen, isCancelled) > 0) {
            // Appended behind the other loops, because ProfileToBoundary tells the two apart by
            // position: three loops and two texts make five, less textCount 2, so texts start at
            // index 3.
            found.insert(found.end(), chosen.begin(), chosen.end());
            textCount = static_cast<int>(chosen.size());
        }
    }
    if (cancelled())
        return 0;
    ProfileToBoundary(data, found, plane.inverse(), static_cast<int>(found.size()) - textCount, tolerances.edges);
    return textCount > 0 || isSuccess(status) ? 1 : 0;
}

// Returns false when the warning about the number of objects is declined or the search is
// cancelled; the builder may then hold part of the harvest. Ids that do not open as entities are
// skipped.
bool CLuBoundaryCalculator::TesselateEntities(AECGe::Profile2DBoundary& builder, CLuProfile2dContainer& textProfiles,
                                              CLuDatabase* database, const OdArray<OdDbObjectId>& objects,
                                              const OdGeMatrix3d& plane, double deviation,
                                              std::function<bool()> isCancelled)
{
    if (!WarningDialog(static_cast<unsigned>(objects.size())))
        return false;
    Harvest harvest(builder, textProfiles, database, plane, deviation, isCancelled);
    for (const OdDbObjectId& id : objects) {
        if (isCancelled && isCancelled())
            return false;
        if (const auto entity = OdDbEntity::cast(id.openObject()))
            harvest.draw(id, *entity);
    }
    return true;
}

// The point comes in plane coordinates and goes out in world coordinates. False means declined or
// cancelled; true says just that the run ended, so the caller must look at status and profile for
// the outcome. With no objects both are left untouched.
bool CLuBoundaryCalculator::TesselateEntitiesAndGetBoundary(AECGe::Profile2DBoundary& builder,
                                                            CLuProfile2dContainer& textProfiles, CLuDatabase* database,
                                                            const OdArray<OdDbObjectId>& objects,
                                                            const OdGeMatrix3d& plane, double deviation,
                                                            OdGePoint3d& point, const ExtentsMap& extentsMap,
                                                            double gapTolerance, bool ignoreIslands, Profile2D& profile,
                                                            Result& status, std::function<bool()> isCancelled)
{
    const auto cancelled = [&] { return isCancelled && isCancelled(); };
    const int count = objects.size();
    if (!WarningDialog(static_cast<unsigned>(count)))
        return false;
    Harvest harvest(builder, textProfiles, database, plane, deviation, isCancelled);
    if (cancelled())
        return false;
    // Everything is compared in plane coordinates, whatever the plane: the search point lies in it at height 0.
    const OdGeMatrix3d worldToPlane = plane.inverse();
    const OdGePoint2d searchPoint = point.convert2d();
    point = plane * OdGePoint3d(searchPoint.x, searchPoint.y, 0);
    if (count == 0)
        return true;

    // Searches in everything harvested so far and overwrites status and profile, so the last call
    // decides what the caller gets.
    const auto boundaryAt = [&] {
        status =
            builder.getBoundaryAbortable(searchPoint, gapTolerance, ignoreIslands, profile, true, false, isCancelled);
    };
    // Asking again at every object whose box holds the point costs the square of their number inside many nested
    // outlines that do not close; asking when the harvest has doubled since the last try finds the same boundary.
    int harvestedAtLastTry = 0;
    for (int index = 0; index < count; ++index) {
        const auto entity = OdDbEntity::cast(objects[index].openObject());
        if (!entity)
            continue;
        // A face in the plane draws itself; a tilted one is reduced to its edges, which can then
        // be projected like lines.
        const auto face = OdDbFace::cast(entity);
        if (face && !liesInPlane(*face, worldToPlane))
            harvest.drawFaceEdges(objects[index], *face);
        else
            harvest.draw(objects[index], *entity);
        OdGeExtents3d extents;
        entity->getGeomExtents(extents);
        // Without usable extents the box is invalid and the object does not trigger a try, though
        // its pieces are already in the builder.
        const OdGeExtents2d box = planeBox(extents, worldToPlane);
        if (cancelled())
            return false;
        const bool last = index == count - 1;
        const bool holdsPoint = box.isValidExtents() && box.contains(searchPoint, OdGeContext::gTol);
        // After a try with 5 objects harvested, the next waits for the 10th or a later one whose
        // box holds the point. The last object, when it gets here, asks whatever its box.
        if (!last && !(holdsPoint && index + 1 >= 2 * harvestedAtLastTry))
            continue;
        harvestedAtLastTry = index + 1;
        boundaryAt();
        if (cancelled())
            return false;
        // No closed region yet, so harvesting goes on with the next object.
        if (!profile.isValidRegion(FMGeGbl::gTol))
            continue;

        // Of the objects further off, only those whose boxes meet the boundary's can change it.
        const OdGeExtents2d boundaryBox = extentsOf(profile);
        bool added = false;
        for (int later = index + 1; later < count; ++later) {
            const OdDbObjectId& id = objects[later];
            const OdDbObjectPtr object = id.safeOpenObject();
            if (cancelled())
                return false;
            // An object without recorded extents is left out. One recorded as having invalid
            // extents cannot be ruled out by its box, so it is drawn without the test.
            const auto known = extentsMap.find(id);
            if (known == extentsMap.end())
                continue;
            const auto& [result, recorded] = known->second;
            if (result != eInvalidExtents) {
                // Three results count as meeting: either box inside the other, or the two
                // overlapping. Anything else skips the object.
                const OdGe::IntersectionStatus meets = boundaryBox.intersectWith(planeBox(recorded, worldToPlane));
                if (meets != OdGe::kIntersectOpIn && meets != OdGe::kIntersectOpOut && meets != OdGe::kIntersectOk)
                    continue;
            }
            added = true;
            if (const auto laterEntity = OdDbEntity::cast(object))
                harvest.draw(id, *laterEntity);
        }
        if (cancelled())
            return false;
        // With nothing added the builder is unchanged and the profile just found stands; otherwise
        // the new pieces may cut or hole it, and the search is repeated.
        if (added)
            boundaryAt();
        return true;
    }
    // The list ran out without a valid region; status and profile hold the outcome of the last
    // try, if there was one.
    return true;
}

// Picks the text boxes that lie in the boundary or cross it. They are appended to chosen, and its
// whole size is returned, so it should come in empty. Cancelling returns 0 even if some were
// already chosen.
int CLuBoundaryCalculator::ChooseTextBoundaries(const Profile2D& boundary, const Profile2D& textProfiles,
                                                Profile2D& chosen, std::function<bool()> isCancelled)
{
    // Holes are dropped first, so a text inside an island of the boundary counts as inside too.
    Profile2D outer;
    boundary.getWithoutHoles(outer);
    Contour2D single;
    const bool hasSingle = boundary.getSingleContour(single, FMGeGbl::gTol) == erOk;
    for (const Contour2D& text : textProfiles) {
        if (isCancelled && isCancelled())
            return 0;
        bool inside = false;
        // One corner inside is enough, and the loop ends there.
        for (unsigned vertex = 0; vertex < text.numVerts() && !inside; ++vertex) {
            OdGePoint2d point;
            if (text.getVertexAt(vertex, &point) == erOk)
                inside = outer.contains(point, nullptr, FMGeGbl::gTol);
        }
        std::vector<Intersection> crossings;
        // Finds a box that the boundary passes through while all its corners stay outside, as a
        // narrow strip across a long text. It needs a boundary that comes down to a single
        // contour.
        if (inside || (hasSingle && single.intersect(text, crossings, FMGeGbl::gTol) != 0))
            chosen.push_back(text);
    }
    return static_cast<int>(chosen.size());
}
