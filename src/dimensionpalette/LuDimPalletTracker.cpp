/*
 * Decides when and where an icon is offered beside dimensions, and passes those dimensions on to
 * the palette through it. Selection changes, new or erased objects and command events set a
 * display state, an icon location and a pending list. `Update` then hands a filled list over and
 * deals with the mouse, while `DrawTracker` paints or withdraws the icon by the state. Placement
 * works in pixels of the active view, so the helpers go from world to screen and back. The
 * reactors hold a plain pointer to the tracker, and call it only while the switch is on or to
 * remember a dimension.
 */
#include "dimensionpalette/LuDimPalletTracker.h"

#include "dimensionpalette/LuDimWidgetIcon.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuDimensionPaletteSwitch.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuEntityVisibility.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewportExtents.h"
#include "sdk/database/OdDbObjectIterator.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/runtime/OdError.h"
#include "sdk/runtime/commands/OdEdCommand.h"
#include "sdk/runtime/commands/OdEdCommandStack.h"
#include "trackers/highlight/LuWorkingSet.h"

#include <QPainter>

#include <array>
#include <functional>
#include <unordered_set>

namespace {

const QString kIconImage = QStringLiteral(":/images/dimpalette/DimensionPalette/DimPaleteWidget.png");

/// The icon image is drawn this far right of and above its point, in a square of this side.
constexpr int kImageRight = 12;
// The image's lower edge stands 8 pixels above the point, since 42 up less the side of 34 leaves
// 8.
constexpr int kImageUp = 42;
constexpr int kSquare = 34;

/// Commands whose new or copied dimensions raise no icon, as the user types them.
constexpr std::array kQuietCommands{"INSERTBLOCK",  "-INSERTBLOCK",  "EDITCOMPONENT", "COPY",
                                    "MIRROR",       "PASTE",         "MAKEBLOCK",     "EXPLODE",
                                    "PASTEASBLOCK", "PASTESELECTED", "AUTODIMENSION"};
/// Commands that leave the icon where it is.
constexpr std::array kKeepingCommands{"_MAINSELECT", "_PAN", "_PAN_INTERNAL", "_FLIP_EDIT", "_DIMPAL"};
/// Commands after which the icon follows the dimensions' text.
constexpr std::array kMovingCommands{"_SNAPGRIP", "_DIMMOVE"};

// The names must be written in the form of the name compared: the command reactor passes global
// names, so its tables keep the leading underscore, while the quiet commands are compared without
// it.
template <std::size_t N>
bool isAmong(const OdString& name, const std::array<const char*, N>& names)
{
    return std::any_of(names.begin(), names.end(), [&](const char* each) { return name == each; });
}

/// The running command's name as typed, without the mark of a global name.
CLuString runningCommandName(const CLuDocument& document)
{
    CLuString name = document.GetCommandState()->GetCommandName();
    // One underscore at most goes: "_COPY" becomes "COPY", and "_-INSERTBLOCK" keeps its hyphen,
    // as the table of quiet commands has it.
    if (name.startsWith(u'_'))
        name.remove(0, 1);
    return name;
}

// Null without an active document, so each caller tests the result before it converts a point.
CLuView* activeView()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    return document ? document->GetActiveView() : nullptr;
}

OdGeExtents3d entityExtents(const OdDbEntity& entity, const OdGeMatrix3d& toWorld)
{
    OdGeExtents3d extents;
    // A failed read gives a default box instead of an error. The transform comes after the read,
    // because the extents are in the block's own coordinates.
    if (entity.getGeomExtents(extents) != eOk)
        return {};
    extents.transformBy(toWorld);
    return extents;
}

} // namespace

// Reactors

void CLuDimPaletteCommandReactor::commandWillStart(OdEdCommand* command, OdEdCommandContext*)
{
    if (!CLuDimPalletTracker::isPaletteSwitchedOn() || !command || !m_tracker)
        return;
    // The palette's own command, "_DIMPAL", has to be among the exceptions, or starting it would
    // take away the icon from which the palette is being opened.
    if (!isAmong(command->globalName(), kKeepingCommands))
        m_tracker->hideWidgetIcon();
}

