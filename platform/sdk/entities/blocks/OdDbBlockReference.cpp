/*
 * Places a block in a drawing, once or as an array, with attributes of its own. Position, scale
 * factors, rotation and normal are kept apart; `placement` builds a matrix from them,
 * `setPlacement` splits one up again, and `blockTransform` adds the block's origin. Attributes
 * stand in the owner's coordinates, so they are transformed beside the block and not through it.
 * Small arrays are drawn once for all views, and large ones for each view with the cells it shows.
 * The block keeps an index of its references, which this class enters itself in whenever its block
 * or database may have changed.
 */
#include "sdk/entities/blocks/OdDbBlockReference.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/database/OdDbReferences.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/OdDbPlaneFields.h"
#include "sdk/entities/blocks/OdDbMInsertBlock.h"
#include "sdk/entities/text/OdDbAttribute.h"
#include "sdk/geometry/OdGeConstants.h"
#include "sdk/geometry/OdGePlane.h"
#include "sdk/graphics/OdGiProjection.h"
#include "sdk/graphics/OdGiRecorder.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbBlockReference, OdDbEntity, "AcDbBlockReference", "INSERT");

namespace {

/// A larger array is shown by an even sample of its cells.
constexpr int kMostCellsDrawn = 250'000;
/// An array of more cells is drawn for each view, as far as it shows it.
constexpr int kCellsDrawnForEveryView = 400;

/// Whether a matrix is a scale, a turn and a move, which is all that a reference can hold.
OdResult checkPlacement(const OdGeMatrix3d& matrix)
{
    // The limit applies to the cosine between two axes, so they may miss a right angle by about a
    // billionth of a radian. That lets rounding through but not a shear: the axes (1, 0, 0) and
    // (0.1, 1, 0) give about 0.1.
    constexpr double kSkew = 1e-9;
    const OdGeVector3d axes[] = {matrix.getCsXAxis(), matrix.getCsYAxis(), matrix.getCsZAxis()};
    for (int index = 0; index < 3; ++index) {
        // Zero, subnormal, infinite and undefined lengths are turned away before `normal` has to
        // divide by them.
        if (!std::isnormal(axes[index].length()))
            return eDegenerateGeometry;
        // The remainder closes the circle, so that the pairs are x with y, y with z and z with x.
        // The sign is dropped, and mirror images pass.
        if (std::abs(axes[index].normal().dotProduct(axes[(index + 1) % 3].normal())) > kSkew)
            return eCannotScaleNonUniformly;
    }
    return eOk;
}

OdGeVector3d originOf(OdDbObjectId block)
{
    const auto record = block.openAs<OdDbBlockTableRecord>();
    // Without a block the origin counts as zero, and `blockTransform` is then the same as
    // `placement`.
    return record ? record->origin().asVector() : OdGeVector3d();
}

} // namespace

void OdDbBlockReference::setBlockTableRecord(OdDbObjectId block)
{
    odDbAssertOwnReference(*this, block);
    assertWriteEnabled();
    m_block = block;
    // This comes after the assignment, as the index is found through `m_block`.
    enterInBlockIndex();
}

void OdDbBlockReference::setPosition(const OdGePoint3d& position)
{
    assertWriteEnabled();
    m_position = position;
}

void OdDbBlockReference::setScaleFactors(const OdGeScale3d& scale)
{
    // A factor of zero would flatten the block, and `checkPlacement` would then refuse every later
    // transform of the reference. The test comes before the change, so a refused scale leaves the
    // old one.
    if (!std::isnormal(scale.sx) || !std::isnormal(scale.sy) || !std::isnormal(scale.sz))
        throw OdError(eInvalidInput);
    assertWriteEnabled();
    m_scale = scale;
}

void OdDbBlockReference::setRotation(double angle)
{
    assertWriteEnabled();
    m_rotation = OdGe::normalizeAngle(angle);
}

