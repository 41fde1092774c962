// The temporary dimensions on the objects whose grips are dragged, and the place of each stretch box on them: the
// length and angle of a line, the radius of a circle, the angle or radius of an arc, the segments at a polyline
// vertex, a dynamic block's parameter, or the dimensions that the object publishes for its grip.
//
// Every pass runs the same geometry: the painter pass labels the dimensions, the layout pass puts the values into the
// boxes and the boxes onto the dimensions, the drawables pass draws the lines and arcs. A grip that cannot be
// dimensioned clears the tracker's valid-stretch-point flag.

#include "dyninput/stretch/LuStretchInput.h"

#include "dyninput/LuDrawingSettingsScope.h"
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/LuDynamicInputUtils.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/stretch/LuStretchGeometry.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/geometry/LuCurvesHelper.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuMultiModesGripPE.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/database/objects/OdDbGroup.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/geometry/OdGeCircArc3d.h"
#include "trackers/grips/LuGripTracker.h"
#include "trackers/tables/LuTableEditQuery.h"

#include <QImage>
#include <QPainter>

#include <cmath>
#include <map>
#include <numbers>

using namespace LuDynamicInputValues;
using Utils = CLuDynamicInputUtils;

namespace {

/// The modes of an arc's grips in which its boxes show: an end grip and the middle grip stretching the arc.
constexpr unsigned kStretchArcEnd = 0x66;
constexpr unsigned kStretchArcMiddle = 0x67;

constexpr int kLabelPass = CLuDynamicInputUtils::kLabelPass;
constexpr int kDrawablePass = CLuDynamicInputUtils::kDrawablePass;

// Passed as the dimension line's point by the dimensions built here. Only those that an object
// publishes bring a point of their own.
const OdGePoint3d kNoSidePoint = OdGePoint3d::kOrigin;

/// A box takes part in a dimension when it is on the screen or drawn into the view.
bool isShown(const CLuDynamicInputBox* box)
{
    return box && (box->isVisible() || box->canDrawControl());
}

/// Tells the tracker whether the stretch boxes dimension the grip, or leave it to the pointer boxes.
void setValid(CLuDynamicInputTracker* tracker, bool valid)
{
    // The tracker is looked up anew for each call and may be missing, so the test stands here and
    // not at every caller.
    if (tracker)
        tracker->setValidStretchPointInternally(valid);
}

// Gives the plane in which angles are measured. Without a document or database a default frame is
// returned, so callers need no test.
LuStretchGeometry::AngleFrame angleFrameOf(const CLuDocument* document)
{
    if (!document || !document->GetDatabase())
        return {};
    return LuStretchGeometry::AngleFrame::of(document->GetInputContext()->GetInputPointManager()->GetWorkingPlane());
}

/// The mode in which the grip drags its arc; 0 for an arc without modes.
unsigned arcGripMode(OdDbEntity* arc, const CLuGripPointExPtr& grip)
{
    auto* modes = arc->queryX<CLuMultiModesGripPE>();
    if (!modes)
        return 0;
    OdArray<CLuMultiModesGripPE::GripMode> all;
    unsigned current = 0;
    // A failed query also gives 0. That matches neither of the two stretching modes, so the arc's
    // dimensions are then drawn without boxes.
    return modes->GetGripModes(arc, grip->GetGripData(), all, current) ? current : 0;
}

/// The point of the grip on the dimension of `along` from `from`, not before `from`.
OdGePoint3d projectOnto(const OdGePoint3d& point, const OdGePoint3d& from, const OdGeVector3d& along)
{
    // `along` must have length 1. From (1,0) along X, the point (4,3) gives 1 + 3, so (4,0). The
    // result lies ahead of `from` because the caller has already turned away cursor points on the
    // other side.
    return from + along * (point - from).dotProduct(along);
}

} // namespace

// The painter pass: dimensions first, then the pictures of the boxes, so that the boxes cover the
// lines and not the other way round.
void CLuStretchInput::DrawInputBox(CLuTrackerContext* context, const CLuHitTestInfo* hit)
{
    // checkInputVisibility comes last because it is handed the context, which has to be known to
    // exist by then.
    if (!this->tracker() || !context || !checkInputVisibility(context, hit))
        return;
    if (QPainter* painter = context->GetPainter()) {
        const QColor grey(127, 127, 127, 255);
        painter->setPen(QPen(grey, 1, Qt::SolidLine));
        // Grey, but no fill, whatever brush the view painted with before.
        QBrush brush;
        brush.setColor(grey);
        painter->setBrush(brush);
    }
    if (!m_dragGrips.empty() || IsTableEditActive(m_document))
        drawObjects(context, kLabelPass);
    if (DynSettings::get() & 1)
        paintBoxPictures(context);
}

