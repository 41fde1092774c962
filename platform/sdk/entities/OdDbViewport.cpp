/*
 * Keeps a viewport's frame on the paper and its view of the model in step, and stores both. A clip
 * boundary reports its changes to the viewport as a persistent reactor: `modified` fits the frame
 * to the boundary's new extents, and `erased` erases or restores the viewport with it. Grip
 * stretching and boundary changes meet in `reframe`, which changes the view along with the frame
 * so that the scale holds. `describe` reads and writes through one path, with the status word
 * unpacked into the view mode, the aids and the remaining status bits. After loading, a view found
 * in R12 extended data is adopted first and repaired second.
 */
#include "sdk/entities/OdDbViewport.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbFiler.h"
#include "sdk/database/OdDbReferences.h"
#include "sdk/database/annotation/OdDbAnnotationScale.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbXrecord.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymUtil.h"
#include "sdk/entities/OdDbViewportR12View.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/geometry/OdGeConstants.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbViewport, OdDbEntity, "AcDbViewport", "VIEWPORT");

namespace {

constexpr char kAnnotationScaleRecord[] = "ASDK_XREC_ANNOTATION_SCALE_INFO";
// It is also the index of the middle grip, as `getGripPoints` appends the middle after the corners
// 0 to 3.
constexpr int kCornerCount = 4;

// The way from a viewport to its sheet leads through the owning block. The result is null when the
// owner is no block record or its block has no layout, so callers test it.
OdDbLayoutPtr sheetOf(const OdDbViewport& viewport)
{
    const auto block = viewport.ownerId().openAs<OdDbBlockTableRecord>();
    return block ? block->getLayoutId().openAs<OdDbLayout>() : nullptr;
}

} // namespace

void OdDbViewport::setNonRectClipEntityId(OdDbObjectId entity)
{
    odDbAssertOwnReference(*this, entity);
    constexpr bool kForce = true;
    // The old boundary is remembered before the member changes, as it must still be told to drop
    // this viewport. When the same entity is set again, its reactor is removed here and put back
    // by `watchClipEntity` at the end.
    const OdDbObjectId old = m_clipEntity;
    update(m_clipEntity, entity);
    setStatus(kNonRectClip, !entity.isNull());
    if (const OdDbObjectPtr boundary = old.openObject(OdDb::kForWrite, false, kForce); boundary && isDBRO())
        boundary->removePersistentReactor(objectId());
    watchClipEntity();
}

// Registers the viewport with its boundary, once: a boundary that has the reactor is left alone. A
// viewport outside a database does nothing here, so `subClose` calls this again for one that got
// its boundary before it became resident.
void OdDbViewport::watchClipEntity()
{
    constexpr bool kForce = true;
    const OdDbObjectPtr boundary = isDBRO() ? m_clipEntity.openObject(OdDb::kForWrite, false, kForce) : nullptr;
    if (boundary && !boundary->hasPersistentReactor(objectId()))
        boundary->addPersistentReactor(objectId());
}

void OdDbViewport::subClose()
{
    watchClipEntity();
}

bool OdDbViewport::isNonRectClipOn() const
{
    // Both are needed: the status bit can be set while the boundary's id no longer leads to an
    // entity, and then the plain rectangle counts.
    return (m_status & kNonRectClip) && m_clipEntity.isValid();
}

bool OdDbViewport::isOverall() const
{
    const OdDbLayoutPtr sheet = sheetOf(*this);
    return sheet && isDBRO() && sheet->overallVportId() == objectId();
}

int OdDbViewport::number() const
{
    const OdDbLayoutPtr sheet = sheetOf(*this);
    const int place = sheet ? sheet->getViewportArray().indexOf(objectId()) : -1;
    // With an overall viewport, place 0 in the array is that one and gets number 1, so place 2
    // gets 3. Without one, number 1 stays free and the places count from 2, so place 2 gets 4.
    return place < 0 ? 0 : place + (sheet->overallVportId() ? 1 : 2);
}

void OdDbViewport::adoptAspectRatio(double ratio)
{
    // Just the overall viewport follows the ratio asked for. The frame of another one has its size
    // on the paper, which a change of view must not alter.
    if (isOverall())
        setWidth(m_height * ratio);
}

