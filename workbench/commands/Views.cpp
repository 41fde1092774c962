/*
 * Defines the "View" group's commands, which zoom, pan, orbit and regenerate the drawing, switch
 * or add sheets and choose the theme. A command puts its questions through the context's user I/O,
 * then acts on the active view, the view manager, the layouts or the system services. The dragging
 * commands build a tracker on the stack and hand it to one shared wait. Questions go through
 * unlessCancelled, which throws on Escape, so the code after one runs only when it was not
 * cancelled.
 */
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuViewManager.h"
#include "layouts/LuLayoutControl.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "trackers/navigation/LuOrbitTracker.h"
#include "trackers/navigation/LuPanZoomTracker.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

#include <QScopeGuard>

namespace workbench {
namespace {

// Takes the first corner as given and asks for the opposite one, with Enter refused. Coinciding
// corners span no window, so the view is left as it was and the user is told.
void zoomToWindow(CLuCommandContext& context, CLuView& view, const OdGePoint3d& corner)
{
    OdGePoint3d opposite;
    context.GetUserIO()->SetInputFlags(CLuUserIO::kNoEmpty);
    unlessCancelled(context.GetUserIO()->GetCorner("Specify opposite corner", nullptr, &corner, &opposite));
    if (opposite.isEqualTo(corner))
        context.GetUserIO()->PrintMessage("The window has no size.");
    else
        view.ZoomWindow(corner, opposite);
}

/// Until Escape or Enter, or until the tracker ends the command.
int follow(CLuCommandContext& context, CLuTracker& tracker)
{
    // The list holds a bare pointer to the caller's tracker, which must therefore outlive the
    // wait.
    CLuUserIO::Trackers trackers{&tracker};
    context.GetUserIO()->WaitForTrackers("Press ESC or ENTER to exit, or right-click to display shortcut menu.",
                                         &trackers);
    // The result of the wait is not looked at: Escape is an ordinary way to finish a drag, not a
    // failure.
    return LuResult::kNormal;
}

int dragView(CLuCommandContext& context, CLuPanZoomTracker::_TrackerType type)
{
    CLuPanZoomTracker tracker(type, false, context.GetDocument());
    return follow(context, tracker);
}

int orbit(CLuCommandContext& context)
{
    CLuView* view = context.GetDocument()->GetActiveView();
    // The lock is tested before a tracker exists, so a locked view has not moved when kCancel is
    // returned.
    if (view->IsLocked()) {
        context.GetUserIO()->PrintMessage("The viewport's view is locked.");
        return LuResult::kCancel;
    }
    CLuOrbitTracker tracker;
    tracker.SetView(view);
    return follow(context, tracker);
}

int pan(CLuCommandContext& context)
{
    return dragView(context, CLuPanZoomTracker::ePan);
}

// Fits the view to one box around the selected entities: boxes (0,0)-(2,1) and (5,3)-(6,4) give
// the window (0,0)-(6,4). Entities that do not open or report no extents are passed over.
void zoomToSelection(CLuCommandContext& context, CLuView& view)
{
    OdGeExtents3d extents;
    for (const OdDbObjectId id : context.GetDocument()->GetSelectionSet()->GetIds()) {
        OdGeExtents3d own;
        if (const OdDbEntityPtr entity = id.openAs<OdDbEntity>(); entity && entity->getGeomExtents(own) == eOk)
            extents.addExt(own);
    }
    // The extents stay invalid when no box was added, be it for an empty selection or for entities
    // without extents. Their corners would mean nothing to ZoomWindow.
    if (!extents.isValidExtents()) {
        context.GetUserIO()->PrintMessage("Nothing is selected.");
        return;
    }
    view.ZoomWindow(extents.minPoint(), extents.maxPoint());
}

int zoom(CLuCommandContext& context)
{
    constexpr double kStep = 2;

    CLuUserIO& io = *context.GetUserIO();
    CLuView& view = *context.GetDocument()->GetActiveView();
    if (view.IsLocked()) {
        io.PrintMessage("The viewport's view is locked.");
        return LuResult::kCancel;
    }

    // Inside another command, "@" must go on meaning that command's last point.
    CLuDatabase* database = context.GetDatabase();
    // The value is read before the first request can change it. The guard puts it back on every
    // way out, including the early return after a drag and the exception that Escape raises.
    const auto restoreLastPoint =
        qScopeGuard([database, last = database->get(OdVar::LASTPOINT)] { database->set(OdVar::LASTPOINT, last); });
    OdGePoint3d corner;
    io.SetKeywords(0, {"Extents", "Window", "In", "Out", "Selection"});
    const CLuString prompt = io.FormatPromptWithDefault("Specify corner of window", "real time");
    const int result = io.GetPoint(prompt, nullptr, nullptr, &corner);
    const CLuString option = io.GetEnteredKeyword();
    // The order of the tests matters. A picked point is dealt with first, so an empty option below
    // stands for Enter, which starts the drag. Of the keywords left at the end, "_Extents" fits
    // the drawing, while "_In" zooms by 2 and "_Out" by 1/2.
    if (unlessCancelled(result) == LuResult::kNormal)
        zoomToWindow(context, view, corner);
    else if (option.isEmpty())
        return dragView(context, CLuPanZoomTracker::eZoom);
    else if (option == "_Window")
        zoomToWindow(context, view, askPoint(io, "Specify first corner"));
    else if (option == "_Selection")
        zoomToSelection(context, view);
    else if (option != "_Extents")
        view.Zoom(option == "_In" ? kStep : 1 / kStep);
    else if (!view.ZoomExtents())
        io.PrintMessage("There is nothing to show.");
    return LuResult::kNormal;
}

int regenerate(CLuCommandContext& context)
{
    // Fields come first, so that the picture is regenerated from their new values.
    context.GetDatabase()->EvaluateFields(OdDbField::kOnRegen);
    context.GetDocument()->GetViewManager()->Regen();
    return LuResult::kNormal;
}

int chooseLayout(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuDatabase& database = *context.GetDatabase();

    CLuString option;
    io.SetKeywords(0, {"Activate", "New"});
    unlessCancelled(io.GetKeyword("Specify option", "Activate", &option));
    for (;;) {
        const CLuString name = askText(io, "Specify name");
        const OdDbObjectId layout = database.getLayoutDictionaryId().openAs<OdDbDictionary>()->getAt(name);
        // True when the name suits the choice: a new sheet needs a name not yet taken, activation
        // one that exists. With "_New" and a taken name it compares false with true, so the
        // message below is printed and the name asked for again.
        if (layout.isNull() == (option == "_New")) {
            // As the tabs and SHEET do, so that an empty sheet gets its page setup and first viewports.
            if (option == "_New") {
                // A sheet that could not be made is not activated; the failure becomes the
                // command's own result.
                if (const int result = CLuLayoutControl::DoNew(&io, &database, &name, false);
                    result != LuResult::kNormal)
                    return result;
            }
            return CLuLayoutControl::DoActivate(&io, &database, &name, false);
        }
        io.PrintMessage(QString(layout ? "\"%1\" exists already." : "There is no tab \"%1\".").arg(name.EncodeHTML()));
    }
}

int chooseTheme(CLuCommandContext& context)
{
    CLuString theme;
    context.GetUserIO()->SetKeywords(0, {"Dark", "Light"});
    // The default offered is the theme not in use.
    const char* other = GetLuSystemServices()->IsDarkTheme() ? "Light" : "Dark";
    unlessCancelled(context.GetUserIO()->GetKeyword("Specify theme", other, &theme));
    // Any answer but "_Dark" gives the light theme.
    GetLuSystemServices()->SetDarkTheme(theme == "_Dark");
    return LuResult::kNormal;
}

// For commands that may run inside another one and leave the selection alone. LAYOUT goes without
// these flags.
constexpr int kAnyTime = CLuCommand::kTransparent | CLuCommand::kKeepsSelection;

const CommandGroup group(
    "View",
    {
        {"ZOOM", "Zoom", "Shows the whole drawing or a window of it, or zooms as the mouse is dragged", zoom, kAnyTime},
        {"PAN", "Pan", "Moves the view as the mouse is dragged", pan, kAnyTime},
        {"ROLLVIEW", "Orbit", "Turns the view about the drawing as the mouse is dragged", orbit, kAnyTime},
        {"REGEN", "Regenerate", "Computes the picture anew", regenerate, kAnyTime},
        {"LAYOUT", "Sheets", "Goes to the model or a sheet, or adds a sheet", chooseLayout},
        {"THEME", "Theme", "Chooses the dark or the light theme", chooseTheme, kAnyTime},
    });

} // namespace
} // namespace workbench
