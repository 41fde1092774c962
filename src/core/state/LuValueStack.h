#pragma once

#include "kernel/documents/LuHistoryStack.h"

#include <deque>

/// A history stack of copies of one kind of item. Pushing another kind throws std::bad_cast.
template <class Item>
class CLuValueStack : public CLuHistoryStack {
public:
    bool IsEmpty() const override { return m_items.empty(); }
    void Push(const CLuHistoryItem* item) override { m_items.push_back(dynamic_cast<const Item&>(*item)); }
    void Pop() override
    {
        if (!m_items.empty())
            m_items.pop_back();
    }
    Item* Top() override { return m_items.empty() ? nullptr : &m_items.back(); }
    int GetStackDepth() const { return static_cast<int>(m_items.size()); }

private:
    std::deque<Item> m_items;
};