void OdDbBlockReference::setNormal(const OdGeVector3d& normal)
{
    assertWriteEnabled();
    // A vector without length gives no direction, so the z axis stands in. Any other is brought to
    // unit length, which `setPlacement` and the plane matrices build on.
    m_normal = normal.isZeroLength() ? OdGeVector3d::kZAxis : normal.normal();
}

OdGeMatrix3d OdDbBlockReference::axes() const
{
    // The turn happens in the plane first, and the plane is then set into the world. There is
    // neither scale nor position in it, so array spacings pass through at their true length.
    return OdGeMatrix3d::planeToWorld(m_normal) * OdGeMatrix3d::rotation(m_rotation, OdGeVector3d::kZAxis);
}

OdGeMatrix3d OdDbBlockReference::placement() const
{
    // The position is set last and directly, so neither the turn nor the factors act on it.
    return (axes() * OdGeMatrix3d::scaling(m_scale)).setTranslation(m_position.asVector());
}

// Splits a matrix into position, normal, rotation and factors. It expects axes at right angles and
// of usable length, which both callers check with `checkPlacement`. The signs of the old factors
// are read, so `m_scale` must not change before the axes are worked out.
void OdDbBlockReference::setPlacement(const OdGeMatrix3d& placement)
{
    // The y and z factors keep their signs, so that a mirror image stays face up and shows in the x factor.
    const OdGeVector3d normal = placement.getCsZAxis().normal() * std::copysign(1, m_scale.sz);
    const OdGeVector3d up = placement.getCsYAxis().normal() * std::copysign(1, m_scale.sy);
    // The third axis comes from the other two and not from the matrix, so the three are
    // right-handed even for a mirror image. With factors of 1, a mirroring in x gives up (0, 1, 0)
    // and normal (0, 0, 1), hence right (1, 0, 0). The matrix's x axis (-1, 0, 0) measured along
    // it gives an x factor of -1.
    const OdGeVector3d right = up.crossProduct(normal);

    assertWriteEnabled();
    m_position = placement.getCsOrigin();
    m_normal = normal;
    m_rotation = normal.perpVector().angleTo(right, normal);
    m_scale = {placement.getCsXAxis().dotProduct(right), placement.getCsYAxis().dotProduct(up),
               placement.getCsZAxis().dotProduct(normal)};
}

OdGeMatrix3d OdDbBlockReference::blockTransform() const
{
    // The block's origin is first brought to zero, so that it lands on the position of the
    // reference.
    return placement() * OdGeMatrix3d::translation(-originOf(m_block));
}

OdResult OdDbBlockReference::setBlockTransform(const OdGeMatrix3d& matrix)
{
    const OdResult result = checkPlacement(matrix);
    // The origin is multiplied back in, which undoes the move in `blockTransform`. With an origin
    // of (2, 0, 0), the identity gives a position of (2, 0, 0), and `blockTransform` returns the
    // identity again. A refused matrix changes nothing.
    if (result == eOk)
        setPlacement(matrix * OdGeMatrix3d::translation(originOf(m_block)));
    return result;
}

