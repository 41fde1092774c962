/*
 * Fills the menu that opens over a hovering grip with the named modes of its entity, and carries
 * out the choice. The base class calls showMenu with a fresh menu, and each entry carries its mode
 * identifier as action data. A triggered entry reaches entrySelected, which looks up the hovering
 * grip again, makes the mode current on the entity and then clicks the grip. Only the identifier
 * travels between the two steps, so exactly one grip with data must still be hovering when the
 * entry is chosen.
 */
#include "trackers/grips/LuModeGripPointHandler.h"

#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuMultiModesGripPE.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/entities/OdDbViewport.h"
#include "trackers/grips/LuGripPointSetEx.h"
#include "trackers/grips/LuMultiGripPointMenu.h"

#include <QAction>

namespace {

/// Whether the entity bounds a viewport of the current layout, whose outline has no modes.
bool isViewportBoundary(const OdDbEntity& entity)
{
    OdDbDatabase* database = entity.database();
    if (!database)
        return false;
    const OdSmartPtr<OdDbLayout> layout = database->currentLayoutId().openAs<OdDbLayout>();
    if (!layout)
        return false;
    for (const OdDbObjectIteratorPtr viewports = oddbNewViewportsIterator(layout); !viewports->done();
         viewports->step()) {
        const OdSmartPtr<OdDbViewport> viewport = viewports->objectId().openAs<OdDbViewport>();
        // The viewport refers to its clip entity by object id, so the ids are compared and the
        // boundary itself need not be opened.
        if (viewport && viewport->nonRectClipEntityId() == entity.objectId())
            return true;
    }
    return false;
}

} // namespace

bool CLuModeGripPointHandler::showMenu(OdSmartPtr<OdDbEntity> entity, CLuGripPointExPtr grip,
                                       CLuMultiGripPointMenu* menu)
{
    if (isViewportBoundary(*entity))
        return false;
    auto* extension = entity->queryX<CLuMultiModesGripPE>();
    if (!extension)
        return false;
    OdArray<CLuMultiModesGripPE::GripMode> modes;
    unsigned current = 0;
    // The count includes modes without a name: two modes of which one is named still give a menu,
    // with a single entry.
    if (!extension->GetGripModes(entity.get(), grip->GetGripData(), modes, current) || modes.size() < 2)
        return false;
    for (const CLuMultiModesGripPE::GripMode& mode : modes) {
        // A mode without a name is not offered, as in the grip edit's own menu.
        if (mode.DisplayName.isEmpty())
            continue;
        // The ampersand makes the first letter the mnemonic, and the menu, as parent, deletes the
        // action.
        auto* action = new QAction(QString('&') + mode.DisplayName, menu);
        action->setData(QVariant::fromValue(mode.Mode));
        connect(action, &QAction::triggered, this, &CLuModeGripPointHandler::entrySelected);
        menu->addAction(action);
    }
    // Modes that have no name leave nothing to choose from.
    return !menu->actions().isEmpty();
}

void CLuModeGripPointHandler::entrySelected()
{
    if (QWidget* window = GetLuSystemServices()->GetMainWindow())
        window->setFocus(Qt::OtherFocusReason);
    const auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    const CLuGripPointExArray hovering = m_grips->FindByStatus(OdDbGripOperations::kHoverGrip);
    if (hovering.size() != 1 || !hovering.first()->GetGripData())
        return;
    const OdSmartPtr<OdDbEntity> entity = hovering.first()->GetEntityId().openAs<OdDbEntity>();
    if (!entity)
        return;
    // The mode must be current before DoClick, because GetCommand and GetPointImmediate of the
    // base class read it from the entity.
    if (auto* extension = entity->queryX<CLuMultiModesGripPE>())
        extension->SetCurrentMode(entity.get(), hovering.first()->GetGripData(), action->data().toUInt());
    m_grips->DoClick(hovering);
}
