/*
 * Carries out a choice in the layer box: selected entities move to the layer, and with none
 * selected the layer becomes current. The base class calls OnSetLayer() inside a transaction, with
 * the box's signals blocked, and rebuilds the box afterwards, so a refused choice falls back to
 * the layer in force.
 */
#include "controls/layers/LuQtLayerComboBox.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuLayerStates.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/entities/curves/OdDbCurve.h"

namespace {

void warn(QWidget* parent, const QString& text)
{
    CLuMessageBox::warning(parent, GetLuResources()->GetProductName(), text);
}

} // namespace

void CLuQtLayerComboBox::OnSetLayer(OdDbObjectId id)
{
    const OdDbLayerTableRecordPtr layer = id.openAs<OdDbLayerTableRecord>();
    CLuDatabase* database = GetLuDatabase();
    if (!layer || !database)
        return;
    const OdDbObjectIdArray ids = GetIdArray();
    if (!ids.empty()) {
        // A dependent layer is refused without a message here; a frozen or hidden one brings a
        // warning but still takes the entities.
        if (layer->isDependent())
            return;
        if (layer->isOff() || layer->isFrozen())
            warn(this, tr("%1 entities changed to a frozen or hidden layer and removed from the selection set.")
                           .arg(ids.size()));
        for (const OdDbObjectId object : ids) {
            if (const OdDbEntityPtr entity = object.openAs<OdDbEntity>(OdDb::kForWrite))
                entity->setLayer(id, bool(OdDbCurve::cast(entity.get())));
        }
        return;
    }
    if (layer->isFrozen() || layer->isDependent()) {
        // The message box shows plain text, so that a name from a drawing is never taken for markup.
        warn(this, tr("Specified layer cannot be made active.\n\nThe following layers cannot be made active:\n"
                      "\u2022 Reference-dependent layers\n\u2022 Frozen layers"));
        return;
    }
    if (layer->isOff())
        warn(this, tr("The active layer is hidden."));
    // This has to precede the change of CLAYER, so that it sees the old current layer.
    CLuLayErpHandler::SaveCurrentLayerState(ACTIVE_DOCUMENT());
    database->set(OdVar::CLAYER, id);
}
