/*
 * Copies the table id and range out of the ribbon state, so a result goes stale when the selection
 * changes; a null state gives nullopt.
 */
#include "tables/ui/LuTableEditSelection.h"

#include "kernel/documents/LuDocument.h"
#include "tables/LuRibbonContextualStateTable.h"

std::optional<CLuTableEditSelection> CLuTableEditSelection::Current()
{
    const CLuRibbonContextualStateTable* state = CLuRibbonContextualStateTable::Of(ACTIVE_DOCUMENT());
    if (!state)
        return std::nullopt;
    const CLuRibbonContextualStateTable::Data& data = state->GetTableData();
    return CLuTableEditSelection{data.m_tableId, data.m_range};
}