// Everything that can refuse is asked before the first change: the combined matrix, and then the
// attributes. The reference and its attributes thus do not come apart when one of them cannot
// follow.
OdResult OdDbBlockReference::subTransformBy(const OdGeMatrix3d& matrix)
{
    const OdGeMatrix3d moved = matrix * placement();
    if (const OdResult result = checkPlacement(moved); result != eOk)
        return result;
    const OdDbEntityPtrArray attributes = openSubentities(OdDb::kForWrite);
    // An attribute may refuse a scale that is not uniform, so it is tried on a clone that is then
    // thrown away. Uniform matrices skip the trial.
    if (!matrix.isUniScaledOrtho()) {
        for (const OdDbEntityPtr& attribute : attributes) {
            if (const OdResult result = OdDbEntityPtr(attribute->clone())->transformBy(matrix); result != eOk)
                return result;
        }
    }

    // The steps of the array are taken in the world while the old axes still hold, since
    // `cellOffset` reads the normal and the rotation that `setPlacement` replaces.
    const OdGeVector3d columnStep = matrix * cellOffset(1, 0);
    const OdGeVector3d rowStep = matrix * cellOffset(0, 1);
    // A plain move must not disturb the angle and the factors by rounding.
    if (OdGeMatrix3d(matrix).setTranslation({}) == OdGeMatrix3d::kIdentity) {
        setPosition(moved.getCsOrigin());
    } else {
        setPlacement(moved);
        // The spacing is the length of the moved step along the new axis, and it carries a sign. A
        // mirroring in x of an unturned array with a column spacing of 5 gives the step (-5, 0,
        // 0); the new x axis is still (1, 0, 0), so the spacing becomes -5.
        m_grid.columnSpacing = columnStep.dotProduct(axes().getCsXAxis());
        m_grid.rowSpacing = rowStep.dotProduct(axes().getCsYAxis());
    }
    for (const OdDbEntityPtr& attribute : attributes)
        attribute->transformBy(matrix);
    return eOk;
}

OdDbObjectId OdDbBlockReference::appendAttribute(OdDbAttribute* attribute)
{
    // Only a new attribute is taken. One that lives in a database already has an owner and is
    // refused with an error of its own, apart from that for null.
    if (!attribute || attribute->isDBRO())
        throw OdError(attribute ? eAlreadyInDatabase : eInvalidInput);
    assertWriteEnabled();
    // Outside a database there are no defaults to take, so the attribute keeps its own settings.
    if (isDBRO())
        attribute->setDatabaseDefaults(database());
    m_attributes.push_back(OdDbOwned(attribute, this));
    return attribute->objectId();
}

OdDbObjectIteratorPtr OdDbBlockReference::attributeIterator() const
{
    return odNew<OdDbObjectIterator>(this, m_attributes);
}

OdDbEntityPtrArray OdDbBlockReference::openSubentities(OdDb::OpenMode mode) const
{
    OdDbEntityPtrArray attributes;
    for (const OdDbOwned& owned : m_attributes) {
        // An attribute that cannot be opened is left out. Places in the result therefore need not
        // match those in `m_attributes`.
        if (auto attribute = OdDbEntity::cast(owned.open(mode)))
            attributes.append(std::move(attribute));
    }
    return attributes;
}

// The grip methods both count by this list, so a change to the filter shifts the grips and what
// they move together.
OdDbEntityPtrArray OdDbBlockReference::visibleAttributes(OdDb::OpenMode mode) const
{
    OdDbEntityPtrArray attributes = openSubentities(mode);
    attributes.removeIf([](const OdDbEntityPtr& entity) {
        const auto attribute = OdDbAttribute::cast(entity);
        return !attribute || attribute->isInvisible() || attribute->visibility() == OdDb::kInvisible;
    });
    return attributes;
}

OdDbBlockReference::Grid OdDbBlockReference::distinctCells() const
{
    // Cells with no spacing between them lie on top of each other, and one of them shows as much
    // as all. Five columns at a spacing of 0 and three rows at 2 make one column and three rows.
    // The stored grid is not changed.
    Grid grid = m_grid;
    if (grid.columnSpacing == 0)
        grid.columns = 1;
    if (grid.rowSpacing == 0)
        grid.rows = 1;
    return grid;
}

OdGeVector3d OdDbBlockReference::cellOffset(int column, int row) const
{
    const OdGeVector3d step(column * m_grid.columnSpacing, row * m_grid.rowSpacing, 0);
    // The first cell needs no turning, which spares a plain reference the work on the matrices.
    return step == OdGeVector3d() ? step : axes() * step;
}

