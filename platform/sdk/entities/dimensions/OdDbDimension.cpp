#include "sdk/entities/dimensions/OdDbDimension.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbFiler.h"
#include "sdk/database/OdDbIdMapping.h"
#include "sdk/database/tables/OdDbBlockTable.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/OdDbPlaneFields.h"
#include "sdk/entities/dimensions/OdDimPicture.h"
#include "sdk/entities/dimensions/OdTransformedNormal.h"
#include "sdk/geometry/OdGeMatrix2d.h"
#include "sdk/geometry/OdGePlane.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/runtime/OdRxClass.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>

ODRX_DEFINE_STORED_MEMBERS(OdDbDimension, OdDbEntity, "AcDbDimension", "");

namespace {

constexpr int kTypeMask = 15;

bool marksDefinitionPoint(const OdDbEntity& entity)
{
    return entity.isA()->dxfName() == "POINT";
}

/// As many places as a file gives a real exactly with.
constexpr int kExactPlaces = 16;

/// The fewest decimal places that the real has: those of the shortest text that gives it back, as a file written to
/// that many places holds it.
int decimalPlacesOf(double value)
{
    if (!std::isfinite(value) || std::abs(value) >= 1e15)
        return 0;
    for (int places = 0; places < kExactPlaces; ++places) {
        const double scale = std::pow(10.0, places);
        if (std::round(value * scale) / scale == value)
            return places;
    }
    return kExactPlaces;
}

} // namespace

void OdDbDimension::setDimBlockId(OdDbObjectId block)
{
    assertWriteEnabled();
    m_block = block;
    m_drawnPicture.clear();
    m_pictureStale = false;
    m_blockMaker = 0;
    m_blockOffset = {};
    m_blockToWorld = storedBlockPlacement();
}

void OdDbDimension::setDimensionText(const OdString& text)
{
    assertWriteEnabled();
    m_text = text;
    m_pictureStale = true;
}

void OdDbDimension::setTextPosition(const OdGePoint3d& position)
{
    assertWriteEnabled();
    m_textPosition = position;
    m_pictureStale = true;
}

void OdDbDimension::setTextRotation(double angle)
{
    if (!std::isfinite(angle))
        throw OdError(eInvalidInput);
    assertWriteEnabled();
    m_textRotation = angle;
    m_pictureStale = true;
}

void OdDbDimension::setTextAttachment(OdDbMText::AttachmentPoint attachment)
{
    if (attachment < OdDbMText::kTopLeft || attachment > OdDbMText::kBottomRight)
        throw OdError(eInvalidInput);
    assertWriteEnabled();
    m_textAttachment = attachment;
    m_pictureStale = true;
}

OdDbBlockTableRecordPtr OdDbDimension::dimBlock(OdDb::OpenMode mode) const
{
    return m_block.openAs<OdDbBlockTableRecord>(mode);
}

void OdDbDimension::setNormal(const OdGeVector3d& normal)
{
    if (normal.isZeroLength())
        throw OdError(eInvalidInput);
    assertWriteEnabled();
    m_normal = normal.normal();
    m_pictureStale = true;
}

void OdDbDimension::setHorizontalRotation(double angle)
{
    assertWriteEnabled();
    m_horizontalRotation = angle;
    m_pictureStale = true;
}

void OdDbDimension::setPoint(Point which, const OdGePoint3d& point)
{
    assertWriteEnabled();
    m_points[which - kMain] = point;
    m_pictureStale = true;
}

void OdDbDimension::setFlag(Flag flag, bool on)
{
    assertWriteEnabled();
    m_flags = on ? m_flags | flag : m_flags & ~flag;
    m_pictureStale = true;
}

void OdDbDimension::markPictureStale()
{
    assertWriteEnabled();
    m_pictureStale = true;
}

OdResult OdDbDimension::buildPicture(OdDimPicture&) const
{
    return eNotApplicable;
}

