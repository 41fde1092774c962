// The sections that hold the symbol tables, the blocks and their entities.

#include "sdk/dxf/reading/OdDxfReader.h"

#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/dxf/OdDxfColumnTexts.h"
#include "sdk/dxf/groups/OdDxfTables.h"

#include <optional>

namespace {

// Compares names exactly, including case. A name that kTables lacks gives nullopt, which
// readTables takes as an unknown table.
std::optional<OdDb::Table> tableNamed(std::string_view name)
{
    const auto found = std::ranges::find(OdDxf::kTables, name, &OdDxf::TableName::name);
    return found == std::end(OdDxf::kTables) ? std::nullopt : std::optional(found->kind);
}

/// Any record may name an application, and a layer names a linetype.
constexpr OdDb::Table kReadingOrder[] = {
    OdDb::Table::RegApp, OdDb::Table::TextStyle, OdDb::Table::Linetype, OdDb::Table::Layer,    OdDb::Table::Viewport,
    OdDb::Table::View,   OdDb::Table::Ucs,       OdDb::Table::Block,    OdDb::Table::DimStyle,
};

/// The one entity of the oldest files that no class models, so that none supplies the marker that newer files need.
void markAsShape(OdDbObject& entity)
{
    // The marker goes in front of the groups already kept, because a subclass marker applies to
    // the groups after it.
    entity.setKeptGroups(OdResBufBuilder().add(OdDxf::kSubclass, "AcDbShape").append(entity.keptGroups()).first());
}

} // namespace

// Works in two passes. The first only sorts the section's records by table, as a file may hold its
// tables in any order. The second reads them in kReadingOrder, so that a linetype, for example, is
// listed before a layer that names it.
void OdDxfReader::readTables()
{
    std::map<OdDb::Table, OdDxfRecord> heads;
    std::map<OdDb::Table, std::vector<OdDxfRecord>> records;
    while (sectionGoesOn()) {
        advance(m_record);
        const bool isHead = m_record.type == "TABLE";
        // A head names its table in a group, while a record does so by its type. A TABLE named
        // LAYER and a record of type LAYER thus both give Table::Layer.
        const auto kind = tableNamed(isHead ? m_record.text(OdDxf::kName) : m_record.type);
        // The record is copied, since the next advance overwrites m_record. Of two heads for one
        // table, emplace keeps the first.
        if (kind && isHead)
            heads.emplace(*kind, m_record);
        else if (kind)
            records[*kind].push_back(m_record);
        else if (!isHead && m_record.type != "ENDTAB")
            m_diagnostics.warn(m_record.position, tr("A record of an unknown table was dropped."));
    }
    for (const OdDb::Table kind : kReadingOrder) {
        // An earlier record may have caused the table to be made, through
        // OdDxfRecordNames::tableId. It must not be replaced then, because records may already
        // have it as their owner.
        if (heads.contains(kind) && !m_names.hasTable(kind))
            readTableHead(kind, heads[kind]);
        for (const OdDxfRecord& record : records[kind])
            readTableRecord(kind, record);
    }
}

void OdDxfReader::readTableHead(OdDb::Table kind, const OdDxfRecord& record)
{
    const OdDbSymbolTablePtr table = OdDbSymbolTable::create(kind);
    const OdDbHandle handle = m_filer.load(*table, record).handle;
    // All else in a table's head repeats what its records say, and would go stale.
    table->setKeptGroups(nullptr);
    // The table has to be added first, as setTable expects an id that is in the database.
    m_names.setTable(kind, add(table, handle, {}, record.position));
}

void OdDxfReader::readTableRecord(OdDb::Table kind, const OdDxfRecord& record)
{
    const OdDbSymbolTableRecordPtr entry = OdDbSymbolTable::createRecord(kind);
    const OdDbHandle handle = m_filer.load(*entry, record).handle;
    // The record is added before m_names sees it, since m_names lists it by its object id. tableId
    // makes the table here if the file gave no head for it.
    const OdDbObjectId id = add(entry, handle, m_names.tableId(kind), record.position);
    m_nonEntities.push_back(entry);
    if (!m_names.add(*entry)) {
        m_diagnostics.warn(record.position, tr("A table record whose name is missing or taken was dropped."));
        OdDbLoader::discard(entry);
    } else if (kind == OdDb::Table::Block &&
               entry->getName().startsWith(OdDxfRecordNames::kPaperSpace, Qt::CaseInsensitive)) {
        // The test is on the beginning of the name, so "*Paper_Space" and "*Paper_Space0" both
        // count as sheets. spaceOf later accepts these blocks as owners of entities.
        m_sheetBlocks.insert(id);
    }
}

