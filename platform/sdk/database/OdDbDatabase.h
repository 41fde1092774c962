#pragma once

#include "sdk/database/OdDbObject.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/runtime/OdReactorList.h"

#include <array>
#include <functional>
#include <memory>

class OdDbAnnotationScale;
class OdDbDatabaseReactor;
class OdDbDimStyleTableRecord;
class OdDbIdMapping;
class OdDbSymbolTable;
class OdDbObjectContextManager;
class OdDbTransactionReactor;
class OdDbUndoHistory;
class OdDbVariableStore;
class QIODevice;
struct OdDxfSource;

/// How a long file operation reports: the fraction done, from 0 to 1.
using OdProgress = std::function<void(double)>;

/// A drawing: its objects by handle, its variables and its undo history.
///
/// A new database is empty until `initialize` or `readFile` fills it. It is changed on the main thread only; a worker
/// may open objects for read while nothing changes it.
class OdDbDatabase : public OdRxObject {
    ODRX_DECLARE_MEMBERS(OdDbDatabase);

    OdDbDatabase();
    ~OdDbDatabase() override;

    /// Adds whatever every drawing has and this one lacks: tables, standard records, dictionaries and layouts.
    void initialize(OdDb::MeasurementValue measurement = OdDb::kEnglish);

    // Objects

    /// Adds an object, with all it owns, and leaves it open for write. The owner's own list is the caller's business.
    OdDbObjectId addOdDbObject(OdDbObject* object, OdDbObjectId owner = {});
    /// Null for an unknown handle, unless asked to reserve an id for an object that is still to come.
    OdDbObjectId getOdDbObjectId(OdDbHandle handle, bool createIfMissing = false) const;
    /// The handle that the next new object gets.
    OdDbHandle handseed() const;
    /// Every id that has an object, erased ones too, in order.
    OdDbObjectIdArray allObjectIds() const;

    // Tables, dictionaries and standard records

    /// Makes a table the drawing's own of its kind, adding it first if it is in no database. Not undoable.
    OdDbObjectId addTable(OdDbSymbolTable* table);
    OdDbObjectId getTableId(OdDb::Table table) const { return m_tables[static_cast<int>(table)]; }
    OdDbObjectId getBlockTableId() const { return getTableId(OdDb::Table::Block); }
    OdDbObjectId getDimStyleTableId() const { return getTableId(OdDb::Table::DimStyle); }
    OdDbObjectId getLayerTableId() const { return getTableId(OdDb::Table::Layer); }
    OdDbObjectId getLinetypeTableId() const { return getTableId(OdDb::Table::Linetype); }
    OdDbObjectId getRegAppTableId() const { return getTableId(OdDb::Table::RegApp); }
    OdDbObjectId getTextStyleTableId() const { return getTableId(OdDb::Table::TextStyle); }
    OdDbObjectId getUCSTableId() const { return getTableId(OdDb::Table::Ucs); }
    OdDbObjectId getViewTableId() const { return getTableId(OdDb::Table::View); }
    OdDbObjectId getViewportTableId() const { return getTableId(OdDb::Table::Viewport); }
    /// The record of that name, in any case; null when there is none.
    OdDbObjectId findRecord(OdDb::Table table, const OdString& name) const;

    OdDbObjectId getNamedObjectsDictionaryId() const;
    /// A dictionary directly below the named-objects dictionary.
    OdDbObjectId getDictionaryId(const OdString& key, bool createIfMissing) const;
    OdDbObjectId getGroupDictionaryId(bool createIfMissing = true) const;
    OdDbObjectId getLayoutDictionaryId(bool createIfMissing = true) const;
    OdDbObjectId getPlotStyleNameDictionaryId(bool createIfMissing = true) const;
    OdDbObjectId getScaleListDictionaryId(bool createIfMissing = true) const;

    OdDbObjectId getModelSpaceId() const;
    /// The block of the current sheet, or of the one that was current last.
    OdDbObjectId getPaperSpaceId() const;
    OdDbObjectId getLayerZeroId() const;
    OdDbObjectId getLinetypeByLayerId() const;
    OdDbObjectId getLinetypeByBlockId() const;
    OdDbObjectId getLinetypeContinuousId() const;
    OdDbObjectId getTextStyleStandardId() const;
    OdDbObjectId getDimStyleStandardId() const;
    /// Copy all dimension variables between the drawing's current values and a style.
    void getDimstyleData(OdDbDimStyleTableRecord* style) const;
    void setDimstyleData(const OdDbDimStyleTableRecord* style);