OdResult OdDbDimension::recomputeDimBlock(bool forceUpdate)
{
    OdDbDatabase* const drawing = database();
    if (!drawing)
        return eNoDatabase;
    if (!forceUpdate && !m_pictureStale && m_block)
        return eOk;
    assertWriteEnabled();

    OdDbEntityPtrArray entities;
    if (const OdResult result = drawPicture(entities); result != eOk)
        return result;
    const auto block = OdDbBlockTableRecord::createObject();
    block->setName("*D");
    const OdDbObjectId id = drawing->getBlockTableId().openAs<OdDbBlockTable>(OdDb::kForWrite)->add(block);
    for (const OdDbEntityPtr& entity : entities)
        block->appendOdDbEntity(entity);
    m_blockOffset = {};
    adoptOwnBlock(id);
    m_pictureStale = false;
    return eOk;
}

OdResult OdDbDimension::recomputeDrawnPicture()
{
    assertWriteEnabled();
    OdDbEntityPtrArray entities;
    if (const OdResult result = drawPicture(entities); result != eOk)
        return result;
    m_drawnPicture = std::move(entities);
    m_blockOffset = {};
    m_blockToWorld = storedBlockPlacement();
    m_pictureStale = false;
    return eOk;
}

OdResult OdDbDimension::drawPicture(OdDbEntityPtrArray& entities)
{
    // Damaged points or sizes give no picture, rather than one that nothing can draw.
    const auto finite = [](const OdGePoint3d& at) {
        return std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z);
    };
    for (const Point which : definitionPoints()) {
        if (!finite(point(which)))
            return eInvalidInput;
    }
    if (!finite(m_textPosition) || !(dimtxt() > 0) || !std::isfinite(dimscale() * dimtxt()) ||
        !std::isfinite(dimscale() * dimasz()) || !std::isfinite(measurement()))
        return eInvalidInput;

    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(m_normal);
    OdDimPicture picture(*this, (toPlane * point(kMain)).z);
    if (const OdResult result = buildPicture(picture); result != eOk)
        return result;
    for (const Point which : definitionPoints())
        picture.addDefinitionPoint(planePoint(which));
    entities = picture.entities();
    if (const auto middle = picture.textMiddle(); middle && isUsingDefaultTextPosition()) {
        const double elevation = (toPlane * point(kMain)).z;
        m_textPosition = OdGeMatrix3d::planeToWorld(m_normal) * OdGePoint3d(middle->x, middle->y, elevation);
    }
    return eOk;
}

bool OdDbDimension::isConstraintDynamic() const
{
    const OdString name = layer();
    return name.startsWith('*') && name.endsWith("_CONSTRAINTS", Qt::CaseInsensitive);
}

OdGePoint2d OdDbDimension::planePoint(Point which) const
{
    return (OdGeMatrix3d::worldToPlane(m_normal) * point(which)).convert2d();
}

double OdDbDimension::scaledLength(double length) const
{
    const double factor = dimlfac();
    if (factor > 0)
        return length * factor;
    // A negative factor is meant for dimensions on a sheet only.
    const auto block = ownerId().openAs<OdDbBlockTableRecord>();
    const bool onSheet = block && block->isLayout() && ownerId() != database()->getModelSpaceId();
    return onSheet && factor < 0 ? -length * factor : length;
}

/// The only place that a file can give the block.
OdGeMatrix3d OdDbDimension::storedBlockPlacement() const
{
    return OdGeMatrix3d::planeToWorld(m_normal) * OdGeMatrix3d::translation(m_blockOffset);
}

OdDbEntityPtrArray OdDbDimension::picture() const
{
    if (!m_drawnPicture.empty())
        return m_drawnPicture;
    OdDbEntityPtrArray entities;
    // A clone may outlive the block's use by its original.
    if (const auto block = m_block.openAs<OdDbBlockTableRecord>(OdDb::kForRead, true)) {
        for (const OdDbObjectId id : block->entityIds()) {
            if (const auto entity = id.openAs<OdDbEntity>(); entity && !cast(entity))
                entities.append(entity);
        }
    }
    return entities;
}

OdDbEntityPtrArray OdDbDimension::copiesOfPicture(const OdGeMatrix3d& matrix) const
{
    OdDbEntityPtrArray copies;
    for (const OdDbEntityPtr& entity : picture()) {
        if (OdDbEntityPtr copy; entity->getTransformedCopy(matrix, copy) == eOk)
            copies.append(copy);
    }
    return copies;
}