std::vector<OdGeVector3d> OdDbBlockReference::cellOffsets(int limit) const
{
    const Grid grid = distinctCells();
    int columns = grid.columns;
    int rows = grid.rows;
    // The larger side is halved, rounding up, until the product fits. A grid of 1000 by 1000 under
    // a limit of 250,000 goes to 1000 by 500 and then to 500 by 500.
    while (columns * rows > limit) {
        int& larger = columns > rows ? columns : rows;
        larger = (larger + 1) / 2;
    }

    // Stretches the sample over the whole side, with the first and last cells kept: of 30 columns
    // with 2 taken, index 1 gives 1 * 29 / 1 = 29. With a limit of 4, the four corners of an array
    // thus remain, which is what measuring relies on. A sample of one takes cell 0, which also
    // avoids a division by zero.
    const auto spread = [](int index, int taken, int all) { return taken > 1 ? index * (all - 1) / (taken - 1) : 0; };
    std::vector<OdGeVector3d> offsets;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column)
            offsets.push_back(cellOffset(spread(column, columns, grid.columns), spread(row, rows, grid.rows)));
    }
    return offsets;
}

OdResult OdDbBlockReference::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
    plane.set(m_position, m_normal);
    planarity = OdDb::kPlanar;
    return eOk;
}

OdResult OdDbBlockReference::getCompoundObjectTransform(OdGeMatrix3d& matrix) const
{
    matrix = blockTransform();
    return eOk;
}

OdResult OdDbBlockReference::getGripPoints(OdGePoint3dArray& points) const
{
    // The position is grip 0, and each visible attribute adds exactly one after it. One without
    // grips of its own gives the position instead, so that the indexes in `moveGripPointsAt` still
    // fit.
    points.append(m_position);
    for (const OdDbEntityPtr& attribute : visibleAttributes()) {
        OdGePoint3dArray own;
        attribute->getGripPoints(own);
        points.append(own.empty() ? m_position : own.first());
    }
    return eOk;
}

OdResult OdDbBlockReference::moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset)
{
    const OdGeMatrix3d move = OdGeMatrix3d::translation(offset);
    // Dragging the position takes the attributes along through `transformBy`. Moving them again
    // below would shift them twice, so the other indexes are not looked at.
    if (indexes.contains(0))
        return transformBy(move);

    assertWriteEnabled();
    const OdDbEntityPtrArray attributes = visibleAttributes(OdDb::kForWrite);
    for (int index = 0; index < attributes.size(); ++index) {
        // Grip 1 belongs to attribute 0. An attribute locked to its place in the block stays where
        // it is, without an error.
        if (indexes.contains(index + 1) && !OdDbAttributePtr(attributes[index])->lockPositionInBlock())
            attributes[index]->transformBy(move);
    }
    return eOk;
}

bool OdDbBlockReference::subWorldDraw(OdGiWorldDraw* draw) const
{
    constexpr int kCornerCells = 4;
    const auto block = m_block.openAs<OdDbBlockTableRecord>();
    const OdDbEntityPtrArray attributes = openSubentities(OdDb::kForRead);
    if (attributes.empty() && (!block || block->entities().empty())) {
        // Once is enough for a view to learn that it must watch this block.
        draw->geometry().draw(block);
        return true;
    }

    // Only an array of more cells than its corners is drawn otherwise to be measured, so only such an array asks: a
    // view may then take the extents from what it recorded.
    const Grid grid = distinctCells();
    // These are the distinct cells: 1000 columns without spacing count as one and do not make the
    // array large.
    const int cells = grid.columns * grid.rows;
    // False leaves the drawing to `subViewportDraw`, which is called per view. An array of 20 by
    // 20 is still drawn here, one of 30 by 20 is not. Measuring has no view to go by and goes on
    // below.
    if (cells > kCellsDrawnForEveryView && draw->regenType() != kOdGiForExtents)
        return false;
    // For extents the corner cells are enough, as the rest lie between them and have the same
    // content.
    drawCells(draw, cellOffsets(cells > kCornerCells && draw->regenType() == kOdGiForExtents ? kCornerCells
                                                                                             : kMostCellsDrawn));
    return true;
}