void CLuDimPaletteCommandReactor::commandEnded(OdEdCommand* command, OdEdCommandContext*)
{
    if (!CLuDimPalletTracker::isPaletteSwitchedOn() || !command || !m_tracker)
        return;
    // The dimensions are the same ones as before and only their text has moved, so `keepPending`
    // is true: the icon gets a new place and the palette is not given its list again.
    if (isAmong(command->globalName(), kMovingCommands))
        m_tracker->processSelectionSet(nullptr, true);
}

void CLuDimPaletteSSReactor::OnSelectionStarted(const CLuSelectionData* data)
{
    if (!m_tracker)
        return;
    // Forgotten before the data is looked at, so a selection that starts with no dimension leaves
    // none remembered from the one before.
    m_tracker->setLastSelectedDimension({});
    if (!data)
        return;
    for (const OdDbObjectId& id : data->objects) {
        const OdDbDimensionPtr dimension = id.isNull() ? OdDbDimensionPtr() : id.openAs<OdDbDimension>();
        // The first dimension that is no constraint object wins, and the rest of the list is not
        // opened.
        if (dimension && !dimension->isConstraintObject()) {
            m_tracker->setLastSelectedDimension(id);
            return;
        }
    }
}

// The tracker

CLuDimPalletTracker::CLuDimPalletTracker()
    : CLuTracker("CLuDimPalletTracker"), m_icon(std::make_unique<CLuDimWidgetIcon>()),
      m_commandReactor(std::make_unique<CLuDimPaletteCommandReactor>(this)),
      m_selectionReactor(std::make_unique<CLuDimPaletteSSReactor>(this))
{
    m_icon->getImage()->load(kIconImage);
    m_icon->setFlags(CLuDimWidgetIcon::kNone);
    // The command stack is given a plain pointer to an object this tracker owns, so the destructor
    // has to take it back before the members are destroyed.
    odedRegCmds()->addReactor(m_commandReactor.get());
}

CLuDimPalletTracker::~CLuDimPalletTracker()
{
    odedRegCmds()->removeReactor(m_commandReactor.get());
}

bool CLuDimPalletTracker::isPaletteSwitchedOn()
{
    return LuIsDimensionPaletteOn();
}

void CLuDimPalletTracker::setDimensionsToWidgetIcon(const DimIds* ids)
{
    // A filled list only waits here for the next `Update`. An empty one goes through at once, so
    // the palette does not keep dimensions that are no longer selected.
    m_pending = ids ? *ids : DimIds();
    if (m_pending.empty())
        m_icon->setDimensionIds({});
}

void CLuDimPalletTracker::handOver()
{
    // The list is emptied after the icon has it, otherwise each later `Update` would hand the same
    // dimensions over again.
    m_icon->setDimensionIds(m_pending);
    m_pending.clear();
}

void CLuDimPalletTracker::trackerAttached(CLuDocument* doc)
{
    if (!doc)
        return;
    // The icon is tied to this document's palette first, and then whatever list was left from
    // before is dropped.
    m_icon->initilise(doc);
    setDimensionsToWidgetIcon(nullptr);
    // One reactor serves the main selection set of each attached document, and `trackerDetached`
    // removes it from the same set.
    if (CLuSelectionSet* main = doc->GetSelectionSet())
        main->AddReactor(m_selectionReactor.get());
}

void CLuDimPalletTracker::trackerDetached(CLuDocument* doc)
{
    if (!doc)
        return;
    setDimensionsToWidgetIcon(nullptr);
    if (CLuSelectionSet* main = doc->GetSelectionSet())
        main->RemoveReactor(m_selectionReactor.get());
}

void CLuDimPalletTracker::documentAttached()
{
    setDimensionsToWidgetIcon(nullptr);
}

