/*
 * Writes a whole drawing as a DXF file, section by section, in the form of the version asked for.
 * Each record starts with beginRecord(), whose type the emitter's filter judges groups by in
 * versions before R2000, and most contents go through the one filer. What a version cannot hold is
 * turned into something simpler or left out, and counted as it happens. The records that the file
 * adds of itself, and their handles, come from the inventory, so that the tables, the blocks and
 * the entities agree on them. leftOut() words the counts for the user and is complete only after
 * every section is written.
 */
#include "sdk/dxf/writing/OdDxfWriter.h"

#include "sdk/database/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/layouts/OdDbLayoutSetup.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/variables/OdDbVariableStore.h"
#include "sdk/database/variables/OdVariableInfo.h"
#include "sdk/dxf/OdDxfColumnTexts.h"
#include "sdk/dxf/groups/OdDxfTables.h"
#include "sdk/dxf/groups/OdDxfVersion.h"
#include "sdk/dxf/unmodelled/OdDbUnmodelledRecord.h"
#include "sdk/dxf/writing/OdDxfOlderVersions.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDb2dVertex.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbTaggedText.h"
#include "sdk/runtime/OdRxClass.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// Progress is told at every 4096th object, so that the callback costs little beside the writing.
constexpr int kObjectsPerReport = 4096;

/// What the CLASSES section says of a modelled record type that is not built into the format.
struct ClassEntry {
    const char* type;
    const char* name;
    const char* application;
    int capabilities;
    bool isEntity;
};

constexpr char kCoreApplication[] = "ObjectDBX Classes";
constexpr char kImageApplication[] = "ISM";

// Used only for types that the source brought no class of: writeClasses() lets a kept entry stand
// in place of the one here.
constexpr ClassEntry kModelledClasses[] = {
    {"ACDBDICTIONARYWDFLT", "AcDbDictionaryWithDefault", kCoreApplication, 0, false},
    {"ACDBPLACEHOLDER", "AcDbPlaceHolder", kCoreApplication, 0, false},
    {"DICTIONARYVAR", "AcDbDictionaryVar", kCoreApplication, 0, false},
    {"LAYOUT", "AcDbLayout", kCoreApplication, 0, false},
    {"PLOTSETTINGS", "AcDbPlotSettings", kCoreApplication, 0, false},
    {"SCALE", "AcDbScale", kCoreApplication, 1153, false},
    {"SORTENTSTABLE", "AcDbSortentsTable", kCoreApplication, 0, false},
    {"DIMASSOC", "AcDbDimAssoc", "AcDbDimAssoc", 0, false},
    {"ARC_DIMENSION", "AcDbArcDimension", kCoreApplication, 1025, true},
    {"LARGE_RADIAL_DIMENSION", "AcDbRadialDimensionLarge", kCoreApplication, 1025, true},
    {"FIELD", "AcDbField", kCoreApplication, 1152, false},
    {"MLEADERSTYLE", "AcDbMLeaderStyle", "ACDB_MLEADERSTYLE_CLASS", 4095, false},
    {"LU_REGION", "LuDbRegion", "LUCommandsBase", 1, true},
    {"LU_SOLID", "LuDb3dSolid", "LUCommandsBase", 1, true},
    {"IMAGE", "AcDbRasterImage", kImageApplication, 2175, true},
    {"IMAGEDEF", "AcDbRasterImageDef", kImageApplication, 0, false},
    {"IMAGEDEF_REACTOR", "AcDbRasterImageDefReactor", kImageApplication, 1, false},
};

enum ClassCode {
    kClassType = 1,
    kClassName = 2,
    kClassApplication = 3,
    kClassCapabilities = 90,
    kClassInstances = 91,
    kClassWasProxy = 280,
    kClassIsEntity = 281,
};

// The count of instances is left out on purpose of the groups: inFormOf() puts it in for the
// versions that have it.
OdResBufPtr groupsOf(const ClassEntry& entry)
{
    return OdResBufBuilder()
        .add(kClassType, entry.type)
        .add(kClassName, entry.name)
        .add(kClassApplication, entry.application)
        .add(kClassCapabilities, entry.capabilities)
        .add(kClassWasProxy, 0)
        .add(kClassIsEntity, entry.isEntity)
        .first();
}

/// A class has a count of instances since R2004, which readers need to find but not to be right.
OdResBufPtr inFormOf(OdDb::DwgVersion version, const OdResBufPtr& groups)
{
    OdResBufBuilder result;
    for (const OdResBuf& group : OdResBufRange(groups)) {
        // A count kept from the source is dropped for every version, and a new one of 0 set behind
        // the capabilities from R2004 on. So there is one count at most for one capabilities
        // group, whatever the source had.
        if (group.restype() != kClassInstances)
            result.add(group.restype(), group.value());
        if (group.restype() == kClassCapabilities && version >= OdDb::kDwgR2004)
            result.add(kClassInstances, 0);
    }
    return result.first();
}

/// R12 names no sheet: opened again, its one sheet is named as a new drawing's first.
QString r12SheetName()
{
    return odDbNumberedSheetName(1);
}

