/*
 * Puts a value into a variable's override slot and gives the slot its former content back at the
 * end of the scope, so nested overrides of one variable must end in reverse order.
 */
#include "sdk/database/variables/OdVariableOverride.h"

#include "sdk/database/variables/OdDbVariableStore.h"
#include "sdk/database/variables/OdVariableInfo.h"

OdVariableOverride::OdVariableOverride(OdDbDatabase* database, int index, OdVariableValue value) : m_database(database)
{
    if (odVariables()[index].storage == OdVariableInfo::Storage::Application)
        m_slot = &OdVariableSlots::application().overrideOf(index);
    else if (database) {
        // Checked before the slot is touched, so a throw leaves no override behind.
        database->variables().checkOwnObject(value);
        m_slot = &database->variables().m_slots.overrideOf(index);
    } else
        throw OdError(eNoDatabase);
    m_previous = std::exchange(*m_slot, std::move(value));
}

OdVariableOverride::~OdVariableOverride()
{
    *m_slot = std::move(m_previous);
}
