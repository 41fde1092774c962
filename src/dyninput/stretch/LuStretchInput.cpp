/*
 * Makes, shows and restores the input boxes that belong to the grips being dragged.
 * `UpdateInputBox` drives it: `checkInputVisibility` collects the dragged grips and decides
 * whether boxes may show, `fillContainer` has `makeBoxes` choose them by the kind of object, and
 * then the dimensions are drawn and a box is opened for editing. The boxes are kept in `m_boxes`
 * by object id, and nothing is made while that map has entries, so it must be emptied before
 * another set of grips can get its boxes. Most other methods work on the flat list from
 * `getInputBoxArray`, whose order decides which box is opened first and which saved record belongs
 * to which box.
 */
#include "dyninput/stretch/LuStretchInput.h"

#include "dyninput/LuDrawingSettingsScope.h"
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/stretch/LuStretchGeometry.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/database/objects/OdDbGroup.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "trackers/grips/LuGripPointSetEx.h"
#include "trackers/tables/LuTableEditQuery.h"

#include <QKeyEvent>

using namespace LuDynamicInputValues;

namespace {

/// Which of the grip dimensions the user wants to see: DYNDIVIS says how many, DYNDIGRIP which ones when all may show.
struct ShownDimensions {
    /// Read as unsigned, so that a negative setting is none of the counted ones.
    unsigned count = 0;
    // Bits of `Choice`, looked at only when `count` is 2: 5 picks the resulting length and the
    // absolute angle.
    int choice = 0;

    // The count starts from 0: DYNDIVIS 0 shows one dimension, 1 shows two, and 2 leaves it to
    // `choice`. A setting of -1 becomes a huge unsigned number, so all four of these tests fail
    // and no counted box shows.
    bool isOne() const { return count == 0; }
    bool isTwo() const { return count == 1; }
    bool atMostTwo() const { return count <= 1; }
    bool chosen(int bit) const { return count == 2 && (choice & bit); }
};

enum Choice : int { kResultingLength = 1, kLengthChange = 2, kAbsoluteAngle = 4, kAngleChange = 8 };

/// The middle of an arc, where its middle grip is.
OdGePoint3d arcMiddle(const OdDbArc& arc)
{
    double start = 0.0;
    double end = 0.0;
    arc.getStartParam(start);
    arc.getEndParam(end);
    OdGePoint3d middle;
    // An arc's parameter runs evenly along it, so the mean of the two end parameters is the middle
    // of its length.
    arc.getPointAtParam((start + end) / 2.0, middle);
    return middle;
}

} // namespace

CLuStretchInput::CLuStretchInput() = default;

CLuStretchInput::CLuStretchInput(CLuDynamicInputTracker* tracker) : CLuInputBase(tracker) {}

CLuStretchInput::~CLuStretchInput()
{
    // The map still holds its pointers after this call, which does no harm here because the map
    // goes with the object.
    deleteInputBoxes();
}

void CLuStretchInput::CreateInputBox(CLuDocument* document)
{
    // Only the document is noted; the boxes wait for `fillContainer`, as their kinds depend on the
    // grips being dragged.
    m_document = document;
}

void CLuStretchInput::initialize()
{
    // While this flag is set, `checkInputVisibility` refuses to show boxes, so it has to be
    // cleared before the next input.
    m_accepted = false;
}

// The container

CLuDynamicInputBox* CLuStretchInput::makeBox(eInputType type, bool shown)
{
    // `DimAngleOnly` is tested by itself next to `isAngleBox`; without that test its box would
    // read the typed value as a distance.
    const auto unit = isAngleBox(type) || type == DimAngleOnly ? CLuQtUnitLineEdit::UnitType::kAngle
                                                               : CLuQtUnitLineEdit::UnitType::kDistance;
    auto* box = new CLuDynamicInputBox(m_document, this, unit, type, Stretch);
    // A box that the settings leave out is made all the same, only hidden, so that `getInputBox`
    // can still find it by type.
    if (shown)
        box->setControlToDraw(true);
    else
        box->setVisible(false);
    return box;
}