void OdDxfReader::readBlocks()
{
    while (sectionGoesOn()) {
        if (!comes("BLOCK"))
            m_diagnostics.fail(m_ahead.position, tr("The beginning of a block was expected."));
        readBlock();
    }
}

// Joins a block's definition to its table record, or to a new record if the tables had none of
// that name. Whatever is needed from the BLOCK record must be taken before the entities are read,
// because readEntity overwrites m_record.
void OdDxfReader::readBlock()
{
    constexpr int kSecondName = 3;

    advance(m_record);
    const OdDxfGroup* name = m_record.find(m_record.text(OdDxf::kName).empty() ? kSecondName : OdDxf::kName);
    OdString blockName = name ? m_values.text(*name) : OdString();
    if (blockName.isEmpty()) {
        m_diagnostics.warn(m_record.position, tr("A block that has no name was given one."));
        // The position tells nameless blocks apart: one at position 120 becomes "Unnamed120". The
        // name may not stay empty, as require returns a null id for an empty one.
        blockName = QString("Unnamed%1").arg(m_record.position);
    }
    const OdDbObjectId id = m_names.require(OdDb::Table::Block, blockName, m_record.position);
    // Without this, a block that require has just made, or that an earlier insert named, would be
    // reported as used but not defined.
    m_names.markDefined(id);

    const OdDbBlockTableRecordPtr block = id.safeOpenObject(OdDb::kForWrite);
    // Opening the record comes first, because describeDefinition and xData both take their data
    // from the filer.
    const OdDbHandle begin = reserveFrameHandle(m_filer.open(m_record).handle);
    block->describeDefinition(m_filer);
    if (const OdResBufPtr xdata = m_filer.xData())
        m_source.blockXData.insert(id, xdata);
    // Another BLOCK also ends the loop, so a block that lacks its ENDBLK does not swallow the next
    // one. Its end handle then stays null.
    while (sectionGoesOn() && !comes("ENDBLK") && !comes("BLOCK"))
        readEntity(id);

    OdDbHandle end;
    if (comes("ENDBLK")) {
        advance(m_record);
        end = reserveFrameHandle(m_filer.open(m_record).handle);
    } else {
        m_diagnostics.warn(m_ahead.position, tr("The block before this was not closed."));
    }
    block->setFrameHandles(begin, end);
}

/// The records that frame a block or end a sequence have no objects, but their handles are not to be given to any.
OdDbHandle OdDxfReader::reserveFrameHandle(OdDbHandle handle)
{
    return m_loader.idOf(handle).getHandle();
}

void OdDxfReader::readEntities()
{
    while (sectionGoesOn())
        readEntity({});
}

// Reads one entity with the records that belong to it: followers such as vertices come in before
// the entity is loaded, and a closing SEQEND after it is added.
void OdDxfReader::readEntity(OdDbObjectId block)
{
    // The records before this one have been read into their objects.
    m_scanner.forgetEarlierGroups();
    advance(m_record);
    // In their proper places these types are consumed elsewhere: VERTEX and ATTRIB by
    // readFollowers, SEQEND at the end of this method, BLOCK and ENDBLK by readBlock.
    constexpr std::string_view kNeverAlone[] = {"VERTEX", "ATTRIB", "SEQEND", "BLOCK", "ENDBLK"};
    if (std::ranges::count(kNeverAlone, m_record.type) > 0) {
        m_diagnostics.warn(m_record.position, tr("A record that belongs to no entity or block was dropped."));
        return;
    }

    if (readFurtherColumn())
        return;

    // m_followers collects the followers of all entities, so the count before reading marks where
    // this entity's own begin.
    const std::size_t firstFollower = m_followers.size();
    const OdDbObjectPtr entity = m_classes.newEntity(m_record);
    OdDxfInFiler::Head head;
    try {
        // readFollowers runs before load, being its argument. It reads into m_follower, so
        // m_record still holds the entity's record.
        head = m_filer.load(*entity, m_record, readFollowers());
    } catch (const OdError& error) {
        // An entity that finds its record beyond repair says so by this code; one with followers, which are in the
        // drawing already, cannot be left out.
        if (error.code() != eInvalidInput || m_followers.size() != firstFollower)
            throw;
        m_diagnostics.warn(m_record.position,
                           tr("A %1 was left out: %2")
                               .arg(QString::fromLatin1(m_record.type.data(), static_cast<int>(m_record.type.size())),
                                    error.description()));
        return;
    }
    const auto [handle, owner] = head;
    if (m_record.type == "SHAPE" && !m_record.find(OdDxf::kSubclass))
        markAsShape(*entity);
    readColumnSettings(*entity);
    const OdDbObjectId id = add(entity, handle, block ? block : spaceOf(owner), m_record.position);
    m_entities.push_back(entity);
    // The followers were added without an owner, because the entity had no id until now.
    for (OdDbObject* follower : std::span(m_followers).subspan(firstFollower))
        OdDbLoader::setOwner(follower, id);
    if (comes("SEQEND")) {
        // This overwrites m_record, so it must stay after the last use of the entity's record.
        advance(m_record);
        m_source.sequenceEnds.insert(id, reserveFrameHandle(m_filer.open(m_record).handle));
    }
}

