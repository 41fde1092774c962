#include "sdk/entities/dimensions/OdDbDimension.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbFiler.h"
#include "sdk/database/OdDbIdMapping.h"
#include "sdk/database/annotation/OdDbObjectContextInterface.h"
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
#include <functional>
#include <numbers>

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

/// The step of the last of so many decimal places; 0 for a real given to every place.
double stepOfPlaces(int places)
{
    return places >= kExactPlaces ? 0 : std::pow(10.0, -places);
}

/// The place between -1 and 1 where a value that rises to one peak there and falls again is highest, narrowed down by
/// the golden ratio to within a millionth of a millionth.
double peakBetweenBounds(const std::function<double(double)>& valueAt)
{
    constexpr int kNarrowings = 60;
    constexpr double kShare = 1 / std::numbers::phi;
    double low = -1;
    double high = 1;
    double left = high - kShare * (high - low);
    double right = low + kShare * (high - low);
    double atLeft = valueAt(left);
    double atRight = valueAt(right);
    for (int narrowing = 0; narrowing < kNarrowings; ++narrowing) {
        if (atLeft > atRight) {
            high = right;
            right = left;
            atRight = atLeft;
            left = high - kShare * (high - low);
            atLeft = valueAt(left);
        } else {
            low = left;
            left = right;
            atLeft = atRight;
            right = low + kShare * (high - low);
            atRight = valueAt(right);
        }
    }
    return atLeft > atRight ? left : right;
}

/// A search among places of bounds, each between -1 and 1, for one where a value goes at least so far from where it is
/// with all of them at 0. It keeps the furthest places that it has found and moves the bounds from there only where
/// that goes further still.
class FurthestPlaces {
public:
    using Value = std::function<double(const std::vector<double>& places)>;

    FurthestPlaces(std::size_t bounds, Value valueAt, double needed)
        : m_valueAt(std::move(valueAt)), m_needed(needed), m_furthest(bounds, 0.0)
    {}

    /// Whether taking each bound in turn to the corner that gains goes far enough. Most values go furthest at a corner
    /// of the bounds.
    bool cornersReach()
    {
        return inRounds([&](std::size_t bound) { return cornerReaches(bound); });
    }

    /// Whether taking each bound in turn to a corner, or to the place along its length where the value peaks, goes far
    /// enough. An angle that the bounds take through a full turn goes furthest where it passes it.
    bool peaksReach()
    {
        return inRounds([&](std::size_t bound) { return cornerReaches(bound) || peakReaches(bound); });
    }

    /// Whether following a crest goes far enough: each bound in turn to a corner, and then the one other bound that
    /// takes the value furthest to its peak along its length. Where the value peaks in a crest across several bounds,
    /// as an arc length does whose points the bounds bring back in line, a bound that moves alone falls off it
    /// whichever way it goes, though the crest may rise further along; another one that follows it takes the value
    /// back up. There is a crest to follow only where some bound's peak along its length lay inside it.
    bool crestReaches()
    {
        if (!m_crestShown)
            return false;
        return inRounds([&](std::size_t leader) {
            for (const double corner : {1.0, -1.0}) {
                if (m_furthest[leader] == corner)
                    continue;
                std::vector<double> places = m_furthest;
                places[leader] = corner;
                const double there = m_valueAt(places);
                // A bound that changes nothing moves no crest.
                if (there == m_gone)
                    continue;
                followCrest(places, leader, there);
                if (tryPlaces(places))
                    return true;
            }
            return false;
        });
    }

private:
    /// Whether a round of moves, each bound in turn, goes far enough, until one does or none gains any more.
    bool inRounds(const std::function<bool(std::size_t)>& moveReaches)
    {
        constexpr int kMostRounds = 8;
        bool gained = true;
        for (int round = 0; gained && round < kMostRounds; ++round) {
            const double before = m_gone;
            for (std::size_t bound = 0; bound < m_furthest.size(); ++bound) {
                if (moveReaches(bound))
                    return true;
            }
            gained = m_gone > before;
        }
        return false;
    }

    bool cornerReaches(std::size_t bound)
    {
        for (const double corner : {1.0, -1.0}) {
            std::vector<double> places = m_furthest;
            places[bound] = corner;
            if (tryPlaces(places))
                return true;
        }
        return false;
    }

    bool peakReaches(std::size_t bound)
    {
        std::vector<double> places = m_furthest;
        places[bound] = peakAlong(bound, places);
        // A peak short of either end, from which the value falls both ways, may lie on a crest.
        constexpr double kEnd = 1e-9;
        m_crestShown = m_crestShown || std::abs(places[bound]) < 1 - kEnd;
        return tryPlaces(places);
    }

    /// The place of the bound along its length where the value peaks, with the others at the places given.
    double peakAlong(std::size_t bound, std::vector<double> places) const
    {
        return peakBetweenBounds([&](double place) {
            places[bound] = place;
            return m_valueAt(places);
        });
    }

