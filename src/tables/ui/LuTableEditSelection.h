#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "tables/LuCellRange.h"

#include <optional>

/// The table that the active document edits interactively, and the cells chosen in it, as the document records it
/// for its ribbon. The menus and the tool bar of the table editor are enabled from it.
struct CLuTableEditSelection {
    OdDbObjectId table;
    CLuCellRange range;

    /// None while no table is edited interactively in the active document.
    static std::optional<CLuTableEditSelection> Current();
};
