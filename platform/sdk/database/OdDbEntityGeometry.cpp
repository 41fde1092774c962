#include "sdk/database/OdDbEntity.h"

#include "sdk/database/OdDbGripData.h"
#include "sdk/database/OdDbGripPointsPE.h"
#include "sdk/database/annotation/OdDbObjectContextData.h"
#include "sdk/database/edges/OdDbEdges.h"
#include "sdk/geometry/OdGeCurve3d.h"
#include "sdk/graphics/OdGiExtentsCalculator.h"
#include "sdk/runtime/OdRxClass.h"

#include <optional>

namespace {

/// Whether the item is of a kind that follows its entity.
bool follow(OdResBuf& item, const OdGeMatrix3d& matrix)
{
    switch (item.restype()) {
    case OdResBuf::kDxfXdWorldXCoord:
        item.setPoint3d(matrix * item.getPoint3d());
        return true;
    case OdResBuf::kDxfXdWorldXDisp:
        item.setVector3d(matrix * item.getVector3d());
        return true;
    case OdResBuf::kDxfXdWorldXDir:
        item.setVector3d((matrix * item.getVector3d()).normal() * item.getVector3d().length());
        return true;
    case OdResBuf::kDxfXdDist:
    case OdResBuf::kDxfXdScale:
        item.setDouble(item.getDouble() * matrix.scale());
        return true;
    default:
        return false;
    }
}

bool isFinite(const OdGeMatrix3d& matrix)
{
    return std::isfinite(matrix.det()) && matrix.getCsOrigin().isFinite();
}

/// The direction in the world along which the eye's x and y do not change.
OdGeVector3d lineOfSight(const OdGeMatrix3d& worldToEye)
{
    const auto row = [&](int index) {
        return OdGeVector3d(worldToEye(index, 0), worldToEye(index, 1), worldToEye(index, 2)).normal();
    };
    return row(0).crossProduct(row(1));
}

} // namespace

OdResult OdDbEntity::getGeomExtents(OdGeExtents3d& extents) const
{
    const OdGeExtents3d drawn = OdGiExtentsCalculator::extentsOf(this, database());
    if (!drawn.isValidExtents())
        return eInvalidExtents;
    extents = drawn;
    return eOk;
}

OdResult OdDbEntity::transformBy(const OdGeMatrix3d& matrix)
{
    if (!isFinite(matrix))
        return eInvalidInput;
    if (const OdResult result = subTransformBy(matrix); result != eOk)
        return result;
    // The placement that it has at each of its annotation scales goes along, or those it does not show would stay.
    for (const OdDbObjectContextDataPtr& scale : OdDbObjectContextData::allOf(this, OdDb::kForWrite))
        scale->transformPlacementBy(matrix);

    const OdResBufPtr data = xData();
    bool changed = false;
    for (OdResBuf& item : OdResBufRange(data))
        changed |= follow(item, matrix);
    if (changed)
        setXData(data);
    return eOk;
}

OdResult OdDbEntity::getTransformedCopy(const OdGeMatrix3d& matrix, OdDbEntityPtr& copy) const
{
    const OdDbEntityPtr twin = clone();
    const OdResult result = twin->transformBy(matrix);
    if (result == eOk)
        copy = twin;
    return result;
}

OdResult OdDbEntity::explode(OdDbEntityPtrArray&) const
{
    return eNotApplicable;
}

OdResult OdDbEntity::getPlane(OdGePlane&, OdDb::Planarity& planarity) const
{
    planarity = OdDb::kNonPlanar;
    return eNotApplicable;
}

OdResult OdDbEntity::getCompoundObjectTransform(OdGeMatrix3d&) const
{
    return eNotApplicable;
}

std::vector<OdDbEntity::Edge> OdDbEntity::edges() const
{
    OdDbEntityPtrArray parts;
    explode(parts);
    std::vector<Edge> found;
    for (const OdDbEntityPtr& part : std::as_const(parts)) {
        for (Edge& edge : part->edges())
            found.push_back({std::move(edge.curve)});
    }
    return found;
}

std::vector<OdDbEntity::Edge> OdDbEntity::edgesMarked(OdGsMarker marker) const
{
    std::vector<Edge> found = edges();
    if (marker != 0 && std::ranges::find(found, marker, &Edge::marker) != found.end())
        std::erase_if(found, [&](const Edge& edge) { return edge.marker != marker; });
    return found;
}

OdResult OdDbEntity::intersectWith(const OdDbEntity* other, OdDb::Intersect mode, OdGePoint3dArray& points) const
{
    if (!other)
        return eInvalidInput;
    // Curves whose meeting the geometry cannot work out, as splines drawn at a scale far beyond the drawing's
    // precision, say so as a result: the points found are none, and the caller goes on.
    try {
        points.append(OdDbEdges::intersections(edges(), other->edges(), mode));
    } catch (const OdError& error) {
        return error.code();
    }
    return eOk;
}