void OdDbBlockReference::subViewportDraw(OdGiViewportDraw* draw) const
{
    drawCells(draw, cellOffsetsSeenIn(*draw));
}

void OdDbBlockReference::drawCells(OdGiWorldDraw* draw, const std::vector<OdGeVector3d>& offsets) const
{
    const auto block = m_block.openAs<OdDbBlockTableRecord>();
    const OdDbEntityPtrArray attributes = openSubentities(OdDb::kForRead);
    // The block goes through the reference's transform first and then to its cell. The attributes
    // stand in the owner's coordinates already, so they get the cell's offset alone.
    const OdGeMatrix3d toOwner = blockTransform();
    OdGiGeometry& geometry = draw->geometry();
    for (const OdGeVector3d& offset : offsets) {
        // Asked at each cell, as a large array can take long enough for the regeneration to be
        // called off.
        if (draw->regenAbort())
            break;
        const OdGeMatrix3d toCell = OdGeMatrix3d::translation(offset);
        if (block) {
            const OdGiModelTransform placed(geometry, toCell * toOwner);
            geometry.draw(block);
        }
        if (!attributes.empty()) {
            // The block's transform ends with its own scope above. Still in force here, it would
            // place the attributes twice over.
            const OdGiModelTransform placed(geometry, toCell);
            for (const OdDbEntityPtr& attribute : attributes)
                geometry.draw(attribute);
        }
    }
}