// Makes the boxes for one grip, in an order that other methods rely on. `count` carries the number
// of shown boxes from one grip to the next, so that the DYNDIVIS limit holds for the whole drag.
// `stop` tells `fillContainer` to look at no further grips; boxes returned along with it are still
// kept.
CLuStretchInput::BoxList CLuStretchInput::makeBoxes(const CLuGripPointExPtr& grip, int& count, bool& stop)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    const CLuDynSystemVariables& variables = tracker->systemVariables();
    const ShownDimensions show{static_cast<unsigned>(variables.dynDiVis), variables.dynDiGrip};
    const OdGePoint3d point = grip->point();
    BoxList boxes;
    // Boxes of the object's own kind count against DYNDIVIS; a block's or a grip's own dimensions do not.
    const auto add = [&](eInputType type, bool shown, bool counted = true) {
        boxes.push_back(makeBox(type, shown));
        if (shown && counted)
            ++count;
    };

    const OdDbObjectId id = grip->GetEntityId();
    const OdDbEntityPtr entity = id.openAs<OdDbEntity>();
    // An object that is gone has no kind, and no dimensions of its own either.
    if (!entity)
        return boxes;
    if (const OdSmartPtr<OdDbLine> line = OdDbLine::cast(entity.get())) {
        const bool atEnd = point.isEqualTo(line->startPoint()) || point.isEqualTo(line->endPoint());
        if (!atEnd) {
            // A line grip that is at neither end gets no boxes and ends the search. A line of no
            // length also gets none, but lets the other grips have their turn.
            stop = true;
        } else if (!line->startPoint().isEqualTo(line->endPoint())) {
            // All four are made whatever the settings. DYNDIVIS 0 shows the change of length, 1
            // adds the resulting length, and 2 goes by the bits: DYNDIGRIP 9 shows the resulting
            // length and the change of angle.
            add(StretchLength, show.atMostTwo() || show.chosen(kLengthChange));
            add(DimLength, show.isTwo() || show.chosen(kResultingLength));
            add(DimAngle, show.chosen(kAbsoluteAngle));
            add(StretchAngle, show.chosen(kAngleChange));
        }
    } else if (const OdSmartPtr<OdDbArc> arc = OdDbArc::cast(entity.get())) {
        // Where the grip stands, not the middle of the part in view: an arc partly outside the view, dragged at its
        // middle grip, must still get the distance box.
        add(point.isEqualTo(arcMiddle(*arc)) ? DimLengthOnly : DimAngleOnly, true);
    } else if (const OdSmartPtr<OdDbCircle> circle = OdDbCircle::cast(entity.get())) {
        if (point.isEqualTo(circle->center())) {
            stop = true;
        } else {
            // The other way round from a line: when one box shows, it is the resulting length and
            // not the change.
            add(DimLength, show.atMostTwo() || show.chosen(kResultingLength));
            add(StretchLength, show.isTwo() || show.chosen(kLengthChange));
        }
    } else if (const OdSmartPtr<OdDbEllipse> ellipse = OdDbEllipse::cast(entity.get())) {
        OdGePoint3d start;
        OdGePoint3d end;
        ellipse->getStartPoint(start);
        ellipse->getEndPoint(end);
        if (point.isEqualTo(ellipse->center()) ||
            (!ellipse->isClosed() && (point.isEqualTo(start) || point.isEqualTo(end)))) {
            stop = true;
        } else {
            const bool shown = show.atMostTwo() || show.chosen(kResultingLength);
            add(DimLengthOnly, shown);
            // Ends the search once the limit is reached. With DYNDIVIS 1, a first ellipse brings
            // `count` to 1 and the search goes on; a second brings it to 2 and ends it.
            stop = shown && boxes.back()->canDrawControl() &&
                   ((show.isOne() && count >= 1) || (show.isTwo() && count >= 2));
        }
    } else if (OdDbBlockReference::cast(entity.get()) && !tracker->hasCustomStretch()) {
        // A block reference with a custom stretch does not come here: it falls through to the last
        // branch and gets its boxes from the grip's dimensions.
        if (isDynamicBlock(id)) {
            QList<OdGePoint3d> points;
            switch (dynBlockGripType(id, point, points)) {
            case kBlockLength:
                add(DimLengthOnly, true, false);
                break;
            case kBlockAngle:
                add(DimAngleOnly, true, false);
                break;
            case kBlockTwoLengths:
                // The two lengths get different types, so that `getInputBox` can tell them apart.
                add(DimLength, true, false);
                add(Distance, true, false);
                break;
            default:
                break;
            }
        }
    } else if (const OdSmartPtr<OdDbPolyline> polyline = OdDbPolyline::cast(entity.get())) {
        const bool atVertex = LuStretchGeometry::vertexAt(*polyline, point) >= 0;
        const LuStretchGeometry::VertexSegments segments = LuStretchGeometry::segmentsAtVertex(*polyline, point, 0);
        if (!atVertex || !segments.measurable) {
            stop = true;
        } else {
            // Each pass adds a group of the same four types. Nothing in a box says which side it
            // is for: `getInputBox` relies on the order alone.
            for (int side = 0; side < (segments.oneStraight ? 1 : 2); ++side) {
                // With DYNDIVIS 1 and `count` 0, the first group shows its length and its change
                // of angle, which brings `count` to 2, and the second group shows nothing. With
                // DYNDIVIS 0 only the first length shows.
                add(DimLength,
                    (show.isOne() && count == 0) || (show.isTwo() && count < 2) || show.chosen(kResultingLength));
                add(StretchAngle, (show.isTwo() && count < 2) || show.chosen(kAngleChange));
                add(StretchLength, show.chosen(kLengthChange));
                // Never shown, whatever the settings, but there for those who look it up by type.
                add(DimAngle, false);
            }
        }
    } else if (tracker->hasCustomStretch()) {
        const OdArray<OdDbDimData*>& dimensions = *tracker->getHotGripDimensions();
        for (int index = 0; index < static_cast<int>(dimensions.size()); ++index) {
            const OdDbDimData* data = dimensions[index];
            if (!data || !data->dimension())
                continue;
            // `index` also counts the entries passed over above, because `customInputType` treats
            // place 0 of the full list differently.
            if (const auto type = LuStretchGeometry::customInputType(*data, index)) {
                const bool angular = OdDb3PointAngularDimension::cast(data->dimension().get()) != nullptr;
                // Not through `makeBox`, as the unit follows the kind of dimension and not the box
                // type: an angular dimension flagged as a delta length is Custom2, yet reads an
                // angle. These boxes do not add to `count` either.
                auto* box = new CLuDynamicInputBox(m_document, this,
                                                   angular ? CLuQtUnitLineEdit::UnitType::kAngle
                                                           : CLuQtUnitLineEdit::UnitType::kDistance,
                                                   *type, Stretch);
                box->setControlToDraw(true);
                boxes.push_back(box);
            }
        }
    }
    return boxes;
}

