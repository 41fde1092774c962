/*
 * Keeps, for each kind of symbol table, the table's id, its records in order and an index of them
 * by name. Records that the file defines are listed by add, while require returns a known record
 * or makes an empty one and notes where it was first named. markDefined removes that note once the
 * definition turns up. The tables themselves are filled only at the end, by fillTables, which
 * warns of every record that still has a note.
 */
#include "sdk/dxf/reading/OdDxfRecordNames.h"

#include "sdk/database/OdDbDatabase.h"

#include <algorithm>

namespace {

/// The oldest files begin the names of the two spaces with a dollar sign.
OdString modernName(OdDb::Table kind, const OdString& name)
{
    // Both find and add pass names through here, so "$MODEL_SPACE" and "*Model_Space" lead to the
    // same block. In other tables such a name stays as it is.
    if (kind == OdDb::Table::Block && name.iCompare("$MODEL_SPACE") == 0)
        return OdDxfRecordNames::kModelSpace;
    if (kind == OdDb::Table::Block && name.iCompare("$PAPER_SPACE") == 0)
        return OdDxfRecordNames::kPaperSpace;
    return name;
}

/// Whether a sound file may use the record without defining it.
bool isImplied(OdDb::Table kind, const OdString& name)
{
    // These names are compared without regard to case and for every kind of table. A linetype
    // "CONTINUOUS" is thus made up silently, while "Dashed" leads to a warning.
    static const QStringList kStandardNames = {
        "ByLayer", "ByBlock", "Continuous", "Standard", OdDxfRecordNames::kModelSpace, OdDxfRecordNames::kPaperSpace};
    return kind == OdDb::Table::Layer || kind == OdDb::Table::RegApp ||
           kStandardNames.contains(name, Qt::CaseInsensitive);
}

} // namespace

OdDxfRecordNames::OdDxfRecordNames(OdDbDatabase& database, OdDbLoader& loader, OdDxfDiagnostics& diagnostics)
    : m_database(database), m_loader(loader), m_diagnostics(diagnostics)
{}

OdDbObjectId OdDxfRecordNames::tableId(OdDb::Table kind)
{
    if (!hasTable(kind))
        setTable(kind, m_loader.add(OdDbSymbolTable::create(kind), {}));
    return of(kind).table;
}

OdDbObjectId OdDxfRecordNames::find(OdDb::Table kind, const OdString& name) const
{
    // Case folding makes the lookup ignore case, and QHash::value gives a null id for a name that
    // is not there.
    return of(kind).byName.value(modernName(kind, name).toCaseFolded());
}

bool OdDxfRecordNames::add(const OdDbSymbolTableRecord& record)
{
    const OdDb::Table kind = record.tableKind();
    const OdString& name = record.getName();
    // The styles that stand for shape files have no name, and tiled viewports share one.
    const bool isAcceptable =
        name.isEmpty() ? kind == OdDb::Table::TextStyle : kind == OdDb::Table::Viewport || find(kind, name).isNull();
    if (!isAcceptable)
        return false;
    of(kind).records.push_back(record.objectId());
    // insert replaces an earlier entry, so of several viewports with one name the index finds the
    // last, while records keeps them all.
    of(kind).byName.insert(modernName(kind, name).toCaseFolded(), record.objectId());
    return true;
}

OdDbObjectId OdDxfRecordNames::require(OdDb::Table kind, const OdString& name, std::uint32_t position)
{
    if (name.isEmpty())
        return {};
    if (const OdDbObjectId known = find(kind, name))
        return known;

    const OdDbSymbolTableRecordPtr record = OdDbSymbolTable::createRecord(kind);
    record->setName(modernName(kind, name));
    // The record needs its object id before add can list it. tableId makes the table first if
    // there is none yet.
    const OdDbObjectId id = m_loader.add(record, {}, tableId(kind));
    add(*record);
    if (!isImplied(kind, record->getName()))
        m_madeUp.insert(id, position);
    return id;
}

void OdDxfRecordNames::markDefined(OdDbObjectId record)
{
    // A record that was not made up keeps its place, which it got when the file's table was read.
    if (!m_madeUp.remove(record))
        return;
    const OdDbSymbolTableRecordPtr named = record.safeOpenObject();
    std::vector<OdDbObjectId>& records = of(named->tableKind()).records;
    const auto at = std::find(records.begin(), records.end(), record);
    if (at != records.end())
        std::rotate(at, at + 1, records.end());
}

void OdDxfRecordNames::fillTables()
{
    // All tables are put into the database before any of them is filled.
    for (const Table& entry : m_tables) {
        if (entry.table)
            m_database.addTable(OdDbSymbolTablePtr(entry.table.safeOpenObject()));
    }
    for (const Table& entry : m_tables) {
        const auto table = entry.table.openAs<OdDbSymbolTable>(OdDb::kForWrite);
        for (const OdDbObjectId id : entry.records) {
            const OdDbSymbolTableRecordPtr record = id.safeOpenObject(OdDb::kForWrite);
            if (m_madeUp.contains(id)) {
                m_diagnostics.warn(
                    m_madeUp[id],
                    tr("\"%1\" is used but not defined; an empty definition was added.").arg(record->getName()));
            }
            // A record that its table refuses costs only that record; the rest are still added.
            try {
                table->add(record);
            } catch (const OdError& error) {
                m_diagnostics.warn(OdDxfDiagnostics::kWholeFile,
                                   tr("A table record was dropped: %1").arg(error.description()));
                OdDbLoader::discard(record);
            }
        }
    }
}