    /// Adds a sheet, with its block, as the last tab. Throws eDuplicateKey, or eInvalidInput for an empty name.
    OdDbObjectId createLayout(const OdString& name);
    OdDbObjectId currentLayoutId() const;
    /// A sheet gets its overall viewport now if it has none. Throws OdError for anything but a layout of this drawing.
    void setCurrentLayout(OdDbObjectId layout);
    /// A viewport table record on the model tab, an OdDbViewport on a sheet.
    OdDbObjectId activeViewportId() const;

    /// Registers an application name for extended data; false when it is registered already.
    bool newRegApp(const OdString& name);
    /// Loads the linetypes that match a wildcard pattern from a .lin file. Throws OdError.
    void loadLineTypeFile(const OdString& pattern, const OdString& path,
                          OdDb::DuplicateLinetypeLoading duplicates = OdDb::kDltNotApplicable);

    // System variables of the drawing, of its active viewport and of the application: get(OdVar::LUNITS)

    template <class T>
    T get(OdVariable<T> variable) const
    {
        return std::get<T>(variableValue(variable.index));
    }
    /// Notifies and records undo when the value changes. Also sets what is read-only to the user.
    template <class T>
    void set(OdVariable<T> variable, const std::type_identity_t<T>& value)
    {
        setVariableValue(variable.index, OdVariableValue(std::in_place_type<T>, value));
    }
    /// By name, in the form the user sees. Both throw OdError.
    OdResBufPtr getSysVar(const OdString& name) const;
    void setSysVar(const OdString& name, const OdResBuf* value);
    OdDbVariableStore& variables() const { return *m_variables; }

    // Annotation scales

    OdSmartPtr<OdDbObjectContextManager> objectContextManager() const;
    /// The scale that CANNOSCALE names; null while the scale list has none of that name.
    OdSmartPtr<OdDbAnnotationScale> cannoscale() const;
    /// Throws eKeyNotFound for a scale that is not in the list.
    void setCannoscale(const OdDbAnnotationScale* scale);

    // Undo. Nothing is recorded before the first mark.

    /// Begins a step, which lasts until the next mark. A step without a change vanishes and keeps the redo list.
    void startUndoRecord(const OdString& name = {});
    bool hasUndo() const;
    bool hasRedo() const;
    void undo();
    void redo();
    bool isUndoing() const;
    void disableUndoRecording(bool disable);
    /// Records a change that is to no object. The action takes it back, and in doing so records the opposite one.
    void recordUndo(std::function<void()> takeBack);
    /// The steps by name, undo blocks, and the modified state.
    OdDbUndoHistory& undoHistory() const { return *m_undoHistory; }

    // Transactions nest, and work whether or not undo is recorded. OdDbTransaction is the scope form.

    void startTransaction();
    void endTransaction();
    /// Restores everything since the matching start, appended objects and variables included.
    void abortTransaction();
    int numActiveTransactions() const;

    // Cloning and purging

    /// Clones objects of this drawing, with all they own, into a block or dictionary of it.
    void deepCloneObjects(const OdDbObjectIdArray& ids, OdDbObjectId owner, OdDbIdMapping& mapping);
    /// The same into the owner's drawing, taking along the layers, styles and blocks that the objects need.
    void wblockCloneObjects(const OdDbObjectIdArray& ids, OdDbObjectId owner, OdDbIdMapping& mapping,
                            OdDb::DuplicateRecordCloning duplicates);
    /// Makes the model space of another drawing the block `name` of this one, with its origin at the other drawing's
    /// INSBASE. The layers, styles and blocks that its entities need come along; where this drawing has one of the
    /// same name, the entities use that one. A block of that name is redefined in place, so that every reference to it
    /// shows the new content. The source is only read, whatever `preserveSource` says. Throws eSelfReference when the
    /// block would contain itself, eInvalidInput for a name that no block may have, and then nothing has changed.
    /// The external references that come along, nested ones included, are loaded where `OdDbXRefMan::findFile`
    /// finds their files; the others stay unloaded.
    OdDbObjectId insert(const OdString& name, OdDbDatabase* source, bool preserveSource = true);
    /// The same with the block `sourceBlockName` of the other drawing, which becomes the block `destinationName`.
    /// Throws eKeyNotFound when the other drawing has no such block.
    OdDbObjectId insert(const OdString& sourceBlockName, const OdString& destinationName, OdDbDatabase* source,
                        bool preserveSource = true);
    /// A new drawing of this drawing's class, with its units, that holds copies of the entities in its model space,
    /// with the layers, styles and blocks that they need; its INSBASE is `basePoint`. Throws eHadProxies when one of
    /// the entities is a proxy, and then nothing is made.
    OdSmartPtr<OdDbDatabase> wblock(const OdDbObjectIdArray& ids, const OdGePoint3d& basePoint) const;
    /// Leaves in the list only the objects to which nothing holds a hard reference.
    void purge(OdDbObjectIdArray& ids) const;
    /// For each id, how many hard references the variables and the other objects that are not erased hold to it.
    OdIntArray countHardReferences(const OdDbObjectIdArray& ids) const;