void CLuStretchInput::paintBoxPictures(CLuTrackerContext* context) const
{
    QPainter* painter = context->GetPainter();
    const CLuDynamicInputTracker* tracker = this->tracker();
    if (!painter || !tracker)
        return;
    const double opacity = painter->opacity();
    // Applies to the pictures only. The painter belongs to the view, so the old opacity is put
    // back at the end.
    painter->setOpacity(tracker->getControlTransparency());
    const auto paint = [painter](CLuDynamicInputBox* box) {
        const QPixmap picture = box->pixmap();
        if (picture.isNull())
            return;
        const QRect frame = box->frameGeometry();
        // A black ground of the box's size goes under the picture, so that transparent parts of it
        // do not let the dimension lines show through at full strength.
        QImage ground(frame.width(), frame.height(), QImage::Format_ARGB32);
        ground.fill(Qt::black);
        painter->drawImage(frame.topLeft(), ground);
        painter->drawPixmap(frame.topLeft(), picture);
    };
    CLuDynamicInputBox* active = nullptr;
    for (CLuDynamicInputBox* box : getInputBoxArray()) {
        if (!box || box->inputType() == Placeholder)
            continue;
        paint(box);
        // The active box is painted in its turn and once more after the loop. If several are
        // active, the last one ends on top.
        if (box->state() == Active)
            active = box;
    }
    // The box being entered lies on top.
    if (active)
        paint(active);
    painter->setOpacity(opacity);
}

// The drawables pass goes straight to DrawAllDimensions and does not set the neutral angle
// settings that drawObjects sets for the passes that go through it.
void CLuStretchInput::DrawRQInputBox(CLuTrackerContext* context, const CLuHitTestInfo* hit)
{
    if (!context || !checkInputVisibility(context, hit))
        return;
    if (!m_dragGrips.empty() || IsTableEditActive(m_document))
        DrawAllDimensions(context, kDrawablePass);
}

void CLuStretchInput::drawObjects(CLuTrackerContext* context, int mode)
{
    // Lasts for the whole walk over the grips, so that every angle in this pass is formatted under
    // the same settings.
    const CLuDrawingSettingsScope neutral =
        CLuDrawingSettingsScope::neutralAngles(m_document ? m_document->GetDatabase() : nullptr);
    DrawAllDimensions(context, mode);
}

// Walks the dragged grips, works out for each where it goes now, and hands the object to the
// drawing for its kind. The kinds read the target from m_lockPoint, so it has to be set before
// they are called, and it keeps the last object's target afterwards.
void CLuStretchInput::DrawAllDimensions(CLuTrackerContext* context, int mode)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    if (!tracker)
        return;
    // Saved because locked boxes overwrite m_lockPoint during the walk.
    const OdGePoint3d cursorPoint = m_lockPoint;

    // An object with several dragged grips gets no dimensions: they would not tell where each grip goes.
    std::map<OdDbObjectId, int> gripsOfObject;
    // Counted in a loop of its own, since the first grip of an object must already know whether
    // another one follows.
    for (const CLuGripPointExPtr& grip : m_dragGrips)
        ++gripsOfObject[grip->GetEntityId()];

    for (const CLuGripPointExPtr& grip : m_dragGrips) {
        const OdDbObjectId id = grip->GetEntityId();
        // Both conditions are needed: the grip carries the group mark and its id opens as a group,
        // which has no dimensions of its own.
        if (grip->HasMark(CLuGripPointEx::kGroupGrip) && id.openAs<OdDbGroup>()) {
            setValid(this->tracker(), false);
            continue;
        }
        if (gripsOfObject[id] > 1) {
            setValid(this->tracker(), false);
            continue;
        }
        const OdSmartPtr<OdDbEntity> entity = id.openAs<OdDbEntity>();
        // An object that cannot be opened is passed over, and the tracker's flag stays as the grip
        // before left it.
        if (!entity)
            continue;
        const OdGePoint3d gripPoint = grip->point();
        // Without this reset, the point fixed by one object's locked boxes would serve as the
        // cursor for the next object.
        m_lockPoint = cursorPoint;
        // From here on the point means the same to all kinds: the cursor, or the place the entered
        // values fix. Hence the drawing below rarely needs to ask whether a box is locked.
        if (isLocked(id))
            getLockPoint(id, m_lockPoint);

        const bool paintedKind =
            OdDbArc::cast(entity.get()) || OdDbEllipse::cast(entity.get()) || OdDbPolyline::cast(entity.get());
        if (mode == kLabelPass && !paintedKind)
            return;

        // Assumed valid first; the drawing for each kind takes it back when its grip cannot be
        // dimensioned.
        setValid(this->tracker(), true);
        // The basic curves are dimensioned by the code here even if the object publishes
        // dimensions. A block is so only when it publishes none; any other object depends on its
        // published ones and clears the flag without them.
        if (const OdSmartPtr<OdDbEllipse> ellipse = OdDbEllipse::cast(entity.get()))
            DrawDimension(ellipse, gripPoint, context, mode);
        else if (const OdSmartPtr<OdDbArc> arc = OdDbArc::cast(entity.get()))
            DrawDimension(arc, gripPoint, context, mode, arcGripMode(entity.get(), grip));
        else if (const OdSmartPtr<OdDbLine> line = OdDbLine::cast(entity.get()))
            DrawDimension(line, gripPoint, context, mode);
        else if (const OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::cast(entity.get()))
            DrawDimension(polyline, gripPoint, context, mode);
        else if (const OdSmartPtr<OdDbCircle> circle = OdDbCircle::cast(entity.get()))
            DrawDimension(circle, gripPoint, context, mode);
        else if (const OdSmartPtr<OdDbBlockReference> block = OdDbBlockReference::cast(entity.get());
                 block && !tracker->hasCustomStretch())
            DrawDimension(block, gripPoint, context, mode);
        else if (!tracker->hasCustomStretch())
            setValid(this->tracker(), false);
        else
            drawOwnDimensions(id, context, mode);
    }
    // Comes last so that it overrides whatever the grips have set: while a table is edited, the
    // stretch boxes give no point.
    if (IsTableEditActive(m_document))
        setValid(this->tracker(), false);
}

