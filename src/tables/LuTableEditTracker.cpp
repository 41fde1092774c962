#include "tables/LuTableEditTracker.h"

#include <map>

namespace {

std::map<CLuDocument*, OdSmartPtr<CLuTableEditor>> g_editors;

} // namespace

bool CLuTableEditor::IsInTableEdit(CLuDocument* document)
{
    return document && g_editors.contains(document);
}

OdSmartPtr<CLuTableEditor> CLuTableEditTracker::GetEditor(CLuDocument* document, OdDbObjectId table, CLuCellRange, bool)
{
    const auto found = g_editors.find(document);
    if (found == g_editors.end() || (!table.isNull() && found->second->GetTableId() != table))
        return nullptr;
    return found->second;
}

void CLuTableEditTracker::AddEditor(CLuDocument* document, const OdSmartPtr<CLuTableEditor>& editor)
{
    if (document && editor)
        g_editors[document] = editor;
}

void CLuTableEditTracker::RemoveEditor(CLuDocument* document, OdDbObjectId table)
{
    const auto found = g_editors.find(document);
    if (found != g_editors.end() && found->second->GetTableId() == table)
        g_editors.erase(found);
}
