/*
 * Builds regions from selected entities in two stages. Each entity is first sorted: shapes closed
 * in themselves are made into regions at once, while the remaining pieces are collected as
 * segments. The segments are then grouped by connectivity, and each group is either refused
 * because its curves cross, joined into closed polylines, or passed to the engine as it is. Most
 * of the work happens on normalized copies, so results have to be moved back to where the
 * originals lie. Results are appended to the caller's lists, and the return value counts the
 * refused groups.
 */
#include "boundary/regions/LuRegionHelper.h"

#include "boundary/LuHatchEngine.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/geometry/LuCurves.h"
#include "kernel/geometry/LuCurvesHelper.h"
#include "kernel/geometry/LuIntersect.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbRay.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/entities/curves/OdDbXline.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDb3dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/solids/OdDbRegion.h"
#include "sdk/graphics/OdGiSpatialIndex.h"
#include "sdk/runtime/OdError.h"

#include <numeric>

namespace {

/// Intersections this close to an end, in tenfold tolerance, are where the curves meet, not where they cross.
constexpr double kEndReach = 10.0;

// Moves the regions themselves, not copies, so a list may be passed through only once. Objects
// that are not entities are left out.
void appendTransformed(const OdArray<OdRxObjectPtr>& made, const OdGeMatrix3d& matrix, OdArray<OdRxObjectPtr>& regions)
{
    for (const OdRxObjectPtr& object : made) {
        if (const OdDbEntityPtr region = OdDbEntity::cast(object)) {
            region->transformBy(matrix);
            regions.append(region);
        }
    }
}

bool holdsSpline(const OdArray<OdRxObjectPtr>& curves)
{
    return std::ranges::any_of(curves, [](const OdRxObjectPtr& curve) { return OdDbSpline::cast(curve) != nullptr; });
}

/// Copies that the work may change: a polyline that ends on its start is closed in the copy, never in the drawing.
OdArray<OdRxObjectPtr> closedWhereTheyEndOnTheirStart(const OdArray<OdRxObjectPtr>& curves)
{
    OdArray<OdRxObjectPtr> copies;
    for (const OdRxObjectPtr& object : curves) {
        // Anything that is not a curve drops out here, so the copies may be fewer than the group's
        // members.
        const OdDbCurvePtr copy = OdDbCurve::cast(object->clone());
        if (!copy)
            continue;
        LuCurves::closePolylineWithStartEqualEndpoint(copy, LuCurvesHelper::GetNormalizedTolerance(copy));
        copies.append(copy);
    }
    return copies;
}

// Gives up to four points; an end that a curve cannot report is left out.
OdGePoint3dArray endsOf(const OdDbCurve& first, const OdDbCurve& second)
{
    OdGePoint3dArray ends;
    for (const OdDbCurve* curve : {&first, &second}) {
        OdGePoint3d point;
        if (curve->getStartPoint(point) == eOk)
            ends.append(point);
        if (curve->getEndPoint(point) == eOk)
            ends.append(point);
    }
    return ends;
}

// Passing the same object twice asks whether the curve crosses itself; the answer is then 1 or 0
// rather than a count. A spline is not tested against itself and gives 0.
int crossingsBetween(const OdDbCurve& first, const OdDbCurve& second, const OdGeTol& firstTol, const OdGeTol& secondTol)
{
    if (&first == &second) {
        if (OdDbSpline::cast(&first))
            return 0;
        return LuCurvesHelper::IsSelfIntersectingCurve(&first, OdGeContext::gTol) ? 1 : 0;
    }
    const OdGeTol tol = LuCurvesHelper::GetEffectiveTolerance(firstTol, secondTol);
    OdGePoint3dArray points;
    LuIntersect::intersectWith(&first, &second, OdDb::kOnBothOperands, points, tol);
    // With a tolerance of 1e-6, a point within 1e-5 of an end of either curve is a meeting. A line
    // that ends on the middle of another therefore does not cross it, but one that runs on beyond
    // it does.
    const OdGeTol reach(tol.equalPoint() * kEndReach, tol.equalVector() * kEndReach);
    const OdGePoint3dArray ends = endsOf(first, second);
    return int(std::ranges::count_if(points, [&](const OdGePoint3d& point) {
        return std::ranges::none_of(ends, [&](const OdGePoint3d& end) { return point.isEqualTo(end, reach); });
    }));
}

/// The boxes seen along the axis in which the whole group is thinnest, so that a flat group keeps its layout.
std::vector<OdGeExtents2d> flattened(const std::vector<OdGeExtents3d>& boxes, double reach)
{
    OdGeExtents3d all;
    for (const OdGeExtents3d& box : boxes)
        all.addExt(box);
    const OdGeVector3d size = all.isValidExtents() ? all.maxPoint() - all.minPoint() : OdGeVector3d();
    // A group of size (10, 5, 0) gives 2 and keeps x and y; an upright one of size (8, 0, 3) gives
    // 1 and keeps x and z. Dropping a wide axis instead would squeeze a flat group towards a line,
    // and far more boxes would seem to meet.
    const int thinnest = size.x <= size.y && size.x <= size.z ? 0 : size.y <= size.z ? 1 : 2;
    const auto across = [&](const OdGePoint3d& point) {
        return thinnest == 0   ? OdGePoint2d(point.y, point.z)
               : thinnest == 1 ? OdGePoint2d(point.x, point.z)
                               : OdGePoint2d(point.x, point.y);
    };
    std::vector<OdGeExtents2d> flat;
    for (const OdGeExtents3d& box : boxes) {
        // Each box grows by the largest reach of the group, so curves that only just touch are
        // still compared.
        const OdGeVector2d margin(reach, reach);
        flat.push_back({across(box.minPoint()) - margin, across(box.maxPoint()) + margin});
    }
    return flat;
}

/// Whether two curves of the group cross, or one crosses itself. Only curves whose boxes meet are compared.
bool hasCrossings(const OdArray<OdRxObjectPtr>& normalized)
{
    std::vector<OdDbCurvePtr> curves;
    std::vector<OdGeExtents3d> boxes;
    std::vector<OdGeTol> tolerances;
    double reach = 0;
    for (const OdRxObjectPtr& object : normalized) {
        const OdDbCurvePtr curve = OdDbCurve::cast(object);
        if (!curve)
            continue;
        tolerances.push_back(LuCurvesHelper::GetNormalizedTolerance(curve));
        // Closes the curve in place, which is why the list must not hold objects of the drawing.
        // The extents are taken afterwards and so include the closed shape.
        LuCurves::closePolylineWithStartEqualEndpoint(curve, tolerances.back());
        OdGeExtents3d box;
        LuCurvesHelper::GetDbObjectExtents(curve, box);
        curves.push_back(curve);
        boxes.push_back(box);
        reach = std::max(reach, tolerances.back().equalPoint() * kEndReach);
    }
    // Curves, boxes, tolerances and flat boxes share one numbering, as a skipped object is left
    // out of all of them. The index works with these numbers and reads the boxes by reference, so
    // the list has to outlive it.
    const std::vector<OdGeExtents2d> flat = flattened(boxes, reach);
    std::vector<int> numbers(flat.size());
    std::iota(numbers.begin(), numbers.end(), 0);
    OdGiSpatialIndex index([&](int number) { return flat[number]; });
    index.assign(numbers);
    for (int i = 0; i < int(curves.size()); ++i) {
        for (const int j : index.find(flat[i])) {
            // Each pair is tested once: curves 1 and 3 are compared at i = 1 and passed over at i
            // = 3. Equality is let through for the test of a curve against itself.
            if (j >= i && crossingsBetween(*curves[i], *curves[j], tolerances[i], tolerances[j]) > 0)
                return true;
        }
    }
    return false;
}

/// A clone, so that the selected polyline keeps its place; its regions are taken back to where it lies.
void addRegionsOfClosedPolyline(const OdDbCurve& polyline, OdArray<OdRxObjectPtr>& regions,
                                OdArray<OdRxObjectPtr>& used, const OdRxObjectPtr& entity)
{
    const auto [normalized, matrix] = LuRegionHelper::getNormalizedPolyline(OdDbCurve::cast(polyline.clone()));
    if (!normalized)
        return;
    OdArray<OdRxObjectPtr> made;
    OdDbRegion::createFromCurves({normalized}, made);
    // The matrix leads from the polyline's place to the normalized one, so its inverse brings the
    // regions back.
    appendTransformed(made, matrix.inverse(), regions);
    used.append(entity);
}

void addRegionsOf(const OdRxObjectPtr& entity, OdArray<OdRxObjectPtr>& regions, OdArray<OdRxObjectPtr>& used)
{
    OdArray<OdRxObjectPtr> made;
    OdDbRegion::createFromCurves({entity}, made);
    for (const OdRxObjectPtr& region : made)
        regions.append(region);
    used.append(entity);
}

// Planarity other than kNonPlanar will do, so a curve that lies on a single line passes too.
bool isPlanar(const OdDbEntity& entity)
{
    OdGePlane plane;
    OdDb::Planarity planarity = OdDb::kNonPlanar;
    return entity.getPlane(plane, planarity) == eOk && planarity != OdDb::kNonPlanar;
}

} // namespace

