/*
 * Saves the drawing's view-modification value before setting it to 1 and writes it back on
 * destruction; an empty m_saved tells the destructor that the constructor changed nothing, so a
 * saved 0 is restored too.
 */
#include "core/views/LuViewModificationSwitch.h"

#include "kernel/documents/LuDocument.h"
#include "sdk/entities/OdDbViewport.h"

CLuViewModificationSwitch::CLuViewModificationSwitch(CLuDocument* document)
    : m_database(document ? document->GetDatabase() : nullptr)
{
    if (!m_database || m_database->IsModelLayoutActive())
        return;
    const OdDbViewportPtr viewport = m_database->activeViewportId().openObject();
    if (viewport && viewport->isLocked()) {
        m_saved = m_database->GetViewModification();
        m_database->SetViewModification(1);
    }
}

CLuViewModificationSwitch::~CLuViewModificationSwitch()
{
    if (m_saved)
        m_database->SetViewModification(*m_saved);
}