void OdDbViewport::setCustomScale(double scale)
{
    // This is `customScale` solved for the view height: a frame 100 high at a scale of 0.5 shows
    // 200 units of the model. The frame itself keeps its size.
    setViewHeight(m_height / scale);
}

void OdDbViewport::setStandardScale(StandardScaleType scale)
{
    if (scale == kScaleToFit)
        zoomExtents();
    else
        setCustomScale(1);
}

void OdDbViewport::zoomExtents()
{
    queryX<OdAbstractViewPE>()->zoomExtents(this);
}

OdGeMatrix3d OdDbViewport::modelToPaper() const
{
    // The product applies from right to left: the camera turns model coordinates into eye
    // coordinates, the scale makes paper units of them, and the move takes the eye's origin to the
    // middle of the frame.
    return OdGeMatrix3d::translation(m_center.asVector()) * OdGeMatrix3d::scaling(customScale()) *
           camera().worldToEye();
}

// The viewport's own scale lies in an xrecord of its extension dictionary, in the layout that
// `setAnnotationScale` writes. A missing dictionary, a missing record or a pointer that leads to
// no scale ends at the drawing's current one.
OdDbAnnotationScalePtr OdDbViewport::annotationScale() const
{
    const auto dictionary = OdDbDictionary::cast(openExtensionDictionary());
    if (const auto record =
            dictionary ? OdDbXrecord::cast(dictionary->getAt(kAnnotationScaleRecord, OdDb::kForRead)) : nullptr) {
        for (const OdResBuf& item : OdResBufRange(record->rbChain())) {
            // Skips the version number that stands before the pointer.
            if (item.restype() != OdResBuf::kDxfHardPointerId)
                continue;
            if (auto scale = OdDbAnnotationScale::of(item.getObjectId(database())))
                return scale;
        }
    }
    return database() ? database()->cannoscale() : nullptr;
}

void OdDbViewport::setAnnotationScale(const OdDbAnnotationScale* scale)
{
    // The scale is checked before anything is opened for writing, so a refused one leaves the
    // record as it was.
    if (!scale || !scale->uniqueIdentifier())
        throw OdError(eInvalidInput);
    constexpr int kRecordVersion = 1;
    assertWriteEnabled();
    const auto record = OdDbXrecord::createObject();
    // The order is the version first and then the hard pointer. `annotationScale` finds the
    // pointer by its type and not by its place.
    record->setFromRbChain(OdResBufBuilder()
                               .add(OdResBuf::kDxfInt32, kRecordVersion)
                               .add(OdResBuf::kDxfHardPointerId, scale->uniqueIdentifier())
                               .first());
    OdDbDictionaryPtr(openExtensionDictionary(OdDb::kForWrite))->setAt(kAnnotationScaleRecord, record);
}

void OdDbViewport::freezeLayersInViewport(const OdDbObjectIdArray& layers)
{
    // The whole list is checked in a loop of its own before the first layer is taken, so that the
    // check does not stop halfway through a change.
    for (const OdDbObjectId layer : layers)
        odDbAssertOwnReference(*this, layer);
    // The layers gather in a copy that goes to `update` once, however many there are. Null ids and
    // layers that are frozen already are passed over, so the list holds no duplicates from here.
    OdDbObjectIdArray frozen = m_frozenLayers;
    for (const OdDbObjectId layer : layers) {
        if (layer && !frozen.contains(layer))
            frozen.append(layer);
    }
    update(m_frozenLayers, frozen);
}

void OdDbViewport::thawLayersInViewport(const OdDbObjectIdArray& layers)
{
    OdDbObjectIdArray frozen = m_frozenLayers;
    frozen.removeIf([&](OdDbObjectId layer) { return layers.contains(layer); });
    update(m_frozenLayers, frozen);
}

// The order is a rule that others build on: 0 is lower left, 1 lower right, 2 upper right and 3
// upper left. A frame 4 wide and 2 high around (10, 5) gives (8, 4), (12, 4), (12, 6) and (8, 6).
// `moveGripPointsAt` finds the edges by these indexes, and `modified` takes 0 and 2 as the least
// and greatest points.
OdGePoint3dArray OdDbViewport::corners() const
{
    const OdGeVector3d right(m_width / 2, 0, 0);
    const OdGeVector3d up(0, m_height / 2, 0);
    return {m_center - right - up, m_center + right - up, m_center + right + up, m_center - right + up};
}