/// Those that a file would hold: an erased entity is written nowhere.
int liveEntityCount(const OdDbBlockTableRecord& block)
{
    // Counted without opening the entities; the number goes into the message about sheets, where
    // erased ones would overstate the loss.
    return static_cast<int>(
        std::ranges::count_if(block.entities(), [](const OdDbOwned& entity) { return !entity.isErased(); }));
}

} // namespace

OdDxfWriter::OdDxfWriter(const OdDbDatabase& database, const OdDxfSource& source, QIODevice& device,
                         OdDb::SaveType type, OdDb::DwgVersion version, OdProgress progress, int decimalPlaces)
    : m_database(database), m_source(source), m_version(version), m_progress(std::move(progress)),
      m_emitter(device, type == OdDb::kDxb), m_codec(version, source.codePage), m_inventory(database, source, version),
      m_filer(m_emitter, m_codec, m_inventory, version)
{
    m_emitter.setDecimalPlaces(decimalPlaces);
    // In a binary file of R12 a group code takes one byte, and two in later versions; a reader
    // that expects the other width loses its place at the first group.
    m_emitter.setOneByteCodes(version <= OdDb::kDwgR12);
    // The filter reads m_recordType anew for each group, so it judges by the record that is being
    // written at that moment. It holds this writer's address, so the writer has to stay where it
    // is while the emitter is in use.
    if (version < OdDb::kDwgR2000)
        m_emitter.setAdmitted(
            [this](int code) { return OdDxfOlderVersions::holdsGroup(m_version, m_recordType, code); });
}

// The type is set before the emitter is called, or groups would be judged by the record before. A
// record started on the emitter directly would pass by this step.
void OdDxfWriter::beginRecord(std::string_view type)
{
    m_recordType = type;
    m_emitter.text(OdDxf::kRecordType, type);
}

// A count of 0 makes no entry, because leftOut() takes any entry as a loss to be told.
void OdDxfWriter::leaveOut(const QString& what, int count)
{
    if (count > 0)
        m_leftOut[what] += count;
}

// Gives two messages at most: one for what is missing from the file, one for what is in it in
// another form. An empty list means that neither happened.
OdStringArray OdDxfWriter::leftOut() const
{
    const QString version = QString::fromLatin1(OdDxf::versionName(m_version).data(),
                                                static_cast<int>(OdDxf::versionName(m_version).size()));
    OdStringArray messages;
    // Empty sheets beside a kept first sheet are what a new drawing has: the file comes back as such a drawing.
    const bool namesSheets = !m_sheetsLeftOut.empty() && (m_sheetsLeftOutHeldEntities || !m_sheetRenamed.isEmpty());
    if (!m_leftOut.empty() || namesSheets) {
        QStringList counts;
        if (namesSheets)
            counts.append(QCoreApplication::translate("OdDxfWriter",
                                                      m_sheetsLeftOut.size() == 1 ? "%1 sheet (%2)" : "%1 sheets (%2)")
                              .arg(m_sheetsLeftOut.size())
                              .arg(m_sheetsLeftOut.join(", ")));
        for (const auto& [what, count] : m_leftOut)
            counts.append(QString("%1 %2").arg(count).arg(what));
        messages.append(QCoreApplication::translate("OdDxfWriter", "A file of version %1 cannot hold %2: left out.")
                            .arg(version, counts.join(", ")));
    }
    if (!m_standIns.empty() || !m_sheetRenamed.isEmpty())
        messages.append(QCoreApplication::translate("OdDxfWriter",
                                                    "A file of version %1 holds %2. Opened again they are what they "
                                                    "were written as: a round trip through this version is not "
                                                    "lossless.")
                            .arg(version, writtenAsOthers()));
    return messages;
}