void OdDbDimension::makeOwnBlock()
{
    const auto block = OdDbBlockTableRecord::createObject();
    block->setName("*D");
    const OdDbObjectId id = database()->getBlockTableId().openAs<OdDbBlockTable>(OdDb::kForWrite)->add(block);
    for (const OdDbEntityPtr& copy : copiesOfPicture(OdGeMatrix3d::worldToPlane(m_normal) * m_blockToWorld))
        block->appendOdDbEntity(copy);
    adoptOwnBlock(id);
}

void OdDbDimension::adoptOwnBlock(OdDbObjectId id)
{
    if (m_blockMaker == getDbHandle().value()) {
        if (const OdDbObjectPtr old = m_block.openObject(OdDb::kForWrite))
            old->erase();
    }
    setDimBlockId(id);
    m_blockMaker = getDbHandle().value();
    m_flags |= kHasOwnBlock;
}

void OdDbDimension::subCloned(const OdDbIdMapping& mapping)
{
    m_blockMaker = 0;
    if (m_block && mapping.origDb() == mapping.destDb())
        makeOwnBlock();
}

void OdDbDimension::subClose()
{
    if (m_pictureStale && !isErased() && database() && recomputeDimBlock(false) == eOk)
        return;
    const bool borrowed = m_blockMaker != 0 && m_blockMaker != getDbHandle().value();
    if (m_block && !isErased() && (borrowed || m_block.isErased() || !m_blockToWorld.isEqualTo(storedBlockPlacement())))
        makeOwnBlock();
}

OdResult OdDbDimension::explode(OdDbEntityPtrArray& parts) const
{
    if (m_block.isNull())
        return eNotApplicable;
    for (const OdDbEntityPtr& part : copiesOfPicture(m_blockToWorld)) {
        if (marksDefinitionPoint(*part))
            continue;
        if (part->layer() == "0" && layerId())
            part->setLayer(layerId());
        if (part->color().isByBlock())
            part->setColor(color());
        if (part->lineWeight() == OdDb::kLnWtByBlock)
            part->setLineWeight(lineWeight());
        if (part->linetype().iCompare("ByBlock") == 0 && linetypeId())
            part->setLinetype(linetypeId());
        parts.append(part);
    }
    return eOk;
}

OdResult OdDbDimension::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
    plane.set(point(kMain), m_normal);
    planarity = OdDb::kPlanar;
    return eOk;
}

OdResult OdDbDimension::getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d& pickPoint,
                                       const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                                       OdGePoint3dArray& points) const
{
    if (mode == OdDb::kOsModeNode)
        return getGripPoints(points);
    if (mode == OdDb::kOsModeIns)
        points.append(m_textPosition);
    else
        snapToCurveParts(mode, pickPoint, lastPoint, worldToEye, points);
    return eOk;
}

OdResult OdDbDimension::getGripPoints(OdGePoint3dArray& points) const
{
    for (const Point which : definitionPoints())
        points.append(point(which));
    points.append(m_textPosition);
    return eOk;
}

OdResult OdDbDimension::moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset)
{
    if (m_block && !indexes.empty())
        return transformBy(OdGeMatrix3d::translation(offset));
    int index = 0;
    for (const Point which : definitionPoints()) {
        if (indexes.contains(index++))
            setPoint(which, point(which) + offset);
    }
    if (indexes.contains(index)) {
        setTextPosition(m_textPosition + offset);
        useSetTextPosition();
    }
    return eOk;
}

OdResult OdDbDimension::subTransformBy(const OdGeMatrix3d& matrix)
{
    const auto normal = transformedNormal(matrix, m_normal);
    if (!normal)
        return eCannotScaleNonUniformly;

    assertWriteEnabled();
    const OdGeMatrix3d planeToPlane =
        OdGeMatrix3d::worldToPlane(*normal) * matrix * OdGeMatrix3d::planeToWorld(m_normal);
    const OdGeMatrix2d inPlane =
        OdGeMatrix2d().setCoordSystem({}, planeToPlane.getCsXAxis().convert2d(), planeToPlane.getCsYAxis().convert2d());
    for (OdGePoint3d& each : m_points)
        each.transformBy(matrix);
    m_textPosition.transformBy(matrix);
    m_normal = *normal;
    m_horizontalRotation = OdGe::normalizeAngle(-(inPlane * OdGeVector2d::polar(-m_horizontalRotation)).angle());
    m_blockToWorld = matrix * m_blockToWorld;
    transformInPlane(inPlane);
    return eOk;
}