void OdDxfReader::readColumnSettings(OdDbObject& entity)
{
    auto* text = OdRx::downcast<OdDbMText>(&entity);
    const auto settings = text ? OdDxfColumnTexts::takeSettings(*text) : std::nullopt;
    if (!settings)
        return;
    text->setColumns(settings->columns);
    // A height that the text already has takes precedence over the one from the settings.
    if (text->height() <= 0)
        text->setHeight(settings->height);
    // The index is that of the entry pushed below, so this loop must run before push_back. The
    // first text in columns gets index 0.
    for (const OdDbHandle handle : settings->furtherColumns)
        m_furtherColumns.emplace(handle, m_columnTexts.size());
    m_columnTexts.push_back({text, settings->furtherColumns, {}});
}

// Catches only columns whose record follows that of their first column, since m_furtherColumns is
// filled when the first is read. joinFurtherColumns deals with those that came earlier.
bool OdDxfReader::readFurtherColumn()
{
    if (m_furtherColumns.empty() || m_record.type != "MTEXT")
        return false;
    const std::string_view digits = m_record.text(OdDxf::kHandle);
    const OdDbHandle handle(QString::fromLatin1(digits.data(), static_cast<int>(digits.size())));
    const auto found = m_furtherColumns.find(handle);
    if (found == m_furtherColumns.end())
        return false;

    m_filer.open(m_record);
    m_filer.subclass("AcDbMText");
    OdString part;
    m_filer.longText(1, 3, part);
    // The part is stored by handle instead of being appended at once, because the records need not
    // come in the order of the columns.
    m_columnTexts[found->second].parts.emplace(reserveFrameHandle(handle), part);
    // Each handle is awaited once; a later record with the same handle is read as a text of its
    // own.
    m_furtherColumns.erase(found);
    return true;
}

// Appends the columns in the order that the first one lists them. If it lists 2B and 2C but the
// file has 2C first, 2B is still appended first. A handle for which no text is found adds nothing.
void OdDxfReader::joinFurtherColumns()
{
    for (const auto& [text, furtherColumns, parts] : m_columnTexts) {
        m_source.columnTexts.insert(text->objectId(), furtherColumns);
        for (const OdDbHandle handle : furtherColumns) {
            if (const auto part = parts.find(handle); part != parts.end()) {
                text->appendColumnContents(part->second);
                continue;
            }
            // A record that came before the first column's was read as a text of its own.
            const OdDbMTextPtr alone = OdDbMText::cast(m_database.getOdDbObjectId(handle).openObject());
            // The text itself and any text with columns of its own are left alone, so that neither
            // is appended and discarded by mistake.
            if (alone && alone.get() != text && alone->columns().type == OdDbMText::kNoColumns) {
                text->appendColumnContents(alone->contents());
                OdDbLoader::discard(alone.get());
            }
        }
    }
}

// Takes the records that directly follow a POLYLINE or INSERT. After a POLYLINE with three VERTEX
// records and a SEQEND, the list has three entries and SEQEND is still ahead for readEntity.
OdDbOwnedList OdDxfReader::readFollowers()
{
    OdDbOwnedList followers;
    if (m_record.type != "POLYLINE" && m_record.type != "INSERT")
        return followers;
    while (comes(m_record.type == "POLYLINE" ? "VERTEX" : "ATTRIB")) {
        advance(m_follower);
        const OdDbObjectPtr follower = m_classes.newFollower(m_follower, m_record);
        followers.emplace_back(add(follower, m_filer.load(*follower, m_follower).handle, {}, m_follower.position));
        m_followers.push_back(follower);
    }
    return followers;
}

// Trusts the stated owner only if it is the model space or a known sheet. Otherwise the paper
// space flag decides, and a record without that flag goes to the model space, since integer gives
// 0 for a missing group.
OdDbObjectId OdDxfReader::spaceOf(OdDbObjectId statedOwner)
{
    if (!m_modelSpace)
        m_modelSpace = m_names.require(OdDb::Table::Block, OdDxfRecordNames::kModelSpace, m_record.position);
    if (statedOwner == m_modelSpace || m_sheetBlocks.contains(statedOwner))
        return statedOwner;
    if (m_record.integer(OdDxf::kInPaperSpace) == 0)
        return m_modelSpace;
    return m_names.require(OdDb::Table::Block, OdDxfRecordNames::kPaperSpace, m_record.position);
}