void CLuDimPalletTracker::hideWidgetIcon()
{
    // This state makes the next `DrawTracker` skip its painting branch. Once the palette is
    // closed, that drawing sets the state back to `kNothing`.
    m_displayState = kHide;
    // The icon goes with the palette, at once: left hovered until the next drawing, the pointer still resting on it
    // would open the palette again inside the command just started, and the palette would take its next answer.
    m_icon->setFlags(CLuDimWidgetIcon::kNone);
    // Before the command changes anything: the settings that the palette then records as recent are the ones the user
    // set in it, and they join the step of that setting. Hidden at the next drawing, after an undo had run, it took
    // what the undo gave back for a change and wrote it beside the steps, where a redo left it listed nowhere.
    m_icon->hidePalette(true);
}

void CLuDimPalletTracker::documentDeactivated()
{
    // The palette closes before its list is emptied. With the state at `kNothing`, `DrawTracker`
    // then returns without painting.
    m_icon->hidePalette(true);
    setDimensionsToWidgetIcon(nullptr);
    m_displayState = kNothing;
}

void CLuDimPalletTracker::documentActivated()
{
    // The selection of the document now active is read afresh, so the icon comes back if
    // dimensions are still selected there.
    processSelectionSet(nullptr, false);
    m_icon->documentActivated();
}

bool CLuDimPalletTracker::IsOnLockedLayer(const OdDbObjectId& id) const
{
    // A null id, an entity that does not open and a layer that does not open all count as not
    // locked.
    const OdDbEntityPtr entity = id.isNull() ? OdDbEntityPtr() : id.openAs<OdDbEntity>(OdDb::kForRead, true);
    if (!entity)
        return false;
    const auto layer = entity->layerId().openAs<OdDbLayerTableRecord>();
    return layer && layer->isLocked();
}

void CLuDimPalletTracker::getDimensionIDSFromSelection(CLuSelectionSet* ss, DimIds& ids)
{
    // Without a selection `ids` stays as it came in: this method adds to the list and does not
    // clear it.
    if (!ss || ss->IsEmpty() || ss->GetCount() == 0)
        return;
    // A selection of many thousand dimensions is met by looking each one up, not by searching the list.
    std::unordered_set<OdDbObjectId> listed(ids.begin(), ids.end());
    for (const OdDbObjectId& id : ss->GetIds()) {
        const OdDbDimensionPtr dimension = id.openAs<OdDbDimension>();
        if (!dimension || !CLuUtils::IsEntityEffectivelyVisible(dimension) || dimension->isConstraintObject() ||
            IsOnLockedLayer(id))
            continue;
        // Ids already in the caller's list were put into `listed` above, so neither they nor
        // repeats in the selection are added twice. The order of the selection is kept, which the
        // placement of the icon depends on.
        if (listed.insert(id).second)
            ids.append(id);
    }
}

int CLuDimPalletTracker::findSelectionMethod(CLuSelectionSet* ss)
{
    // A set without any recorded method counts as selected by program, which places the icon by
    // the dimensions' text.
    if (!ss || ss->GetMethods().empty())
        return CLuSelectionSet::kByProgram;
    return ss->GetMethods().back().method;
}

CLuDimPalletTracker::DimIds CLuDimPalletTracker::getCommonObjectsOfArrays(const DimIds& a, const DimIds& b)
{
    DimIds common;
    // The result follows the order of `a`: with a = 5, 3, 9 and b = 9, 5 it is 5, 9.
    const std::unordered_set<OdDbObjectId> inB(b.begin(), b.end());
    for (const OdDbObjectId& id : a) {
        if (inB.contains(id))
            common.append(id);
    }
    return common;
}