std::vector<OdGeVector3d> OdDbBlockReference::cellOffsetsSeenIn(const OdGiViewportDraw& draw) const
{
    // Only a view's own recording is made again when the view changes, and only a view straight down the normal
    // shows a rectangle of the array.
    const auto* recorder = dynamic_cast<const OdGiRecorder*>(&draw);
    const auto* projection = dynamic_cast<const OdGiProjection*>(&draw.viewport());
    const auto block = m_block.openAs<OdDbBlockTableRecord>();
    OdGeExtents3d content;
    // Without a flat rectangle to cut out, or without the block's extents, the even sample of the
    // whole array is drawn. That holds for perspective, for a slanted view and for a draw that is
    // not a view's recording.
    if (!recorder || !projection || projection->camera().perspective ||
        !draw.viewport().viewDir().isParallelTo(m_normal) || !block || block->getGeomExtents(content) != eOk)
        return cellOffsets(kMostCellsDrawn);

    // The first cell and the view, in the array's own axes from its position.
    const OdGeMatrix3d toArray = axes().inverse() * OdGeMatrix3d::translation(-m_position.asVector());
    // In these axes the columns run along x and the rows along y, whatever the reference's turn,
    // so the search splits into two ranges that do not depend on each other.
    const OdGeMatrix3d cellToArray = toArray * blockTransform();
    OdGeExtents3d cell;
    // The three bits of the number choose between low and high for x, y and z: corner 5 is high x,
    // low y and high z.
    for (int corner = 0; corner < 8; ++corner) {
        const OdGePoint3d low = content.minPoint();
        const OdGePoint3d high = content.maxPoint();
        cell.addPoint(cellToArray * OdGePoint3d(corner & 1 ? high.x : low.x, corner & 2 ? high.y : low.y,
                                                corner & 4 ? high.z : low.z));
    }
    for (const OdDbEntityPtr& attribute : openSubentities(OdDb::kForRead)) {
        OdGeExtents3d extents;
        if (attribute->getGeomExtents(extents) == eOk) {
            cell.addPoint(toArray * extents.minPoint());
            cell.addPoint(toArray * extents.maxPoint());
        }
    }
    OdGeExtents3d seen;
    const QRectF screen = projection->screen();
    // The view may be turned against the array, so two opposite corners of the screen would not be
    // enough to bound what it shows.
    for (const QPointF& corner : {screen.topLeft(), screen.topRight(), screen.bottomLeft(), screen.bottomRight()})
        seen.addPoint(toArray * projection->toWorld(corner));

    // The cells k whose content, from k times the spacing, meets the view.
    const auto range = [](double low, double high, double cellLow, double cellHigh, double spacing, int count) {
        // A single column or row is kept without a test, and the division below does not meet a
        // spacing of zero.
        if (count == 1 || spacing == 0)
            return std::pair(0, 0);
        // Cell k covers cellLow to cellHigh, shifted by k times the spacing. With a view from 95
        // to 125, content from 0 to 4 and a spacing of 10, the bounds are 9.1 and 12.5, so cells
        // 10 to 12 are drawn. A negative spacing turns the bounds around, hence the swap.
        double first = (low - cellHigh) / spacing;
        double last = (high - cellLow) / spacing;
        if (spacing < 0)
            std::swap(first, last);
        // The limits come before the cast, as a double too large for an int has no defined result.
        // They lie one outside the valid indexes on purpose: a view wholly before the array gives
        // a last cell of -1 and one beyond it a first cell of `count`, so the range stays empty.
        const auto clamped = [count](double index) { return static_cast<int>(std::clamp(index, -1.0, count + 0.0)); };
        return std::pair(std::max(clamped(std::ceil(first)), 0), std::min(clamped(std::floor(last)), count - 1));
    };
    const Grid grid = distinctCells();
    const auto [firstColumn, lastColumn] = range(seen.minPoint().x, seen.maxPoint().x, cell.minPoint().x,
                                                 cell.maxPoint().x, grid.columnSpacing, grid.columns);
    const auto [firstRow, lastRow] =
        range(seen.minPoint().y, seen.maxPoint().y, cell.minPoint().y, cell.maxPoint().y, grid.rowSpacing, grid.rows);
    // The view misses the array, and nothing is drawn.
    if (firstColumn > lastColumn || firstRow > lastRow)
        return {};

    int columns = lastColumn - firstColumn + 1;
    int rows = lastRow - firstRow + 1;
    // The counts before thinning are kept, because `spread` stretches the sample over the cells in
    // view and not over the whole array.
    const int allColumns = columns;
    const int allRows = rows;
    while (columns * rows > kMostCellsDrawn) {
        int& larger = columns > rows ? columns : rows;
        larger = (larger + 1) / 2;
    }
    const auto spread = [](int index, int taken, int all) { return taken > 1 ? index * (all - 1) / (taken - 1) : 0; };
    std::vector<OdGeVector3d> offsets;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // The sample counts from the first cell in view: with columns 10 to 12 and nothing
            // thinned, `spread` gives 0 to 2 and the cells are 10 to 12.
            offsets.push_back(
                cellOffset(firstColumn + spread(column, columns, allColumns), firstRow + spread(row, rows, allRows)));
        }
    }
    return offsets;
}

