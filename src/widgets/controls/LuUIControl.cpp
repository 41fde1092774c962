/*
 * Keeps a control in step with the active document through reactor registrations, and turns their
 * news into Invalidate, which sets the flag and lets the derived class arrange its Update. The
 * constructor attaches to the document that is active; later activations and deactivations make or
 * drop the attachment. When the editor comes to rest after a command, BeginQuiescentState
 * invalidates too, but with a change watch it does so only if something was noted. ValueModified
 * goes the other way and has to run before a value is written.
 */
#include "widgets/controls/LuUIControl.h"

#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/ui/LuMessageBox.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/runtime/commands/OdEditor.h"

#include <QCoreApplication>
#include <QWidgetAction>

#include <utility>

namespace {

CLuSelectionSet* activeSelection()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    return document ? document->GetSelectionSet() : nullptr;
}

// Opening for write is the test. An id that fails to open for some other reason does not count as
// locked and stays in the caller's list.
bool isLocked(OdDbObjectId id)
{
    OdDbObjectPtr object;
    return id.openObject(object, OdDb::kForWrite) == eOnLockedLayer;
}

void deselectLockedObjects()
{
    CLuSelectionSet* selection = activeSelection();
    if (const int count = selection ? selection->RemoveLockedObjects() : 0) {
        const QString text = QCoreApplication::translate(
            "CLuUIControl", "%1 locked object(s) not updated and removed from the selection set.");
        GetLuSystemServices()->MessageBox(text.arg(count), {}, LuMessageFlag::kWarning);
    }
}

} // namespace

CLuUIControl::CLuUIControl(CLuDatabase* database, bool currentSetting)
    : m_selectionOnly(!currentSetting), m_database(database),
      m_editorRegistration(odedEditor()->reactors().subscribe(this))
{
    // With a given database there is no registration with the document manager, so the activation
    // of another document does not arrive here.
    if (!database)
        m_documentsRegistration = GetLuSystemServices()->GetDocuments()->GetReactors().subscribe(this);
    if (CLuDocument* document = ACTIVE_DOCUMENT())
        Attach(*document);
}

void CLuUIControl::Attach(CLuDocument& document)
{
    // The registrations are replaced as one set. The last two start out empty and are filled by
    // WatchChanges.
    m_attachment = Attachment{document.GetDatabase()->reactors().subscribe(this),
                              document.GetInputContext()->GetReactors().subscribe(this),
                              document.GetSelectionSet()->GetReactors().subscribe(this),
                              {},
                              {}};
    if (m_watch)
        WatchChanges(document);
}

void CLuUIControl::WatchChanges(CLuDocument& document)
{
    // The control has not yet shown this document, so the first rest after attaching must refresh
    // it even if nothing is reported.
    m_watch->changed = true;
    m_attachment->watchedDatabase = document.GetDatabase()->reactors().subscribe(m_watch.get());
    m_attachment->watchedSelection = document.GetSelectionSet()->GetReactors().subscribe(m_watch.get());
}

void CLuUIControl::FollowChangesOnly()
{
    // A second call keeps the watch, which is already subscribed and may hold a noted change.
    if (m_watch)
        return;
    m_watch = std::make_unique<ChangeWatch>();
    // The base constructor may have attached before the derived class asks for this. Without an
    // attachment, Attach starts the watching later.
    if (CLuDocument* document = ACTIVE_DOCUMENT(); document && m_attachment)
        WatchChanges(*document);
}

void CLuUIControl::ChangeWatch::headerSysVarChanged(const OdDbDatabase*, const OdString& name)
{
    if (name != QLatin1String("CMDNAMES") && name != QLatin1String("CMDACTIVE"))
        changed = true;
}

void CLuUIControl::ChangeWatch::objectModified(const OdDbDatabase*, const OdDbObject* object)
{
    // A null object cannot be told apart from a relevant one, so it counts as a change.
    if (!object || !object->isKindOf(OdDbViewportTableRecord::desc()))
        changed = true;
}

CLuDatabase* CLuUIControl::GetLuDatabase()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    return m_database || !document ? m_database : document->GetDatabase();
}

const OdDbObjectIdArray& CLuUIControl::GetIdArray()
{
    const CLuSelectionSet* selection = activeSelection();
    // With neither an override nor a selection this is the empty override list, so the reference
    // stays valid.
    return m_overrideIds.empty() && selection ? selection->GetIds() : m_overrideIds;
}