void CLuStretchInput::fillContainer()
{
    // This runs at each update, so boxes that exist are kept, along with what has been typed in
    // them.
    if (!this->tracker() || !m_boxes.empty())
        return;
    int count = 0;
    // Last grip first, so the last one has the first claim on the DYNDIVIS limit.
    for (int index = static_cast<int>(m_dragGrips.size()) - 1; index >= 0; --index) {
        const CLuGripPointExPtr& grip = m_dragGrips[index];
        if (grip->HasMark(CLuGripPointEx::kGroupGrip) && grip->GetEntityId().openAs<OdDbGroup>())
            continue;
        bool stop = false;
        BoxList boxes = makeBoxes(grip, count, stop);
        // Tested before the map is indexed, because indexing adds an entry, and even an empty list
        // would make the test at the top take the container for filled.
        if (!boxes.empty()) {
            // A second grip of the same object replaces its boxes; those of the first go with the next event loop.
            BoxList& stored = m_boxes[grip->GetEntityId()];
            for (CLuDynamicInputBox* replaced : stored) {
                replaced->setVisible(false);
                replaced->deleteLater();
            }
            stored = std::move(boxes);
        }
        // Only after the boxes are stored, since an ellipse can return a box and ask to stop at
        // once.
        if (stop)
            break;
    }
}