void OdDbBlockReference::describe(OdDbFiler& filer)
{
    OdDbEntity::describe(filer);
    // Some files give an array the marker of a single reference.
    const bool isArray = isKindOf(OdDbMInsertBlock::desc());
    // Reading takes either marker for an array, while writing gives it just its own.
    if (!isArray || filer.isLoading())
        filer.subclass("AcDbBlockReference");
    if (isArray)
        filer.subclass("AcDbMInsertBlock");
    if (filer.isFile()) {
        // The flag is worked out for writing from the attributes that can be opened. When reading,
        // its value is not used; `sequence` takes the attributes in.
        bool attributesFollow = !filer.isLoading() && !openSubentities(OdDb::kForRead).empty();
        filer.optional(66, attributesFollow, false);
    }
    filer.recordName(2, m_block, OdDb::Table::Block);
    // A file holds the position in the plane system of the normal, which comes later: reading takes it as it stands,
    // and `adoptFileValues` turns it.
    const bool readsFile = filer.isFile() && filer.isLoading();
    m_positionInFile.describe(
        filer, 10, m_position, [&](const OdGePoint3d& world) { return OdGeMatrix3d::worldToPlane(m_normal) * world; },
        [&](const OdGePoint3d& stored) { return readsFile ? stored : OdGeMatrix3d::planeToWorld(m_normal) * stored; });
    filer.exact([&] {
        filer.optional(41, m_scale.sx, 1.0);
        filer.optional(42, m_scale.sy, 1.0);
        filer.optional(43, m_scale.sz, 1.0);
    });
    // A rotation of zero is left out of a file. Reading, and filers that are not files, take the
    // group in every case.
    if (m_rotation != 0 || filer.isLoading() || !filer.isFile())
        m_rotationInFile.describeDegrees(filer, 50, m_rotation);
    filer.optional(70, m_grid.columns, 1);
    filer.optional(71, m_grid.rows, 1);
    filer.optional(44, m_grid.columnSpacing, 0.0);
    filer.optional(45, m_grid.rowSpacing, 0.0);
    OdDbPlaneFields::describeNormal(filer, m_normal, m_normalInFile);
    filer.sequence(m_attributes);
    // This has to wait until the normal is read, as the position cannot be turned into the world
    // without it.
    if (filer.isFile() && filer.isLoading())
        adoptFileValues();
}

void OdDbBlockReference::adoptFileValues()
{
    // Until this line the position is still in the plane system of the normal. Running it a second
    // time would turn the point again, so it belongs to the reading of a file alone.
    m_position = OdGeMatrix3d::planeToWorld(m_normal) * m_position;
    m_positionInFile.forgetIfGivenBack(
        m_position, [&](const OdGePoint3d& world) { return OdGeMatrix3d::worldToPlane(m_normal) * world; });
    // The rule is that of `setScaleFactors`, but a file is mended and not refused. Each factor is
    // judged by itself: (2, 0, 1) becomes (2, 1, 1).
    for (double* factor : {&m_scale.sx, &m_scale.sy, &m_scale.sz}) {
        if (!std::isnormal(*factor))
            *factor = 1;
    }
    // A count below 1 would leave no cell to draw, so the least is one column and one row.
    for (int* count : {&m_grid.columns, &m_grid.rows})
        *count = std::clamp(*count, 1, OdDbMInsertBlock::kMaxCount);
}

void OdDbBlockReference::enterInBlockIndex() const
{
    // Without an id there is nothing to enter, and a block of another database must not list this
    // reference. `subAdded` catches up for a reference that got its block before it became
    // resident.
    if (!isDBRO() || m_block.database() != database())
        return;
    // An erased block is entered in as well, so that it knows its references should it be
    // restored.
    constexpr bool kErasedToo = true;
    if (const auto block = m_block.openAs<OdDbBlockTableRecord>(OdDb::kForRead, kErasedToo))
        block->m_referenceIds.insert(objectId());
}

void OdDbBlockReference::subAdded()
{
    OdDbEntity::subAdded();
    enterInBlockIndex();
}

void OdDbBlockReference::subDataReplaced()
{
    OdDbEntity::subDataReplaced();
    // The new data may name another block than the one whose index holds this reference.
    enterInBlockIndex();
}

void OdDbBlockReference::subCloned(const OdDbIdMapping& mapping)
{
    OdDbEntity::subCloned(mapping);
    // The copy has an id of its own, so the entry of its source does not cover it.
    enterInBlockIndex();
}

bool OdDbBlockReference::subLoaded()
{
    enterInBlockIndex();
    const auto block = m_block.openAs<OdDbBlockTableRecord>();
    // The order counts: without a block that opens, the result is false and neither of the later
    // steps runs.
    return block && block->noteContainerInFile(ownerId()) && OdDbEntity::subLoaded();
}