void CLuUIControl::SetIdsOverride(const OdDbObjectIdArray& ids)
{
    m_overrideIds = ids;
    m_overrideEntities.clear();
    for (const OdDbObjectId id : ids) {
        // The set holds just the ids that open as entities; objectModified looks there, so a
        // change to another kind of overridden object does not invalidate the control.
        if (id.openAs<OdDbEntity>())
            m_overrideEntities.insert(id);
    }
    Invalidate();
}

void CLuUIControl::RemoveOnLockedLayer(OdDbObjectIdArray& ids)
{
    const auto before = ids.size();
    ids.removeIf(isLocked);
    if (ids.size() != before)
        Invalidate();
}

void CLuUIControl::SetEnabled(bool enable)
{
    QObject* object = GetQObject();
    // A widget that opted out falls through to the second cast, which fails for a widget, so its
    // state stays. A null object fails both casts.
    if (auto* widget = qobject_cast<QWidget*>(object); widget && !widget->property("preventAutoEnable").toBool())
        widget->setEnabled(enable);
    else if (auto* action = qobject_cast<QWidgetAction*>(object))
        action->setEnabled(enable);
}

void CLuUIControl::Invalidate()
{
    // The flag goes up first: an UpdateInternal that updates at once clears it, and setting it
    // afterwards would leave a fresh control marked invalid.
    m_invalid = true;
    UpdateInternal();
}

void CLuUIControl::ValueModified()
{
    const CLuDatabasePtr database = GetLuDatabase();
    // Nothing is recorded during an undo, and a record that is already open is joined, so values
    // written under it are undone together.
    if (database && !database->isUndoing() && !database->IsUndoRecordOpen()) {
        database->startUndoRecord(m_undoName.isEmpty()
                                      ? CLuString(QCoreApplication::translate("CLuDatabase", "Modify Property"))
                                      : m_undoName);
    }
    if (m_filterLocked) {
        deselectLockedObjects();
        RemoveOnLockedLayer(m_overrideIds);
    }
}

void CLuUIControl::DatabaseAttached(CLuDocument* document, CLuDatabase*)
{
    if (!document || document != ACTIVE_DOCUMENT())
        return;
    // An existing attachment is kept, so repeated news of the same document does not subscribe
    // twice.
    if (!m_attachment) {
        Attach(*document);
        if (m_disabledOnCommand)
            SetEnabled(true);
    }
    // The overriding ids belonged to the earlier state of the document. Clearing them returns the
    // control to the selection and invalidates it.
    SetIdsOverride({});
}

void CLuUIControl::DatabaseDetached(CLuDocument* document, CLuDatabase*)
{
    if (document != ACTIVE_DOCUMENT())
        return;
    m_attachment.reset();
    SetIdsOverride({});
}

void CLuUIControl::DocumentActivated(CLuDocument* document)
{
    DatabaseAttached(document, document->GetDatabase());
}

void CLuUIControl::DocumentToBeDeactivated(CLuDocument* document)
{
    DatabaseDetached(document, document->GetDatabase());
}

void CLuUIControl::DocumentDestroyed(CLuDocument*, const CLuString&)
{
    // Matters only when no document is left; the control then shows its state without a drawing.
    if (ACTIVE_DOCUMENT())
        return;
    if (m_enabledOnNoDocument)
        SetEnabled(true);
    Invalidate();
}

void CLuUIControl::objectModified(const OdDbDatabase*, const OdDbObject* object)
{
    // An invalid control already has its refresh coming, which spares the lookup during bulk
    // changes.
    if (m_invalid || !object || !object->isReadEnabled())
        return;
    const OdDbObjectId id = object->objectId();
    const CLuSelectionSet* selection = activeSelection();
    if (m_overrideIds.empty() ? selection && selection->IsMember(id) : m_overrideEntities.contains(id))
        Invalidate();
}

void CLuUIControl::BeginQuiescentState()
{
    // Comes before the visibility test, so a hidden control is enabled again as well.
    if (m_disabledOnCommand)
        SetEnabled(true);
    QObject* object = GetQObject();
    // Leaving here keeps the watch's flag, so a change made while the widget is hidden is still
    // found at a later rest.
    if (!object || (object->isWidgetType() && !static_cast<QWidget*>(object)->isVisible()))
        return;
    // Reads and clears the flag in one step, so the next command starts with a clean slate.
    if (!m_watch || std::exchange(m_watch->changed, false))
        Invalidate();
}

void CLuUIControl::EndQuiescentState()
{
    if (m_disabledOnCommand)
        SetEnabled(false);
}