void CLuDimPalletTracker::processSelectionSet(const CLuHitTestInfo* hit, bool keepPending)
{
    CLuDocument* document = ACTIVE_DOCUMENT();
    CLuSelectionSet* main = document ? document->GetSelectionSet() : nullptr;
    if (!main)
        return;
    DimIds ids;
    getDimensionIDSFromSelection(main, ids);
    // While there is a working set, a dimension counts only if it is in both that set and the
    // selection. The working set is passed first, so the result has its order.
    if (CLuSelectionSet* working = luWorkingSetOf(document)) {
        DimIds editable;
        getDimensionIDSFromSelection(working, editable);
        ids = getCommonObjectsOfArrays(editable, ids);
        if (ids.empty())
            return;
    }

    const int method = findSelectionMethod(main);
    if (ids.empty()) {
        // The flags are cleared before the mouse call below. With the icon neither drawn nor
        // hovered, that call closes an open palette, unless the palette is working or is shown by
        // its own command.
        m_icon->setFlags(CLuDimWidgetIcon::kNone);
        m_displayState = kNothing;
        m_icon->processMousePoints(nullptr, hit);
        setDimensionsToWidgetIcon(nullptr);
        return;
    }

    OdGePoint3d point;
    // The dimension selected last is tried first: for ids A, B, C the search beside the text goes
    // C, B, A.
    if (method == CLuSelectionSet::kByProgram || keepPending) {
        DimIds lastFirst;
        for (int index = ids.size() - 1; index >= 0; --index)
            lastFirst.append(ids[index]);
        getTextLocation(lastFirst, point);
    } else if (method == CLuSelectionSet::kByPick) {
        // A pick may have taken the dimension out of the selection or have landed on something
        // else. The icon then stays where it is instead of jumping to another dimension.
        if (ids.contains(m_lastSelected))
            getTextLocation({m_lastSelected}, point);
        else
            point = m_icon->getLocation();
    } else {
        getDimensionLocation(main, point);
    }
    m_displayState = kSelected;
    m_icon->setLocation(point);
    // After a move `keepPending` is true and the palette keeps the list it has; otherwise the list
    // waits for `Update`, as this may run inside a notification.
    if (!keepPending)
        setDimensionsToWidgetIcon(&ids);
}

void CLuDimPalletTracker::OnMainSelectionSetChanged()
{
    if (!isPaletteSwitchedOn())
        return;
    try {
        processSelectionSet(nullptr, false);
    } catch (const OdError&) {
        // A damaged dimension keeps the icon from moving, not the selection from working.
    }
}

void CLuDimPalletTracker::getDimensionLocation(CLuSelectionSet* ss, OdGePoint3d& pt)
{
    // The remembered dimension is used once. Until a new selection starts with a dimension,
    // further calls, such as the one when the document is activated again, leave the icon in
    // place.
    if (m_lastSelected.isNull()) {
        pt = m_icon->getLocation();
        return;
    }
    m_lastSelected = {};
    OdGeExtents3d box;
    // The box spans the points by which the selection was made, not the dimensions themselves.
    // Points (2, 1) and (8, 5) put the icon at their upper left, (2, 5).
    for (const CLuSelectionSet::MethodEntry& entry : ss->GetMethods()) {
        if (entry.kind == CLuSelectionSet::kNoPoint)
            continue;
        box.addPoint(entry.point);
    }
    if (box.isValidExtents())
        pt = OdGePoint3d(box.minPoint().x, box.maxPoint().y, box.minPoint().z);
}

bool CLuDimPalletTracker::isPointInView(const OdGePoint3d& pt) const
{
    const CLuView* view = activeView();
    if (!view)
        return false;
    // Two opposite corners are enough for an upright rectangle. Screen y grows downwards, so for a
    // point at (100, 100) the corners tested are (112, 58) and (146, 92), the square in which
    // `DrawTracker` paints the image.
    const QRectF inside = view->GetScreenExtents();
    const QPoint s = view->WorldToScreenPixel(pt);
    return inside.contains(QPointF(s.x() + kImageRight, s.y() - kImageUp)) &&
           inside.contains(QPointF(s.x() + kImageRight + kSquare, s.y() - kImageUp + kSquare));
}

