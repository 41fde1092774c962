/*
 * Builds a document's two standing selection sets and calls back when a change to the main one
 * ends.
 */
#include "kernel/selection/LuSelectionSets.h"

CLuSelectionSets::CLuSelectionSets(CLuDocument* document, OdDbDatabase* database, std::function<void()> mainChanged)
    : m_database(database), m_mainChanged(std::move(mainChanged)),
      m_main(std::make_unique<CLuSelectionSet>(document, *this)),
      m_preview(std::make_unique<CLuSelectionSet>(document, *this))
{
    m_main->SetHighlight(true);
    m_preview->SetHighlight(true);
    m_reactors.add(this);
}

CLuSelectionSets::~CLuSelectionSets()
{
    // The sets are destroyed after this body, so nothing they still report reaches this object.
    m_reactors.remove(this);
}

void CLuSelectionSets::OnSelectionEnded(const CLuSelectionSet* set)
{
    if (set == m_main.get() && m_mainChanged)
        m_mainChanged();
}
