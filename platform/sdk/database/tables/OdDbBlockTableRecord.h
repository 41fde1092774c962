#pragma once

#include "sdk/database/OdDbEntity.h"
#include "sdk/database/OdDbObjectIterator.h"
#include "sdk/database/tables/OdDbSymbolTableRecord.h"

#include <map>
#include <set>

/// A block: the owner of entities, in their drawing order. It is a definition for references to show, or the content
/// of a layout.
class OdDbBlockTableRecord : public OdDbSymbolTableRecord {
    ODRX_DECLARE_MEMBERS(OdDbBlockTableRecord);

    enum BlockScaling : int { kAny = 0, kUniform = 1 };

    /// Takes an entity and leaves it open; properties that were never set get the drawing's current values.
    /// Throws eAlreadyInDatabase for an entity that has an owner.
    OdDbObjectId appendOdDbEntity(OdDbEntity* entity);
    /// For readers and cloners: lists an entity that is in the database and names this block as its owner.
    void adoptEntity(OdDbObjectId entity);

    /// The entities that are not erased.
    OdDbObjectIdArray entityIds() const;
    /// Erased ones too, without a copy. Appending invalidates its iterators.
    const OdDbOwnedList& entities() const { return m_entities; }
    OdDbObjectIteratorPtr newIterator(bool atBeginning = true, bool skipErased = true) const;
    bool hasAttributeDefinitions() const;
    /// Of the visible entities, in the block's coordinates.
    OdResult getGeomExtents(OdGeExtents3d& extents) const;

    /// Appends the references to this block that are not erased, in order. Unless `directOnly`, also the references
    /// to the blocks that contain those.
    void getBlockReferenceIds(OdDbObjectIdArray& ids, bool directOnly = true) const;
    /// Whether the block is this one or is shown in it, at any depth.
    bool shows(OdDbObjectId block) const;

    OdGePoint3d origin() const { return m_origin; }
    void setOrigin(const OdGePoint3d& origin) { change(m_origin, origin); }
    const OdString& comments() const { return m_comments; }
    void setComments(const OdString& comments) { change(m_comments, comments); }
    BlockScaling blockScaling() const { return m_scaling; }
    void setBlockScaling(BlockScaling scaling) { change(m_scaling, scaling); }
    /// A value of INSUNITS.
    int blockInsertUnits() const { return m_insertUnits; }
    void setBlockInsertUnits(int units) { change(m_insertUnits, units); }

    bool isLayout() const;
    OdDbObjectId getLayoutId() const { return m_layout; }
    void setLayoutId(OdDbObjectId layout) { change(m_layout, layout); }
    bool isAnonymous() const { return m_name.startsWith('*') && !isLayout(); }
    bool isFromExternalReference() const { return hasFlag(kExternal) || hasFlag(kOverlay); }
    /// The drawing in that file; null unless it is loaded.
    OdDbDatabase* xrefDatabase() const;
    enum XrefStatus : int { kXrfNotAnXref = 0, kXrfResolved = 1, kXrfUnloaded = 2 };
    XrefStatus xrefStatus() const;

    // A file has three records for a block: BLOCK_RECORD, which `describe` lists, BLOCK and ENDBLK.

    /// The AcDbBlockBegin subclass of the BLOCK record. Loading it leaves the block's name alone.
    void describeDefinition(OdDbFiler& filer);
    /// The handles of BLOCK and ENDBLK in the file that was read; null for a block that was not read.
    OdDbHandle beginHandle() const { return m_beginHandle; }
    OdDbHandle endHandle() const { return m_endHandle; }
    void setFrameHandles(OdDbHandle begin, OdDbHandle end);

    OdDb::Table tableKind() const override { return OdDb::Table::Block; }
    bool isPermanent() const override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void describe(OdDbFiler& filer) override;

private:
    friend class OdDbBlockReference;
    friend class OdDbXRefMan;
    enum Flag { kAnonymous = 1, kHasAttributes = 2, kExternal = 4, kOverlay = 8, kResolved = 32 };

    /// Notes that a file shows this block in another. False if that would make a block contain itself.
    bool noteContainerInFile(OdDbObjectId container);

    /// Only grows: an entity whose appending was undone stays here, erased. So undo need not keep the list.
    OdDbOwnedList m_entities;
    /// Every reference that has ever shown this block; a query asks each whether it still does.
    std::set<OdDbObjectId> m_referenceIds;
    /// The definitions that showed this block in the file that was read.
    std::set<OdDbObjectId> m_containersInFile;
    OdGePoint3d m_origin;
    OdString m_comments;
    OdString m_pathName;
    OdSmartPtr<OdRxObject> m_xrefDatabase;
    /// Of an external reference: the handles that its objects have in its drawing. Neither stored nor undone: it is
    /// made again whenever the reference is loaded.
    std::map<OdDbObjectId, OdDbHandle> m_xrefHandles;
    OdDbObjectId m_layout;
    OdDbHandle m_beginHandle;
    OdDbHandle m_endHandle;
    BlockScaling m_scaling = kAny;
    int m_insertUnits = 0;
    bool m_explodable = true;
};

using OdDbBlockTableRecordPtr = OdSmartPtr<OdDbBlockTableRecord>;