// Builds phrases in a fixed order and leaves out those with a count of 0, whatever the order in
// which the entities were met.
QString OdDxfWriter::writtenAsOthers() const
{
    using OdDxfStandIns::Kind;
    struct Name {
        Kind kind;
        const char* one;
        const char* several;
    };
    static constexpr Name kNames[] = {
        {Kind::Note, "note", "notes"},
        {Kind::MultilineAttribute, "multiline attribute", "multiline attributes"},
        {Kind::Table, "table", "tables"},
        {Kind::Hatch, "hatch", "hatches"},
        {Kind::ToleranceFrame, "tolerance frame", "tolerance frames"},
        {Kind::Dimension, "dimension", "dimensions"},
        {Kind::Other, "other entity", "other entities"},
        {Kind::Field, "text with fields", "texts with fields"},
        {Kind::Annotative, "annotative object", "annotative objects"},
    };
    const auto countOf = [&](Kind kind) {
        const auto found = m_standIns.find(kind);
        return found == m_standIns.end() ? 0 : found->second;
    };
    const auto counted = [&](Kind kind) {
        const int count = countOf(kind);
        // The result of the search is used unchecked, so each Kind must have a row in kNames: a
        // new one without a row would read past the table.
        const Name& name = *std::ranges::find(kNames, kind, &Name::kind);
        return count == 0 ? QString()
                          : QString("%1 %2").arg(count).arg(
                                QCoreApplication::translate("OdDxfWriter", count == 1 ? name.one : name.several));
    };
    // Said as a drafter would: "12 notes written as texts, 1 table and 3 hatches as their pictures".
    const auto joined = [](QStringList parts) {
        // counted() gives an empty string for a kind that did not occur; those go first, so that
        // no stray commas are left.
        parts.removeAll(QString());
        if (parts.size() < 2)
            return parts.join(QString());
        // The last part is taken off to stand behind the "and": "1 table", "3 hatches" and "2
        // dimensions" become "1 table, 3 hatches and 2 dimensions". A single part has been
        // returned above without it.
        const QString last = parts.takeLast();
        return parts.join(", ") + QCoreApplication::translate("OdDxfWriter", " and ") + last;
    };
    QStringList phrases;
    if (const QString notes = counted(Kind::Note); !notes.isEmpty())
        phrases.append(QCoreApplication::translate("OdDxfWriter", "%1 written as texts").arg(notes));
    if (const int attributes = countOf(Kind::MultilineAttribute); attributes > 0)
        phrases.append(QCoreApplication::translate("OdDxfWriter", attributes == 1 ? "%1 as a single-line one"
                                                                                  : "%1 as single-line ones")
                           .arg(counted(Kind::MultilineAttribute)));
    constexpr Kind kPictured[] = {Kind::Table, Kind::Hatch, Kind::ToleranceFrame, Kind::Dimension, Kind::Other};
    QStringList pictured;
    int picturedCount = 0;
    for (const Kind kind : kPictured) {
        pictured.append(counted(kind));
        picturedCount += countOf(kind);
    }
    // The wording follows the total over all kinds: one table alone is written "as its picture",
    // but one table and one hatch "as their pictures".
    if (picturedCount > 0)
        phrases.append(QCoreApplication::translate("OdDxfWriter",
                                                   picturedCount == 1 ? "%1 as its picture" : "%1 as their pictures")
                           .arg(joined(pictured)));
    if (const QString fields = counted(Kind::Field); !fields.isEmpty())
        phrases.append(QCoreApplication::translate("OdDxfWriter", "%1 as the values they show").arg(fields));
    if (const QString annotative = counted(Kind::Annotative); !annotative.isEmpty())
        phrases.append(QCoreApplication::translate("OdDxfWriter", "%1 at the current scale alone").arg(annotative));
    if (!m_sheetRenamed.isEmpty())
        phrases.append(QCoreApplication::translate("OdDxfWriter", "the sheet \"%1\" as \"%2\"")
                           .arg(m_sheetRenamed, r12SheetName()));
    return phrases.join(", ");
}

// Called for sheets only, in the BLOCKS section. The current paper space is the one sheet that R12
// keeps, so its name matters only if it will come back as another; all others are listed by name.
void OdDxfWriter::noteR12Sheet(const OdDbBlockTableRecord& block)
{
    const OdDbLayoutPtr layout = OdDbLayout::cast(block.getLayoutId().openObject());
    const QString name = layout ? QString(layout->getLayoutName()) : QString();
    if (block.objectId() != m_database.getPaperSpaceId()) {
        m_sheetsLeftOut.append(QString("\"%1\"").arg(name));
        // Once set, the flag stays set: one sheet with entities is enough for leftOut() to name
        // them all.
        m_sheetsLeftOutHeldEntities = m_sheetsLeftOutHeldEntities || liveEntityCount(block) > 0;
    } else if (name != r12SheetName())
        m_sheetRenamed = name;
}

void OdDxfWriter::standIn(OdDxfStandIns::Kind kind)
{
    ++m_standIns[kind];
}

template <class WriteContents>
void OdDxfWriter::section(const QString& name, WriteContents writeContents)
{
    beginRecord("SECTION");
    m_filer.text(OdDxf::kName, name);
    writeContents();
    beginRecord("ENDSEC");
}

