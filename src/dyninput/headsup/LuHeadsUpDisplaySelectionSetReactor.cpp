/*
 * Pairs an edit with the selection end after it: edit then end gives true, and a further end
 * without an edit gives false.
 */
#include "dyninput/headsup/LuHeadsUpDisplaySelectionSetReactor.h"

void CLuHeadsUpDisplaySelectionSetReactor::OnSelectionEnded(const CLuSelectionSet*)
{
    m_cameFromModified = false;
    if (m_modified) {
        m_modified = false;
        m_cameFromModified = true;
    }
}

void CLuHeadsUpDisplaySelectionSetReactor::OnObjectModified(const CLuSelectionSet*, OdDbObjectId)
{
    m_modified = true;
    m_cameFromModified = false;
}
