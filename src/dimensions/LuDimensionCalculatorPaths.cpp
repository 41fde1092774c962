// The paths of associated points: what they name, across blocks, viewports and external references.

#include "dimensions/LuDimensionCalculator.h"

#include "kernel/editing/LuModuleDynBlocks.h"
#include "kernel/geometry/LuCurvesHelper.h"
#include "kernel/geometry/LuGeomUtils.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbXRefMan.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/dimensions/OdDb2LineAngularDimension.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbArcDimension.h"
#include "sdk/entities/dimensions/OdDbDiametricDimension.h"
#include "sdk/entities/dimensions/OdDbLeader.h"
#include "sdk/entities/dimensions/OdDbOrdinateDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimensionLarge.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/dimensions/OdDbXrefFullSubentPath.h"
#include "sdk/geometry/OdGeCircArc3d.h"

#include <optional>

using Calculator = CLuDimensionCalculator;

namespace {

/// The application whose xdata tags the entities of a block with parameters across the blocks that show its states.
const char* const kRepresentationTag = "AcDbBlockRepETag";

/// The tag is the item after the one that follows the application's name.
std::optional<std::int16_t> representationTagOf(const OdDbEntity& entity)
{
    const OdResBufPtr chain = entity.xData(kRepresentationTag);
    const OdResBufPtr first = chain ? chain->next() : nullptr;
    const OdResBufPtr tag = first ? first->next() : nullptr;
    using Type = OdDxfCode::Type;
    // An entity without this xdata, with a shorter chain, or with something other than an integer
    // in that place has no tag.
    if (!tag || (tag->valueType() != Type::Int8 && tag->valueType() != Type::Int16 && tag->valueType() != Type::Int32 &&
                 tag->valueType() != Type::Int64))
        return std::nullopt;
    return tag->getInt16();
}

/// The id of the space in which the point lies: the viewport through which it is seen, else the block that holds
/// its outermost element.
OdDbObjectId spaceOf(const Calculator::CAssocPointInfo& point)
{
    // A path runs from the outermost container to the entity itself, so the first parent is the
    // outermost one.
    const OdDbObjectIdArray parents = point.m_mainEntity.GetParentIds();
    if (!parents.empty()) {
        const OdDbObjectPtr container = parents.first().openObject();
        if (!container)
            return {};
        // The path {viewport, line} gives the viewport's own id, while {block reference, line}
        // gives the id of the block that owns the reference.
        return OdDbViewport::cast(container) ? container->objectId() : container->ownerId();
    }
    const OdDbObjectIdArray& ids = point.m_mainEntity.objectIds();
    const OdDbObjectPtr entity = ids.empty() ? nullptr : ids.last().openObject();
    // An empty path gives the null id, so two points without geometry compare as lying in the same
    // space.
    return entity ? entity->ownerId() : OdDbObjectId();
}

/// A point's record at an index that the vector may lack.
const Calculator::CAssocPointInfo& pointAt(const Calculator::CAssocPointInfoArray& points, std::size_t index)
{
    // Static, because the function returns a reference that must outlive the call.
    static const Calculator::CAssocPointInfo none;
    return index < points.size() ? points[index] : none;
}

} // namespace

// Opens the last object of the path and narrows it to the subentity that the path names. Where no
// separate part comes back, the caller gets the whole entity, so a non-null result is no proof
// that a subentity was found.
OdDbEntityPtr Calculator::CAssocEntityInfo::subentPtr(const OdDbFullSubentPath& path, OdDb::OpenMode mode,
                                                      bool openErased)
{
    const OdDbObjectIdArray& ids = path.objectIds();
    const OdDbEntityPtr entity = (ids.empty() ? OdDbObjectId::kNull : ids.last()).openAs<OdDbEntity>(mode, openErased);
    if (entity && path.subentId().type() != OdDb::kNullSubentType) {
        if (const OdDbEntityPtr part = entity->subentPtr(path); part && part.get() != entity.get())
            return part;
    }
    return entity;
}

OdDbObjectIdArray Calculator::CAssocEntityInfo::GetParentIds() const
{
    // A copy, so that dropping the last id leaves the stored path whole. A path of one id has no
    // parents.
    OdDbObjectIdArray parents = objectIds();
    if (!parents.empty())
        parents.removeLast();
    return parents;
}

