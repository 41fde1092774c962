#pragma once

#include "kernel/commands/LuEditorReactor.h"
#include "kernel/documents/LuDocumentManagerReactor.h"
#include "kernel/trackers/LuTracker.h"
#include "sdk/database/OdDbDatabaseReactor.h"
#include "tables/LuCellRange.h"
#include "tables/LuTableEditor.h"

#include <map>
#include <memory>
#include <set>

class CLuDatabase;

/// The rubber band that a drag over the headers of a selected table draws.
class CLuTableEditorSelectionTracker : public CLuTracker {
public:
    CLuTableEditorSelectionTracker() : CLuTracker("CLuTableEditorSelectionTracker") {}

    /// The rubber band of the active editor's own drag.
    void DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;
    /// Its own band, and the lock of the active editor at the cursor.
    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;

    bool IsDragging() const { return m_dragging; }
    void StartDragging(const OdGePoint3d& point);
    /// Only while dragging.
    void UpdateDragging(const OdGePoint3d& point);
    /// Keeps the points.
    void StopDragging() { m_dragging = false; }
    void GetDraggingPoints(OdGePoint3d& start, OdGePoint3d& end) const;

private:
    bool m_dragging = false;
    OdGePoint3d m_start;
    OdGePoint3d m_end;
};

/// What the table-edit tracker of a document does: it knows the tables of the drawing, holds the table editors and
/// hands the view's events to the active one. Its editors are either passive ones, one for each selected table, or
/// the one editor of a valid range.
class CLuTableEditTrackerBase : public CLuTracker {
public:
    /// The ids of the tables of one drawing, kept current as the drawing changes, undo and redo included.
    class CLuTableCollection : public OdStaticRxObject<OdDbDatabaseReactor>, public std::set<OdDbObjectId> {
    public:
        void objectAppended(const OdDbDatabase* database, const OdDbObject* object) override;
        void objectReAppended(const OdDbDatabase* database, const OdDbObject* object) override;
        void objectUnAppended(const OdDbDatabase* database, const OdDbObject* object) override;
        void objectErased(const OdDbDatabase* database, const OdDbObject* object, bool erased) override;
    };

    CLuTableEditTrackerBase();
    ~CLuTableEditTrackerBase() override;
    CLuTableEditTrackerBase(const CLuTableEditTrackerBase&) = delete;
    CLuTableEditTrackerBase& operator=(const CLuTableEditTrackerBase&) = delete;

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    /// What each editor shows over its table.
    void DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;
    bool IsEager() const override { return m_handled; }
    bool DoAction(CLuTrackerContext*, CLuHitTestInfo*) override { return true; }
    void OnMainSelectionSetChanged() override;
    /// Whether the tracker takes the user's clicks and keys at all.
    virtual bool AcceptInteractiveInput() const { return false; }

    /// The single editor of the tracker, when its range is valid.
    OdSmartPtr<CLuTableEditor> activeEditor() const;
    /// Makes a new editor of a valid range the only one; false, changing nothing, for an invalid range.
    bool ActivateEditor(OdDbObjectId table, const CLuCellRange& range, bool interactive);
    /// Appends a passive editor for each table.
    void CreateEditors(const OdDbObjectIdArray& tables);
    const OdArray<OdSmartPtr<CLuTableEditor>>& GetEditors() const { return m_editors; }
    /// Ends every edit of the tracker.
    void ClearEditors();
    /// Lets go of the first editor of the table; false when there is none.
    bool removeEditorOf(OdDbObjectId table);

    /// Finds the tables of the drawing through the table styles that they follow.
    void CreateTableCollection(OdSmartPtr<CLuDatabase> database);
    void ClearTableCollection() { m_tables.clear(); }
    const CLuTableCollection& GetTableCollection() const { return m_tables; }
    void AddTableToCollection(const OdDbObjectId& table) { m_tables.insert(table); }
    void RemoveTableFromCollection(const OdDbObjectId& table) { m_tables.erase(table); }

