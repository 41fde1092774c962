#include "dialogs/textstyles/LuTextStyleState.h"

#include "kernel/documents/LuDatabase.h"

CLuTextStyleState::CLuTextStyleState(OdSmartPtr<OdDbTextStyleTableRecord> record, bool isNew)
    : m_bNew(isNew), m_pRecord(std::move(record)), m_nDeletable(isNew ? kDeletable : kUnknown)
{
    m_pEdited = isNew ? m_pRecord : OdDbTextStyleTableRecord::cast(m_pRecord->clone());
}

bool CLuTextStyleState::isDeletable()
{
    if (m_nDeletable == kUnknown) {
        m_nDeletable = kNotDeletable;
        if (OdDbDatabase* database = m_pRecord->database()) {
            OdDbObjectIdArray ids{m_pRecord->objectId()};
            // The application's drawing also keeps the styles that commands are using.
            if (const auto* drawing = CLuDatabase::cast(database).get())
                drawing->purge(ids);
            else
                database->purge(ids);
            if (!ids.empty())
                m_nDeletable = kDeletable;
        }
    }
    return m_nDeletable == kDeletable;
}