// Gives the entity that stands for the outline when edges and snap points are asked for: the
// boundary itself, or else a rectangle made for the call that belongs to no database. A boundary
// that is itself a viewport is passed over, as asking it for its edges would come back to this
// method, without end if two viewports named each other.
OdDbEntityPtr OdDbViewport::frame() const
{
    if (const auto boundary = isNonRectClipOn() ? m_clipEntity.openAs<OdDbEntity>() : nullptr;
        boundary && !OdDbViewport::cast(boundary))
        return boundary;
    const auto rectangle = OdDbPolyline::createObject();
    for (const OdGePoint3d& corner : corners())
        rectangle->addVertexAt(rectangle->numVerts(), corner.convert2d());
    // The vertices are flat, so the paper height of the frame has to be given separately.
    rectangle->setElevation(m_center.z);
    rectangle->setClosed(true);
    return rectangle;
}

void OdDbViewport::reframe(const OdGeExtents3d& box)
{
    const OdGeVector3d size = box.diagonal();
    // The scale is taken before any setter runs, because it comes from the two heights that change
    // below. Written as a negated test, the condition also turns away sizes that are not numbers;
    // the frame then stays as it is.
    const double scale = customScale();
    if (!(size.x > 0 && size.y > 0 && scale > 0))
        return;
    // The view centre moves by the frame's own shift, turned into model units. Take a frame 10 by
    // 10 around (0, 0) with a view height of 20, so a scale of 0.5. A box 20 by 10 around (5, 0)
    // moves the view centre by 5 / 0.5 = 10 and leaves the view height at 10 / 0.5 = 20. This must
    // come before `setCenterPoint`, which overwrites the old middle.
    setViewCenter(viewCenter() + (box.center() - m_center).convert2d() / scale);
    setViewHeight(size.y / scale);
    setCenterPoint(box.center());
    setWidth(size.x);
    setHeight(size.y);
}

OdResult OdDbViewport::getGeomExtents(OdGeExtents3d& extents) const
{
    // The overall viewport is not seen on the sheet and must not widen the extents of what is.
    // `extents` is left untouched then.
    if (isOverall())
        return eInvalidExtents;
    extents = {};
    for (const OdGePoint3d& corner : corners())
        extents.addPoint(corner);
    return eOk;
}

std::vector<OdDbEntity::Edge> OdDbViewport::edges() const
{
    return isOverall() ? std::vector<Edge>() : frame()->edges();
}

OdResult OdDbViewport::getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d& pickPoint,
                                      const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                                      OdGePoint3dArray& points) const
{
    // Having nothing to snap to is no error, so the overall viewport answers eOk and adds no
    // points.
    return isOverall() ? eOk : frame()->getOsnapPoints(mode, 0, pickPoint, lastPoint, worldToEye, points);
}

OdResult OdDbViewport::getGripPoints(OdGePoint3dArray& points) const
{
    points.append(corners());
    points.append(m_center);
    return eOk;
}

OdResult OdDbViewport::moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset)
{
    // An edge moves when either of its two corners does. Corner 2 alone moves the right and top
    // edges and leaves the lower left corner in place. Two opposite corners move all four edges,
    // which is a plain move, just as dragging the middle is.
    const auto moves = [&](int one, int other) { return indexes.contains(one) || indexes.contains(other); };
    const bool left = moves(0, 3), right = moves(1, 2), bottom = moves(0, 1), top = moves(2, 3);
    if (indexes.contains(kCornerCount) || (left && right && bottom && top))
        return transformBy(OdGeMatrix3d::translation(offset));

    const OdGePoint3dArray old = corners();
    // The two corners go into a box afresh, so an edge dragged past its opposite gives no negative
    // size: with the left edge at 0 and the right at 4, a drag of the left by 6 leaves a frame
    // from 4 to 6. A drag exactly onto the opposite edge gives a width of zero, which `reframe`
    // ignores.
    OdGeExtents3d box;
    box.addPoint(old[0] + OdGeVector3d(left ? offset.x : 0, bottom ? offset.y : 0, 0));
    box.addPoint(old[2] + OdGeVector3d(right ? offset.x : 0, top ? offset.y : 0, 0));
    reframe(box);
    return eOk;
}