bool CLuDimPalletTracker::getTextLocation(const DimIds& ids, OdGePoint3d& pt) const
{
    const CLuView* view = activeView();
    // On false `pt` is untouched, so a caller can set it to a usable place beforehand, as
    // `objectAppended` does.
    if (ids.empty() || !view)
        return false;
    const int width = m_icon->getPaletteWidth();
    const int height = m_icon->getPaletteHeight();
    // Offsets are added in pixels and the result is turned back into a world point, so the
    // distance from the text looks the same at any zoom.
    const auto shifted = [&](const OdGePoint3d& corner, int dx, int dy) {
        const QPoint s = view->WorldToScreenPixel(corner);
        return view->ScreenToWorld(QPointF(s.x() + dx, s.y() + dy));
    };
    // Beside the text: above its right end, below it, to its left, or at its upper left corner.
    const std::array<std::function<OdGePoint3d(const OdGeExtents3d&)>, 4> besideText{
        [](const OdGeExtents3d& e) { return e.maxPoint(); },
        [&](const OdGeExtents3d& e) {
            // With a palette 300 pixels high the point lies 258 below the text's lower right
            // corner. The next rule goes as far down from the lower left corner, and left by 12
            // plus the palette's width.
            return shifted(OdGePoint3d(e.maxPoint().x, e.minPoint().y, e.minPoint().z), 0, height - kImageUp);
        },
        [&](const OdGeExtents3d& e) { return shifted(e.minPoint(), -kImageRight - width, height - kImageUp); },
        [](const OdGeExtents3d& e) { return OdGePoint3d(e.minPoint().x, e.maxPoint().y, e.minPoint().z); },
    };
    OdGePoint3d fallback;
    // The place is the outer loop and the dimension the inner one: every dimension is tried at the
    // preferred place before any is tried at the next.
    for (int rule = 0; rule < int(besideText.size()); ++rule) {
        for (const OdDbObjectId& id : ids) {
            const OdGeExtents3d text = getDimensionTextExtents(id);
            // A dimension without text is passed over here, and still gets its chance by the
            // corners of its whole extents below.
            if (!text.isValidExtents())
                continue;
            const OdGePoint3d candidate = besideText[rule](text);
            // Kept in case nothing fits in the view. Each dimension overwrites it, so it ends as
            // the upper right corner of the text of the last listed dimension that has any.
            if (rule == 0)
                fallback = candidate;
            if (isPointInView(candidate)) {
                pt = candidate;
                return true;
            }
        }
    }
    // Then the corners of the whole dimensions.
    const std::array<std::function<OdGePoint3d(const OdGeExtents3d&)>, 4> corners{
        [](const OdGeExtents3d& e) { return e.maxPoint(); },
        [](const OdGeExtents3d& e) { return OdGePoint3d(e.maxPoint().x, e.minPoint().y, e.minPoint().z); },
        [](const OdGeExtents3d& e) { return e.minPoint(); },
        [](const OdGeExtents3d& e) { return OdGePoint3d(e.minPoint().x, e.maxPoint().y, e.minPoint().z); },
    };
    // The order is upper right, lower right, lower left, upper left, and again each corner is
    // tried on all dimensions before the next corner.
    for (const auto& corner : corners) {
        for (const OdDbObjectId& id : ids) {
            const OdDbDimensionPtr dimension = id.openAs<OdDbDimension>(OdDb::kForRead, true);
            OdGeExtents3d whole;
            if (!dimension || dimension->getGeomExtents(whole) != eOk)
                continue;
            if (const OdGePoint3d candidate = corner(whole); isPointInView(candidate)) {
                pt = candidate;
                return true;
            }
        }
    }
    // No place was in view, so the icon goes to the kept one even though it may be drawn outside.
    // The result is still true, because there was a view to place it by.
    pt = fallback;
    return true;
}

