/*
 * Turns Shift with an arrow or page key into a move of the selection or a change of the step
 * factor. Update only claims the key and marks it pending, which makes the tracker eager; DoAction
 * then does the work. For a move, the direction comes from axesOf as a unit vector and the length
 * from GetScaling, and both must use the same plane mode. ProcessActionOnSelection joins them into
 * one translation, within an undo step that consecutive moves share.
 */
#include "trackers/navigation/LuArrowNudgeTracker.h"

#include "core/editing/LuTransformSelection.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuDbExtension.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "sdk/database/layouts/OdDbAbstractViewportData.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/runtime/commands/OdEditor.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace {

// The name is also the key by which StartUndoHandler recognises a running series of moves, so the
// comparison there and the step begun must use the same text.
const OdString kUndoName = "Arrow Key Movement";
constexpr int kLeastFactor = 1;
constexpr int kGreatestFactor = 10;

bool isArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Down;
}

bool isPage(int key)
{
    return key == Qt::Key_PageUp || key == Qt::Key_PageDown;
}

/// The origin and the two axes in which a key moves: those of the working plane, or of the screen.
struct Axes {
    OdGeVector3d x = OdGeVector3d::kXAxis;
    OdGeVector3d y = OdGeVector3d::kYAxis;
};

// Gives unit directions only: the plane's origin is dropped, and normalizing removes any scale in
// the view's matrix, so that the length of a move comes from GetScaling alone. Without a database,
// or without a view in screen mode, the world X and Y axes remain.
Axes axesOf(CLuDocument* document, bool planeMode)
{
    Axes axes;
    if (!document || !document->GetDatabase())
        return axes;
    if (planeMode) {
        OdGePoint3d origin;
        document->GetInputContext()->GetInputPointManager()->GetWorkingPlane().getCoordSystem(origin, axes.x, axes.y);
    } else if (const CLuView* view = document->GetActiveView()) {
        const OdGeMatrix3d toWorld = view->GetEyeToWorldTransform();
        axes.x = toWorld.getCsXAxis();
        axes.y = toWorld.getCsYAxis();
    }
    axes.x.normalize();
    axes.y.normalize();
    return axes;
}

bool isPlaneMode(const CLuDocument* document)
{
    return document && document->GetDatabase() && document->GetDatabase()->get(OdVar::SNAPMODE);
}

} // namespace

void CLuArrowNudgeTracker::Update(CLuTrackerContext*, CLuHitTestInfo* hit)
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    if (!document || !document->GetDatabase() || !hit->IsKeyPressed() || !hit->IsShiftKeyDown())
        return;
    const int key = hit->GetKey();
    if (isArrow(key)) {
        // An empty selection leaves an arrow key unaccepted. The page keys skip this test, since
        // they change a setting and move nothing.
        const CLuDocument* own = hit->GetDocument();
        if (const CLuSelectionSet* selection = own ? own->GetSelectionSet() : nullptr;
            selection && selection->IsEmpty())
            return;
    } else if (!isPage(key)) {
        return;
    }
    hit->Accept();
    m_bPending = true;
}

bool CLuArrowNudgeTracker::DoAction(CLuTrackerContext*, CLuHitTestInfo* hit)
{
    // Cleared ahead of every return, so that the tracker does not stay eager once the key has been
    // dealt with.
    m_bPending = false;
    if (!hit || !hit->IsKeyPressed() || !hit->IsShiftKeyDown())
        return true;

    CLuDocument* active = ACTIVE_DOCUMENT();
    // Read once and handed on, so that the axes and the step lengths of one move come from the
    // same mode.
    const bool planeMode = isPlaneMode(active);
    const Axes axes = axesOf(active, planeMode);
    switch (hit->GetKey()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int key = hit->GetKey();
        const OdGeVector3d move = key == Qt::Key_Left    ? -axes.x
                                  : key == Qt::Key_Right ? axes.x
                                  : key == Qt::Key_Up    ? axes.y
                                                         : -axes.y;
        CLuDocument* document = hit->GetDocument();
        CLuSelectionSet* selection = document ? document->GetSelectionSet() : nullptr;
        if (!selection)
            return true;
        // This can empty the selection, so emptiness is tested again afterwards: with only locked
        // objects selected, nothing moves and no undo step is begun.
        selection->RemoveLockedObjects();
        if (!selection->IsEmpty())
            ProcessActionOnSelection(move, selection, planeMode);
        return true;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        if (!active || !active->GetDatabase())
            return true;
        int factor = odGetVar(OdVar::NUDGEFACTOR) + (hit->GetKey() == Qt::Key_PageUp ? 1 : -1);
        // A value outside 1 to 10 is not stored, and the message then reports the one in force. At
        // 10, Page Up gives 11, which is refused, and the text says 10; at 4 it stores and reports
        // 5.
        if (factor >= kLeastFactor && factor <= kGreatestFactor)
            odSetVar(OdVar::NUDGEFACTOR, static_cast<std::int16_t>(factor));
        else
            factor = odGetVar(OdVar::NUDGEFACTOR);
        GetLuSystemServices()->WriteMessage(
            "\n" + QCoreApplication::translate("ArrowNudge", "Arrow key movement factor set to %1.").arg(factor));
        return true;
    }
    default:
        return true;
    }
}