OdStringArray OdDxfWriter::write()
{
    section("HEADER", [&] { writeHeader(); });
    // R12 has no classes, no block records, no objects, and one sheet, whose block is the paper space.
    if (!isR12())
        section("CLASSES", [&] { writeClasses(); });
    section("TABLES", [&] { writeTables(); });
    section("BLOCKS", [&] {
        for (const OdDbObjectId id : m_database.getBlockTableId().openAs<OdDbSymbolTable>()->recordIds()) {
            const OdDbBlockTableRecordPtr block = id.openAs<OdDbBlockTableRecord>();
            if (isR12() && isSheet(*block))
                noteR12Sheet(*block);
            // From R2000 on, and for R12's ordinary blocks, a block is written in full. The
            // layouts of R12 part ways below: its two spaces become empty blocks, and the entities
            // of any further sheet are only counted.
            if (!isR12() || !block->isLayout())
                writeBlock(*block);
            else if (id == m_database.getModelSpaceId() || id == m_database.getPaperSpaceId())
                writeR12Space(*block);
            else
                leaveOut(QCoreApplication::translate("OdDxfWriter", "entities of other sheets"),
                         liveEntityCount(*block));
        }
        // These are in no table of the drawing, so the loop above does not meet them. Their block
        // records were written with the tables, under the same handles.
        for (const OdDxfInventory::AddedBlock& added : m_inventory.addedBlocks())
            writeAddedBlock(added);
    });
    section("ENTITIES", [&] {
        // The entities of the model space and the current paper space belong here; writeBlock()
        // passes over just these two and writes the entities of other layouts within their blocks.
        for (const OdDbObjectId id : {m_database.getModelSpaceId(), m_database.getPaperSpaceId()})
            writeEntities(*id.openAs<OdDbBlockTableRecord>());
    });
    if (isR12()) {
        const OdDbDictionaryPtr groups = OdDbDictionary::cast(m_database.getGroupDictionaryId(false).openObject());
        // Without a dictionary of groups the count is 0, which leaveOut() ignores.
        leaveOut("GROUP", groups ? groups->numEntries() : 0);
    } else {
        section("OBJECTS", [&] {
            for (const OdDbObjectId id : m_inventory.objects())
                writeObject(*id.safeOpenObject());
        });
        // Sections that the source had beyond the known ones are written back group by group,
        // behind the objects.
        for (const OdDxfSource::Part& kept : m_source.sections)
            section(kept.name, [&] { m_filer.items(kept.groups); });
    }
    beginRecord("EOF");
    // What the emitter still holds has to reach the device before the caller is told that the file
    // is done.
    m_emitter.flush();
    if (m_progress)
        m_progress(1);
    return leftOut();
}

void OdDxfWriter::writeHeader()
{
    constexpr int kVersionCode = 1;
    constexpr int kCodePageCode = 3;

    m_emitter.text(OdDxf::kVariableName, "$ACADVER");
    m_emitter.text(kVersionCode, OdDxf::versionName(m_version));
    m_emitter.text(OdDxf::kVariableName, "$DWGCODEPAGE");
    m_filer.text(kCodePageCode, m_codec.codePage());
    m_emitter.text(OdDxf::kVariableName, "$HANDSEED");
    // The seed is written ahead of all the records that take spare handles, so it has to lie above
    // those too, or a program that opens the file could give one out twice.
    m_emitter.handle(OdDxf::kHandle, m_inventory.handseed().value());

    for (const OdVariableInfo& variable : odVariables()) {
        // A variable that came into the format after this version is skipped; an older reader
        // would not know its name.
        if (variable.details.header.since <= m_version)
            writeVariable(variable.index);
    }
    // Of a newer file, an older version would keep the names of variables and lose their values.
    if (m_version < OdDb::kDwgR2000 && m_source.version > m_version)
        return;
    for (const auto& [name, groups] : m_source.variables) {
        // These describe the release of the format, and their codes change with it.
        if (m_version != m_source.version && (name == "$ACADMAINTVER" || name == "$REQUIREDVERSIONS"))
            continue;
        m_filer.text(OdDxf::kVariableName, name);
        m_filer.items(groups);
    }
}

// The value is fetched before the name is written: a variable without an item must leave no name
// behind, as the next name would then be read as its value.
void OdDxfWriter::writeVariable(int index)
{
    const OdResBufPtr item = m_database.variables().headerItem(index);
    if (!item)
        return;
    const OdVariableInfo& variable = odVariables()[index];
    m_filer.text(OdDxf::kVariableName, '$' + variable.name);
    // An orientation is written in degrees and a vector is a direction: neither is a length, which alone is rounded.
    // A point's size below nought is a percentage of the screen, and one of nought 5 per cent of it: neither a
    // percentage nor a size that would round to nought is rounded.
    const double pointSize = index == OdVar::PDSIZE.index ? item->getDouble() : 0;
    const bool keepsPlaces = pointSize < 0 || m_emitter.roundsAway(pointSize);
    const auto write = [&] {
        // A point of two coordinates goes through field(), which writes two groups; as an item it
        // could come out with a z as well, since three is what item() writes without a note of the
        // count.
        if (variable.type == OdVariableInfo::Type::Point2d) {
            OdGePoint2d point = item->getPoint2d();
            m_filer.field(item->restype(), point);
        } else {
            m_filer.items(item);
        }
    };
    // exact() has to wrap the writing itself, because the filer asks about rounding at the moment
    // each number goes out.
    if (variable.details.everyPlace || variable.type == OdVariableInfo::Type::Orientation ||
        variable.type == OdVariableInfo::Type::Vector || keepsPlaces)
        m_filer.exact(write);
    else
        write();
}

void OdDxfWriter::writeClasses()
{
    // A copy, so that the source stays as it was read. Its own entries come first and in their
    // order, since older files may refer to classes by it.
    std::vector<OdDxfSource::Part> classes = m_source.classes;
    for (const ClassEntry& entry : kModelledClasses) {
        if (std::ranges::none_of(m_source.classes, [&](const auto& kept) { return kept.name == entry.type; }))
            classes.push_back({entry.type, groupsOf(entry)});
    }
    for (const OdDxfSource::Part& entry : classes) {
        beginRecord("CLASS");
        m_filer.items(inFormOf(m_version, entry.groups));
    }
}