OdGeExtents3d CLuDimPalletTracker::getDimensionTextExtents(const OdDbObjectId& id) const
{
    OdGeExtents3d extents;
    const OdDbDimensionPtr dimension =
        id.isNull() ? OdDbDimensionPtr() : id.openAs<OdDbDimension>(OdDb::kForRead, true);
    const OdDbBlockTableRecordPtr block = dimension ? dimension->dimBlock() : OdDbBlockTableRecordPtr();
    // Without a picture the box is returned as constructed, and `getTextLocation` recognises that
    // by `isValidExtents`.
    if (!block)
        return extents;
    const OdGeMatrix3d toWorld = dimension->dimBlockTransform();
    bool noteSeen = false;
    // One note counts and a second one ends the search, while a plain text is added and ends it at
    // once. A note, a line and a text give a box around the note and the text; two notes give the
    // box of the first.
    for (OdDbObjectIteratorPtr each = block->newIterator(); !each->done(); each->step()) {
        const OdDbEntityPtr entity = each->entity();
        if (OdDbMText::cast(entity)) {
            if (noteSeen)
                break;
            noteSeen = true;
            extents.addExt(entityExtents(*entity, toWorld));
        } else if (OdDbText::cast(entity)) {
            extents.addExt(entityExtents(*entity, toWorld));
            break;
        }
    }
    return extents;
}

void CLuDimPalletTracker::setLocationOfIconWidget(const OdGeExtents3d& ext)
{
    const CLuView* view = activeView();
    if (!view)
        return;
    // The upper corner is preferred to the lower. With neither inside the viewport the icon keeps
    // its location.
    if (CLuUtils::IsPointInsideViewport(view, ext.maxPoint(), 1.0))
        m_icon->setLocation(ext.maxPoint());
    else if (CLuUtils::IsPointInsideViewport(view, ext.minPoint(), 1.0))
        m_icon->setLocation(ext.minPoint());
}

bool CLuDimPalletTracker::isShowIcon()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    if (!document)
        return true;
    // Letter case is ignored below, because the name is as the user typed it. With no command
    // running the name is empty, matches no entry and the icon is allowed.
    const CLuString name = runningCommandName(*document);
    return std::none_of(kQuietCommands.begin(), kQuietCommands.end(),
                        [&](const char* quiet) { return name.compare(quiet, Qt::CaseInsensitive) == 0; });
}

void CLuDimPalletTracker::Update(CLuTrackerContext* ctx, CLuHitTestInfo* hit)
{
    // Dimensions that were waiting are dropped, so they do not turn up in the palette when the
    // switch is turned on later.
    if (!isPaletteSwitchedOn()) {
        m_pending.clear();
        return;
    }
    // This comes before the mouse is looked at, since `processMousePoints` may open the palette in
    // this same call and it should then have the new dimensions.
    if (!m_pending.empty())
        handOver();
    if (ctx && ctx->GetView()) {
        // Escape withdraws the icon by clearing its flags. The call goes on afterwards, and the
        // mouse step below finds nothing hovered and closes the palette.
        if (hit && hit->IsEscapePressed()) {
            if (!ctx->GetPainter())
                return;
            m_icon->setFlags(CLuDimWidgetIcon::kNone);
            m_displayState = kNothing;
        }
        // A press taken here is not passed to `processMousePoints`: with the pointer still on the
        // icon, that would open the palette again straight after it was closed.
        if (hit && takesPress(ctx, *hit)) {
            hit->Accept();
            return;
        }
    }
    m_icon->processMousePoints(ctx, hit);
}

bool CLuDimPalletTracker::takesPress(CLuTrackerContext* ctx, const CLuHitTestInfo& hit)
{
    const bool pressed =
        hit.WasPressed(Qt::LeftButton) || hit.WasPressed(Qt::RightButton) || hit.WasPressed(Qt::MiddleButton);
    if (!pressed)
        return false;
    // The press that closes the palette, or that lands on the icon, is the palette's: in the drawing it would start
    // a selection window under the drafter's hand. Hovering again reopens the palette.
    if (m_icon->isPaletteVisible()) {
        m_icon->hidePalette(true);
        return true;
    }
    // The icon has a location even while it is not on the screen, hence the test for `kDrawn`. No
    // hit is passed, so just the image's rectangle counts and not the wider area around the
    // palette.
    return (m_icon->getFlags() & CLuDimWidgetIcon::kDrawn) && m_icon->isMouseOverIcon(ctx, nullptr);
}

