#pragma once

#include "sdk/database/OdDbLoader.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/dxf/groups/OdDxfDiagnostics.h"

#include <array>

/// The symbol tables of a drawing that is being read. A record that the file names without defining it is made up.
class OdDxfRecordNames {
    Q_DECLARE_TR_FUNCTIONS(OdDxfRecordNames)

public:
    static constexpr char kModelSpace[] = "*Model_Space";
    static constexpr char kPaperSpace[] = "*Paper_Space";

    OdDxfRecordNames(OdDbDatabase& database, OdDbLoader& loader, OdDxfDiagnostics& diagnostics);

    bool hasTable(OdDb::Table kind) const { return !of(kind).table.isNull(); }
    /// The table must be in the database.
    void setTable(OdDb::Table kind, OdDbObjectId table) { of(kind).table = table; }
    /// Makes the table if the file had none.
    OdDbObjectId tableId(OdDb::Table kind);

    /// Null when no record has the name.
    OdDbObjectId find(OdDb::Table kind, const OdString& name) const;
    /// Lists a record that is in the database. False when its name is taken or missing, in a table where that matters.
    bool add(const OdDbSymbolTableRecord& record);
    /// The record of that name, made up if need be.
    OdDbObjectId require(OdDb::Table kind, const OdString& name, std::uint32_t position);
    /// The file defines the record here. One that it named before, as an older file's block inserts a block that it
    /// defines further on, takes the place of its definition, so that the drawing written again keeps the file's order.
    void markDefined(OdDbObjectId record);

    /// Puts the records into their tables and warns of those made up. All objects must have their handles.
    void fillTables();

private:
    struct Table {
        OdDbObjectId table;
        std::vector<OdDbObjectId> records;
        QHash<QString, OdDbObjectId> byName;
    };

    Table& of(OdDb::Table kind) { return m_tables[static_cast<int>(kind)]; }
    const Table& of(OdDb::Table kind) const { return m_tables[static_cast<int>(kind)]; }

    OdDbDatabase& m_database;
    OdDbLoader& m_loader;
    OdDxfDiagnostics& m_diagnostics;
    std::array<Table, static_cast<int>(OdDb::Table::Block) + 1> m_tables;
    /// With the place that first named each.
    QHash<OdDbObjectId, std::uint32_t> m_madeUp;
};