// The count that a table states and the records that follow it must agree: setAddedRecords() adds
// to the count just as many as the two loops further down write.
void OdDxfWriter::writeTables()
{
    for (const auto& [kind, name] : OdDxf::kTables) {
        if (!OdDxfOlderVersions::holdsRecord(m_version, name))
            continue;
        const OdDbSymbolTablePtr table = m_database.getTableId(kind).safeOpenObject();
        beginRecord("TABLE");
        m_emitter.text(OdDxf::kName, name);
        if (kind == OdDb::Table::TextStyle)
            m_filer.setAddedRecords(static_cast<int>(m_inventory.addedTextStyles().size()));
        if (kind == OdDb::Table::Block)
            m_filer.setAddedRecords(static_cast<int>(m_inventory.addedBlocks().size()));
        m_filer.save(*table);
        // A table that wrote no count would leave the number standing, and the next table would
        // add it to its own.
        m_filer.setAddedRecords(0);
        for (const OdDbObjectId id : table->recordIds())
            writeObject(*id.safeOpenObject());
        // Added records come behind the drawing's own and before ENDTAB, where they still belong
        // to the table.
        if (kind == OdDb::Table::TextStyle)
            writeAddedTextStyles(table->objectId());
        if (kind == OdDb::Table::Block)
            writeAddedBlockRecords(table->objectId());
        beginRecord("ENDTAB");
    }
}

void OdDxfWriter::writeAddedTextStyles(OdDbObjectId table)
{
    for (const OdDxfInventory::AddedTextStyle& added : m_inventory.addedTextStyles()) {
        // A record of the file alone: the drawing being saved keeps its own styles.
        const OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
        style->setName(added.name);
        style->setFont(added.font.typeface(), added.font.isBold(), added.font.isItalic(), added.font.charSet(),
                       added.font.pitchAndFamily());
        style->setFileName(added.font.fileName());
        beginRecord("STYLE");
        // A record made here is in no drawing, so its handle and owner come from the frame. No
        // object is given for the links, hence it names no reactors and no extension dictionary.
        m_filer.save(*style, {m_inventory.takeSpareHandle({}), table});
    }
}

void OdDxfWriter::writeAddedBlockRecords(OdDbObjectId table)
{
    for (const OdDxfInventory::AddedBlock& added : m_inventory.addedBlocks()) {
        const OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
        record->setName(added.name);
        beginRecord("BLOCK_RECORD");
        // The handle is that of the inventory's entry, not a fresh one: writeAddedBlock() names
        // the same handle as the owner of the block's frame and parts.
        m_filer.save(*record, {added.record, table});
    }
}

// Writes a block that exists only in the file, from BLOCK through its parts to ENDBLK. As there is
// no block object to describe itself, its groups are written out one by one.
void OdDxfWriter::writeAddedBlock(const OdDxfInventory::AddedBlock& added)
{
    enum Code { kName = 2, kFlags = 70, kOrigin = 10, kNameAgain = 3, kPath = 1 };
    constexpr int kAnonymous = 1;
    // writeFrame() cannot serve here, since it takes the owner as an object's id, and this owner
    // is a record with only a handle.
    const auto frame = [&](std::string_view type, OdDbHandle handle) {
        beginRecord(type);
        m_emitter.handle(OdDxf::kHandle, handle.value());
        m_emitter.handle(OdDxf::kSoftPointer, added.record.value());
        m_emitter.text(OdDxf::kSubclass, OdDxf::kEntityMarker);
        m_emitter.text(OdDxf::kLayerName, "0");
    };
    frame("BLOCK", added.begin);
    m_emitter.text(OdDxf::kSubclass, "AcDbBlockBegin");
    m_filer.text(kName, added.name);
    // The flag 1 marks a block without a name of the user's, as the pictures of dimensions are.
    m_emitter.integer(kFlags, kAnonymous);
    OdGePoint3d origin = OdGePoint3d::kOrigin;
    m_filer.field(kOrigin, origin);
    m_filer.text(kNameAgain, added.name);
    m_emitter.text(kPath, "");
    for (const OdDxfInventory::AddedBlock::Part& part : added.parts) {
        beginRecord(part.entity->isA()->dxfName().toStdString());
        // The name holds for this one part and is cleared after it. An empty one changes nothing:
        // recordName() then writes the style that the part itself has.
        m_filer.setTextStyleName(part.textStyleName);
        m_filer.save(*part.entity, {part.handle, {}, nullptr, added.record});
        m_filer.clearTextStyleName();
    }
    frame("ENDBLK", added.end);
    m_emitter.text(OdDxf::kSubclass, "AcDbBlockEnd");
}

