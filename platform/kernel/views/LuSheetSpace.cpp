/*
 * Answers which floating viewport is current, lies under a pixel or would be entered next, and
 * switches between a viewport and the sheet by setting CVPORT. Apart from the pixel query, the
 * functions first look up the current sheet, so on the model tab they give a null id or kModelTab
 * and leave the drawing alone. One test decides what counts as a floating viewport, which keeps
 * the queries and Enter in agreement.
 */
#include "kernel/views/LuSheetSpace.h"

#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/entities/OdDbViewport.h"

namespace {

/// The number by which CVPORT names the sheet itself.
constexpr int kSheetViewportNumber = 1;

OdSmartPtr<OdDbLayout> currentSheet(const OdDbDatabase& database)
{
    if (database.get(OdVar::TILEMODE))
        return nullptr;
    const auto layout = database.currentLayoutId().openAs<OdDbLayout>();
    return layout && !layout->isModel() ? layout : nullptr;
}

/// One that the sheet shows and the user can work in.
bool isFloatingViewportOf(const OdDbLayout& sheet, OdDbObjectId id)
{
    const auto viewport = id.openAs<OdDbViewport>();
    return viewport && id != sheet.overallVportId() && viewport->ownerId() == sheet.getBlockTableRecordId() &&
           viewport->isOn() && viewport->width() > 0 && viewport->height() > 0;
}

} // namespace

namespace LuSheetSpace {

OdDbObjectId CurrentViewport(const OdDbDatabase& database)
{
    const auto sheet = currentSheet(database);
    if (!sheet)
        return {};
    // When the active viewport is the sheet's overall one, the test turns it down and the answer
    // is null.
    const OdDbObjectId active = sheet->activeViewportId();
    return isFloatingViewportOf(*sheet, active) ? active : OdDbObjectId();
}

OdDbObjectId ViewportAt(CLuViewManager& views, const QPointF& pixel)
{
    // GetViewAt gives the first view when no view contains the pixel, so its answer alone does not
    // prove a hit.
    const CLuView* view = views.GetViewAt(pixel);
    return view && view->IsFloatingView() && view->ContainsPixel(pixel) ? view->GetViewportId() : OdDbObjectId();
}

OdDbObjectId ViewportToEnter(CLuViewManager& views)
{
    const auto sheet = currentSheet(*views.GetDatabase());
    if (!sheet)
        return {};
    // The remembered viewport may be null or have been switched off since, so it is tested again.
    if (const OdDbObjectId last = views.GetLastCurrentViewport(); isFloatingViewportOf(*sheet, last))
        return last;
    for (const OdDbObjectId id : sheet->getViewportArray()) {
        if (isFloatingViewportOf(*sheet, id))
            return id;
    }
    return {};
}

Outcome Enter(OdDbDatabase& database, OdDbObjectId viewport)
{
    const auto sheet = currentSheet(database);
    if (!sheet)
        return Outcome::kModelTab;
    if (!isFloatingViewportOf(*sheet, viewport))
        return Outcome::kNoViewport;
    if (sheet->activeViewportId() == viewport)
        return Outcome::kUnchanged;
    // Opening cannot give null here, because the test above has opened the same id as a viewport.
    database.set(OdVar::CVPORT, viewport.openAs<OdDbViewport>()->number());
    return Outcome::kDone;
}

Outcome Leave(OdDbDatabase& database)
{
    if (!currentSheet(database))
        return Outcome::kModelTab;
    if (!CurrentViewport(database))
        return Outcome::kUnchanged;
    database.set(OdVar::CVPORT, kSheetViewportNumber);
    return Outcome::kDone;
}

} // namespace LuSheetSpace