OdResult OdDbViewport::subTransformBy(const OdGeMatrix3d& matrix)
{
    // Width and height take one common factor, so a matrix with unequal scales or a skew is
    // refused before anything changes. A turn is accepted, but it shows in the middle's new place
    // alone.
    if (!matrix.isUniScaledOrtho())
        return eCannotScaleNonUniformly;
    setCenterPoint(matrix * m_center);
    setWidth(m_width * matrix.scale());
    setHeight(m_height * matrix.scale());
    return eOk;
}

bool OdDbViewport::subWorldDraw(OdGiWorldDraw* draw) const
{
    // A clipped viewport draws no rectangle, as its boundary is an entity of its own that draws
    // itself.
    if (!isOverall() && !isNonRectClipOn()) {
        OdGePoint3dArray outline = corners();
        // The polyline does not close by itself, so the first corner is repeated at the end.
        outline.append(outline.first());
        draw->geometry().polyline({outline.begin(), outline.end()});
    }
    return true;
}

// Group 90 packs the view mode, the aids and the status into one word, while in memory they are
// separate members. Writing puts them together, and reading takes them apart again. `m_status`
// must hold none of the bits named here, or they would get into the word a second time.
void OdDbViewport::describeStatus(OdDbFiler& filer)
{
    constexpr int kViewModeBits = 0x1F;
    constexpr int kIsoPairShift = 12;
    constexpr int kIsoPairBits = 3 << kIsoPairShift;
    constexpr int kGridDisplayShift = 18;
    constexpr int kGridDisplayBits = 0xF << kGridDisplayShift;
    const std::pair<int, bool*> switches[] = {
        {kUcsFollow, &m_aids.ucsFollow}, {0x20, &m_aids.ucsIconVisible}, {0x40, &m_aids.ucsIconAtOrigin},
        {0x100, &m_aids.snapOn},         {0x200, &m_aids.gridOn},        {0x400, &m_aids.snapIsometric},
    };

    // Each number is masked to its own bits, so that one out of range cannot spill into a
    // neighbour. An isometric pair of 2 becomes 2 << 12, which is 0x2000.
    int word = m_status | (m_viewMode & kViewModeBits) | (m_aids.snapIsoPair << kIsoPairShift & kIsoPairBits) |
               (m_aids.gridDisplay << kGridDisplayShift & kGridDisplayBits);
    for (const auto& [bit, on] : switches)
        word |= *on ? bit : 0;
    if (!filer.field(90, word) || !filer.isLoading())
        return;

    // A switch's bit is cleared from the word once it is read. Left in, it would end up in the
    // view mode or in `m_status` and be written again after the switch was turned off.
    for (const auto& [bit, on] : switches) {
        *on = word & bit;
        word &= ~bit;
    }
    m_viewMode = word & kViewModeBits;
    // The numbers come back by the same masks and shifts: 0x80000 in the word gives a grid display
    // of 2.
    m_aids.snapIsoPair = (word & kIsoPairBits) >> kIsoPairShift;
    m_aids.gridDisplay = (word & kGridDisplayBits) >> kGridDisplayShift;
    // What remains is kept as it stands, bits without a name included, so that they are written
    // back.
    m_status = word & ~(kViewModeBits | kIsoPairBits | kGridDisplayBits);
}