// Pairs each published dimension with the box of the type that customInputType gives it. The
// caller has checked that the tracker has such dimensions, since the pointer to them is used
// without a test.
void CLuStretchInput::drawOwnDimensions(OdDbObjectId id, CLuTrackerContext* context, int mode)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    const OdArray<OdDbDimData*>& dimensions = *tracker->getHotGripDimensions();
    for (int index = 0; index < dimensions.size(); ++index) {
        const OdDbDimData* data = dimensions[index];
        if (!data || !data->dimension())
            continue;
        // The position in the list takes part in the choice of type. A dimension for which no box
        // type exists clears the flag, but those after it are still drawn.
        const std::optional<eInputType> type = LuStretchGeometry::customInputType(*data, index);
        if (!type) {
            setValid(this->tracker(), false);
            continue;
        }
        CLuDynamicInputBox* box = getInputBox(id, *type, -1);
        if (!isShown(box))
            continue;
        // A focal dimension is measured out from a centre, so it is drawn as a plain line or arc
        // between its points and gets no offset dimension line.
        const bool focal = data->hasFlag(OdDbDimData::kDimIsFocal);
        if (const auto* aligned = OdDbAlignedDimension::cast(data->dimension().get()).get()) {
            if (focal)
                Utils::drawLine(context, aligned->xLine1Point(), aligned->xLine2Point(), box, mode);
            else
                Utils::drawLineDimension(context, aligned->xLine1Point(), aligned->xLine2Point(), box, mode, false,
                                         aligned->dimLinePoint());
        } else if (const auto* angular = OdDb3PointAngularDimension::cast(data->dimension().get()).get()) {
            if (focal)
                Utils::drawArc(context, angular->xLine1Point(), angular->xLine2Point(), angular->centerPoint(), box,
                               mode, false);
            else
                Utils::drawArcDimension(context, angular->xLine2Point(), angular->centerPoint(), box, mode);
        }
    }
}

void CLuStretchInput::DrawDimension(OdSmartPtr<OdDbCircle> circle, OdGePoint3d grip, CLuTrackerContext* context,
                                    int mode)
{
    const OdGePoint3d centre = circle->center();
    // The centre grip moves the whole circle, so there is no radius to enter.
    if (grip.isEqualTo(centre)) {
        setValid(this->tracker(), false);
        return;
    }
    setValid(this->tracker(), true);
    const OdDbObjectId id = circle->objectId();
    // The place where the undragged circle meets the direction of the cursor. With radius 5 about
    // the origin and the cursor at (8,0) it is (5,0): the radius dimension spans 8 and the
    // dimension of the change spans 3.
    const OdGePoint3d onCircle = centre + (m_lockPoint - centre).normal() * circle->radius();
    if (CLuDynamicInputBox* radius = getInputBox(id, DimLength, -1); isShown(radius))
        Utils::drawLine(context, centre, m_lockPoint, radius, mode);
    if (CLuDynamicInputBox* change = getInputBox(id, StretchLength, -1); isShown(change))
        Utils::drawLineDimension(context, onCircle, m_lockPoint, change, mode, false, kNoSidePoint);
}