int LuRegionHelper::createRegions(const OdArray<OdDbObjectId>& ids, OdArray<OdRxObjectPtr>& regions,
                                  OdArray<OdRxObjectPtr>& used, CLuDocument* document, int& rejected3dPolylines)
{
    OdArray<OdRxObjectPtr> segments;
    // Ids that no longer open are passed over. The grouping has to wait until all of them are
    // sorted, since a later segment may connect to an earlier one.
    for (const OdDbObjectId& id : ids) {
        if (const OdDbObjectPtr object = id.openObject())
            createRegionFromEntity(object, regions, used, segments, rejected3dPolylines);
    }
    return createRegionsFromSegments(segments, regions, used, document);
}

int LuRegionHelper::createRegions(const OdArray<OdRxObjectPtr>& objects, OdArray<OdRxObjectPtr>& regions,
                                  CLuDocument* document)
{
    OdArray<OdRxObjectPtr> segments, used;
    int rejected3dPolylines = 0;
    for (const OdRxObjectPtr& object : objects) {
        // A null or foreign object ends the call with an exception, unlike an id that does not
        // open. Regions of the objects before it are already in the caller's list by then.
        if (!OdDbObject::cast(object))
            throw OdError(eNotThatKindOfClass);
        createRegionFromEntity(object, regions, used, segments, rejected3dPolylines);
    }
    return createRegionsFromSegments(segments, regions, used, document);
}