OdResult OdDbEntity::getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pickPoint,
                                    const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                                    OdGePoint3dArray& points) const
{
    const std::vector<Edge> marked = edgesMarked(marker);
    if (mode == OdDb::kOsModeNear) {
        if (const auto nearest = OdDbEdges::closestPoint(marked, pickPoint, lineOfSight(worldToEye), false))
            points.append(*nearest);
        return eOk;
    }

    const int first = points.size();
    for (const Edge& edge : marked) {
        for (const OdGePoint3d& point : OdDbEdges::snapPoints(*edge.curve, mode, lastPoint)) {
            if (points.size() == first || !(point.isEqualTo(points.last()) || point.isEqualTo(points[first])))
                points.append(point);
        }
    }
    return eOk;
}

OdDbEntityPtr OdDbEntity::subentPtr(const OdDbFullSubentPath&) const
{
    return nullptr;
}

OdResult OdDbEntity::getGripPoints(OdGePoint3dArray&) const
{
    return eNotApplicable;
}

OdResult OdDbEntity::moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset)
{
    return indexes.empty() ? eOk : transformBy(OdGeMatrix3d::translation(offset));
}

namespace {

// The grip data of a plain grip point tells its place in the list, counted from 1, so that no data is null.

void* appDataOfIndex(int index)
{
    return reinterpret_cast<void*>(static_cast<std::intptr_t>(index) + 1);
}

int indexOfAppData(void* data)
{
    return static_cast<int>(reinterpret_cast<std::intptr_t>(data) - 1);
}

OdDbGripDataPtrArray plainGrips(const OdGePoint3dArray& points)
{
    OdDbGripDataPtrArray grips;
    for (int index = 0; index < points.size(); ++index) {
        auto grip = std::make_shared<OdDbGripData>();
        grip->gripPoint = points[index];
        grip->appData = appDataOfIndex(index);
        grips.append(std::move(grip));
    }
    return grips;
}

/// The places of the plain grips among `count`, each once; nothing for data that is none of them.
std::optional<OdIntArray> indexesOf(const OdArray<void*>& appData, int count)
{
    OdIntArray indexes;
    for (void* data : appData) {
        const int index = indexOfAppData(data);
        if (!data || index >= count)
            return std::nullopt;
        if (!indexes.contains(index))
            indexes.append(index);
    }
    return indexes;
}

} // namespace

ODRX_DEFINE_MEMBERS(OdDbGripPointsPE, OdRxObject);

OdResult OdDbGripPointsPE::getGripPoints(const OdDbEntity*, OdGePoint3dArray&) const
{
    return eNotApplicable;
}

OdResult OdDbGripPointsPE::moveGripPointsAt(OdDbEntity*, const OdIntArray&, const OdGeVector3d&) const
{
    return eNotApplicable;
}

OdResult OdDbEntity::getGripPoints(OdDbGripDataPtrArray& grips, double unitSize, int gripSize,
                                   const OdGeVector3d& viewDirection, int flags) const
{
    if (const auto* protocol = queryX<OdDbGripPointsPE>()) {
        OdGePoint3dArray points;
        if (protocol->getGripPoints(this, points) == eOk) {
            grips.append(plainGrips(points));
            return eOk;
        }
    }
    return subGetGripPoints(grips, unitSize, gripSize, viewDirection, flags);
}

OdResult OdDbEntity::moveGripPointsAt(const OdArray<void*>& appData, const OdGeVector3d& offset, int flags)
{
    if (const auto* protocol = queryX<OdDbGripPointsPE>()) {
        OdGePoint3dArray points;
        if (protocol->getGripPoints(this, points) == eOk) {
            const std::optional<OdIntArray> indexes = indexesOf(appData, points.size());
            return indexes ? protocol->moveGripPointsAt(this, *indexes, offset) : eInvalidInput;
        }
    }
    return subMoveGripPointsAt(appData, offset, flags);
}

OdResult OdDbEntity::subGetGripPoints(OdDbGripDataPtrArray& grips, double, int, const OdGeVector3d&, int) const
{
    OdGePoint3dArray points;
    if (const OdResult result = getGripPoints(points); result != eOk)
        return result;
    grips.append(plainGrips(points));
    return eOk;
}

OdResult OdDbEntity::subMoveGripPointsAt(const OdArray<void*>& appData, const OdGeVector3d& offset, int)
{
    OdGePoint3dArray points;
    if (const OdResult result = getGripPoints(points); result != eOk)
        return result;
    const std::optional<OdIntArray> indexes = indexesOf(appData, points.size());
    return indexes ? moveGripPointsAt(*indexes, offset) : eInvalidInput;
}
