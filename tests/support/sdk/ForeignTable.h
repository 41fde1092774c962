#pragma once

#include <QByteArray>

#include <functional>
#include <vector>

/// A table as another program writes it: a record whose cells hold only what the record shows, and beside it, in
/// the table's extension dictionary, the content object with each row's cell style and each cell's contents.
struct ForeignTable {
    struct Cell {
        QByteArray recordText; ///< Empty: the record's cell holds nothing.
        QByteArray contentText;
        int style = 0; ///< 0: the row's.
    };
    struct Row {
        int style = 0;
        std::vector<Cell> cells = {};
    };
    std::vector<Row> rows = {};
    /// Groups of the record after its cells, such as our own row styles.
    QByteArray recordTail = {};
    /// Changes the content object's groups, to damage them.
    std::function<void(QByteArray&)> damage = {};
    /// Whether the xrecord also names an object with the extents of the cells, each 5 by 2.
    bool withGeometry = false;

    /// Three rows of two cells: a data row above the title, and the title; the header's first cell holds its text
    /// only in the content object, and its second cell has a cell style of its own.
    static ForeignTable titleInTheMiddle();

    /// The drawing of the table as a DXF file.
    QByteArray file() const;

private:
    QByteArray record() const;
    QByteArray content() const;
    QByteArray geometry() const;
    std::size_t columns() const { return rows.empty() ? 0 : rows.front().cells.size(); }
};
