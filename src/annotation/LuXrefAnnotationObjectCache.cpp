#include "annotation/LuXrefAnnotationObjectCache.h"

#include "kernel/documents/LuDatabase.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/database/cloning/OdDbLongTransaction.h"

#include <QFile>

bool CLuXrefAnnotationObjectCache::AddXrefAnnoObjects(CLuDatabase* xref, OdDbObjectId id,
                                                      OdSmartPtr<OdDbAnnotationScale> scale)
{
    if (!xref || id.isNull() || !scale)
        return false;
    XrefData& entry = m_entries[xref];
    entry.m_ids.append(id);
    entry.m_scale = std::move(scale);
    return true;
}

bool CLuXrefAnnotationObjectCache::RemoveXrefAnnoObjects(CLuDatabase* xref)
{
    return m_entries.erase(xref) > 0;
}

const CLuXrefAnnotationObjectCache::XrefData* CLuXrefAnnotationObjectCache::find(CLuDatabase* xref) const
{
    const auto found = m_entries.find(xref);
    return found == m_entries.end() ? nullptr : &found->second;
}

bool CLuXrefAnnotationObjectCache::GetXrefAnnoObjects(CLuDatabase* xref,
                                                      OdArray<OdDbObjectId, OdMemoryAllocator<OdDbObjectId>>& ids) const
{
    const XrefData* entry = find(xref);
    if (!entry)
        return false;
    for (const OdDbObjectId id : entry->m_ids)
        ids.append(id);
    return true;
}

bool CLuXrefAnnotationObjectCache::GetXrefScaleToAdd(CLuDatabase* xref, OdSmartPtr<OdDbAnnotationScale>& scale) const
{
    const XrefData* entry = find(xref);
    if (!entry)
        return false;
    scale = entry->m_scale;
    return true;
}

namespace {

/// Keeps a drawing's undo recording off while it lives.
class UndoRecordingOff {
public:
    explicit UndoRecordingOff(OdDbDatabase& database) : m_database(database) { m_database.disableUndoRecording(true); }
    ~UndoRecordingOff() { m_database.disableUndoRecording(false); }
    UndoRecordingOff(const UndoRecordingOff&) = delete;
    UndoRecordingOff& operator=(const UndoRecordingOff&) = delete;

private:
    OdDbDatabase& m_database;
};

/// Ends the drawing's open long transaction, as that of an edit in place, keeping what was done in it if it can.
void endOpenTransaction(OdApLongTransactionManager& manager, OdDbDatabase& host)
{
    const OdDbLongTransactionPtr open = manager.currentLongTransactionFor(&host);
    if (!open)
        return;
    try {
        OdDbIdMapping mapping;
        manager.checkIn(open, mapping);
    } catch (const OdError&) {
        manager.abortLongTransaction(open);
    }
}

/// Ends a transaction that failed without giving anything back.
void abandon(OdApLongTransactionManager& manager, const OdDbLongTransactionPtr& transaction)
{
    if (!transaction || manager.currentLongTransactionFor(transaction->destinationBlock().database()) != transaction)
        return;
    try {
        manager.abortLongTransaction(transaction);
    } catch (const OdError&) {
        // It has ended all the same; a clone that could not be erased stays in the block.
    }
}

/// Whether any checked-out entity received the scale. Throws OdError_NotThatKindOfClass for an object that is no
/// entity.
bool giveScale(const OdDbLongTransaction& transaction, const OdDbAnnotationScale& scale)
{
    bool added = false;
    for (const OdDbObjectIteratorPtr each = transaction.newWorkSetIterator(); !each->done(); each->step()) {
        const OdDbObjectPtr object = each->object(OdDb::kForWrite);
        if (!object)
            continue;
        const OdDbEntityPtr entity = object;
        const auto* scales = entity->queryX<OdDbObjectContextInterface>();
        if (scales && !scales->hasContext(entity, scale) && scales->addContext(entity, scale) == eOk)
            added = true;
    }
    return added;
}

/// Writes the drawing to its file where that file can be written. False only when writing it failed.
bool writeBack(CLuDatabase& xref)
{
    const CLuString path = xref.GetFilePath();
    QFile probe(path);
    if (path.isEmpty() || !probe.open(QIODevice::WriteOnly | QIODevice::Append))
        return true;
    probe.close();
    try {
        // The file keeps the form and version it was read in, which its other readers may need.
        xref.SaveFile(path, xref.originalFileType(), xref.version());
    } catch (const OdError&) {
        return false;
    }
    return true;
}

} // namespace

bool CLuXrefAnnotationObjectCache::AddScaleIntoXrefAnnoObjects(
    CLuDatabase* host, CLuDatabase* xref, OdArray<OdDbObjectId, OdMemoryAllocator<OdDbObjectId>> ids,
    OdSmartPtr<OdDbAnnotationScale> scale, OdDbObjectId block)
{
    if (!host || !xref || ids.empty() || !scale || block.database() != host || ids.first().database() != xref)
        return false;
    const UndoRecordingOff quiet(*host);
    OdApLongTransactionManager& manager = *odapLongTransactionManager();
    OdDbLongTransactionPtr transaction;
    try {
        endOpenTransaction(manager, *host);
        OdDbIdMapping out;
        transaction = manager.checkOut(ids, block, out);
        const bool added = giveScale(*transaction, *scale);
        OdDbIdMapping in;
        manager.checkIn(transaction, in);
        transaction = nullptr;
        // The scale is in the loaded drawing now, whether or not its file can take it.
        return writeBack(*xref) && added;
    } catch (...) {
        // What reached only the clones is lost with them.
        abandon(manager, transaction);
        return false;
    }
}