    /// Takes to its peak along its length the bound, other than the one moved, that goes furthest so: of those that a
    /// small move gains by, as it does towards a crest that has moved along them.
    void followCrest(std::vector<double>& places, std::size_t moved, double here) const
    {
        constexpr double kNudge = 1e-6;
        std::vector<double> followed = places;
        double followedTo = here;
        for (std::size_t bound = 0; bound < places.size(); ++bound) {
            std::vector<double> nudged = places;
            const auto gainsNudged = [&](double by) {
                nudged[bound] = std::clamp(places[bound] + by, -1.0, 1.0);
                return m_valueAt(nudged) > here;
            };
            if (bound == moved || (!gainsNudged(kNudge) && !gainsNudged(-kNudge)))
                continue;
            std::vector<double> following = places;
            following[bound] = peakAlong(bound, places);
            if (const double value = m_valueAt(following); value > followedTo) {
                followedTo = value;
                followed = std::move(following);
            }
        }
        places = std::move(followed);
    }

    /// Takes the places if the value goes further there, and tells whether it has now gone far enough.
    bool tryPlaces(const std::vector<double>& places)
    {
        if (const double value = m_valueAt(places); value > m_gone) {
            m_gone = value;
            m_furthest = places;
        }
        return m_gone >= m_needed;
    }

    Value m_valueAt;
    double m_needed;
    std::vector<double> m_furthest;
    double m_gone = 0;
    bool m_crestShown = false;
};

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

bool OdDbDimension::canDrawPicture() const
{
    const auto finite = [](const OdGePoint3d& at) {
        return std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z);
    };
    const auto points = definitionPoints();
    return std::ranges::all_of(points, [&](Point which) { return finite(point(which)); }) && finite(m_textPosition) &&
           dimtxt() > 0 && std::isfinite(dimscale() * dimtxt()) && std::isfinite(dimscale() * dimasz()) &&
           std::isfinite(measurement());
}

OdResult OdDbDimension::drawPicture(OdDbEntityPtrArray& entities)
{
    if (!canDrawPicture())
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
    // A picture that cannot be drawn again is moved whole.
    if (m_block && !indexes.empty() && !canDrawPicture())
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
    if (indexes.empty())
        return eOk;
    // The picture engine takes a DIMSCALE of 0 as 1, so an annotative dimension is pictured at the sizes of the scale
    // it shows: the drawing's own, and a copy in no drawing, such as a grip drag previews.
    const bool sized = !(dimscale() > 0);
    if (sized)
        setAnnotationPictureScale(OdDbObjectContextInterface::sizeFactorOf(this));
    const auto unsized = qScopeGuard([&] {
        if (sized)
            setAnnotationPictureScale(0);
    });
    // The picture follows at once, while the dimension may stay open: the drawing's own makes its block anew, one in
    // no drawing draws a picture to itself and makes its block once it joins one.
    if (isDBRO())
        recomputeDimBlock(false);
    else if (recomputeDrawnPicture() == eOk)
        m_pictureStale = true;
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

void OdDbDimension::describeInPlane(OdDbFiler& filer, int code, OdGePoint3d& point, FileForm<OdGePoint3d>& form)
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
    filer.exact(42, stored);
}

double OdDbDimension::fileStep() const
{
    // The points as the file gave them: in the world's coordinates, or in the plane system of the normal for those
    // that it holds so. Only positions tell how far the file rounded lengths: the measurement may be written to every
    // place. The text's position is one too, rounded as the points are, so points of whole numbers beside a text
    // position with places are no file rounded to no places.
    int places = 0;
    const auto count = [&](const OdGePoint3d* inFile, const OdGePoint3d& member) {
        const OdGePoint3d& given = inFile ? *inFile : member;
        for (const double coordinate : {given.x, given.y, given.z})
            places = std::max(places, decimalPlacesOf(coordinate));
    };
    for (const Point which : definitionPoints())
        count(m_pointsInFile[which - kMain].held(), point(which));
    count(m_textPositionInFile.held(), m_textPosition);
    return stepOfPlaces(places);
}

