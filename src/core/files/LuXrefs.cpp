/*
 * Unloads an external reference within a transaction, and refreshes the references to an xref
 * block on request. Both functions do nothing for a null block or one outside a database. They are
 * independent: unloading does not itself trigger the refresh.
 */
#include "core/files/LuXrefs.h"

#include "core/host/LuCustomEvent.h"
#include "kernel/core/LuEvent.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuApplicationEvents.h"
#include "sdk/database/tables/OdDbXRefMan.h"
#include "sdk/database/undo/OdDbTransaction.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"

#include <QCoreApplication>

void luUnloadXref(OdDbBlockTableRecord* xrefBlock)
{
    if (!xrefBlock || !xrefBlock->database())
        return;
    OdDbTransaction transaction(xrefBlock->database());
    try {
        OdDbXRefMan::unload(xrefBlock);
        transaction.commit();
    } catch (const OdError&) {
        // Undoes whatever the failed unload had changed; the caller is not told of the failure.
        transaction.abort();
    }
}

void luUpdateXrefGraphics(OdSmartPtr<OdDbBlockTableRecord> xrefBlock)
{
    if (!xrefBlock || !xrefBlock->database())
        return;
    OdDbObjectIdArray ids;
    xrefBlock->getBlockReferenceIds(ids);
    for (const OdDbObjectId id : std::as_const(ids)) {
        // A reference on a locked layer looks different too.
        if (const auto reference = OdDbBlockReference::cast(id.openObject(OdDb::kForWrite, false, true)))
            reference->recordGraphicsModified();
    }

    if (QObject* receiver = GetBIMEventHandlerInterface()) {
        // Qt deletes the posted event, but the event does not delete its data, so the receiver has
        // to.
        auto* data = new CLuEventDataXrefGraphicsUpdated{xrefBlock->objectId().getHandle().ascii(),
                                                         xrefBlock->database()->getFilename()};
        QCoreApplication::postEvent(receiver,
                                    new CLuCustomEvent(LuEvent::kXrefGraphicsUpdated, ACTIVE_DOCUMENT(), data));
    }
}