void CLuArrowNudgeTracker::ProcessActionOnSelection(OdGeVector3d move, CLuSelectionSet* selection, bool planeMode)
{
    CLuDocument* document = ACTIVE_DOCUMENT();
    if (!selection || selection->IsEmpty() || !document || !document->GetDatabase())
        return;
    const OdDbObjectIdArray ids = selection->GetIds();
    // With steps of 0.5 and 0.25, Right along (1, 0, 0) becomes (0.5, 0, 0) and Up along (0, 1, 0)
    // becomes (0, 0.25, 0).
    const auto [xStep, yStep] = GetScaling(planeMode);
    // z goes by the step of y: in a front view Up moves along world Z.
    move.x *= xStep;
    move.y *= yStep;
    move.z *= yStep;

    CLuDbExtension::StaticExecuteInMainThread([] { odedEditor()->fire_modelessOperationWillStart(kUndoName); });
    StartUndoHandler(kUndoName);
    // An OdError is reported here and goes no further, so that the ended notification below still
    // follows the one sent at the start.
    try {
        TransformSelectionSet(document->GetDatabase(), ids, OdGeMatrix3d::translation(move), false);
    } catch (const OdError& error) {
        GetLuSystemServices()->WriteMessage("\n" + error.description());
    }
    CLuDbExtension::StaticExecuteInMainThread([] { odedEditor()->fire_modelessOperationEnded(kUndoName); });
}

std::pair<double, double> CLuArrowNudgeTracker::GetScaling(bool planeMode) const
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    const CLuDatabase* database = document ? document->GetDatabase() : nullptr;
    // Factors of 1 leave the unit direction as it is, so the fallback is a move by one drawing
    // unit.
    if (!database)
        return {1, 1};
    if (planeMode) {
        const OdDbObjectPtr viewport = database->activeViewportId().openObject();
        const auto* protocol = viewport ? viewport->queryX<OdDbAbstractViewportData>() : nullptr;
        if (!protocol)
            return {1, 1};
        // The snap spacing may differ between the two directions, hence a pair and not one number.
        const OdGeVector2d increment = protocol->aids(viewport).snapIncrement;
        return {increment.x, increment.y};
    }
    // An offset of 0.5, a multiplier of 2 and a factor of 3 give a step of 3 in both directions.
    const double step =
        odGetVar(OdVar::NUDGEOFFSET) * odGetVar(OdVar::NUDGECONSTMULTIPLIER) * odGetVar(OdVar::NUDGEFACTOR);
    return {step, step};
}

void CLuArrowNudgeTracker::StartUndoHandler(const OdString& name)
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    if (!document || !document->GetDatabase())
        return;
    OdDbUndoHistory& history = document->GetDatabase()->undoHistory();
    // Only the newest name is looked at. Three presses in a row begin one step and join it twice;
    // a differently named step in between makes the next press begin a new one.
    const OdStringArray newest = history.undoNames(1);
    if (newest.empty() || newest.first() != name)
        history.beginStep(name);
}

void CLuArrowNudgeTracker::MoveCursor(const OdGeVector3d& offset)
{
    CLuDocument* document = ACTIVE_DOCUMENT();
    if (!document || !document->GetDatabase())
        return;
    CLuInputPointManager& points = *document->GetInputContext()->GetInputPointManager();
    // The offset is a vector, so the user system turns it but its origin does not shift it. A copy
    // is transformed because transformBy changes the object it is called on.
    const OdGePoint3d point =
        points.GetCursorPoint() + OdGeVector3d(offset).transformBy(document->GetDatabase()->GetUserToWorld());
    const QPointF pixel = document->GetActiveView()->WorldToScreen(point);
    document->GetInputContext()->ProcessMouseEvent(
        QMouseEvent(QEvent::MouseMove, pixel, Qt::NoButton, Qt::NoButton, Qt::NoModifier));
}