bool OdDbDimension::subWorldDraw(OdGiWorldDraw* draw) const
{
    const OdGiModelTransform placement(draw->geometry(), m_blockToWorld);
    for (const OdDbEntityPtr& entity : picture()) {
        if (!marksDefinitionPoint(*entity))
            draw->geometry().draw(entity);
    }
    return true;
}

void OdDbDimension::describePoints(OdDbFiler& filer, std::initializer_list<Point> points)
{
    for (const Point which : points)
        filer.field(which, m_points[which - kMain]);
}

void OdDbDimension::describePlanePoint(OdDbFiler& filer, Point which)
{
    describeInPlane(filer, which, m_points[which - kMain], m_pointsInFile[which - kMain]);
}

void OdDbDimension::describeInPlane(OdDbFiler& filer, int code, OdGePoint3d& point, OdDbFileForm<OdGePoint3d>& form)
{
    OdDbPlaneFields::describePlanePoint(filer, code, point, form, m_normal);
}

void OdDbDimension::describeMeasurement(OdDbFiler& filer)
{
    if (!filer.isFile()) {
        filer.field(OdDbFiler::kFileForm, m_measurementInFile);
        filer.field(OdDbFiler::kFileForm, m_measuredOnReading);
        return;
    }
    if (filer.isLoading()) {
        double stored = 0;
        m_measurementInFile = filer.field(42, stored) ? stored : std::numeric_limits<double>::quiet_NaN();
        m_measuredOnReading = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    const double measured = measurement();
    double stored = measured == m_measuredOnReading ? m_measurementInFile : measured;
    // An angular dimension measures in radians.
    const OdDbFiler::EveryPlace everyPlace(filer);
    filer.field(42, stored);
}

double OdDbDimension::fileStep() const
{
    // The points as the file gave them: in the world's coordinates, or in the plane system of the normal for those
    // that it holds so. The measurement is written to every place, so only the points tell how far the file rounded.
    int places = 0;
    for (const Point which : definitionPoints()) {
        const OdGePoint3d* inFile = m_pointsInFile[which - kMain].held();
        const OdGePoint3d& given = inFile ? *inFile : point(which);
        for (const double coordinate : {given.x, given.y, given.z})
            places = std::max(places, decimalPlacesOf(coordinate));
    }
    return places >= kExactPlaces ? 0 : std::pow(10.0, -places);
}

double OdDbDimension::measurementRounding(double step)
{
    const double measured = measurement();
    if (step == 0 || !std::isfinite(measured))
        return 0;
    // Rounded to the step, each coordinate of a point is at most half a step from the one written, along the axes of
    // the system that the file gives the point in; a direction given in degrees to as many places is at most half a
    // step of a degree from it, as far as turning all the points together about the main one. The measurement
    // written is that of some points within those bounds, and the largest change that one move of them within the
    // bounds makes, up or down, is how far the rounding can have taken it.
    const auto keptPoints = m_points;
    const auto restore = qScopeGuard([&] { m_points = keptPoints; });
    const double half = step / 2;
    const OdGeMatrix3d planeToWorld = OdGeMatrix3d::planeToWorld(m_normal);
    std::vector<std::pair<Point, OdGeVector3d>> nudges;
    for (const Point which : definitionPoints()) {
        const bool inPlane = m_pointsInFile[which - kMain].held();
        for (const OdGeVector3d& axis : {OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis})
            nudges.emplace_back(which, (inPlane ? planeToWorld * axis : axis) * half);
    }
    const double halfADegree = OdGe::toRadians(half);
    const OdGePoint3d centre = point(kMain);
    // How far the measurement goes one way with each nudge made to the side that its factor says, 1 or -1 or none, and
    // the points turned so by the last.
    const auto goneWith = [&](const std::vector<double>& sides, double sense) {
        for (std::size_t index = 0; index < nudges.size(); ++index)
            m_points[nudges[index].first - kMain] += nudges[index].second * sides[index];
        const OdGeMatrix3d turn = OdGeMatrix3d::rotation(halfADegree * sides.back(), m_normal, centre);
        for (const Point which : definitionPoints())
            m_points[which - kMain].transformBy(turn);
        const double after = measurement();
        m_points = keptPoints;
        return std::isfinite(after) ? sense * (after - measured) : 0;
    };
    // The corner of the bounds that takes it furthest: each bound in turn to the side that gains, until none does.
    const auto furthest = [&](double sense) {
        constexpr int kMostRounds = 8;
        std::vector<double> sides(nudges.size() + 1, 0.0);
        double gone = 0;
        bool gained = true;
        for (int round = 0; gained && round < kMostRounds; ++round) {
            gained = false;
            for (double& side : sides) {
                const double was = side;
                double best = was;
                for (const double other : {1.0, -1.0}) {
                    if (other == was)
                        continue;
                    side = other;
                    if (const double after = goneWith(sides, sense); after > gone) {
                        gone = after;
                        best = other;
                        gained = true;
                    }
                }
                side = best;
            }
        }
        return gone;
    };
    return std::max(furthest(1), furthest(-1));
}

bool OdDbDimension::subLoaded()
{
    if (!OdDbDimStyledEntity::subLoaded())
        return false;
    // A measurement far from the computed one is another program's stale one, which a save mends. Near is as far as
    // the rounding of a file written to fewer places can take the points that it is computed from.
    const double measured = measurement();
    const double apart = std::abs(m_measurementInFile - measured);
    constexpr double kRounding = 1e-9;
    if (const double rounding = kRounding * std::max(1.0, std::abs(measured));
        apart <= rounding || apart <= rounding + measurementRounding(fileStep()))
        m_measuredOnReading = measured;
    return true;
}

void OdDbDimension::describe(OdDbFiler& filer)
{
    OdDbEntity::describe(filer);
    filer.subclass("AcDbDimension");

    // The normal comes late in a file, after points that are given in its plane.
    const bool readsFile = filer.isFile() && filer.isLoading();
    if (readsFile)
        OdDbPlaneFields::describeNormal(filer, m_normal, m_normalInFile);
    if (int version = 0; filer.isFile() && filer.version() >= OdDb::kDwgR2010)
        filer.field(280, version);
    filer.recordName(2, m_block, OdDb::Table::Block);
    describePoints(filer, {kMain});
    describeInPlane(filer, 11, m_textPosition, m_textPositionInFile);
    filer.optional(12, m_blockOffset, OdGeVector3d::kIdentity);
    filer.converted(
        70, m_flags, [&](int flags) { return flags | type(); }, [](int stored) { return stored & ~kTypeMask; });
    if (!filer.field(71, m_textAttachment) && filer.isLoading())
        m_textAttachment = OdDbMText::kMiddleCenter;
    if (m_textAttachment < OdDbMText::kTopLeft || m_textAttachment > OdDbMText::kBottomRight)
        m_textAttachment = OdDbMText::kMiddleCenter;
    filer.optional(1, m_text, OdString());
    describeMeasurement(filer);
    if (filer.isLoading() || !filer.isFile() || m_textRotation != 0) {
        if (!m_textRotationInFile.describeDegrees(filer, 53, m_textRotation) && filer.isLoading() && filer.isFile())
            m_textRotation = 0;
        // A damaged file's turn would leave the text without a direction.
        if (!std::isfinite(m_textRotation))
            m_textRotation = 0;
    }
    m_horizontalRotationInFile.describeDegrees(filer, 51, m_horizontalRotation);
    if (readsFile)
        m_blockToWorld = storedBlockPlacement();
    else
        OdDbPlaneFields::describeNormal(filer, m_normal, m_normalInFile);
    describeStyle(filer);

    if (!filer.isFile()) {
        filer.field(OdDbFiler::kUnstored, m_blockMaker);
        filer.field(OdDbFiler::kUnstored, m_pictureStale);
        for (auto& row : m_blockToWorld.entry) {
            for (double& entry : row)
                filer.field(OdDbFiler::kUnstored, entry);
        }
    }
}
