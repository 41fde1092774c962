// What a block reference answers from the entities inside it: its exploded parts, edges and snap points.

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/text/OdDbAttributeDefinition.h"
#include "sdk/geometry/OdGeCurve3d.h"

#include <functional>

namespace {

// Limits the explosion twice: explode checks its estimate against it, and PlacedCopies checks the
// work actually done, which grows when entities have to be broken up.
constexpr int kMostExplodedParts = 1'000'000;
constexpr int kDeepestNesting = 64;

/// What a part shows of the entity that it was in becomes its own.
void inheritProperties(OdDbEntity& part, const OdDbEntity& whole)
{
    // An entity in no database has no layer or linetype ids to compare with, so only colour and
    // line weight are inherited then.
    const OdDbDatabase* database = whole.database();
    if (database && part.layerId() == database->getLayerZeroId())
        part.setLayer(whole.layerId());
    if (database && part.linetypeId() == database->getLinetypeByBlockId())
        part.setLinetype(whole.linetypeId());
    if (part.color().isByBlock())
        part.setColor(whole.color());
    if (part.lineWeight() == OdDb::kLnWtByBlock)
        part.setLineWeight(whole.lineWeight());
}

/// Collects transformed copies. An entity that cannot take the shape, such as a turned reference that is stretched,
/// is given as its parts.
class PlacedCopies {
public:
    // Tries to copy the entity whole and breaks it up only if that fails. The parts lie in the
    // same coordinates as the entity, so each goes through add again with the same matrix. Copies
    // made before a failure stay in the collection.
    OdResult add(const OdDbEntity& entity, const OdGeMatrix3d& matrix, int depth = 0)
    {
        if (++m_work > kMostExplodedParts || depth > kDeepestNesting)
            return eNotApplicable;
        OdDbEntityPtr copy;
        const OdResult result = entity.getTransformedCopy(matrix, copy);
        if (result == eOk) {
            m_copies.append(copy);
            return eOk;
        }

        OdDbEntityPtrArray parts;
        // Returns the error of the failed copy, not that of the failed explosion, so the caller
        // learns why the shape could not be taken.
        if (entity.explode(parts) != eOk)
            return result;
        // Parts count here and again when each is added, so an entity broken into 10 simple parts
        // costs 1 + 10 + 10 = 21. This bounds the work even where few copies result.
        m_work += parts.size();
        for (const OdDbEntityPtr& part : parts) {
            inheritProperties(*part, entity);
            if (const OdResult placed = add(*part, matrix, depth + 1); placed != eOk)
                return placed;
        }
        return eOk;
    }

    const OdDbEntityPtrArray& copies() const { return m_copies; }

private:
    OdDbEntityPtrArray m_copies;
    int m_work = 0;
};

bool isSeenInBlock(const OdDbEntity& entity)
{
    // A definition that is not constant is left out, because the walk visits the reference's own
    // attributes instead.
    if (const auto definition = OdDbAttributeDefinition::cast(&entity))
        return definition->isConstant() && !definition->isInvisible();
    const auto layer = entity.layerId().openAs<OdDbLayerTableRecord>();
    // Layer 0 stands for the reference's layer, and a nested reference on a layer that is off still shows the others.
    const bool hidden =
        layer && !layer->isPermanent() && (layer->isFrozen() || (layer->isOff() && !OdDbBlockReference::cast(&entity)));
    return !hidden && entity.visibility() == OdDb::kVisible;
}

} // namespace

/// Visits all that a reference shows, at any depth. Nested arrays can show more than could ever be visited, so it
/// stops after as many entities as a large block holds.
class OdDbBlockReference::Walk {
public:
    using Visit = std::function<void(const OdDbEntity& entity, const OdGeMatrix3d& toWorld)>;

    explicit Walk(Visit visit) : m_visit(std::move(visit)) {}

