#pragma once

#include "kernel/core/LuString.h"
#include "kernel/documents/LuHistoryStack.h"
#include "kernel/views/LuViewportSnapShot.h"
#include "sdk/database/OdDbFullSubentPath.h"
#include "sdk/database/OdDbHandle.h"
#include "sdk/database/tables/OdDbUcs.h"

#include <map>
#include <memory>
#include <optional>
#include <set>

class CLuFileData;
class CLuSelectionSet;
class CLuView;

/// The record of one in-place edit of a block or an external reference: which copies stand for which of the block's
/// objects, and what has happened to them. It never changes the drawing. The host keeps it on top of a history stack.
class CLuRefEditSettings : public CLuHistoryItem {
public:
    static constexpr const char* kStackName = "REFEDIT";

    // What is edited
    const CLuString& GetTempName() const { return m_tempName; }
    void SetTempName(const CLuString& name) { m_tempName = name; }
    OdDbObjectId GetBlockReferenceId() const { return m_reference; }
    void SetBlockReferenceId(OdDbObjectId id) { m_reference = id; }
    OdDbObjectId GetBlockId() const { return m_block; }
    void SetBlockId(OdDbObjectId id) { m_block = id; }
    OdDbObjectId GetXrefBlockId() const { return m_xrefBlock; }
    void SetXrefBlockId(OdDbObjectId id) { m_xrefBlock = id; }
    /// The block that owns the editable copies.
    OdDbObjectId GetSpace() const { return m_space; }
    void SetSpace(OdDbObjectId id) { m_space = id; }
    OdDbObjectId GetCurrentSpaceCopy() const { return m_currentSpaceCopy; }
    void SetCurrentSpaceCopy(OdDbObjectId id) { m_currentSpaceCopy = id; }
    const OdDbFullSubentPath& GetFullSubentPath() const { return m_pickedPath; }
    void SetFullSubentPath(const OdDbFullSubentPath& path) { m_pickedPath = path; }
    const OdGeMatrix3d& GetBlockTransform() const { return m_blockTransform; }
    void SetBlockTransform(const OdGeMatrix3d& transform) { m_blockTransform = transform; }
    const OdGeVector3d& GetBaseTranslation() const { return m_baseTranslation; }
    void SetBaseTranslation(const OdGeVector3d& translation) { m_baseTranslation = translation; }
    bool IsXref() const { return m_isXref; }
    void SetIsXref(bool isXref) { m_isXref = isXref; }
    bool IsDynBlock() const { return m_isDynamicBlock; }
    void SetIsDynBlock(bool isDynamic) { m_isDynamicBlock = isDynamic; }
    void setIncludeInNestedSelection(OdDbObjectId id) { m_included.append(id); }
    void getIncludeInNestedSelection(OdDbObjectIdArray& ids) const { ids = m_included; }
    void setExcludeFromNestedSelection(OdDbObjectId id) { m_excluded.append(id); }
    void getExcludeFromNestedSelection(OdDbObjectIdArray& ids) const { ids = m_excluded; }
    /// Not owned; may be null.
    void SetWorkingSet(CLuSelectionSet* set) { m_workingSet = set; }
    CLuSelectionSet* GetWorkingSet() const { return m_workingSet; }

    // The block editor
    bool GetOriginalTileMode() const { return m_originalTileMode; }
    void SetOriginalTileMode(bool tileMode) { m_originalTileMode = tileMode; }
    bool IsCloseDocumentRequirested() const { return m_closeRequested; }
    void SetCloseDocumentRequirested(bool requested) { m_closeRequested = requested; }
    bool IsBEditStarted() const { return m_blockEditStarted; }
    void SetBEditStarted(bool started) { m_blockEditStarted = started; }
    bool IsBEditModified() const { return m_blockEditModified; }
    /// Ignored until the block editor has started.
    void SetBEditModified(bool modified);