// Cuts a path behind the first reference to a resolved external drawing and appends what follows
// to the handles, returning their number. With X as such a reference, {A, X, B, C} leaves {A, X}
// in the ids, appends the handles of B and C, and returns 2.
unsigned Calculator::IdsToXrefHandles(OdDbObjectIdArray& ids, OdArray<OdDbHandle>& handles)
{
    bool insideReference = false;
    unsigned count = 0;
    for (const OdDbObjectId id : std::as_const(ids)) {
        if (insideReference) {
            handles.append(OdDbXRefMan::getNonForwardedHandle(id));
            ++count;
            continue;
        }
        const OdDbBlockReferencePtr reference = id.openAs<OdDbBlockReference>();
        const OdDbBlockTableRecordPtr block =
            reference ? reference->blockTableRecord().openAs<OdDbBlockTableRecord>() : nullptr;
        // Set after the test above, so the reference itself keeps its id and the handles begin
        // with the next element.
        insideReference = block && block->xrefStatus() == OdDbBlockTableRecord::kXrfResolved;
    }
    // The tail goes after the loop, because the loop iterates over this same array.
    for (unsigned removed = 0; removed < count; ++removed)
        ids.removeLast();
    return count;
}

// The reverse of IdsToXrefHandles: each handle is looked up in the external database reached so
// far, and its id joins the path. On failure the ids found up to then stay in the array, so pass a
// copy if the original matters. Without handles it succeeds and changes nothing.
bool Calculator::XrefHandlesToIds(const OdArray<OdDbHandle>& handles, OdDbObjectIdArray& ids)
{
    OdDbDatabase* external = nullptr;
    for (const OdDbHandle& handle : handles) {
        // The last id is looked at anew for each handle, including ids just appended, so a
        // reference nested in an external drawing can switch to a further database.
        if (const OdDbBlockReferencePtr reference =
                (ids.empty() ? OdDbObjectId::kNull : ids.last()).openAs<OdDbBlockReference>()) {
            const OdDbBlockTableRecordPtr block = reference->blockTableRecord().openAs<OdDbBlockTableRecord>();
            if (!block)
                return false;
            switch (block->xrefStatus()) {
            case OdDbBlockTableRecord::kXrfResolved:
                external = block->xrefDatabase();
                break;
            // An ordinary block stays in the database of the drawing that holds it, so the current
            // one is kept. If no external reference came before it, there is none and the lookup
            // below fails.
            case OdDbBlockTableRecord::kXrfNotAnXref:
                break;
            default:
                return false;
            }
        }
        const OdDbObjectId id = external ? external->getOdDbObjectId(handle) : OdDbObjectId::kNull;
        if (id.isNull())
            return false;
        ids.append(id);
    }
    return true;
}

bool Calculator::IsParentValid(const OdDbXrefFullSubentPath& path)
{
    const OdDbObjectIdArray& ids = path.objectIds();
    return !ids.empty() && std::ranges::all_of(ids, [](OdDbObjectId id) {
        // Erased objects are opened too, so erasure alone does not make a path invalid. A
        // dimension or leader anywhere in the path does.
        const OdDbObjectPtr object = id.openObject(OdDb::kForRead, true);
        return object && !OdDbDimension::cast(object) && !OdDbLeader::cast(object);
    });
}

bool Calculator::IsSameSpace(const CAssocPointInfo& first, const CAssocPointInfo& second)
{
    return spaceOf(first) == spaceOf(second);
}

bool Calculator::IsSameSpace(const CAssocPointInfoArray& points, OdDbObjectId dimension)
{
    // An id that opens as no dimension, such as a leader's, gives false, upon which CollectPoints
    // resets its scale to 0.
    const OdDbDimensionPtr measuring = dimension.openAs<OdDbDimension>();
    if (!measuring)
        return false;
    const auto same = [&](std::size_t one, std::size_t other) {
        return IsSameSpace(pointAt(points, one), pointAt(points, other));
    };
    if (OdDbRotatedDimension::cast(measuring) || OdDbAlignedDimension::cast(measuring))
        return same(0, 1);
    if (OdDb2LineAngularDimension::cast(measuring))
        return same(0, 2);
    if (OdDbDiametricDimension::cast(measuring) || OdDbRadialDimensionLarge::cast(measuring) ||
        OdDbRadialDimension::cast(measuring))
        return true;
    // Two comparisons are enough for three points, since equal spaces carry over from the first
    // pair to the second.
    if (OdDbArcDimension::cast(measuring))
        return same(0, 1) && same(1, 2);
    // Ordinates and three-point angles measure against points that no association holds.
    return false;
}

