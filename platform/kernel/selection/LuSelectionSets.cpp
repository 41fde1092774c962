#include "kernel/selection/LuSelectionSets.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/trackers/LuInputContext.h"

CLuSelectionSets::CLuSelectionSets(CLuDocument* document)
    : m_main(std::make_unique<CLuSelectionSet>(document, *this)),
      m_preview(std::make_unique<CLuSelectionSet>(document, *this))
{
    m_main->SetHighlight(true);
    m_preview->SetHighlight(true);
    m_reactors.add(this);
}

CLuSelectionSets::~CLuSelectionSets()
{
    m_reactors.remove(this);
}

void CLuSelectionSets::OnSelectionEnded(const CLuSelectionSet* set)
{
    if (set == m_main.get())
        set->GetDocument()->GetInputContext()->NotifyMainSelectionSetChanged();
}
