#pragma once

#include "kernel/core/LuString.h"

#include <map>

/// A grid of commands on a digitiser tablet. Row 0 is the lowest.
class CLuUITabletMenu {
public:
    struct Item {
        /// A macro.
        CLuString command;
    };

    CLuUITabletMenu(int rows, int columns) : m_rows(rows), m_columns(columns) {}

    int GetRowCount() const { return m_rows; }
    int GetColumnCount() const { return m_columns; }
    void SetItem(int row, int column, Item item) { m_items[{row, column}] = std::move(item); }
    /// Null for an empty cell.
    const Item* GetItem(int row, int column) const
    {
        const auto found = m_items.find({row, column});
        return found == m_items.end() ? nullptr : &found->second;
    }

private:
    int m_rows;
    int m_columns;
    std::map<std::pair<int, int>, Item> m_items;
};
