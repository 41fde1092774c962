/*
 * Reads four unit variables into one comparable value and, after a change, remakes the tables that
 * show numbers before evaluating fields.
 */
#include "kernel/documents/LuUnitSettings.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDrawingTables.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/entities/tables/OdDbTable.h"

CLuUnitSettings CLuUnitSettings::Of(const OdDbDatabase& database)
{
    // Filled by position, so the order must match the struct's members.
    return {database.get(OdVar::LUNITS), database.get(OdVar::LUPREC), database.get(OdVar::AUNITS),
            database.get(OdVar::AUPREC)};
}

void LuShowChangedUnitSettings(CLuDatabase& database)
{
    LuRemakeTables(database, [](const OdDbTable& table) { return table.showsNumbers(); });
    database.EvaluateFields(OdDbField::kOnRegen);
}