void CLuStretchInput::DrawDimension(OdSmartPtr<OdDbEllipse> ellipse, OdGePoint3d grip, CLuTrackerContext* context,
                                    int mode)
{
    const OdGePoint3d centre = ellipse->center();
    OdGePoint3d start;
    OdGePoint3d end;
    ellipse->getStartPoint(start);
    ellipse->getEndPoint(end);
    // Only the axis grips change a distance from the centre. The centre grip moves the ellipse,
    // and the ends of an open one change its sweep.
    if (grip.isEqualTo(centre) || (!ellipse->isClosed() && (grip.isEqualTo(start) || grip.isEqualTo(end)))) {
        setValid(this->tracker(), false);
        return;
    }
    setValid(this->tracker(), true);
    // The cursor's distance, laid off along the direction that the grip had when the drag began.
    const OdGePoint3d alongGrip = centre + (m_dragBasePoint - centre).normal() * centre.distanceTo(m_lockPoint);
    double parameter = 0.0;
    // A quarter turn in parameter from one axis end leads to the next. For a grip at parameter 0,
    // the major axis end, cos is 0 and sin is 1, so the other end is centre plus the minor axis.
    ellipse->getParamAtPoint(grip, parameter);
    const double quarter = parameter + std::numbers::pi / 2;
    const OdGePoint3d otherAxisEnd =
        centre + ellipse->majorAxis() * std::cos(quarter) + ellipse->minorAxis() * std::sin(quarter);

    // The box needs to be shown, and in the painter pass this line is left out. The other axis is
    // drawn in all passes, since it has no box and serves only as orientation.
    if (CLuDynamicInputBox* box = getInputBox(ellipse->objectId(), DimLengthOnly, -1);
        isShown(box) && mode != kLabelPass)
        Utils::drawLine(context, centre, alongGrip, box, mode);
    Utils::drawLine(context, centre, otherAxisEnd, nullptr, mode);
}

void CLuStretchInput::DrawDimension(OdSmartPtr<OdDbLine> line, OdGePoint3d grip, CLuTrackerContext* context, int mode)
{
    const OdDbObjectId id = line->objectId();
    // Two states of the line are in play: `line` is as stored, before the drag, and `shown` is the
    // preview as dragged. The changes in length and angle are the differences between them.
    const OdSmartPtr<OdDbLine> shown = OdDbLine::cast(CLuGripTracker::GetPreviewCopy(context->GetDocument(), id));
    const CLuDatabase* database = context->GetDocument() ? context->GetDocument()->GetDatabase() : nullptr;
    // Without a preview there is nothing to measure against.
    if (!shown || !database)
        return;
    // A line that the drag tilts out of the user's plane has no dimensions in it.
    const CLuUnitsFormatter* formatter = database->GetUnitsFormatter();
    // Compared in the user's coordinates, not in world ones: both ends must lie at the same height
    // over the user's plane for a length and an angle in it to make sense.
    if (std::abs(formatter->toUser(shown->startPoint()).z - formatter->toUser(shown->endPoint()).z) > 1e-10)
        return;

    const OdGePoint3d start = line->startPoint();
    const OdGePoint3d end = line->endPoint();
    // A line along Z has no angle in the XY plane, and a grip that is at neither end moves the
    // line without stretching it.
    if ((end - start).isParallelTo(OdGeVector3d::kZAxis) || !(grip.isEqualTo(start) || grip.isEqualTo(end))) {
        setValid(this->tracker(), false);
        return;
    }
    const bool atStart = grip.isEqualTo(start);
    const OdGePoint3d fixed = atStart ? end : start;
    // The fixed end comes from the stored line, the moving end from the preview, which already
    // carries what the drag does to the cursor point.
    const OdGePoint3d moved = atStart ? shown->startPoint() : shown->endPoint();
    setValid(this->tracker(), true);

    // A locked length has to be shown up to the point it fixes. An unlocked one follows the
    // preview's end.
    if (CLuDynamicInputBox* box = getInputBox(id, DimLength, -1); isShown(box))
        Utils::drawLineDimension(context, fixed,
                                 LuDynamicInputValues::isLockedStrictly(box->state()) ? m_lockPoint : moved, box, mode,
                                 false, kNoSidePoint);
    if (CLuDynamicInputBox* box = getInputBox(id, DimAngle, -1); isShown(box))
        Utils::drawArcDimension(context, m_lockPoint, fixed, box, mode);

    const LuStretchGeometry::AngleFrame frame = angleFrameOf(m_document);
    // The length before the drag, from which the change in length is measured further down.
    const double before = start.distanceTo(end);
    const OdGeVector3d along = (moved - fixed).normal();
    if (CLuDynamicInputBox* box = getInputBox(id, StretchAngle, -1); isShown(box)) {
        // Decides which way round the arc is drawn. With the grip at 30 degrees and the line now
        // at 50, the first form applies; with the line at 10, the arc runs from the new direction
        // back to the grip instead.
        if (frame.angleOf(grip - fixed) <= frame.angleOf(along)) {
            Utils::draw3PtArcDimension(context, m_lockPoint, grip, fixed, box, mode);
        } else {
            // Lies on the new direction at the old length, so that both ends of the arc have the
            // same distance from the fixed end.
            const OdGePoint3d onArc = fixed + (m_lockPoint - fixed).normal() * grip.distanceTo(fixed);
            Utils::drawArc(context, onArc, grip, fixed, box, mode, true);
        }
    }
    if (CLuDynamicInputBox* box = getInputBox(id, StretchLength, -1); isShown(box)) {
        const bool locked = LuDynamicInputValues::isLockedStrictly(box->state());
        const OdGePoint3d to = locked ? m_lockPoint : moved;
        // Marks where the old length ends on the new direction. A line of 10 stretched to 13 is
        // dimensioned from 10 to 13, a span of 3; shortened to 8, from 10 back to 8.
        const OdGePoint3d from = fixed + (locked ? (m_lockPoint - fixed).normal() : along) * before;
        // The plain line adds nothing to the layout pass, where only the dimension call below has
        // the box to place.
        if (mode == kLabelPass || mode == kDrawablePass)
            Utils::drawLine(context, from, to, box, mode);
        Utils::drawLineDimension(context, from, to, box, mode, false, kNoSidePoint);
    }
}