// Puts a block reference in place of the entity. It takes the entity's own picture if the file
// holds that block, else the block that the inventory added for it. False means that nothing was
// written or counted, so the caller can still leave the entity out.
bool OdDxfWriter::writeStandIn(const OdDbEntity& entity, bool inPaperSpace)
{
    const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setPropertiesFrom(&entity);
    const OdDxfInventory::AddedBlock* added = nullptr;
    if (const OdDbObjectId block = OdDxfStandIns::pictureBlock(entity); m_inventory.holds(block)) {
        reference->setBlockTableRecord(block);
        if (reference->setBlockTransform(OdDxfStandIns::pictureTransform(entity)) != eOk)
            return false;
    } else if ((added = m_inventory.addedBlockFor(entity.objectId())) != nullptr) {
        // The parts lie where the entity does.
        m_filer.setBlockName(added->name);
    } else {
        return false;
    }
    beginRecord("INSERT");
    // The reference takes over the entity's handle and owner, so that the entity's place in the
    // file is kept. Its reactors and extension dictionary are not passed on.
    m_filer.save(*reference, {entity.getDbHandle(), entity.ownerId()}, inPaperSpace);
    m_filer.clearBlockName();
    standIn(OdDxfStandIns::kindOf(entity));
    return true;
}

// Null means that the object is written as it is: from R2018 on, or when it is no attribute with
// several lines. Otherwise the change is made on a clone, and the drawing keeps its own.
OdDbObjectPtr OdDxfWriter::singleLineForm(const OdDbObject& object) const
{
    const auto* tagged = dynamic_cast<const OdDbTaggedText*>(&object);
    if (m_version >= OdDb::kDwgR2018 || !tagged || !tagged->isMTextAttribute())
        return {};
    const OdDbMTextPtr text = tagged->getMTextAttribute();
    const OdDbObjectPtr copy = OdDbObject::cast(tagged->clone());
    auto* single = dynamic_cast<OdDbTaggedText*>(copy.get());
    single->setMTextAttribute(nullptr);
    // The lines of its paragraphs follow one another on the one line.
    const QStringList lines = QString(text->text()).split(QRegularExpression("[\\r\\n]+"), Qt::SkipEmptyParts);
    single->setTextString(lines.join(' '));
    return copy;
}

// The model space is a layout too, but no sheet. This answer decides which records get the mark of
// the paper space.
bool OdDxfWriter::isSheet(const OdDbBlockTableRecord& block) const
{
    return block.isLayout() && block.objectId() != m_database.getModelSpaceId();
}

void OdDxfWriter::writeBlock(const OdDbBlockTableRecord& block)
{
    const OdDbObjectId id = block.objectId();
    writeFrame("BLOCK", m_inventory.takeSpareHandle(block.beginHandle()), id, isSheet(block));
    // As in the filer's save(), describing into a filer that does not load changes nothing, which
    // is what allows the cast.
    const_cast<OdDbBlockTableRecord&>(block).describeDefinition(m_filer);
    m_filer.items(m_source.blockXData.value(id));
    // The entities of these two spaces follow in the ENTITIES section; written here as well, they
    // would be in the file twice under one handle.
    if (id != m_database.getModelSpaceId() && id != m_database.getPaperSpaceId())
        writeEntities(block);
    writeFrame("ENDBLK", m_inventory.takeSpareHandle(block.endHandle()), id, isSheet(block));
    m_emitter.text(OdDxf::kSubclass, "AcDbBlockEnd");
}

// The block stays empty between its frame records: the entities of both spaces come in the
// ENTITIES section.
void OdDxfWriter::writeR12Space(const OdDbBlockTableRecord& block)
{
    enum Code { kName = 2, kFlags = 70, kOrigin = 10, kNameAgain = 3, kPath = 1 };
    // R12 names the spaces apart from its other blocks, and its blocks have no subclasses.
    const std::string_view name = block.objectId() == m_database.getModelSpaceId() ? "$MODEL_SPACE" : "$PAPER_SPACE";
    const OdDbObjectId id = block.objectId();
    writeFrame("BLOCK", m_inventory.takeSpareHandle(block.beginHandle()), id, isSheet(block));
    m_emitter.text(kName, name);
    m_emitter.integer(kFlags, 0);
    OdGePoint3d origin = block.origin();
    m_filer.field(kOrigin, origin);
    m_emitter.text(kNameAgain, name);
    m_emitter.text(kPath, "");
    m_filer.items(m_source.blockXData.value(id));
    writeFrame("ENDBLK", m_inventory.takeSpareHandle(block.endHandle()), id, isSheet(block));
}

void OdDxfWriter::writeEntities(const OdDbBlockTableRecord& block)
{
    const bool inPaperSpace = isSheet(block);
    for (const OdDbOwned& owned : block.entities()) {
        // An entity that does not open, as an erased one, is passed over without a message.
        if (const OdDbObjectPtr entity = owned.open())
            writeEntity(*entity, inPaperSpace);
    }
}

