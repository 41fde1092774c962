#pragma once

#include "kernel/commands/LuEditorReactor.h"
#include "kernel/documents/LuDocumentManagerReactor.h"
#include "kernel/input/LuInputContextReactor.h"
#include "kernel/selection/LuSelectionSetReactor.h"
#include "sdk/database/OdDbDatabaseReactor.h"
#include "sdk/runtime/OdReactorList.h"

#include <memory>
#include <optional>
#include <unordered_set>

class QKeyEvent;
class QObject;
class QWidget;

/// The second base of a widget or an action that shows or edits a value of the drawing. It follows the active document
/// and its selection, and marks the control invalid when its content may have changed. The derived class refreshes
/// itself and writes the value.
class CLuUIControl : public OdStaticRxObject<CLuDocumentManagerReactor>,
                     public OdStaticRxObject<OdDbDatabaseReactor>,
                     public OdStaticRxObject<CLuInputContextReactor>,
                     public OdStaticRxObject<CLuEditorReactor>,
                     public OdStaticRxObject<CLuSelectionSetReactor> {
public:
    /// A control that is given a database, which it does not own, does not follow the user to another document.
    /// With `currentSetting` it also stands for the drawing's setting for new objects.
    CLuUIControl(CLuDatabase* database, bool currentSetting);

    void SetDatabase(CLuDatabase* database) { m_database = database; }
    /// The one that was given, else the active document's; may be null.
    virtual CLuDatabase* GetLuDatabase();

    /// The objects that the control works on: those of SetIdsOverride, or the selection while there are none.
    virtual const OdDbObjectIdArray& GetIdArray();
    void SetIdsOverride(const OdDbObjectIdArray& ids);
    /// Invalidates the control if there were any.
    void RemoveOnLockedLayer(OdDbObjectIdArray& ids);

    /// The widget or action that the control is.
    virtual QObject* GetQObject() { return nullptr; }
    /// Leaves a widget alone whose property "preventAutoEnable" is true.
    virtual void SetEnabled(bool enable);
    void SetDisabledOnCommand(bool disabled) { m_disabledOnCommand = disabled; }
    bool IsDisabledOnCommand() const { return m_disabledOnCommand; }
    void SetEnabledOnNoDocument(bool enabled) { m_enabledOnNoDocument = enabled; }

    bool IsValid() const { return !m_invalid; }
    virtual void Invalidate();
    /// Rebuilds the content from the drawing, and clears `m_invalid`.
    virtual void Update() = 0;
    /// Called at every invalidation, so it should only arrange for an Update.
    virtual void UpdateInternal() = 0;

    /// To be called before a value that the user chose is written. Begins an undo step and takes the objects on locked
    /// layers out of the work.
    virtual void ValueModified();

    /// The keys of a panel of fields. Return moves to the next field; Escape takes back what was typed or, if nothing
    /// was, hands the focus to `focusOnEscape`; other keys typed in a field go no further.
    static void KeyPressEvent(QWidget* container, QWidget* focusOnEscape, QKeyEvent* event);

    void DatabaseAttached(CLuDocument* document, CLuDatabase*) override;
    void DatabaseDetached(CLuDocument* document, CLuDatabase*) override;
    void DocumentActivated(CLuDocument* document) override;
    void DocumentToBeDeactivated(CLuDocument* document) override;
    void DocumentDestroyed(CLuDocument*, const CLuString&) override;
    void objectModified(const OdDbDatabase*, const OdDbObject* object) override;
    void BeginQuiescentState() override;
    void EndQuiescentState() override;
    void OnSelectionEnded(const CLuSelectionSet*) override { Invalidate(); }

protected:
    /// From now on the end of a command refreshes the control only where the drawing or the selection told of a change
    /// since the last one that did: a command that only moves the view leaves it as it is. For a control whose every
    /// input is in the drawing, its header or the selection.
    void FollowChangesOnly();

    bool m_invalid = true;
    /// The control must leave the drawing's current setting alone.
    bool m_selectionOnly;
    /// Whether ValueModified takes out the objects on locked layers.
    bool m_filterLocked = true;
    /// Empty for "Modify Property".
    CLuString m_undoName;

private:
    /// Notes whether the drawing or the selection told of any change. A viewport record written by a command that only
    /// moved the view, and the variables that name the command running, tell nothing that a control shows.
    class ChangeWatch : public OdStaticRxObject<OdDbDatabaseReactor>, public OdStaticRxObject<CLuSelectionSetReactor> {
    public:
        bool changed = true;

        void objectAppended(const OdDbDatabase*, const OdDbObject*) override { changed = true; }
        void objectModified(const OdDbDatabase*, const OdDbObject* object) override;
        void objectErased(const OdDbDatabase*, const OdDbObject*, bool) override { changed = true; }
        void objectUnAppended(const OdDbDatabase*, const OdDbObject*) override { changed = true; }
        void objectReAppended(const OdDbDatabase*, const OdDbObject*) override { changed = true; }
        void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override;
        void OnObjectAppended(const CLuSelectionSet*, OdDbObjectId) override { changed = true; }
        void OnObjectRemoved(const CLuSelectionSet*, OdDbObjectId) override { changed = true; }
        void OnClearEnded(const CLuSelectionSet*) override { changed = true; }
        void OnSelectionEnded(const CLuSelectionSet*) override { changed = true; }
        void OnObjectModified(const CLuSelectionSet*, OdDbObjectId) override { changed = true; }
    };

    void Attach(CLuDocument& document);
    void WatchChanges(CLuDocument& document);

    CLuDatabase* m_database;
    OdDbObjectIdArray m_overrideIds;
    std::unordered_set<OdDbObjectId> m_overrideEntities;
    bool m_disabledOnCommand = false;
    bool m_enabledOnNoDocument = false;

    OdReactorRegistration<OdEditorReactor> m_editorRegistration;
    OdReactorRegistration<CLuDocumentManagerReactor> m_documentsRegistration;
    struct Attachment {
        OdReactorRegistration<OdDbDatabaseReactor> database;
        OdReactorRegistration<CLuInputContextReactor> input;
        OdReactorRegistration<CLuSelectionSetReactor> selection;
        OdReactorRegistration<OdDbDatabaseReactor> watchedDatabase;
        OdReactorRegistration<CLuSelectionSetReactor> watchedSelection;
    };
    std::optional<Attachment> m_attachment;
    /// Only for a control that follows changes only.
    std::unique_ptr<ChangeWatch> m_watch;
};