    /// Has what the editors show drawn anew: their headers, frames, grips and rubber bands.
    void RedrawEditors() const;
    /// The rubber band of header drags; the host sets it before any event arrives.
    void SetSelectionTracker(CLuTableEditorSelectionTracker* tracker) { m_pSelectionTracker = tracker; }

protected:
    /// The document whose view the tracker follows; null until it is set.
    virtual CLuDocument* GetTrackedDocument() const = 0;
    CLuTableCollection& tables() { return m_tables; }

private:
    /// Finds the first table under the point with a cell there and gives it a new interactive editor, which takes
    /// the event. False when there is none.
    bool activateTableAt(CLuHitTestInfo* hit, const OdGePoint3d& point, bool clearSelection);
    /// Gives the event to the active editor, or a press to the table under it.
    void handOver(CLuHitTestInfo* hit, bool press, const OdGePoint3d& point);
    /// A drag over the headers of a selected table, while no editor is active: its release activates an editor of
    /// what it covers. Whether the event was taken.
    bool dragHeaders(CLuHitTestInfo* hit, const OdGePoint3d& point);
    /// A press that grip editing should have: on a grip of a table selected for grips, or on a hovered grip.
    bool isLeftToGrips(CLuTrackerContext* context, CLuHitTestInfo* hit, const OdGePoint3d& point) const;

    OdArray<OdSmartPtr<CLuTableEditor>> m_editors;
    CLuTableCollection m_tables;
    CLuTableEditorSelectionTracker* m_pSelectionTracker = nullptr;
    bool m_handled = false;
    int m_hitType = CLuTableEditor::kHitNothing;
    unsigned m_editorIndex = 0;
    /// The table of that editor: the list is made anew whenever the selection changes, also during a drag.
    OdDbObjectId m_draggedTable;
    bool m_redraw = false;
    /// Expires with the tracker: the editor that a key or a click is handed to may close the drawing, and the
    /// tracker with it, before the call returns.
    std::shared_ptr<const int> m_lifetime = std::make_shared<const int>(0);

    static int m_iInitDone;
};

/// The table-edit tracker of one document. The host makes one for each document, registers it with `SetDocument`
/// and installs it among the view's trackers; others find it, and the editor, through the statics below.
class CLuTableEditTracker : public OdRxObjectImpl<CLuDocumentManagerReactor, CLuDocumentManagerReactor>,
                            public OdStaticRxObject<CLuEditorReactor>,
                            public CLuTableEditTrackerBase {
public:
    CLuTableEditTracker();
    ~CLuTableEditTracker() override;

    // One count, the document-manager reactor's; the editor reactor is not counted.
    void addRef() override { OdRxObjectImpl<CLuDocumentManagerReactor, CLuDocumentManagerReactor>::addRef(); }
    void release() override { OdRxObjectImpl<CLuDocumentManagerReactor, CLuDocumentManagerReactor>::release(); }

    /// Null for no document or one without a tracker.
    static CLuTableEditTracker* GetTracker(CLuDocument* document);
    /// The active editor without a table id; for a valid range an editor of it (the active one given the range, or a
    /// new passive one made active); for an invalid range a passive editor appended, and the first editor returned.
    static OdSmartPtr<CLuTableEditor> GetEditor(CLuDocument* document, OdDbObjectId table, CLuCellRange range,
                                                bool contentEdit);
    /// Removes the first editor of the table; false when there is none.
    static bool RemoveEditor(CLuDocument* document, OdDbObjectId table);

    /// Makes this the tracker of the document.
    void SetDocument(CLuDocument* document);
    /// Whether a cell of the table holds a field.
    bool isTableContainsField(OdDbObjectId table) const;

    bool AcceptInteractiveInput() const override { return true; }

    void DatabaseAttached(CLuDocument* document, CLuDatabase* database) override;
    void DatabaseDetached(CLuDocument* document, CLuDatabase* database) override;
    void DocumentToBeDeactivated(CLuDocument* document) override;
    void commandWillStart(OdEdCommand* command, OdEdCommandContext* context) override;
    void commandEnded(OdEdCommand* command, OdEdCommandContext* context) override;
    void commandCancelled(OdEdCommand* command, OdEdCommandContext* context) override;

protected:
    CLuDocument* GetTrackedDocument() const override { return m_document; }

private:
    CLuDocument* m_document = nullptr;
    CLuDatabase* m_database = nullptr;

    static std::map<CLuDocument*, CLuTableEditTracker*> m_Trackers;
};
