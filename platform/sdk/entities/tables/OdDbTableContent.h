#pragma once

#include "sdk/database/OdDbObject.h"
#include "sdk/entities/tables/OdDbTable.h"

#include <array>
#include <optional>

/// What other programs keep of a table beside its record: its columns, its rows with their cell styles, each cell with
/// its contents, and its merged blocks. It lies in the table's extension dictionary, named by the xrecord under
/// "ACAD_XREC_ROUNDTRIP". A table takes from it what its record lacks. It is written as it was read while the table is
/// as it was when it was read, and made anew from the table once it is not, so that it never contradicts the record
/// beside it.
class OdDbTableContent : public OdDbObject {
    ODRX_DECLARE_MEMBERS(OdDbTableContent);

public:
    /// Cell styles by number, as the table style numbers them; 0 for none.
    struct Content {
        /// 1 a value; other kinds are read as values too.
        int type = 1;
        OdValue value;
        /// As shown.
        OdString text;

        bool operator==(const Content&) const = default;
    };
    struct Cell {
        int style = 0;
        std::vector<Content> contents;

        bool operator==(const Cell&) const = default;
    };
    struct Row {
        double height = 0;
        int style = 0;
        std::vector<Cell> cells;

        bool operator==(const Row&) const = default;
    };
    struct Form {
        std::vector<double> columnWidths;
        std::vector<Row> rows;
        std::vector<OdCellRange> merges;
        OdDbObjectId tableStyle;

        bool operator==(const Form&) const = default;
    };

    /// What the object holds; none when its groups are damaged or out of range.
    std::optional<Form> form() const;
    /// What the object must hold to agree with the table as it is now.
    static Form formOf(const OdDbTable& table);
    /// The object that the table's extension dictionary names; null when there is none.
    static OdDbObjectId of(const OdDbTable& table);
    /// The table that the object belongs to; null when it belongs to none.
    OdDbTablePtr table() const;
    /// Keeps what the table is once it has been read, to tell later whether it changed.
    void noteTableAsRead(const OdDbTable& table) const;
    /// Whether the object may be written as it was read: the table is as it was read. Of an object that was made
    /// here, or copied, whether it holds the table as it is.
    bool agreesWith(const OdDbTable& table) const;

    /// Gives the table what its record left out: the cell styles of its rows and cells, and the contents of empty
    /// cells. Nothing is taken from a form whose rows and columns are not the table's.
    static void adoptInto(OdDbTable& table, const Form& form);

    void describe(OdDbFiler& filer) override;

private:
    /// The groups of each subclass, as a file gives them.
    std::array<OdResBufPtr, 4> m_parts;
    /// Not data of the object, and neither copied nor undone.
    mutable std::optional<Form> m_tableAsRead;
};

using OdDbTableContentPtr = OdSmartPtr<OdDbTableContent>;

/// What other programs keep of the cells' extents beside a table, named by the same xrecord. It is written as it was
/// read while its table agrees with its content object and has its number of rows and columns; else it is written
/// anew with no extents, as other programs write it for a table that they have yet to lay out.
class OdDbTableGeometry : public OdDbObject {
    ODRX_DECLARE_MEMBERS(OdDbTableGeometry);

public:
    /// The object that the table's extension dictionary names; null when there is none.
    static OdDbObjectId of(const OdDbTable& table);

    void describe(OdDbFiler& filer) override;

private:
    OdResBufPtr m_groups;
};

using OdDbTableGeometryPtr = OdSmartPtr<OdDbTableGeometry>;