    /// The visitor also gets each reference, once for each of its cells.
    void through(const OdDbBlockReference& reference, const std::vector<OdGeVector3d>& cells,
                 const OdGeMatrix3d& toWorld = {})
    {
        const auto block = reference.m_block.openAs<OdDbBlockTableRecord>();
        // Only blocks now being entered count as enclosing. A block may appear twice side by side,
        // but inside itself it ends the descent, which would otherwise not terminate.
        if (!block || m_enclosing.contains(block->objectId()) || m_enclosing.size() > kDeepestNesting)
            return;
        m_enclosing.append(block->objectId());
        // Cells and the entities of blocks draw on the same budget, which is never refilled during
        // a walk, so nested arrays cannot multiply past it.
        for (auto cell = cells.begin(); cell != cells.end() && --m_budget > 0; ++cell) {
            const OdGeMatrix3d cellToWorld = toWorld * OdGeMatrix3d::translation(*cell);
            m_visit(reference, cellToWorld);
            // Attributes lie in the coordinates of the reference's owner, like its position. They
            // take the shift of the cell but not the block transform, which applies only to the
            // block's contents below.
            for (const OdDbEntityPtr& attribute : reference.visibleAttributes())
                m_visit(*attribute, cellToWorld);
            through(*block, cellToWorld * reference.blockTransform());
        }
        m_enclosing.removeLast();
    }

    static constexpr int kBudget = 100'000;

private:
    void through(const OdDbBlockTableRecord& block, const OdGeMatrix3d& toWorld)
    {
        for (auto owned = block.entities().begin(); owned != block.entities().end() && --m_budget > 0; ++owned) {
            const auto entity = OdDbEntity::cast(owned->open());
            if (!entity || !isSeenInBlock(*entity))
                continue;
            // The loop condition has just found the budget above zero, so the limit is positive.
            // It also keeps a huge nested array from building more offsets than the walk could
            // still visit.
            if (const auto nested = OdDbBlockReference::cast(entity))
                through(*nested, nested->cellOffsets(m_budget), toWorld);
            else
                m_visit(*entity, toWorld);
        }
    }

    Visit m_visit;
    OdDbObjectIdArray m_enclosing;
    int m_budget = kBudget;
};

OdResult OdDbBlockReference::explode(OdDbEntityPtrArray& parts) const
{
    const auto block = m_block.openAs<OdDbBlockTableRecord>();
    if (!block || block->isFromExternalReference())
        return eNotApplicable;
    OdDbEntityPtrArray entities;
    for (const OdDbOwned& owned : block->entities()) {
        if (auto entity = OdDbEntity::cast(owned.open()); entity && entity->visibility() == OdDb::kVisible)
            entities.append(std::move(entity));
    }
    const Grid grid = distinctCells();
    // Counting in 64 bits matters: 32767 columns by 32767 rows is about 1.07 billion, and three
    // entities per cell would overflow an int. An empty block counts as one entity, so a huge grid
    // is refused for it too.
    if (std::int64_t{grid.columns} * grid.rows * std::max(entities.size(), 1) > kMostExplodedParts)
        return eNotApplicable;

    PlacedCopies placed;
    for (const OdGeVector3d& cell : cellOffsets(kMostExplodedParts)) {
        // The block is placed first and shifted afterwards, so the offset is not scaled or turned
        // a second time.
        const OdGeMatrix3d matrix = OdGeMatrix3d::translation(cell) * blockTransform();
        for (const OdDbEntityPtr& entity : entities) {
            if (const OdResult result = placed.add(*entity, matrix); result != eOk)
                return result;
        }
    }
    // Appended only once every copy has succeeded, so a failure leaves the caller's array as it
    // was.
    parts.append(placed.copies());
    return eOk;
}

std::vector<OdDbEntity::Edge> OdDbBlockReference::edges() const
{
    std::vector<Edge> all;
    Walk([&](const OdDbEntity& entity, const OdGeMatrix3d& toWorld) {
        // The walk visits the contents of a reference itself. Asking the reference for its edges
        // as well would give them twice.
        if (OdDbBlockReference::cast(&entity))
            return;
        PlacedCopies placed;
        placed.add(entity, toWorld);
        for (const OdDbEntityPtr& copy : placed.copies()) {
            for (Edge& edge : copy->edges()) {
                edge.marker = 0;
                all.push_back(std::move(edge));
            }
        }
    }).through(*this, cellOffsets(Walk::kBudget));
    return all;
}

