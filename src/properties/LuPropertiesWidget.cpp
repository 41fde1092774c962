#include "properties/LuPropertiesWidget.h"

#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/properties/LuPropertyDescription.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "properties/LuPropertiesWindow.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"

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

// Writes to each object in turn. A refusal by kError stops the writing; any other failure goes on with the next.
bool writeEach(const CLuPropertyDescription& description, const OdDbObjectIdArray& ids, const CLuVariant& newValue,
               const CLuVariant& context)
{
    bool failed = false;
    for (const OdDbObjectId& id : ids) {
        const OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
        // An object that does not open for write (erased meanwhile, on a locked layer) is not written.
        if (!object) {
            failed = true;
            continue;
        }
        const int answer = description.SetValue(object, newValue, context);
        if (answer == LuResult::kNormal)
            continue;
        failed = true;
        if (answer == LuResult::kError)
            break;
    }
    return failed;
}

bool isHidden(const OdDbObjectId& id)
{
    const auto entity = id.openAs<OdDbEntity>();
    const auto layer = entity ? entity->layerId().openAs<OdDbLayerTableRecord>() : nullptr;
    return layer && (layer->isFrozen() || layer->isOff());
}

// Objects that a write moved onto a frozen or hidden layer can no longer be selected.
void deselectHidden(CLuDocument& document, const OdDbObjectIdArray& written)
{
    CLuSelectionSet* selection = document.GetSelectionSet();
    if (!selection)
        return;
    OdDbObjectIdArray hidden;
    for (const OdDbObjectId& id : written)
        if (selection->IsMember(id) && isHidden(id))
            hidden.append(id);
    if (hidden.empty())
        return;
    selection->RemoveIds(hidden);
    CLuMessageBox::warning(
        GetLuSystemServices()->GetMainWindow(), GetLuResources()->GetProductName(),
        QCoreApplication::translate(
            "CLuQtLayerComboBox", "%1 entities changed to a frozen or hidden layer and removed from the selection set.")
            .arg(hidden.size()));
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
    OdDbObjectIdArray ids;
    for (const OdDbObjectId& id : m_window->GetSelectedEntities())
        if (id.isValid())
            ids.append(id);
    if (ids.empty())
        return false;

    bool failed = false;
    {
        const Transaction transaction(*document->GetDatabase());
        if (m_description->IsGroupedAction())
            m_description->DoGroupedAction(ids, newValue, context, &failed);
        else
            failed = writeEach(*m_description, ids, newValue, context);
    }
    if (failed) {
        // The objects show their values again, the refused one put back.
        m_window->Invalidate();
        if (QWidget* main = GetLuSystemServices()->GetMainWindow())
            QCoreApplication::postEvent(main, new CLuPropertiesWindow::CLuPropertiesUpdateEvent);
    }
    deselectHidden(*document, ids);
    return !failed;
}
