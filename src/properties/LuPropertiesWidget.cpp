#include "properties/LuPropertiesWidget.h"

#include "kernel/core/LuResult.h"
#include "kernel/documents/LuActionRecorder.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/properties/LuPropertyDescription.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "properties/LuPropertiesWindow.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/runtime/OdRxClass.h"

#include <QCoreApplication>

namespace {

// One transaction for all the writes of an edit, ended on every way out.
class Transaction {
public:
    explicit Transaction(OdDbDatabase& database) : m_database(database) { m_database.startTransaction(); }
    ~Transaction() { m_database.endTransaction(); }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    OdDbDatabase& m_database;
};

// The recorder takes no action of what a write sets off, and is given back as it was on every way out.
class RecordingPaused {
public:
    explicit RecordingPaused(CLuActionRecorder* recorder)
        : m_recorder(recorder), m_wasRecording(recorder && recorder->IsRecording())
    {
        if (m_recorder)
            m_recorder->SetRecording(false);
    }
    ~RecordingPaused()
    {
        // Switching on again would forget what was recorded: the flag is put back as it stood.
        if (!m_recorder || !m_wasRecording)
            return;
        m_recorder->ResumeRecording();
        for (CLuActionRecorder::Action& action : m_kept)
            m_recorder->AddAction(action.kind, std::move(action.items));
    }
    RecordingPaused(const RecordingPaused&) = delete;
    RecordingPaused& operator=(const RecordingPaused&) = delete;

    bool WasRecording() const { return m_wasRecording; }
    /// Actions to record, in their order, once the pause has ended.
    void Keep(std::vector<CLuActionRecorder::Action> actions) { m_kept = std::move(actions); }

private:
    CLuActionRecorder* m_recorder;
    bool m_wasRecording;
    std::vector<CLuActionRecorder::Action> m_kept;
};

CLuActionRecorder::Action propertyChange(const OdDbObject& object, const CLuPropertyDescription& description,
                                         const CLuVariant& newValue, const CLuVariant& context)
{
    const std::int16_t index = context.IsEmpty() ? std::int16_t(-1) : std::int16_t(context.GetInt());
    return {LuActionKind::kPropertyValue,
            {object.objectId().getHandle(), object.isA(), description.GetName(), newValue.GetString(), index}};
}

struct Written {
    bool failed = false;
    std::vector<CLuActionRecorder::Action> changes;
};

// Writes to each object in turn. A refusal by kError stops the writing; any other failure goes on with the next.
// Each write that did not stop it is noted for the recorder, when it records.
Written writeEach(const CLuPropertyDescription& description, const OdDbObjectIdArray& ids, const CLuVariant& newValue,
                  const CLuVariant& context, bool recording)
{
    Written written;
    for (const OdDbObjectId& id : ids) {
        const OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
        // An object that does not open for write (erased meanwhile, on a locked layer) is not written.
        if (!object) {
            written.failed = true;
            continue;
        }
        const int answer = description.SetValue(object, newValue, context);
        if (answer == LuResult::kError) {
            written.failed = true;
            break;
        }
        if (answer != LuResult::kNormal)
            written.failed = true;
        if (recording)
            written.changes.push_back(propertyChange(*object, description, newValue, context));
    }
    return written;
}

// The objects to write: those listed, or, unless they are the active viewport or an in-place editor's own, those of
// them that could be selected now.
struct Targets {
    OdDbObjectIdArray ids;
    bool filtered = false;
};

Targets targetsOf(CLuDocument& document, const CLuPropertiesWindow& window, const OdDbObjectIdArray& shown)
{
    OdDbObjectIdArray additional;
    window.GetAdditionalEntities(additional);
    const OdDbDatabase* database = document.GetDatabase();
    const bool activeViewport = shown.size() == 1 && database && shown.first() == database->activeViewportId();
    if (activeViewport || shown.size() == additional.size())
        return {shown, false};
    CLuSelectionSet selectable(&document);
    selectable.Merge(shown, CLuSelectionSet::kMergeSelectable);
    return {selectable.GetIds(), true};
}

// Objects that a write moved onto a frozen or hidden layer can no longer be selected. The warning counts those that
// the selection lost, which may be fewer than were written.
void deselectHidden(CLuDocument& document, const OdDbObjectIdArray& shown)
{
    CLuSelectionSet* selection = document.GetSelectionSet();
    if (!selection)
        return;
    const CLuSelectionSet::MergeResult merged = selection->Merge(shown, CLuSelectionSet::kMergeDropUnselectable);
    if (!merged.RemovedAny())
        return;
    CLuMessageBox::warning(
        GetLuSystemServices()->GetMainWindow(), GetLuResources()->GetProductName(),
        QCoreApplication::translate(
            "CLuQtLayerComboBox", "%1 entities changed to a frozen or hidden layer and removed from the selection set.")
            .arg(merged.removedHidden + merged.removedOther));
}

} // namespace

CLuPropertiesWidget::CLuPropertiesWidget(const QWidget* parent, const CLuPropertyDescription* description)
    : m_description(description), m_window(qobject_cast<CLuPropertiesWindow*>(const_cast<QWidget*>(parent)))
{}

bool CLuPropertiesWidget::SetPropertyValueInternal(const CLuVariant& newValue, const CLuVariant& context)
{
    CLuDocument* document = ACTIVE_DOCUMENT();
    if (!m_window || !m_description || !document)
        return false;
    RecordingPaused recording(document->GetActionRecorder());
    OdDbObjectIdArray shown;
    for (const OdDbObjectId& id : m_window->GetSelectedEntities())
        if (id.isValid())
            shown.append(id);
    if (shown.empty())
        return false;

    const Targets targets = targetsOf(*document, *m_window, shown);
    Written written;
    {
        const Transaction transaction(*document->GetDatabase());
        if (m_description->IsGroupedAction())
            m_description->DoGroupedAction(targets.ids, newValue, context, &written.failed);
        else
            written = writeEach(*m_description, targets.ids, newValue, context, recording.WasRecording());
    }
    if (written.failed) {
        // The objects show their values again, the refused one put back.
        m_window->Invalidate();
        if (QWidget* main = GetLuSystemServices()->GetMainWindow())
            QCoreApplication::postEvent(main, new CLuPropertiesWindow::CLuPropertiesUpdateEvent);
    }
    if (targets.filtered)
        deselectHidden(*document, shown);
    recording.Keep(std::move(written.changes));
    return !written.failed;
}
