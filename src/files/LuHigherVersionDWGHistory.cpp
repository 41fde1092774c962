/*
 * Keeps markers by value and folds equal neighbours: after pushing 3 twice, one Pop empties the
 * stack.
 */
#include "files/LuHigherVersionDWGHistory.h"

void CLuHigherVersionDWGHistory::Push(const CLuHistoryItem* item)
{
    const auto& value = dynamic_cast<const CLuHigherVersionInfo&>(*item);
    if (m_values.empty() || !(m_values.back() == value))
        m_values.push_back(value);
}

void CLuHigherVersionDWGHistory::Pop()
{
    if (!m_values.empty())
        m_values.pop_back();
}