    // The editable copies and their sources in the block. An unknown handle gives a null one.
    void AppendToMap(const OdDbObjectId& copyId, const OdDbObjectId& blockId, bool isEntity);
    void RemoveFromMap(const OdDbObjectId& copyId);
    bool IsFromBlock(const OdDbObjectId& id) const;
    OdDbHandle GetBlockHandle(const OdDbHandle& copyHandle) const;
    OdDbHandle GetModelHandle(const OdDbHandle& blockHandle) const;

    // For the host's database reactor. Only entities count.
    /// Takes an entity of the edit space into the working set, unless it is a viewport or would make the block contain
    /// itself. `isNew` tells one that was just made from one that was in the drawing before.
    void AppendObject(const OdDbObject* object, bool isNew);
    void ObjectErased(const OdDbObject* object, bool erasing);
    void RemoveObject(const OdDbObjectId& id);
    void ObjectModified(const OdDbObject* object);
    void ObjectUnAppended(const OdDbObject* object);
    /// Forgets what was removed from and changed in the block, once that is saved.
    void UpdateOnClose();

    // Each replaces the array's contents, in the order of the ids.
    void GetClonedEntities(OdDbObjectIdArray& out) const { out = toArray(m_clonedEntities); }
    void GetClonedObjects(OdDbObjectIdArray& out) const { out = toArray(m_clonedObjects); }
    void GetErasedModelEntities(OdDbObjectIdArray& out) const { out = toArray(m_erasedModelEntities); }
    void GetRemovedBlockEntities(OdDbObjectIdArray& out) const { out = toArray(m_removedBlockEntities); }
    void GetModifiedBlockEntities(OdDbObjectIdArray& out) const { out = toArray(m_modifiedBlockEntities); }
    void GetNewEntitiesInSet(OdDbObjectIdArray& out) const { out = toArray(m_newEntitiesInSet); }
    void GetNonBlockEntitiesInSet(OdDbObjectIdArray& out) const { out = toArray(m_nonBlockEntitiesInSet); }

    // The file of an external reference. Copies of the record share its lock.
    void LockXRef(bool lock);
    /// An empty path only releases the lock.
    void SetLockedFile(const CLuString& path);
    /// Empty for none, and when the file could not be locked.
    CLuString GetLockedFile() const;

    // The view and coordinate system to go back to
    void SetViewportSnapShot(const CLuView* view);
    bool NeedViewportRestore() const { return m_ucs.has_value(); }
    void RestoreView(CLuView* view) const;

    /// Shows the main window's toolbar for editing references, whatever the argument.
    static void ShowRefEditToolbar(bool);

private:
    using IdSet = std::set<OdDbObjectId>;

    static OdDbObjectIdArray toArray(const IdSet& ids);
    void addToWorkingSet(OdDbObjectId id);

    CLuString m_tempName;
    OdDbObjectId m_reference;
    OdDbObjectId m_block;
    OdDbObjectId m_xrefBlock;
    OdDbObjectId m_space;
    OdDbObjectId m_currentSpaceCopy;
    OdDbFullSubentPath m_pickedPath;
    OdGeMatrix3d m_blockTransform;
    OdGeVector3d m_baseTranslation;
    bool m_isXref = false;
    bool m_isDynamicBlock = false;
    bool m_originalTileMode = true;
    bool m_closeRequested = false;
    bool m_blockEditStarted = false;
    bool m_blockEditModified = false;
    OdDbObjectIdArray m_included;
    OdDbObjectIdArray m_excluded;
    CLuSelectionSet* m_workingSet = nullptr;

    std::map<OdDbHandle, OdDbHandle> m_sourceOfCopy;
    IdSet m_clonedEntities;
    IdSet m_clonedObjects;
    IdSet m_erasedModelEntities;
    IdSet m_removedBlockEntities;
    IdSet m_modifiedBlockEntities;
    IdSet m_newEntitiesInSet;
    IdSet m_nonBlockEntitiesInSet;
    /// Made during the edit.
    IdSet m_created;

    std::shared_ptr<CLuFileData> m_lockedFile;
    CLuViewportSnapShot m_snapshot;
    std::optional<OdDbUcs> m_ucs;
};