// Finds the form in which the entity goes out. Before R2000 a type that the version lacks is tried
// as a polyline, then as texts, then as a picture, and is left out only when none of these works.
// What can be held goes on to the split into columns or to a plain record.
void OdDxfWriter::writeEntity(const OdDbObject& entity, bool inPaperSpace)
{
    // R12 has no objects: a field is its value, and an annotative entity what it shows at the current scale.
    if (isR12() && entity.hasFields())
        standIn(OdDxfStandIns::Kind::Field);
    if (const auto* annotation = isR12() ? entity.queryX<OdDbAnnotativeObjectPE>() : nullptr;
        annotation && annotation->annotative(&entity))
        standIn(OdDxfStandIns::Kind::Annotative);
    if (m_version < OdDb::kDwgR2000) {
        const auto* unmodelled = dynamic_cast<const OdDbUnmodelledRecord*>(&entity);
        // An unmodelled record shares its class with records of other types, so only the name it
        // came with tells whether the version holds it.
        const QString type = unmodelled ? unmodelled->originalDxfName() : entity.isA()->dxfName();
        if (!OdDxfOlderVersions::holdsRecord(m_version, type.toStdString())) {
            // Compared by the exact class, which is what writeAsPolyline() relies on for its cast.
            if (entity.isA() == OdDbPolyline::desc())
                return writeAsPolyline(entity, inPaperSpace);
            if (const auto* text = OdRx::downcast<const OdDbMText>(&entity);
                text && OdDxfOlderVersions::writesAsTexts(m_version, *text))
                return writeAsTexts(*text, inPaperSpace);
            if (const auto* shown = OdRx::downcast<const OdDbEntity>(&entity);
                shown && writeStandIn(*shown, inPaperSpace))
                return;
            return leaveOut(type.isEmpty() ? entity.isA()->name() : type);
        }
        // Reached only for entities that R12 holds; what is counted here are parts of them, while
        // the entities themselves are still written.
        if (isR12())
            leaveOutWhatR12Lacks(entity);
    }
    // Asked of every entity: the run-time class answers in a few steps, the language's cast searches the class graph.
    if (const auto* text = OdRx::downcast<const OdDbMText>(&entity);
        text && OdDxfColumnTexts::isSplit(*text, m_version))
        return writeColumnTexts(*text, inPaperSpace);

    // Followers, such as the vertices of a polyline, come straight after their entity and before
    // the SEQEND that closes them: readers tie them together by this order.
    const OdDbObjectIdArray followers = writeObject(entity, inPaperSpace);
    for (const OdDbObjectId id : followers)
        writeObject(*id.safeOpenObject(), inPaperSpace);
    // A polyline is closed even without a single vertex, because its readers wait for the end.
    // Other entities get one only if something followed them.
    if (!followers.empty() || entity.isA()->dxfName() == QLatin1String("POLYLINE")) {
        const OdDbHandle handle = m_inventory.takeSpareHandle(m_source.sequenceEnds.value(entity.objectId()));
        writeFrame("SEQEND", handle, entity.objectId(), inPaperSpace, OdDbEntity::cast(&entity)->layerId());
    }
}

// Only counts for the report. The groups themselves are kept out elsewhere, as the entity is
// written after this.
void OdDxfWriter::leaveOutWhatR12Lacks(const OdDbObject& entity)
{
    // A viewport of R12 clips to its rectangle alone, and a dimension of R12 has nothing behind its text.
    if (const auto* viewport = OdRx::downcast<const OdDbViewport>(&entity); viewport && viewport->isNonRectClipOn())
        leaveOut(QCoreApplication::translate("OdDxfWriter", "clip boundaries of viewports"));
    if (const auto* dimension = OdRx::downcast<const OdDbDimension>(&entity); dimension && dimension->dimtfill() != 0)
        leaveOut(QCoreApplication::translate("OdDxfWriter", "fills behind the texts of dimensions"));
}

// The vertices are written by hand and not as followers: the converted polyline is in no drawing,
// so its vertices have no handles and take spare ones.
void OdDxfWriter::writeAsPolyline(const OdDbObject& entity, bool inPaperSpace)
{
    const OdDbPolyline& polyline = static_cast<const OdDbPolyline&>(entity);
    const OdDb2dPolylinePtr converted = OdDb2dPolyline::createObject();
    // With false the conversion does not hand the polyline's identity to the new object, so the
    // drawing keeps the original.
    const_cast<OdDbPolyline&>(polyline).convertTo(converted, false);

    beginRecord("POLYLINE");
    // Handle, owner and links are those of the original, so references to it lead to the polyline
    // that takes its place.
    m_filer.save(*converted, {polyline.getDbHandle(), polyline.ownerId(), &polyline}, inPaperSpace);
    for (const OdDb2dVertexPtr& vertex : converted->openVertices()) {
        vertex->setLayer(polyline.layerId());
        beginRecord("VERTEX");
        m_filer.save(*vertex, {m_inventory.takeSpareHandle({}), polyline.objectId()}, inPaperSpace);
    }
    writeFrame("SEQEND", m_inventory.takeSpareHandle({}), polyline.objectId(), inPaperSpace, polyline.layerId());
}