void CLuStretchInput::DrawDimension(OdSmartPtr<OdDbArc> arc, OdGePoint3d grip, CLuTrackerContext* context, int mode,
                                    unsigned int gripMode)
{
    const OdDbObjectId id = arc->objectId();
    const OdSmartPtr<OdDbArc> shown = OdDbArc::cast(CLuGripTracker::GetPreviewCopy(context->GetDocument(), id));
    const OdGePoint3d centre = arc->center();
    // The centre grip moves the arc and changes neither radius nor angle.
    if (grip.isEqualTo(centre)) {
        setValid(this->tracker(), false);
        return;
    }
    setValid(this->tracker(), true);
    // The flag stays set here: the grip can be dimensioned, there is just no preview to draw from
    // yet.
    if (!shown)
        return;

    const OdGePoint3d newCentre = shown->center();
    const double newRadius = shown->radius();
    // How far the extension lines reach past the arc, taken from the stored arc so that it does
    // not vary during the drag.
    const double offset = Utils::getOffsetDist(centre, grip);
    OdGePoint3d start;
    OdGePoint3d end;
    arc->getStartPoint(start);
    arc->getEndPoint(end);
    const OdGePoint3d middle = Utils::getArcMidPt(arc);
    const bool atStart = grip.isEqualTo(start);
    // The dragged end follows the cursor while the other keeps its stored place. A middle grip
    // matches neither test.
    if (atStart)
        start = m_lockPoint;
    else if (grip.isEqualTo(end))
        end = m_lockPoint;
    OdGeVector3d towardsMiddle = (Utils::getArcMidPt(shown) - newCentre).normal();
    CLuDynamicInputBox* radiusBox = getInputBox(id, DimLengthOnly, -1);

    // An end grip: the radius to the cursor, an extension line past the arc and the angle
    // dimension drawn at the end of that line. The function returns here, so the rest deals with
    // the middle grip only.
    if (!grip.isEqualTo(middle)) {
        Utils::drawLine(context, newCentre, m_lockPoint, radiusBox, mode);
        // With a new radius of 5 and an offset of 2, this point lies 7 from the new centre in the
        // direction of the dragged end.
        const OdGePoint3d beyond = newCentre + ((atStart ? start : end) - newCentre).normal() * (newRadius + offset);
        if (mode != kLabelPass)
            Utils::drawLine(context, m_lockPoint, beyond, nullptr, mode);
        if (gripMode == kStretchArcEnd) {
            Utils::drawArcDimension(context, beyond, newCentre, getInputBox(id, DimAngleOnly, -1), mode);
        } else {
            // In the other modes of an end grip no value can be typed, so the boxes go, and the
            // angle is drawn without one as a guide.
            hideInputBoxes();
            Utils::drawArcDimension(context, beyond, newCentre, nullptr, mode);
        }
        return;
    }

    // In this mode the ends are read from the preview too. In the other modes they remain those of
    // the stored arc.
    if (gripMode == kStretchArcMiddle) {
        shown->getStartPoint(start);
        shown->getEndPoint(end);
        towardsMiddle = (Utils::getArcMidPt(shown) - newCentre).normal();
    }
    const OdGePoint3d onArc = newCentre + towardsMiddle * newRadius;
    if (gripMode == kStretchArcMiddle) {
        Utils::drawLine(context, onArc, newCentre, radiusBox, mode);
    } else {
        // As for the end grips: the radius line stays, but without a box to type into.
        hideInputBoxes();
        Utils::drawLine(context, onArc, newCentre, nullptr, mode);
    }
    // The extension lines start on the ends and run outwards from the new centre, so that the
    // angle arc clears the arc itself.
    const OdGePoint3d startBeyond = start + (start - newCentre).normal() * offset;
    const OdGePoint3d endBeyond = end + (end - newCentre).normal() * offset;
    if (mode != kLabelPass) {
        Utils::drawLine(context, start, startBeyond, nullptr, mode);
        Utils::drawLine(context, end, endBeyond, nullptr, mode);
    }
    // The angle runs the way round that the arc bends now.
    if (towardsMiddle.isEqualTo((middle - centre).normal()))
        Utils::drawArcForArcMidPointStretch(context, startBeyond, endBeyond, newCentre, nullptr, mode);
    else
        Utils::drawArcForArcMidPointStretch(context, endBeyond, startBeyond, newCentre, nullptr, mode);
}

