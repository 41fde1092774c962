#include "files/LuAutoSaveHistory.h"

#include "kernel/documents/LuDocument.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"

namespace {

/// Made once: each change of a move of many entities asks for the stack by this name.
const CLuString& stackName()
{
    static const CLuString name(CLuAutoSaveHistory::kStackName);
    return name;
}

} // namespace

CLuAutoSaveHistory::CLuAutoSaveHistory(CLuDatabase* database) : m_database(database)
{
    m_database->addReactor(this);
}

CLuAutoSaveHistory::~CLuAutoSaveHistory()
{
    m_database->removeReactor(this);
}

void CLuAutoSaveHistory::Push(const CLuHistoryItem* item)
{
    const auto& info = dynamic_cast<const CLuAutoSaveInfo&>(*item);
    if (m_items.empty() || !(m_items.back() == info))
        m_items.push_back(info);
}

void CLuAutoSaveHistory::Pop()
{
    if (!m_items.empty())
        m_items.pop_back();
}

CLuAutoSaveInfo* CLuAutoSaveHistory::Top()
{
    return m_items.empty() ? nullptr : &m_items.back();
}

CLuHistoryStack* CLuAutoSaveHistory::EvaluateCache()
{
    // Asked each time, not cached: registering a stack again under the name destroys the one registered before.
    return m_database->GetHistoryStack(stackName());
}

const CLuDatabase* CLuAutoSaveHistory::activeDatabase(const OdDbDatabase* database)
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    if (!document)
        return nullptr;
    const auto* drawing = dynamic_cast<const CLuDatabase*>(database);
    return drawing && drawing == document->GetDatabase() ? drawing : nullptr;
}

void CLuAutoSaveHistory::mark(CLuHistoryStack& stack)
{
    if (stack.IsEmpty()) {
        const CLuAutoSaveInfo changed(true);
        stack.Push(&changed);
        return;
    }
    // A stack of another kind holds no marker of ours.
    const auto* top = dynamic_cast<const CLuAutoSaveInfo*>(stack.Top());
    if (!top || top->IsChanged())
        return;
    CLuAutoSaveInfo changed = *top;
    stack.Pop();
    changed.SetChanged(true);
    // Equal to the item below, it is not pushed again: the stack ends one shorter.
    stack.Push(&changed);
}

void CLuAutoSaveHistory::objectAppended(const OdDbDatabase* database, const OdDbObject*)
{
    if (!activeDatabase(database))
        return;
    if (CLuHistoryStack* stack = EvaluateCache())
        mark(*stack);
}

void CLuAutoSaveHistory::objectModified(const OdDbDatabase* database, const OdDbObject* object)
{
    if (!activeDatabase(database))
        return;
    CLuHistoryStack* stack = EvaluateCache();
    // Moving around the drawing changes its view records, which is no change to save.
    if (!stack || object->isA() == OdDbViewportTableRecord::desc())
        return;
    mark(*stack);
}

void CLuAutoSaveHistory::objectErased(const OdDbDatabase* database, const OdDbObject*, bool)
{
    // Erasing and unerasing both mark, through the notifying drawing's own stack.
    const CLuDatabase* drawing = activeDatabase(database);
    if (!drawing)
        return;
    if (CLuHistoryStack* stack = drawing->GetHistoryStack(stackName()))
        mark(*stack);
}