void OdDbViewport::describe(OdDbFiler& filer)
{
    OdDbEntity::describe(filer);
    filer.subclass("AcDbViewport");
    filer.field(10, m_center);
    filer.field(40, m_width);
    filer.field(41, m_height);
    if (filer.isFile()) {
        // The place on the sheet is worked out for writing alone. A number that is read goes to
        // `m_numberInFile`, and writing derives it anew from the layout's array.
        int place = filer.isLoading() ? 0 : number();
        int stacking = isOn() ? place : 0;
        // R12 has no status word, and says that a viewport is off by its stacking alone; a status read later holds.
        if (filer.field(68, stacking) && filer.isLoading() && stacking == 0)
            setOn(false);
        filer.field(69, filer.isLoading() ? m_numberInFile : place);
    }
    filer.field(12, m_viewCenter);
    filer.field(13, m_aids.snapBase);
    filer.field(14, m_aids.snapIncrement);
    filer.field(15, m_aids.gridIncrement);
    filer.field(16, m_viewDirection);
    filer.field(17, m_viewTarget);
    // Millimetres of a camera's lens, not the drawing's units.
    filer.exact(42, m_lensLength);
    filer.field(43, m_frontClip);
    filer.field(44, m_backClip);
    // Never nought: a close view rounded to it would read back as one of another size.
    filer.exact(45, m_viewHeight);
    m_snapAngleInFile.describeDegrees(filer, 50, m_aids.snapAngle);
    m_twistInFile.describeDegrees(filer, 51, m_twist);
    filer.field(72, m_aids.circleSides);
    if (filer.isFile() && !filer.isLoading()) {
        // Ids that are no longer valid stay out of the file. They are taken from a copy, so that
        // saving does not change the viewport itself.
        OdDbObjectIdArray living = m_frozenLayers;
        living.removeIf([](OdDbObjectId layer) { return !layer.isValid(); });
        filer.list(OdDbFiler::kUnstored, 331, living);
    } else {
        filer.list(OdDbFiler::kUnstored, 331, m_frozenLayers);
    }
    describeStatus(filer);
    filer.optional(340, m_clipEntity, OdDbObjectId());
    filer.field(1, m_styleSheet);
    filer.field(281, m_renderMode);
    filer.field(71, m_aids.ucsPerViewport);
    describeUcs(filer);
    // The version is tested alike for reading and writing. An earlier one leaves the group out,
    // and the member keeps the value it had.
    if (filer.version() >= OdDb::kDwgR2004)
        filer.field(170, m_shadePlot);
    if (filer.version() >= OdDb::kDwgR2007)
        filer.field(61, m_aids.gridMajor);
}

namespace {

/// The drawing aids of an R12 viewport's view data; what the data lacks stays as it was.
OdDbViewportAids r12AidsFrom(const std::vector<double>& reals, const std::vector<int>& integers, OdDbViewportAids aids)
{
    using namespace OdDbViewportR12View;
    // The rows fill from the front, so testing the last place used covers those before it: with
    // the grid's y increment at place 13, the row needs 14 reals or none of this block is taken.
    if (holds(reals.size(), kGridIncrementY)) {
        aids.snapAngle = OdGe::toRadians(reals[kSnapAngle]);
        aids.snapBase = {reals[kSnapBaseX], reals[kSnapBaseY]};
        aids.snapIncrement = {reals[kSnapIncrementX], reals[kSnapIncrementY]};
        aids.gridIncrement = {reals[kGridIncrementX], reals[kGridIncrementY]};
    }
    // Fast zoom is not kept.
    if (holds(integers.size(), kSnapIsoPair)) {
        aids.circleSides = integers[kCircleSides];
        // The two low bits stand on their own: 3 means shown and at the origin, 1 shown elsewhere.
        aids.ucsIconVisible = (integers[kUcsIcon] & 1) != 0;
        aids.ucsIconAtOrigin = (integers[kUcsIcon] & 2) != 0;
        aids.snapOn = integers[kSnapOn] != 0;
        aids.gridOn = integers[kGridOn] != 0;
        aids.snapIsometric = integers[kSnapIsometric] != 0;
        aids.snapIsoPair = integers[kSnapIsoPair];
    }
    return aids;
}

} // namespace

