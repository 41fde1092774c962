/*
 * Changes the origin, an axis or the named system of the viewport that stands for the model or the
 * current sheet. Each public function only picks the space and the change; `changeSystem` does the
 * work for all of them, opening the viewport, applying the change and comparing the system before
 * and after. A change that alters nothing ends there, while a real one also clears the viewport's
 * orthographic side.
 */
#include "sdk/database/layouts/OdDbUcsVariables.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbVariableNotice.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/tables/OdDbViewHolder.h"

namespace {

enum class Space { Model, Sheet };

OdDbObjectId viewportOf(const OdDbDatabase& database, Space space)
{
    if (space == Space::Model)
        return database.activeViewportId();
    // The model tab has no sheet viewport, so it gives a null id, as does a layout that cannot be
    // opened; the caller's `safeOpenObject` turns that into an error.
    const auto layout = database.currentLayoutId().openAs<OdDbLayout>();
    return layout && !layout->isModel() ? layout->overallVportId() : OdDbObjectId();
}

/// Changes the system of the viewport, which then looks from no side, and tells of the side it has left.
template <class Change>
void changeSystem(OdDbDatabase& database, Space space, Change change)
{
    const OdDbObjectPtr viewport = viewportOf(database, space).safeOpenObject(OdDb::kForWrite, false, true);
    auto* view = dynamic_cast<OdDbViewHolder*>(viewport.get());
    if (!view)
        throw OdError_NotThatKindOfClass();
    // These are copies, because the change edits the view in place and the old values are needed
    // afterwards.
    const OdDbUcs before = view->ucs();
    const OdDbObjectId nameBefore = view->ucsName();
    const int sideBefore = view->orthographicUcs();
    change(*view);
    // The name is compared as well as the axes, so taking a named system equal to the present
    // unnamed one still counts as a change.
    if (view->ucs() == before && view->ucsName() == nameBefore)
        return;
    // A named system is no side either, even where its axes are those of one.
    view->markOrthographicUcs(OdDb::kNonOrthoView);
    // Told only when there was a side to lose, and after it is cleared, so that whoever reads the
    // variable on the notice finds the new value.
    if (sideBefore != OdDb::kNonOrthoView)
        odDbAnnounceVariable(database, space == Space::Model ? OdVar::UCSORTHOVIEW.index : OdVar::PUCSORTHOVIEW.index);
}

void setOrigin(OdDbDatabase& database, Space space, const OdGePoint3d& origin)
{
    // The axes are read from the opened view itself, so the part not being set keeps its present
    // value.
    changeSystem(database, space,
                 [&](OdDbViewHolder& view) { view.setUcs(origin, view.ucs().xAxis, view.ucs().yAxis); });
}

void setXAxis(OdDbDatabase& database, Space space, const OdGeVector3d& xAxis)
{
    changeSystem(database, space,
                 [&](OdDbViewHolder& view) { view.setUcs(view.ucs().origin, xAxis, view.ucs().yAxis); });
}

void setYAxis(OdDbDatabase& database, Space space, const OdGeVector3d& yAxis)
{
    changeSystem(database, space,
                 [&](OdDbViewHolder& view) { view.setUcs(view.ucs().origin, view.ucs().xAxis, yAxis); });
}

void setNamed(OdDbDatabase& database, Space space, OdDbObjectId namedUcs)
{
    changeSystem(database, space, [&](OdDbViewHolder& view) { view.setUcs(namedUcs); });
}

} // namespace

void odDbSetUCSORG(OdDbDatabase& database, const OdGePoint3d& origin)
{
    setOrigin(database, Space::Model, origin);
}

void odDbSetUCSXDIR(OdDbDatabase& database, const OdGeVector3d& xAxis)
{
    setXAxis(database, Space::Model, xAxis);
}

void odDbSetUCSYDIR(OdDbDatabase& database, const OdGeVector3d& yAxis)
{
    setYAxis(database, Space::Model, yAxis);
}

void odDbSetUCSNAME(OdDbDatabase& database, OdDbObjectId namedUcs)
{
    setNamed(database, Space::Model, namedUcs);
}

void odDbSetPUCSORG(OdDbDatabase& database, const OdGePoint3d& origin)
{
    setOrigin(database, Space::Sheet, origin);
}

void odDbSetPUCSXDIR(OdDbDatabase& database, const OdGeVector3d& xAxis)
{
    setXAxis(database, Space::Sheet, xAxis);
}

void odDbSetPUCSYDIR(OdDbDatabase& database, const OdGeVector3d& yAxis)
{
    setYAxis(database, Space::Sheet, yAxis);
}

void odDbSetPUCSNAME(OdDbDatabase& database, OdDbObjectId namedUcs)
{
    setNamed(database, Space::Sheet, namedUcs);
}