// Called as the cursor moves or the request changes. The order matters: the visibility check
// refreshes the list of grips that `fillContainer` reads, and the lock point takes its height from
// the base point read before it.
void CLuStretchInput::UpdateInputBox(CLuTrackerContext* context, const CLuHitTestInfo* hit)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    if (!tracker)
        return;
    if (!checkInputVisibility(context, hit)) {
        hideInputBoxes();
        return;
    }
    CLuDatabase* database = m_document ? m_document->GetDatabase() : nullptr;
    if (database)
        m_dragBasePoint = database->GetGripDragBasePoint();

    if (const CLuInputPointManager* points = context ? context->GetInputPointManager() : nullptr) {
        // An object snap wins over ortho, and ortho over the raw cursor point. Ortho counts only
        // while ORTHOMODE is on and a point for it exists.
        if (const CLuOsnapPoint* snap = points->GetOsnapPoint())
            m_lockPoint = snap->GetPoint();
        else if (database && database->get(OdVar::ORTHOMODE) && points->GetOrthoPoint())
            m_lockPoint = *points->GetOrthoPoint();
        else
            m_lockPoint = points->GetRawPoint();
        // Brings the point to the height of the base point, so that a snap to something higher or
        // lower does not add to the distances.
        m_lockPoint.z = m_dragBasePoint.z;
    }

    fillContainer();
    tracker->retrieveState();
    // The flag holds for one update: this one neither draws nor opens a box, and the next one does
    // both again.
    if (tracker->isFocusOut()) {
        tracker->setFocusOut(false);
        return;
    }
    {
        // The inner braces end this object's life right after the drawing, before a box is opened.
        const CLuDrawingSettingsScope neutral = CLuDrawingSettingsScope::neutralAngles(database);
        DrawAllDimensions(context, 2);
    }
    const std::vector<CLuDynamicInputBox*> boxes = getInputBoxArray();
    // All boxes being `Live` means that none has been opened yet. Opening makes the first visible
    // one `Active`, so this does not repeat and take the focus back at each move. With no boxes
    // the test is true as well, and the call does nothing.
    if (std::ranges::all_of(boxes, [](const CLuDynamicInputBox* box) { return box->state() == Live; }))
        openForEdit(true);
}

std::vector<CLuDynamicInputBox*> CLuStretchInput::getInputBoxArray() const
{
    std::vector<CLuDynamicInputBox*> all;
    for (const auto& [id, boxes] : m_boxes)
        all.insert(all.end(), boxes.begin(), boxes.end());
    return all;
}

std::vector<CLuDynamicInputBox*> CLuStretchInput::getObjectInputBoxArray(OdDbObjectId id) const
{
    const auto found = m_boxes.find(id);
    // A copy of the list, empty for an object that has no boxes.
    return found == m_boxes.end() ? BoxList() : found->second;
}

CLuDynamicInputBox* CLuStretchInput::getInputBox(OdDbObjectId id, int inputType, int segment) const
{
    const auto found = m_boxes.find(id);
    if (found == m_boxes.end())
        return nullptr;
    // Only a polyline has two boxes of one type, so `segment` means nothing for other objects.
    bool passOverFirst = segment == 1 && id.openAs<OdDbPolyline>();
    for (CLuDynamicInputBox* box : found->second) {
        if (box->inputType() != inputType)
            continue;
        // The exchange clears the flag at the first match, so the second one is returned. For
        // `DimLength` on segment 1 that is the fifth box, the first of the second group; with a
        // single group the answer is null.
        if (!std::exchange(passOverFirst, false))
            return box;
    }
    return nullptr;
}

void CLuStretchInput::eraseContainer()
{
    // Must come before the map is cleared, as the boxes to delete are found through it.
    deleteInputBoxes();
    m_boxes.clear();
}

// Leaves the pointers in `m_boxes`, so a caller that goes on using the object has to clear the
// map, as `eraseContainer` does.
void CLuStretchInput::deleteInputBoxes()
{
    std::vector<CLuDynamicInputBox*> boxes = getInputBoxArray();
    hideAndDeleteLater(boxes);
}