void LuRegionHelper::createRegionFromEntity(OdRxObjectPtr entity, OdArray<OdRxObjectPtr>& regions,
                                            OdArray<OdRxObjectPtr>& used, OdArray<OdRxObjectPtr>& segments,
                                            int& rejected3dPolylines)
{
    // Nothing can be grouped with a missing entity.
    if (!entity)
        return;
    const OdDbCurvePtr curve = OdDbCurve::cast(entity);
    if (!curve) {
        segments.append(entity);
        return;
    }
    // A ray or a construction line has no end, so it bounds no region, and no box holds it to be grouped by.
    if (OdDbRay::cast(curve) || OdDbXline::cast(curve))
        return;
    // The order of the cases matters: a 3D polyline that is open or not planar is only counted as
    // rejected and never becomes a segment. Open polylines, elliptical arcs, and splines, even
    // closed ones, fall through to the segments.
    const bool closed = curve->isClosed();
    if ((OdDbPolyline::cast(curve) || OdDb2dPolyline::cast(curve)) && closed) {
        addRegionsOfClosedPolyline(*curve, regions, used, entity);
    } else if (OdDb3dPolyline::cast(curve)) {
        if (closed && isPlanar(*curve))
            addRegionsOf(entity, regions, used);
        else
            ++rejected3dPolylines;
    } else if ((OdDbEllipse::cast(curve) && closed) || OdDbCircle::cast(curve)) {
        addRegionsOf(entity, regions, used);
    } else {
        segments.append(entity);
    }
}