void CLuStretchInput::DrawDimension(OdSmartPtr<OdDbPolyline> polyline, OdGePoint3d grip, CLuTrackerContext* context,
                                    int mode)
{
    const int vertex = LuStretchGeometry::vertexAt(*polyline, grip);
    // A grip that is no vertex, such as one in the middle of a segment, has no segment lengths or
    // angles to enter.
    if (vertex < 0) {
        setValid(this->tracker(), false);
        return;
    }
    setValid(this->tracker(), true);
    DrawDimensionForPline(polyline, context, grip, vertex, mode);
}

void CLuStretchInput::DrawDimensionForPline(OdSmartPtr<OdDbPolyline> polyline, CLuTrackerContext* context,
                                            OdGePoint3d grip, int vertex, int mode)
{
    const int count = polyline->numVerts();
    // A single vertex has no segment, and the index arithmetic below needs two.
    if (count < 2)
        return;
    const bool closed = polyline->isClosed();
    const auto pointAt = [&](int index) {
        OdGePoint3d point;
        polyline->getPointAt(index, point);
        return point;
    };
    // The fixed end first, the dragged vertex second.
    const auto segment = [&](int from, int to, int type, bool secondSide) {
        // The caller gives the two ends in the polyline's order. At the first vertex of an open
        // polyline that order puts the grip first, so the ends are swapped to keep the fixed one
        // in front.
        OdGePoint3d fixed = pointAt(from);
        OdGePoint3d dragged = pointAt(to);
        if (fixed.isEqualTo(grip))
            std::swap(fixed, dragged);
        DrawDimensionOnSegment(polyline, context, grip, fixed, dragged,
                               static_cast<OdDbPolyline::SegType>(polyline->segType(type)), vertex, mode, secondSide);
    };

    // The ends of an open polyline have one segment. Of four vertices, vertex 0 has segment 0, and
    // vertex 3 has segment 2, since a segment bears the number of the vertex it starts from.
    if (!closed && vertex == 0) {
        segment(0, 1, 0, false);
    } else if (!closed && vertex == count - 1) {
        segment(count - 2, count - 1, count - 2, false);
    } else {
        // Wraps round for a closed polyline: of four vertices, vertex 0 lies between 3 and 1, and
        // vertex 3 is followed by (3 + 1) % 4 = 0. In an open one only inner vertices get here, so
        // nothing wraps.
        const int before = vertex == 0 ? count - 1 : vertex - 1;
        segment(before, vertex, before, false);
        segment(vertex, (vertex + 1) % count, vertex, true);
    }
}