void CLuStretchInput::openForEdit(bool)
{
    bool focused = false;
    for (CLuDynamicInputBox* box : getInputBoxArray()) {
        const eState saved = box->stateBeforeFocusOut();
        // `focused` means that the first visible box has been met, not that it has the focus: when
        // its saved state is not an editable one, it gets that state back and no focus.
        if (!focused && !box->isHidden()) {
            focused = true;
            box->setState(saved == NoState ? Active : saved);
            if (saved == NoState || isEditable(saved))
                box->setFocus(Qt::OtherFocusReason);
            continue;
        }
        box->setState(saved == NoState ? Live : saved);
        // A later box that was being edited takes the focus from the first one, because the last
        // call to `setFocus` wins.
        if (saved != NoState && isEditable(saved))
            box->setFocus(Qt::OtherFocusReason);
    }
}

// Lifecycle and visibility

void CLuStretchInput::checkGripState()
{
    // Rebuilt from nothing each time, so that grips of an earlier drag do not linger when the
    // document has no grip set.
    m_dragGrips.clear();
    if (const CLuGripPointSetEx* grips = CLuGripPointSetEx::GetInstance(m_document))
        m_dragGrips = grips->FindByStatus(OdDbGripOperations::kDragImageGrip);
}

// Says whether the boxes may show now. It is more than a question: it renews the list of dragged
// grips and may tell the tracker to hide the pointer boxes for ortho.
bool CLuStretchInput::checkInputVisibility(CLuTrackerContext* context, const CLuHitTestInfo* hit)
{
    // Before any return, because `canDrawStretch` below and `fillContainer` later read the list.
    checkGripState();
    CLuDynamicInputTracker* tracker = this->tracker();
    // Values below 2, negative ones included, leave the stretch boxes off.
    if (!tracker || tracker->systemVariables().dynMode < 2)
        return false;
    if (tracker->IsInsideEditingCommand()) {
        const CLuInputPointManager* points = context ? context->GetInputPointManager() : nullptr;
        const CLuDatabase* database = m_document ? m_document->GetDatabase() : nullptr;
        // Needs the context's input points, so a call with a null context, as from
        // `updateInputVisibility`, skips this test.
        if (points && points->GetOrthoPoint() && database && database->get(OdVar::ORTHOMODE) &&
            !tracker->GetSwitchToIntegerInput()) {
            tracker->setHidePtrOrthoOn(true);
            return false;
        }
    }
    if (!hit || !hit->IsRequestPending() || m_accepted)
        return false;
    // While grips are being displaced, a request for a point shows no boxes until there is a base
    // point to measure from.
    if (tracker->m_bGripDisplacement && hit->IsPointRequest() &&
        !hit->GetDocument()->GetInputContext()->GetInputPointManager()->GetBasePoint())
        return false;
    if (tracker->GetSwitchToPointerInput() || tracker->GetSwitchToKeywordInput() || tracker->GetSwitchToPolarInput() ||
        !tracker->IsInsideStretchCommand())
        return false;
    if (tracker->IsOverrideStretchInputwithPointerType())
        return false;
    if (!canDrawStretch() || tracker->hideTrackerWithInCommand())
        return false;
    // Away from the drawing area the boxes go, unless a button is still held down there.
    return !hit->IsDynamicInputSuppressed() || tracker->isMouseButtonHeld();
}

void CLuStretchInput::updateInputVisibility()
{
    // Never shows a box: it hides them all, or gives the focus back to one that was waiting for
    // the cursor to return to the drawing area.
    const CLuHitTestInfo* hit = m_document ? m_document->GetInputContext()->GetHitTestInfo() : nullptr;
    if (!checkInputVisibility(nullptr, hit)) {
        hideInputBoxes();
        return;
    }
    for (CLuDynamicInputBox* box : getInputBoxArray()) {
        if (box->getFocusWhenCursorOnGA()) {
            box->setFocus(Qt::OtherFocusReason);
            // Cleared once used, or the box would take the focus again at the next call.
            box->setFocusWhenCursorOnGA(false);
            return;
        }
    }
}

void CLuStretchInput::hideInputBoxes()
{
    // Last first: a box that loses the focus as it hides hands it on to the box after it, which must be gone by then.
    const std::vector<CLuDynamicInputBox*> boxes = getInputBoxArray();
    for (auto box = boxes.rbegin(); box != boxes.rend(); ++box)
        (*box)->setVisible(false);
}

void CLuStretchInput::setVisiblity(bool visible)
{
    for (CLuDynamicInputBox* box : getInputBoxArray())
        box->setVisible(visible);
}

