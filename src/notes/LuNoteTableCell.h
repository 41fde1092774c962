#pragma once

/// The cell of the table that a cell's editor edits. The editor alone moves it: as the edit opens on a cell and as the
/// caret steps out of it into another.
struct CLuNoteTableCell {
    int row = 0;
    int column = 0;

    bool operator==(const CLuNoteTableCell&) const = default;
};