bool OdDbDimension::fileRoundingReaches(double apart)
{
    const double measured = measurement();
    const double pointStep = fileStep();
    if (pointStep == 0 || !std::isfinite(measured) || !std::isfinite(apart))
        return false;
    // The other values that the measurement comes from were each rounded to places of their own: at least as many as
    // they show, and, as a file rounds them no coarser than its lengths, at least as many as the points show. Those
    // are the measurement itself, the normal and the direction in degrees.
    const auto stepOf = [&](std::initializer_list<double> values) {
        int places = 0;
        for (const double value : values)
            places = std::max(places, decimalPlacesOf(value));
        return std::min(pointStep, stepOfPlaces(places));
    };
    // The measurement written is at most half a step from the one that the points measured before they were rounded.
    const double needed = apart - stepOf({m_measurementInFile}) / 2;
    if (needed <= 0)
        return true;

    // Rounded to its step, each coordinate of a point is at most half a step from the one written, along the axes of
    // the system that the file gives the point in, and so is each of the normal's; the direction given in degrees is
    // at most half a step of a degree from the one written, as far as turning all the points together about the main
    // one. The measurement written is that of some points within those bounds, and the largest change that one move
    // of them within the bounds makes, up or down, is how far the rounding can have taken it. A normal along an axis
    // shows no places, and a whole step of tilt would explain almost any measurement; rounding one onto an axis changes
    // what the points measure by about the square of its tilt, far less than their own rounding does, so it is
    // taken as given.
    const auto keptPoints = m_points;
    const OdGeVector3d keptNormal = m_normal;
    const auto restore = qScopeGuard([&] {
        m_points = keptPoints;
        m_normal = keptNormal;
    });
    const double half = pointStep / 2;
    const OdGeMatrix3d keptPlaneToWorld = OdGeMatrix3d::planeToWorld(keptNormal);
    const OdGeVector3d kAxes[] = {OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis};
    struct Nudge {
        Point which;
        OdGeVector3d axis;
        bool inPlane;
    };
    std::vector<Nudge> nudges;
    for (const Point which : definitionPoints()) {
        for (const OdGeVector3d& axis : kAxes)
            nudges.push_back({which, axis, m_pointsInFile[which - kMain].held() != nullptr});
    }
    const OdGeVector3d* normalInFile = m_normalInFile.held();
    const bool alongAnAxis =
        !normalInFile || (decimalPlacesOf(normalInFile->x) == 0 && decimalPlacesOf(normalInFile->y) == 0 &&
                          decimalPlacesOf(normalInFile->z) == 0);
    const double halfANormalStep = alongAnAxis ? 0 : stepOf({normalInFile->x, normalInFile->y, normalInFile->z}) / 2;
    const std::size_t tilts = halfANormalStep > 0 ? std::size(kAxes) : 0;
    const double* degrees = directionInFile();
    const double halfADegree = degrees ? OdGe::toRadians(stepOf({*degrees}) / 2) : 0;
    const std::size_t turns = halfADegree > 0 ? 1 : 0;
    const OdGePoint3d centre = point(kMain);

    // How far the measurement goes one way with each bound taken to the side that its factor says, 1 or -1 or none:
    // the nudges of the points, then the tilts of the normal, then the turn.
    const auto goneWith = [&](const std::vector<double>& sides, double sense) {
        OdGeMatrix3d planeToWorld = keptPlaneToWorld;
        if (tilts > 0) {
            OdGeVector3d tilted = *normalInFile;
            for (std::size_t axis = 0; axis < tilts; ++axis)
                tilted += kAxes[axis] * (halfANormalStep * sides[nudges.size() + axis]);
            m_normal = OdDbPlaneFields::unitOr(tilted, keptNormal);
            planeToWorld = OdGeMatrix3d::planeToWorld(m_normal);
            // Those given in the plane go with it.
            for (const Point which : definitionPoints()) {
                if (const OdGePoint3d* inFile = m_pointsInFile[which - kMain].held())
                    m_points[which - kMain] = planeToWorld * *inFile;
            }
        }
        for (std::size_t index = 0; index < nudges.size(); ++index) {
            const Nudge& nudge = nudges[index];
            m_points[nudge.which - kMain] +=
                (nudge.inPlane ? planeToWorld * nudge.axis : nudge.axis) * half * sides[index];
        }
        if (turns > 0) {
            const OdGeMatrix3d turn = OdGeMatrix3d::rotation(halfADegree * sides.back(), m_normal, centre);
            for (const Point which : definitionPoints())
                m_points[which - kMain].transformBy(turn);
        }
        const double after = measurement();
        m_points = keptPoints;
        m_normal = keptNormal;
        return std::isfinite(after) ? sense * (after - measured) : 0;
    };
    // Only a move towards the file's measurement can explain it: one as far the other way takes the points away.
    const double sense = m_measurementInFile > measured ? 1 : -1;
    FurthestPlaces search(
        nudges.size() + tilts + turns, [&](const std::vector<double>& sides) { return goneWith(sides, sense); },
        needed);
    // Each search costs more than the one before and takes up where it left off.
    return search.cornersReach() || search.peaksReach() || search.crestReaches();
}

bool OdDbDimension::subLoaded()
{
    if (!OdDbDimStyledEntity::subLoaded())
        return false;
    // A measurement far from the computed one is another program's stale one, which a save mends. Near is as far as
    // the rounding of a file written to fewer places can take it and the values that it is computed from.
    const double measured = measurement();
    const double apart = std::abs(m_measurementInFile - measured);
    constexpr double kRounding = 1e-9;
    if (const double rounding = kRounding * std::max(1.0, std::abs(measured));
        apart <= rounding || fileRoundingReaches(apart - rounding))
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