int LuRegionHelper::createRegionsFromSegments(const OdArray<OdRxObjectPtr>& segments, OdArray<OdRxObjectPtr>& regions,
                                              OdArray<OdRxObjectPtr>& used, CLuDocument* document)
{
    if (segments.empty())
        return 0;
    OdArray<OdArray<OdRxObjectPtr>> groups;
    LuCurvesHelper::groupCurvesByConnectivity(segments, groups);

    int refused = 0;
    for (const OdArray<OdRxObjectPtr>& group : groups) {
        const OdArray<OdRxObjectPtr> curves = closedWhereTheyEndOnTheirStart(group);
        OdArray<OdRxObjectPtr> normalized;
        OdGeMatrix3d back;
        // Both forms are needed below: the joining works on the curves where they lie, the
        // crossing test and the direct way on the normalized ones.
        LuCurvesHelper::normalizeEntities(curves, normalized, back);
        if (!normalized.empty() && hasCrossings(normalized)) {
            // Only crossings count as refusal. A group that merely yields no region is passed over
            // without being counted.
            ++refused;
            continue;
        }

        OdArray<OdRxObjectPtr> made;
        createRegionsFromPolyline(curves, made, document);
        if (made.empty()) {
            OdArray<OdRxObjectPtr> direct;
            // The second way, for groups that joining gave nothing for, such as those with a
            // spline. Here the matrix already leads back to the original place and is applied
            // without inversion.
            CLuHatchEngine::createRegionsFromCurves(normalized, nullptr, direct, true);
            appendTransformed(direct, back, made);
        }
        if (made.empty())
            continue;
        for (const OdRxObjectPtr& region : made)
            regions.append(region);
        // The members of the group are reported, not the copies, so that the caller gets back the
        // objects it handed in.
        for (const OdRxObjectPtr& curve : group)
            used.append(curve);
    }
    return refused;
}

void LuRegionHelper::createRegionsFromPolyline(const OdArray<OdRxObjectPtr>& curves, OdArray<OdRxObjectPtr>& regions,
                                               CLuDocument* document)
{
    // Returning nothing sends the caller on to the direct way, which takes the curves unjoined.
    if (holdsSpline(curves))
        return;
    // The working plane, or the Z axis without a document, is the starting value that
    // GetCommonNormal is given along with the curves.
    OdGeVector3d normal = document ? document->GetDatabase()->GetWorkingPlane().normal() : OdGeVector3d::kZAxis;
    GetCommonNormal(curves, normal);

    OdArray<OdRxObjectPtr> pieces = curves;
    OdArray<OdSmartPtr<OdDbPolyline>> polylines;
    ConvertToPolylines(pieces, normal, polylines);
    OdArray<OdSmartPtr<OdDb2dPolyline>> chains;
    joinPolylines(polylines, chains);

    for (const OdSmartPtr<OdDb2dPolyline>& chain : chains) {
        // The joining has dropped the vertex that came round to the start again, so every corner is there once.
        const OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::createObject();
        // A chain that cannot be converted is left out, and the others still get their regions.
        if (polyline->convertFrom(chain, false) != eOk)
            continue;
        // The flag supplies the last side: a square arrives as 4 corners, which make 3 sides
        // without it and 4 with it. It is set before normalizing, so that the region is made from
        // the closed outline.
        polyline->setClosed(true);
        const auto [normalized, matrix] = getNormalizedPolyline(polyline);
        if (!normalized)
            continue;
        OdArray<OdRxObjectPtr> made;
        if (CLuHatchEngine::createRegionsFromCurves({normalized}, nullptr, made, true) == eOk && !made.empty())
            appendTransformed(made, matrix.inverse(), regions);
    }
}
