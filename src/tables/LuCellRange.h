#pragma once

#include <cstdint>

/// A block of table cells, by its first and last row and column, counted from 0; -1 everywhere for none.
struct CLuCellRange {
    std::int32_t m_topRow = -1;
    std::int32_t m_leftColumn = -1;
    std::int32_t m_bottomRow = -1;
    std::int32_t m_rightColumn = -1;

    bool operator==(const CLuCellRange&) const = default;
};
