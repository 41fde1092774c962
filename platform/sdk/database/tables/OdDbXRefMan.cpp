/*
 * Copies the model of another drawing into a block of the host and keeps that drawing beside the
 * block. Attaching and loading read the file first, then change the host inside a transaction that
 * is committed last. Each copied object is entered in the block's handle map, from which its
 * handle in the source can be found again. Unloading erases the contents and clears the resolved
 * flag, and that flag alone decides whether the block shows its drawing to callers.
 */
#include "sdk/database/tables/OdDbXRefMan.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbIdMapping.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/undo/OdDbTransaction.h"

#include <QDir>
#include <QFileInfo>

namespace {

/// Fills the block of an external reference with the model of the drawing read for it.
void fill(OdDbBlockTableRecord& block, std::map<OdDbObjectId, OdDbHandle>& handles, OdDbDatabase& source)
{
    OdDbDatabase* host = block.database();
    OdDbIdMapping mapping;
    source.wblockCloneObjects(source.getModelSpaceId().openAs<OdDbBlockTableRecord>()->entityIds(), block.objectId(),
                              mapping, OdDb::kDrcIgnore);
    // The key of a pair is the object in the source and the value its copy. Pairs whose value lies
    // outside the host are left out, so the map holds only ids that the host can ask about.
    for (const OdDbIdPair& pair : mapping.pairs()) {
        if (pair.value.database() == host)
            handles[pair.value] = pair.key.getHandle();
    }
}

} // namespace

void OdDbDatabase::addXrefSearchFolder(const OdString& folder)
{
    // Empty and repeated folders are dropped. The order of adding is the order in which findFile
    // searches.
    if (!folder.isEmpty() && !m_xrefSearchFolders.contains(folder))
        m_xrefSearchFolders.append(folder);
}

OdDbObjectId OdDbXRefMan::attach(OdDbDatabase* host, const OdString& path, const OdString& blockName)
{
    // Read before the transaction starts, so a file that fails to read throws while the host is
    // still untouched.
    const OdDbDatabasePtr source = OdDbDatabase::createObject();
    source->readFile(path);

    OdDbTransaction transaction(host);
    const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(blockName);
    block->m_pathName = path;
    block->m_xrefDatabase = source;
    block->setFlag(OdDbBlockTableRecord::kExternal | OdDbBlockTableRecord::kResolved, true);
    host->getBlockTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(block);
    fill(*block, block->m_xrefHandles, *source);
    transaction.commit();
    return block->objectId();
}

void OdDbXRefMan::unload(OdDbBlockTableRecord* block)
{
    if (!block->isFromExternalReference())
        throw OdError(eNotApplicable);
    // The block keeps the drawing that it read, for undo to give back.
    block->setFlag(OdDbBlockTableRecord::kResolved, false);
    for (const OdDbObjectId id : block->entityIds())
        odCheck(id.safeOpenObject(OdDb::kForWrite, false, true)->erase());
}

void OdDbXRefMan::load(OdDbBlockTableRecord* block)
{
    if (!block->isFromExternalReference() || block->xrefDatabase())
        return;
    // Checked before the search and the reading, so a block not open for write fails before that
    // work is done.
    block->assertWriteEnabled();
    // A block outside a database has no folders to search from; its empty path ends in the same
    // error as a missing file.
    const OdString path = block->database() ? findFile(*block->database(), block->m_pathName) : OdString();
    if (path.isEmpty())
        throw OdError(
            eCannotOpenFile,
            QString("The file %1 of the reference %2 was not found.").arg(block->m_pathName, block->getName()));
    const OdDbDatabasePtr source = OdDbDatabase::createObject();
    source->readFile(path);

    OdDbTransaction transaction(block->database());
    // Clears what the block still holds, so that the new copies do not stand beside older ones.
    for (const OdDbObjectId id : block->entityIds())
        odCheck(id.safeOpenObject(OdDb::kForWrite, false, true)->erase());
    block->m_xrefDatabase = source;
    block->setFlag(OdDbBlockTableRecord::kResolved, true);
    fill(*block, block->m_xrefHandles, *source);
    transaction.commit();
}

OdString OdDbXRefMan::pathName(const OdDbBlockTableRecord& block)
{
    return block.isFromExternalReference() ? block.m_pathName : OdString();
}

OdString OdDbXRefMan::findFile(const OdDbDatabase& host, const OdString& path)
{
    // Drawings made elsewhere may write either separator.
    const QString named = QDir::fromNativeSeparators(QString(path).replace('\\', '/'));
    if (named.isEmpty())
        return {};
    // The first candidate that is a file wins. For a host in /a, the path refs/b.dwg and the
    // search folder /lib, the order is /a/refs/b.dwg, /lib/refs/b.dwg, /lib/b.dwg. A full path is
    // tried as it stands, then by its file name in each folder.
    QStringList candidates;
    if (QFileInfo(named).isAbsolute()) {
        candidates.append(named);
    } else if (const QString own = host.getFilename(); !own.isEmpty()) {
        candidates.append(QFileInfo(own).absoluteDir().filePath(named));
    }
    const QString fileName = QFileInfo(named).fileName();
    for (const OdString& folder : host.xrefSearchFolders()) {
        if (!QFileInfo(named).isAbsolute())
            candidates.append(QDir(folder).filePath(named));
        candidates.append(QDir(folder).filePath(fileName));
    }
    for (const QString& candidate : candidates) {
        if (const QFileInfo file(candidate); file.isFile())
            return file.absoluteFilePath();
    }
    return {};
}

OdDbDatabase* OdDbBlockTableRecord::xrefDatabase() const
{
    // After unloading the pointer is still set, so testing it instead of the flag would report an
    // unloaded reference as loaded.
    return hasFlag(kResolved) ? static_cast<OdDbDatabase*>(m_xrefDatabase.get()) : nullptr;
}

OdDbBlockTableRecord::XrefStatus OdDbBlockTableRecord::xrefStatus() const
{
    if (!isFromExternalReference())
        return kXrfNotAnXref;
    return xrefDatabase() ? kXrfResolved : kXrfUnloaded;
}

OdDbHandle OdDbXRefMan::getNonForwardedHandle(OdDbObjectId id)
{
    OdDbDatabase* database = id.database();
    const OdDbSymbolTablePtr blocks = database ? database->getBlockTableId().openAs<OdDbSymbolTable>() : nullptr;
    // An id without a database gives an empty list here and falls through to its own handle.
    for (const OdDbObjectId blockId : blocks ? blocks->recordIds() : OdDbObjectIdArray()) {
        const OdDbBlockTableRecordPtr block = blockId.openAs<OdDbBlockTableRecord>();
        if (!block || !block->isFromExternalReference())
            continue;
        if (const auto found = block->m_xrefHandles.find(id); found != block->m_xrefHandles.end())
            return found->second;
    }
    return id.getHandle();
}