// A straight segment is dimensioned with the boxes of its group; an arc segment gets only guide
// radii and leaves early.
void CLuStretchInput::DrawDimensionOnSegment(OdSmartPtr<OdDbPolyline> polyline, CLuTrackerContext* context,
                                             OdGePoint3d grip, OdGePoint3d fixedEnd, OdGePoint3d vertexPoint,
                                             OdDbPolyline::SegType type, int vertex, int mode, bool secondSide)
{
    const int count = polyline->numVerts();
    const bool closed = polyline->isClosed();
    const bool firstOfOpen = !closed && vertex == 0;
    const bool lastOfOpen = !closed && vertex == count - 1;
    const int before = vertex == 0 ? count - 1 : vertex - 1;
    // Which group of boxes the segment has: the second, unless the vertex has only this straight segment.
    bool otherSide = false;
    // A straight segment after an arc uses the first group, because the arc takes no boxes.
    // Between two straight segments, the later one uses the second group. An arc after the vertex
    // always counts as the other side, on which the choice of its index relies.
    if (secondSide) {
        const bool arcBefore = firstOfOpen || polyline->segType(before) == OdDbPolyline::kArc;
        otherSide = !(arcBefore && type == OdDbPolyline::kLine);
    }

    if (type == OdDbPolyline::kArc) {
        // An open end has just one segment to choose. Elsewhere the segment after the vertex has
        // the vertex's own number and the one before it the number of the vertex before.
        const int index = firstOfOpen ? 0 : lastOfOpen ? count - 2 : otherSide ? vertex : before;
        OdGeCircArc3d geometry;
        polyline->getArcSegAt(index, geometry);
        OdDbArcPtr arc;
        OdDbCirclePtr circle;
        // The segment becomes a temporary arc object, so the arc drawing can work from its start,
        // middle and end. A segment that comes out as a full circle is not drawn.
        if (LuCurvesHelper::ConvertToDbObject(geometry, arc, circle, OdGeContext::gTol) == LuCurvesHelper::kArc)
            DrawArcStretchDimension(arc, grip, context, mode);
        return;
    }

    const OdDbObjectId id = polyline->objectId();
    // Only 1 asks for the second group; -1 and 0 both lead to the first box of the type.
    const int side = otherSide ? 1 : (vertex == 0 || vertex == count - 1) ? -1 : 0;
    const LuStretchGeometry::AngleFrame frame = angleFrameOf(m_document);
    if (CLuDynamicInputBox* box = getInputBox(id, StretchAngle, side); isShown(box)) {
        // The same choice of direction as for a line: the grip's old angle against the new one,
        // both seen from the fixed end.
        if (frame.angleOf(grip - fixedEnd) <= frame.angleOf(m_lockPoint - fixedEnd)) {
            Utils::draw3PtArcDimension(context, m_lockPoint, grip, fixedEnd, box, mode);
        } else {
            const OdGePoint3d onArc = fixedEnd + (m_lockPoint - fixedEnd).normal() * grip.distanceTo(fixedEnd);
            Utils::drawArc(context, onArc, grip, fixedEnd, box, mode, true);
        }
    }
    if (CLuDynamicInputBox* box = getInputBox(id, DimLength, side); isShown(box))
        Utils::drawLineDimension(context, fixedEnd, m_lockPoint, box, mode, true, kNoSidePoint);
    // Tests only that the box exists. The line between old and new length is a guide and is drawn
    // even while the box is hidden; the dimension itself needs the box shown.
    if (CLuDynamicInputBox* box = getInputBox(id, StretchLength, side)) {
        // The old length laid off along the new direction: for a segment of 6 pulled out to 9, the
        // change is shown between 6 and 9.
        const OdGePoint3d from = fixedEnd + (m_lockPoint - fixedEnd).normal() * fixedEnd.distanceTo(vertexPoint);
        if (mode != kLabelPass)
            Utils::drawLine(context, from, m_lockPoint, nullptr, mode);
        if (isShown(box))
            Utils::drawLineDimension(context, from, m_lockPoint, box, mode, true, kNoSidePoint);
    }
}