    // Files

    /// Fills an empty database from a DXF file and returns what had to be repaired. Throws OdError naming the line.
    OdStringArray readFile(const OdString& path, const OdProgress& progress = {});
    /// The decimal places of an ASCII file's reals at which each is written exactly.
    static constexpr int kFullDxfPrecision = 16;
    /// Writes beside the target and renames: ASCII or binary DXF of R12 to R2018, the reals of ASCII with at most
    /// `dxfPrecision` decimal places. Before R2000 what the version cannot hold is left out (before R14 a
    /// lightweight polyline becomes a polyline with vertices); returns a line that names what was left out, if
    /// anything was. Throws OdError, and then the old file is intact: eUnsupportedFileFormat for DWG and for a
    /// version that has no DXF.
    OdStringArray writeFile(const OdString& path, OdDb::SaveType type = OdDb::kDxf,
                            OdDb::DwgVersion version = OdDb::kDwgR2018, const OdProgress& progress = {},
                            int dxfPrecision = kFullDxfPrecision);

    /// The same for the contents of a file, and for a device that is open.
    OdStringArray readFile(const QByteArray& contents, const OdString& path, const OdProgress& progress);
    OdStringArray writeFile(QIODevice& device, OdDb::SaveType type, OdDb::DwgVersion version,
                            const OdProgress& progress = {}, int dxfPrecision = kFullDxfPrecision);
    /// The file that the drawing was read from, its version and its form; for a new drawing, none and the newest.
    OdString getFilename() const;
    OdDb::DwgVersion version() const;
    OdDb::SaveType originalFileType() const;
    /// Where an external reference that its own path does not find is looked for, after the drawing's folder. Kept
    /// while the drawing is open, never in its file.
    const OdStringArray& xrefSearchFolders() const { return m_xrefSearchFolders; }
    /// Adds a folder at the end, unless it is there already.
    void addXrefSearchFolder(const OdString& folder);

    // Reactors

    void addReactor(OdDbDatabaseReactor* reactor) const { m_reactors.add(reactor); }
    void removeReactor(OdDbDatabaseReactor* reactor) const { m_reactors.remove(reactor); }
    OdReactorList<OdDbDatabaseReactor>& reactors() const { return m_reactors; }
    OdReactorList<OdDbTransactionReactor>& transactionReactors() const { return m_transactionReactors; }

private:
    friend class OdDbCloner;
    friend class OdDbLoader;
    friend class OdDbObject;

    OdVariableValue variableValue(int index) const;
    void setVariableValue(int index, const OdVariableValue& value);

    OdSmartPtr<OdDbObjectStore> m_store;
    /// Made when it is first asked for.
    mutable OdDbObjectId m_namedObjects;
    std::array<OdDbObjectId, static_cast<int>(OdDb::Table::Block) + 1> m_tables;
    /// Two records that are asked for all the time and never change; `initialize` notes them.
    OdDbObjectId m_layerZero;
    OdDbObjectId m_linetypeByLayer;
    std::shared_ptr<const OdDxfSource> m_source;
    std::unique_ptr<OdDbVariableStore> m_variables;
    std::unique_ptr<OdDbUndoHistory> m_undoHistory;
    mutable OdReactorList<OdDbDatabaseReactor> m_reactors;
    mutable OdReactorList<OdDbTransactionReactor> m_transactionReactors;
    OdStringArray m_xrefSearchFolders;
};

using OdDbDatabasePtr = OdSmartPtr<OdDbDatabase>;