void CLuDimPalletTracker::DrawTracker(CLuTrackerContext* ctx, const CLuHitTestInfo* hit) const
{
    if (!isPaletteSwitchedOn() || !ctx || !ctx->GetView() || !ctx->GetPainter())
        return;
    const bool pressed = hit && (hit->WasPressed(Qt::LeftButton) || hit->WasPressed(Qt::RightButton) ||
                                 hit->WasPressed(Qt::MiddleButton));
    // Although the method is const it changes the icon and the mutable display state: the drawing
    // is where the icon's state moves on.
    if (pressed && m_icon->isPaletteVisible())
        m_icon->hidePalette(true);
    const bool escape = hit && hit->IsEscapePressed();
    if (!escape && m_displayState != kAfterErase && m_displayState != kHide && !m_icon->isPaletteVisible()) {
        if (m_displayState == kNothing)
            return;
        // The icon of a new dimension lasts until its timer has fired. That of a selection has no
        // such limit and stays until the state changes.
        if (m_displayState == kNewDimension && m_icon->timerFired()) {
            m_icon->setFlags(CLuDimWidgetIcon::kNone);
            m_icon->endTimer();
            m_displayState = kNothing;
            return;
        }
        // The offsets have to be those that `isPointInView` tests, or a place found to fit would
        // show a clipped image.
        const QPoint s = ctx->GetView()->WorldToScreenPixel(m_icon->getLocation());
        ctx->GetPainter()->drawImage(QPoint(s.x() + kImageRight, s.y() - kImageUp), *m_icon->getImage());
        // Hovering is looked at only for a drawn icon, so the pointer has no effect on it before
        // this flag is set.
        m_icon->setFlags(CLuDimWidgetIcon::kDrawn);
        return;
    }
    if (escape || m_displayState == kHide)
        m_icon->hidePalette(true);
    // While the palette is open, flags and state are kept, so that a selection's icon is painted
    // again after the palette closes. With it closed, an escape, an erase or a hide ends here in
    // `kNothing`.
    if (!m_icon->isPaletteVisible()) {
        m_icon->setFlags(CLuDimWidgetIcon::kNone);
        m_displayState = kNothing;
    }
}

void CLuDimPalletTracker::objectAppended(const OdDbDatabase* db, const OdDbObject* obj)
{
    const OdDbDimension* dimension = OdDbDimension::cast(obj).get();
    if (!isPaletteSwitchedOn() || !dimension || dimension->isConstraintDynamic() || !isShowIcon() ||
        IsOnLockedLayer(dimension->objectId()))
        return;
    const OdSmartPtr<CLuDatabase> drawing = CLuDatabase::cast(db);
    // A dimension that is added to a block other than the active one, such as a block definition,
    // raises no icon.
    if (!drawing || dimension->ownerId() != drawing->GetActiveBlockId())
        return;
    m_displayState = kNewDimension;
    // The present location is put in first, because `getTextLocation` leaves the point alone when
    // there is no view.
    OdGePoint3d point = m_icon->getLocation();
    getTextLocation({dimension->objectId()}, point);
    m_icon->setLocation(point);
    // Starting the timer also clears an earlier firing, which would otherwise make the next
    // drawing remove the new icon at once.
    m_icon->startTimer();
    const DimIds made{dimension->objectId()};
    setDimensionsToWidgetIcon(&made);
}

void CLuDimPalletTracker::objectErased(const OdDbDatabase*, const OdDbObject* obj, bool)
{
    // A dimension that is erased while the palette itself is working does not close the palette.
    if (!OdDbDimension::cast(obj) || !isPaletteSwitchedOn() || m_icon->isWorking())
        return;
    const CLuDocument* document = ACTIVE_DOCUMENT();
    if (!document || runningCommandName(*document).compare("FLIP_EDIT", Qt::CaseInsensitive) == 0)
        return;
    // The palette is closed now, but the icon goes at the next drawing, where this state bypasses
    // the painting branch.
    m_displayState = kAfterErase;
    m_icon->hidePalette(true);
}