void OdDxfWriter::writeAsTexts(const OdDbMText& text, bool inPaperSpace)
{
    OdDbEntityPtrArray parts;
    // Runs beside parts, one entry for each: the loop below reads both by the same index.
    std::vector<OdTtfDescriptor> fontsWithoutStyle;
    if (text.explode(parts, fontsWithoutStyle) != eOk)
        return leaveOut("MTEXT");
    // The notes in the pictures of dimensions and tables are theirs, and have always been texts there. The format
    // names those blocks so.
    const auto owner = OdDbBlockTableRecord::cast(text.ownerId().openObject());
    // Texts in a block such as "*D12" or "*T3" are written in the same way but not counted, so a
    // dimension in the drawing does not turn up in the report as a note.
    const QString ownerName = owner ? QString(owner->getName()) : QString();
    // A note that shows nothing becomes no text, and nothing is lost.
    if (!parts.empty() &&
        (!owner || !owner->isAnonymous() ||
         !(ownerName.startsWith("*D", Qt::CaseInsensitive) || ownerName.startsWith("*T", Qt::CaseInsensitive))))
        standIn(OdDxfStandIns::Kind::Note);
    for (int index = 0; index < parts.size(); ++index) {
        const OdDbEntityPtr& part = parts[index];
        // The first text takes the note's handle, so that a reference to the note still finds
        // something; each further one needs a handle of its own.
        const OdDbHandle handle = index == 0 ? text.getDbHandle() : m_inventory.takeSpareHandle({});
        beginRecord(part->isA()->dxfName().toStdString());
        // A run in a font that no style of the drawing names takes the style the file adds for it.
        m_filer.setTextStyleName(m_inventory.addedTextStyleName(fontsWithoutStyle.at(index)));
        m_filer.save(*part, {handle, text.ownerId()}, inPaperSpace);
        m_filer.clearTextStyleName();
    }
}

// Writes the note's columns as separate MTEXT records, the first under the note's own handle and
// links, the others behind it with only an owner.
void OdDxfWriter::writeColumnTexts(const OdDbMText& text, bool inPaperSpace)
{
    const std::vector<OdDbHandle> former = m_source.columnTexts.value(text.objectId());
    std::vector<OdDbHandle> handles;
    // Columns take the handles that they had in the source as far as these go. With two former
    // handles and three further columns, the third is asked for with an empty handle.
    for (int index = 0; index < OdDxfColumnTexts::furtherColumnCount(text); ++index)
        handles.push_back(m_inventory.takeSpareHandle(index < std::ssize(former) ? former[index] : OdDbHandle()));

    const std::vector<OdDbMTextPtr> records = OdDxfColumnTexts::split(text, handles);
    beginRecord("MTEXT");
    m_filer.save(*records.front(), {text.getDbHandle(), text.ownerId(), &text}, inPaperSpace);
    for (std::size_t index = 1; index < records.size(); ++index) {
        beginRecord("MTEXT");
        // The first record uses no entry of handles, hence the shift by one: record 1 has handle
        // 0.
        m_filer.save(*records[index], {handles[index - 1], text.ownerId()}, inPaperSpace);
    }
}

// Writes the groups that BLOCK, ENDBLK and SEQEND have in common, the same for every version;
// before R2000 the emitter's filter decides which of them reach the file. Without a layer,
// recordName() writes "0", as an entity must name one.
void OdDxfWriter::writeFrame(std::string_view type, OdDbHandle handle, OdDbObjectId owner, bool inPaperSpace,
                             OdDbObjectId layer)
{
    beginRecord(type);
    m_emitter.handle(OdDxf::kHandle, handle.value());
    m_emitter.handle(OdDxf::kSoftPointer, owner.getHandle().value());
    m_emitter.text(OdDxf::kSubclass, OdDxf::kEntityMarker);
    if (inPaperSpace)
        m_emitter.integer(OdDxf::kInPaperSpace, 1);
    m_filer.recordName(OdDxf::kLayerName, layer, OdDb::Table::Layer);
}

OdDbObjectIdArray OdDxfWriter::writeObject(const OdDbObject& object, bool inPaperSpace)
{
    // The name of a class is turned into a string once and remembered. An empty one is remembered
    // as well: it marks a class whose records carry their type themselves.
    const auto [known, isNew] = m_recordTypes.try_emplace(object.isA());
    if (isNew)
        known->second = object.isA()->dxfName().toStdString();

    if (!known->second.empty())
        beginRecord(known->second);
    else if (const auto* unmodelled = dynamic_cast<const OdDbUnmodelledRecord*>(&object))
        beginRecord(unmodelled->originalDxfName().toLatin1().constData());
    else
        throw OdError(eCannotWriteFile, QString("Objects of class %1 cannot be saved.").arg(object.isA()->name()));

    // Counted only when someone listens. With 40960 objects, the second report comes at 8192 and
    // says 0.2.
    if (m_progress && ++m_written % kObjectsPerReport == 0)
        m_progress(static_cast<double>(m_written) / m_inventory.objectCount());
    if (const OdDbObjectPtr single = singleLineForm(object)) {
        standIn(OdDxfStandIns::Kind::MultilineAttribute);
        // The clone gives the contents and the original the rest: the clone has neither a handle
        // in this drawing nor the links.
        return m_filer.save(*single, {object.getDbHandle(), object.ownerId(), &object}, inPaperSpace);
    }
    return m_filer.save(object, inPaperSpace);
}