/// An R12 file keeps the view in extended data: points, reals and integers each in a row of their own, then the names
/// of the frozen layers.
void OdDbViewport::takeViewFromExtendedData()
{
    const OdResBufPtr data = xData(OdDbSymUtil::kFormatApplicationName);
    const OdResBufPtr title = data ? data->next() : nullptr;
    if (!title || title->restype() != OdResBuf::kDxfXdAsciiString || title->getString() != "MVIEW")
        return;

    constexpr bool kForce = true;
    // The pointer is not used by name, but it holds the viewport open for writing until the end.
    // Freezing layers, and removing the data at the end, need that.
    const OdDbObjectPtr writable = objectId().openObject(OdDb::kForWrite, false, kForce);
    OdGePoint3dArray points;
    std::vector<double> reals;
    std::vector<int> integers;
    // The file interleaves the rows, so the values are sorted by type, and their order within a
    // type gives their place. Layer names are acted on at once, and so count even if the rows
    // prove too short for a view. A null id is skipped by `freezeLayersInViewport`.
    for (const OdResBuf& item : OdResBufRange(title)) {
        if (item.restype() == OdResBuf::kDxfXdXCoord)
            points.append(item.getPoint3d());
        else if (item.restype() == OdResBuf::kDxfXdReal)
            reals.push_back(item.getDouble());
        else if (item.restype() == OdResBuf::kDxfXdInteger16)
            integers.push_back(item.getInt16());
        else if (item.restype() == OdResBuf::kDxfXdLayerName)
            freezeLayersInViewport({database()->findRecord(OdDb::Table::Layer, item.getString())});
    }
    // The class's own names of view modes would hide those of the places.
    namespace place = OdDbViewportR12View;
    // Target, direction and the reals up to the lens length are the least that makes a view. With
    // less, the view stays as it was and the extended data is kept.
    if (!place::holds(points.size(), place::kDirection) || !place::holds(reals.size(), place::kLensLength))
        return;
    m_viewTarget = points[place::kTarget];
    m_viewDirection = points[place::kDirection].asVector();
    m_twist = OdGe::toRadians(reals[place::kTwist]);
    m_viewHeight = reals[place::kViewHeight];
    m_viewCenter = {reals[place::kCenterX], reals[place::kCenterY]};
    m_lensLength = reals[place::kLensLength];
    if (place::holds(reals.size(), place::kBackClip)) {
        m_frontClip = reals[place::kFrontClip];
        m_backClip = reals[place::kBackClip];
    }
    m_aids = r12AidsFrom(reals, integers, m_aids);
    if (place::holds(integers.size(), place::kViewMode)) {
        // In R12 the mode also says whether the UCS follows. That bit moves to the aids, which is
        // where `describeStatus` looks for it.
        m_viewMode = integers[place::kViewMode] & ~kUcsFollow;
        m_aids.ucsFollow = (integers[place::kViewMode] & kUcsFollow) != 0;
    }
    // A chain with nothing but the application's name removes its data. Otherwise the next load
    // would put this old view over a newer one.
    setXData(OdResBuf::newRb(OdResBuf::kDxfRegAppName, OdDbSymUtil::kFormatApplicationName));
}

bool OdDbViewport::subLoaded()
{
    // The order matters: the repair has to see the values that came from the extended data.
    takeViewFromExtendedData();
    repairView();
    return OdDbEntity::subLoaded();
}

OdResult OdDbViewport::subErase(bool erasing)
{
    // Restoring is free, and so is erasing a viewport that is not the overall one. The overall one
    // may go once it is the last in the sheet's array.
    if (!erasing || !isOverall())
        return eOk;
    // The next viewport would take its place and vanish from the sheet.
    return sheetOf(*this)->getViewportArray().size() > 1 ? eNotApplicable : eOk;
}

void OdDbViewport::modified(const OdDbObject* subject)
{
    const auto boundary = subject->objectId() == m_clipEntity ? OdDbEntity::cast(subject) : nullptr;
    OdGeExtents3d box;
    if (!boundary || boundary->getGeomExtents(box) != eOk)
        return;
    // A boundary also reports changes that leave its extents alone. Those end here, before the
    // viewport is opened for writing.
    const OdGePoint3dArray old = corners();
    if (box.minPoint().isEqualTo(old[0]) && box.maxPoint().isEqualTo(old[2]))
        return;

    constexpr bool kForce = true;
    const OdDbObjectPtr writable = objectId().openObject(OdDb::kForWrite, false, kForce);
    if (!writable)
        return;
    // A boundary that only moved takes the picture along.
    if (box.diagonal().isEqualTo(old[2] - old[0]))
        setCenterPoint(box.center());
    else
        reframe(box);
}

void OdDbViewport::erased(const OdDbObject* subject, bool erasing)
{
    // The viewport is itself erased when its boundary comes back, so it must be opened in that
    // state too. The comparison with `isErased` leaves alone a viewport that already is as the
    // boundary asks.
    constexpr bool kErasedToo = true;
    constexpr bool kForce = true;
    if (subject->objectId() == m_clipEntity && isErased() != erasing)
        objectId().safeOpenObject(OdDb::kForWrite, kErasedToo, kForce)->erase(erasing);
}