bool Calculator::IsAssociated(const CAssocPointInfoArray& points)
{
    // One point whose path has at least two ids is enough. A point directly on an entity, with no
    // container in its path, does not count.
    return std::ranges::any_of(points,
                               [](const CAssocPointInfo& point) { return !point.m_mainEntity.GetParentIds().empty(); });
}

OdDbEntityPtr Calculator::mapDynBlockRep(const OdDbObjectIdArray& ids, OdDbEntityPtr entity)
{
    if (ids.size() < 2 || !entity)
        return {};
    // The element before the last is the innermost container, whose displayed block is searched
    // for the counterpart.
    const OdDbBlockReferencePtr reference = ids[ids.size() - 2].openAs<OdDbBlockReference>();
    if (!reference || !CLuModuleDynBlocks::IsDynamicBlock(*reference))
        return {};
    const auto tag = representationTagOf(*entity);
    const OdDbBlockTableRecordPtr shown = reference->blockTableRecord().openAs<OdDbBlockTableRecord>();
    if (!tag || !shown)
        return {};
    for (const OdDbObjectId id : shown->entityIds()) {
        // The tag sought holds a value here, so untagged entities never match. The first match in
        // the block's order wins.
        if (const OdDbEntityPtr candidate = id.openAs<OdDbEntity>();
            candidate && representationTagOf(*candidate) == tag)
            return candidate;
    }
    // Null tells calculateAssocPoint to go on with the entity it already has.
    return {};
}

// Gives the marked segment as an entity of its own, so that crossings and snaps ignore the
// polyline's other segments. Other curves, and polylines whose segment cannot be had, come back
// whole.
OdDbEntityPtr GetPolySegment(OdDbCurvePtr curve, unsigned marker)
{
    if (!OdDbPolyline::cast(curve) && !OdDb2dPolyline::cast(curve))
        return curve;
    const OdDbPolylinePtr polyline = CLuGeomUtils::ConvertToStdPolyline(curve);
    if (!polyline || polyline->numVerts() == 0)
        return curve;
    // Markers count from 1, and 0 is taken as 1. With four vertices, marker 4 gives segment 3 and
    // marker 5 wraps round to segment 0.
    const int segment = static_cast<int>((std::max(marker, 1U) - 1) % static_cast<unsigned>(polyline->numVerts()));
    switch (polyline->segType(segment)) {
    case OdDbPolyline::kLine: {
        OdGeLineSeg3d line;
        polyline->getLineSegAt(segment, line);
        const OdDbLinePtr entity = OdDbLine::createObject();
        entity->setStartPoint(line.startPoint());
        entity->setEndPoint(line.endPoint());
        return entity;
    }
    case OdDbPolyline::kArc: {
        OdGeCircArc3d arc;
        polyline->getArcSegAt(segment, arc);
        OdDbArcPtr arcEntity;
        OdDbCirclePtr circle;
        // The conversion yields either an arc or a full circle, each through its own output, so
        // the result decides which pointer is filled.
        switch (LuCurvesHelper::ConvertToDbObject(arc, arcEntity, circle, OdGeContext::gTol)) {
        case LuCurvesHelper::kArc:
            return arcEntity;
        case LuCurvesHelper::kCircle:
            return circle;
        default:
            return curve;
        }
    }
    default:
        return curve;
    }
}

bool SubentPathToEntityInfo(const OdDbXrefFullSubentPath& path, Calculator::CAssocEntityInfo& info)
{
    // An empty path is a success that leaves the info untouched: a reference that is no
    // intersection has no second entity, and calculateAssocPoint still passes that path through
    // here.
    if (path.objectIds().empty())
        return true;
    // Handles are resolved in a copy, so a failure leaves the info as it was.
    OdDbObjectIdArray ids = path.objectIds();
    if (!Calculator::XrefHandlesToIds(path.xrefObjHandles(), ids))
        return false;
    info.objectIds() = ids;
    info.subentId() = path.subentId();
    // Computed from the completed ids, so that containers inside external drawings count in the
    // transformation too.
    info.m_transform = CLuGeomUtils::GetTransform(ids);
    return true;
}