// An arc is fixed by three points, so the dragged one is replaced by m_lockPoint and the other two
// are kept. No box is involved. A grip at none of the three points draws nothing.
void CLuStretchInput::DrawArcStretchDimension(OdSmartPtr<OdDbArc> arc, OdGePoint3d grip, CLuTrackerContext* context,
                                              int mode)
{
    OdGePoint3d start;
    OdGePoint3d end;
    arc->getStartPoint(start);
    arc->getEndPoint(end);
    const OdGePoint3d middle = Utils::getArcMidPt(arc);
    if (grip.isEqualTo(middle)) {
        // With the ends at (-1,0) and (1,0) and the middle dragged to (0,1), the centre is (0,0)
        // and the radius line runs from there to the cursor.
        Utils::drawLine(context, getArcCenterPt(start, m_lockPoint, end), m_lockPoint, nullptr, mode);
    } else if (grip.isEqualTo(start)) {
        // The middle and the far end hold while the start moves. Both radii are drawn, since the
        // centre shifts with each move and the fixed end's radius changes too.
        const OdGePoint3d centre = getArcCenterPt(m_lockPoint, middle, end);
        Utils::drawLine(context, centre, m_lockPoint, nullptr, mode);
        Utils::drawLine(context, centre, end, nullptr, mode);
    } else if (grip.isEqualTo(end)) {
        const OdGePoint3d centre = getArcCenterPt(start, middle, m_lockPoint);
        Utils::drawLine(context, centre, m_lockPoint, nullptr, mode);
        Utils::drawLine(context, centre, start, nullptr, mode);
    }
}

void CLuStretchInput::DrawDimension(OdSmartPtr<OdDbBlockReference> block, OdGePoint3d grip, CLuTrackerContext* context,
                                    int mode)
{
    const OdDbObjectId id = block->objectId();
    // An ordinary block reference has only an insertion grip to move, not a parameter to set.
    if (!isDynamicBlock(id)) {
        setValid(this->tracker(), false);
        return;
    }
    QList<OdGePoint3d> points;
    const int kind = dynBlockGripType(id, grip, points);
    // The switch below reads both points, so a kind without two of them is turned away here.
    if (kind == kNoBlockGrip || points.size() < 2) {
        setValid(this->tracker(), false);
        return;
    }
    const OdGePoint3d anchor = points[0];
    const OdGePoint3d gripEnd = points[1];

    switch (kind) {
    case kBlockTwoLengths: {
        CLuDynamicInputBox* first = getInputBox(id, DimLength, -1);
        CLuDynamicInputBox* second = getInputBox(id, Distance, -1);
        // The two lengths are measured to the right of and above the anchor. With the cursor
        // beyond it on either axis, both boxes are hidden and nothing is drawn.
        if (m_lockPoint.x < anchor.x || m_lockPoint.y < anchor.y) {
            for (CLuDynamicInputBox* box : {first, second}) {
                if (box)
                    box->setVisible(false);
            }
            return;
        }
        // The corner between the two lengths. With anchor (1,1) and the cursor at (5,4) it is
        // (5,1), so the first box spans 4 along X and the second spans 3 along Y.
        const OdGePoint3d onX = projectOnto(m_lockPoint, anchor, OdGeVector3d::kXAxis);
        if (isShown(first))
            Utils::drawLineDimension(context, onX, anchor, first, mode, false, kNoSidePoint);
        if (CLuDynamicInputTracker* tracker = this->tracker(); tracker && isShown(second)) {
            // The tracker's hover flag is forced on for the second dimension only and then put
            // back, so that the tracker's other users find it unchanged.
            const bool hovering = tracker->isValidHoverPoint();
            tracker->setValidHoverPoint(true);
            Utils::drawLineDimension(context, m_lockPoint, onX, second, mode, false, kNoSidePoint);
            tracker->setValidHoverPoint(hovering);
        }
        break;
    }
    case kBlockAngle:
        if (CLuDynamicInputBox* box = getInputBox(id, DimAngleOnly, -1); isShown(box)) {
            // Keeps the parameter's radius whatever the cursor's distance, because only its
            // direction sets the angle.
            const OdGePoint3d onArc = anchor + (m_lockPoint - anchor).normal() * anchor.distanceTo(gripEnd);
            Utils::drawArc(context, onArc, gripEnd, anchor, box, mode, true);
        }
        break;
    case kBlockLength: {
        // Coinciding points give no direction to measure along.
        if (gripEnd.isEqualTo(anchor))
            break;
        const OdGeVector3d along = (gripEnd - anchor).normal();
        // Only the cursor's share along the parameter counts, and never less than zero. With
        // anchor (0,0) and grip end (4,0), a cursor at (6,3) gives 6, and one at (-2,1) gives 0.
        const double reach = std::max(0.0, (m_lockPoint - anchor).dotProduct(along));
        if (CLuDynamicInputBox* box = getInputBox(id, DimLengthOnly, -1); isShown(box))
            Utils::drawLineDimension(context, anchor, anchor + along * reach, box, mode, false, kNoSidePoint);
        break;
    }
    default:
        setValid(this->tracker(), false);
        break;
    }
}

OdGePoint3d CLuStretchInput::getArcCenterPt(OdGePoint3d first, OdGePoint3d second, OdGePoint3d third) const
{
    return LuStretchGeometry::circleCentreThrough(first, second, third);
}