bool CLuStretchInput::canDrawStretch() const
{
    // Table editing counts even with no grip dragged; it is asked of the active document, not of
    // `m_document`.
    return !m_dragGrips.empty() || IsTableEditActive(ACTIVE_DOCUMENT());
}

bool CLuStretchInput::isVisible() const
{
    return hasShownBox(getInputBoxArray());
}

bool CLuStretchInput::isControlOpenedForEditing() const
{
    return hasBoxOpenForEditing(getInputBoxArray());
}

bool CLuStretchInput::isEditorAvailableToCatchFocus() const
{
    return hasBoxTakingKeys(getInputBoxArray());
}

bool CLuStretchInput::isLocked() const
{
    return hasBoxOpenForEditing(getInputBoxArray());
}

bool CLuStretchInput::isLocked(OdDbObjectId id) const
{
    // Looks at the boxes of this object alone; an object without boxes is not locked.
    return std::ranges::any_of(getObjectInputBoxArray(id),
                               [](const CLuDynamicInputBox* box) { return holdsTheCursor(box->state()); });
}

bool CLuStretchInput::isLockedStrictly()
{
    return hasStrictLock(getInputBoxArray());
}

// True means that the key has been dealt with. A space accepts the input; other keys switch to
// keyword input, with their text as its beginning. When no box is taking keys the event is left to
// others.
bool CLuStretchInput::processEvent(QKeyEvent* event)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    if (!tracker)
        return true;
    if (!hasBoxTakingKeys(getInputBoxArray()))
        return false;
    if (event->text() == " ")
        accept();
    else
        tracker->SetSwitchToKeywordInput(true, event->text());
    return true;
}

void CLuStretchInput::updateInputForKeyword()
{
    CLuDynamicInputTracker* tracker = this->tracker();
    if (!tracker)
        return;
    for (CLuDynamicInputBox* box : getInputBoxArray()) {
        if (box->isHidden() || !box->keywordEntered())
            continue;
        // Taken before the boxes are hidden and the map is emptied, as the keyword input starts
        // with this text.
        const QString text = box->textString();
        hideInputBoxes();
        // The box that called in here is among them: the event loop deletes them once its handler has returned.
        for (CLuDynamicInputBox* hidden : getInputBoxArray())
            hidden->deleteLater();
        // Emptied before the switch, so that nothing called from there finds boxes that are about
        // to be deleted.
        m_boxes.clear();
        tracker->SetSwitchToKeywordInput(true, text);
        // One keyword is enough, and the boxes left in this list are already waiting to be
        // deleted.
        break;
    }
    updateInputVisibility();
}

// Saved state

std::vector<CLuDynamicInputSettings> CLuStretchInput::getInputBoxes() const
{
    // In the order of `getInputBoxArray`, which `updateState` relies on to match records with
    // boxes.
    return settingsOf(getInputBoxArray());
}

void CLuStretchInput::updateState(std::vector<CLuDynamicInputSettings> records)
{
    const std::vector<CLuDynamicInputBox*> boxes = getInputBoxArray();
    // Records are matched by place, so a different number means another set of boxes: four records
    // for eight boxes restore nothing.
    if (records.empty() || records.size() != boxes.size())
        return;
    CLuUnitsFormatter* formatter =
        m_document && m_document->GetDatabase() ? m_document->GetDatabase()->GetUnitsFormatter() : nullptr;
    for (std::size_t index = 0; index < boxes.size(); ++index) {
        CLuDynamicInputBox* box = boxes[index];
        const CLuDynamicInputSettings& record = records[index];
        // With equal numbers but another type at this place, only this box is passed over.
        if (box->inputType() != record.inputType())
            continue;
        box->setVisible(record.visiblityBeforeFocusOut());
        box->setState(record.stateBeforeFocusOut());
        if (record.inputType() == DimAngle || record.inputType() == StretchAngle) {
            // The box reads a number and shows it in its own angle unit.
            if (const std::optional<CLuString> radians = angleAsRadians(formatter, record.textString()))
                box->setTextString(*radians);
        } else {
            box->setTextString(record.textString());
        }
        // Last, so that the box has its state and text back before it can take the focus.
        takeFocusIfWaiting(*box);
    }
}