// Picks a window of up to 5 by 5 cells around the one whose content centre is nearest to the
// point. Grids of at most 25 cells, and blocks without extents, go to cellOffsets instead.
std::vector<OdGeVector3d> OdDbBlockReference::cellOffsetsNear(const OdGePoint3d& point) const
{
    constexpr int kReach = 2;
    constexpr int kCellsInReach = (2 * kReach + 1) * (2 * kReach + 1);
    const Grid grid = distinctCells();
    const auto block = m_block.openAs<OdDbBlockTableRecord>();
    OdGeExtents3d content;
    if (grid.columns * grid.rows <= kCellsInReach || !block || block->getGeomExtents(content) != eOk)
        return cellOffsets(kCellsInReach);

    // Measured from the content's centre in the unshifted cell, so that dividing by the spacing
    // and rounding gives a cell index.
    const OdGeVector3d away = point - blockTransform() * content.center();
    const auto nearest = [](double distance, double spacing, int count) {
        // With spacing 10 and 8 columns, a distance of 34 gives index 3, 90 is held to 7 and -12
        // to 0. The limit is applied before the cast, since a tiny spacing can give a quotient too
        // large for an int.
        const double index = count > 1 ? std::round(distance / spacing) : 0;
        return index > 0 ? static_cast<int>(std::min(index, count - 1.0)) : 0;
    };
    const int middleColumn = nearest(away.dotProduct(axes().getCsXAxis()), grid.columnSpacing, grid.columns);
    const int middleRow = nearest(away.dotProduct(axes().getCsYAxis()), grid.rowSpacing, grid.rows);

    std::vector<OdGeVector3d> offsets;
    // The window is cut at the grid's border, not moved inward: column 7 of 8 gives columns 5 to
    // 7.
    for (int row = std::max(middleRow - kReach, 0); row <= std::min(middleRow + kReach, grid.rows - 1); ++row) {
        for (int column = std::max(middleColumn - kReach, 0);
             column <= std::min(middleColumn + kReach, grid.columns - 1); ++column)
            offsets.push_back(cellOffset(column, row));
    }
    return offsets;
}

OdResult OdDbBlockReference::getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d& pickPoint,
                                            const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                                            OdGePoint3dArray& points) const
{
    Walk([&](const OdDbEntity& entity, const OdGeMatrix3d& toWorld) {
        // A reference adds just its insertion point, once per visited cell and at any depth. Its
        // contents arrive as visits of their own.
        if (const auto reference = OdDbBlockReference::cast(&entity)) {
            if (mode == OdDb::kOsModeIns)
                points.append(toWorld * reference->position());
            return;
        }
        PlacedCopies placed;
        // Snapping works on the placed copy because the pick point and last point are in the outer
        // coordinates, not those of the nested block.
        placed.add(entity, toWorld);
        for (const OdDbEntityPtr& copy : placed.copies())
            copy->getOsnapPoints(mode, 0, pickPoint, lastPoint, worldToEye, points);
    }).through(*this, cellOffsetsNear(pickPoint));
    return eOk;
}

// Follows the path inward, checking at each step that the entity belongs to the reference before
// it, and returns a transformed copy. A broken path, or one that names only this reference, gives
// null.
OdDbEntityPtr OdDbBlockReference::subentPtr(const OdDbFullSubentPath& path) const
{
    OdGeMatrix3d toWorld;
    OdDbEntityPtr entity = this;
    for (const OdDbObjectId id : path.objectIds()) {
        // Lets the path start with this reference or directly with what is inside it.
        if (id == entity->objectId())
            continue;
        const auto reference = OdDbBlockReference::cast(entity);
        entity = id.openAs<OdDbEntity>();
        if (!reference || !entity)
            return nullptr;
        // An entity of the block adds one more transform on the right, so a line in an inner
        // reference gets outer * inner. An attribute is owned by the reference and already lies in
        // its owner's coordinates, so it adds none.
        if (entity->ownerId() == reference->m_block)
            toWorld *= reference->blockTransform();
        else if (entity->ownerId() != reference->objectId())
            return nullptr;
    }
    if (entity.get() == this)
        return nullptr;

    // If the part cannot be had, the whole entity is returned in its place.
    if (path.subentId().index() != 0 && !OdDbBlockReference::cast(entity)) {
        if (const OdDbEntityPtr part = entity->subentPtr(OdDbFullSubentPath({entity->objectId()}, path.subentId())))
            entity = part;
    }
    OdDbEntityPtr copy;
    return entity->getTransformedCopy(toWorld, copy) == eOk ? copy : nullptr;
}
