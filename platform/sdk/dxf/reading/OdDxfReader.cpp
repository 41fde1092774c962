/*
 * Reads a DXF file into a database, one section and one record at a time. The reader stays one
 * group ahead: m_ahead holds the type of the next record, by which the loops decide whether a
 * section goes on before advance() fetches the record. Objects are filled by the filer before they
 * are added to the database, while links between them and header variables are merely collected.
 * Once the last section is read, finish() mends the links, fills in what the drawing lacks and
 * loads the variables, in an order that later steps depend on.
 */
#include "sdk/dxf/reading/OdDxfReader.h"

#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/variables/OdDbVariableStore.h"
#include "sdk/database/variables/OdVariableInfo.h"
#include "sdk/dxf/groups/OdDxfVersion.h"
#include "sdk/runtime/OdRxClass.h"

#include <algorithm>
#include <numeric>
#include <vector>

using Notes = OdDxfValues::Notes;

namespace {

constexpr unsigned kRecordsPerReport = 4096;

/// Types, sections and variables are named by plain words. Any other name might read as another once it is written.
bool isKeyword(std::string_view text)
{
    // Bytes above ASCII fail whether char is signed or not, being either negative or greater than
    // '~'. In DXF text a backslash or a caret can begin an escape, such as ^J for a line feed.
    const auto isPlain = [](char letter) { return letter >= ' ' && letter <= '~' && letter != '\\' && letter != '^'; };
    return !text.empty() && std::ranges::all_of(text, isPlain);
}

/// Whether a record's type is the mark of a section with at most two letters changed, added or left out.
bool resemblesSectionMark(std::string_view type)
{
    constexpr std::string_view kMark = "SECTION";
    constexpr std::size_t kMostChanges = 2;
    // Each letter of difference in length costs a change, so only types of 5 to 9 letters can
    // pass. This also keeps the table below small, however long the type is.
    if (type.size() + kMostChanges < kMark.size() || type.size() > kMark.size() + kMostChanges)
        return false;
    const auto upper = [](char letter) { return letter >= 'a' && letter <= 'z' ? char(letter - 'a' + 'A') : letter; };
    // The changes that turn the first letters of the type into the first letters of the mark, row by row.
    std::vector<std::size_t> above(kMark.size() + 1);
    // Making the first n letters of the mark out of nothing takes n additions.
    std::iota(above.begin(), above.end(), std::size_t{0});
    for (std::size_t row = 1; row <= type.size(); ++row) {
        std::vector<std::size_t> here(kMark.size() + 1);
        here[0] = row;
        for (std::size_t column = 1; column <= kMark.size(); ++column) {
            const bool same = upper(type[row - 1]) == kMark[column - 1];
            // The cheapest of leaving out a letter of the type, adding one of the mark, or
            // matching the two, which is free if they are equal. "SECTON" ends at 1 and "sectoin"
            // at 2, as swapped letters count as two changes; both pass.
            here[column] = std::min({above[column] + 1, here[column - 1] + 1, above[column - 1] + (same ? 0 : 1)});
        }
        above = std::move(here);
    }
    return above.back() <= kMostChanges;
}

/// The groups of each variable of a header, the one with its name first.
std::vector<std::span<const OdDxfGroup>> variablesOf(const OdDxfRecord& header)
{
    std::vector<std::span<const OdDxfGroup>> variables;
    const auto isName = [](const OdDxfGroup& group) { return group.code == OdDxf::kVariableName; };
    const auto end = header.groups.end();
    for (auto name = std::find_if(header.groups.begin(), end, isName); name != end;) {
        const auto next = std::find_if(name + 1, end, isName);
        // A name directly followed by another name, or by the end, has no value and is left out.
        // Each span thus has at least two groups, which readHeader() relies on. The spans point
        // into the header's groups, so the record must outlive them.
        if (next != name + 1 && isKeyword(name->text))
            variables.emplace_back(name, next);
        name = next;
    }
    return variables;
}

} // namespace

// The filer keeps references to the values, names and links, and the links keep one to the
// diagnostics, so these members have to live as long as each other.
OdDxfReader::OdDxfReader(OdDbDatabase& database, QIODevice& file, OdDxfSource& source, OdProgress progress)
    : m_database(database), m_source(source), m_progress(std::move(progress)),
      m_diagnostics(source.path, OdDxfScanner::isBinary(file)), m_scanner(file, m_diagnostics), m_loader(database),
      m_values(m_scanner, m_loader, m_diagnostics), m_names(database, m_loader, m_diagnostics), m_links(m_diagnostics),
      m_filer(m_values, m_names, m_links)
{}

OdStringArray OdDxfReader::read()
{
    // Also fetches the first group into m_ahead, without which comes() and advance() would have
    // nothing to look at.
    checkFormat();
    m_source.type = m_scanner.isBinary() ? OdDb::kDxb : OdDb::kDxf;
    // Holds for a file whose header names no version.
    m_source.version = OdDb::kDwgR12;
    while (!m_atEnd && !comes("EOF")) {
        OdDxfRecord section;
        // Asked before advance(), which moves m_ahead on to the type of the next record.
        const bool marked = comes("SECTION");
        advance(section);
        if (!marked && !namesASection(section)) {
            m_diagnostics.fail(section.position, tr("A section was expected."));
        } else if (!marked) {
            // The name can be dereferenced here, since namesASection() accepts only a record whose
            // first group is a name.
            m_diagnostics.warn(section.position,
                               tr("The damaged mark \"%1\" of the section %2 was read as the beginning of it.")
                                   .arg(QString::fromLatin1(section.type.data(), int(section.type.size())),
                                        m_values.text(*section.find(OdDxf::kName))));
        }
        readSection(section);
    }
    // Only a warning, because a file that ends within a section fails in sectionGoesOn(); here the
    // last section was closed.
    if (m_atEnd)
        m_diagnostics.warn(m_scanner.position(), tr("The file has no end mark, so a part of it may be missing."));
    finish();
    if (m_progress)
        m_progress(1);
    return m_diagnostics.warnings();
}

void OdDxfReader::checkFormat()
{
    // A DWG file begins with its version, such as AC1015, so it can be told apart before any group
    // is parsed.
    if (const std::string_view head = m_scanner.head(); head.starts_with("AC1") || head.starts_with("AC2")) {
        m_diagnostics.fail(OdDxfDiagnostics::kWholeFile,
                           tr("This is a DWG file, which cannot be read. Save it as DXF and open that."),
                           eUnsupportedFileFormat);
    }
    // A file whose first section's mark is damaged is recovered as where another one's is.
    if (!m_scanner.next(m_ahead) || m_ahead.code != OdDxf::kRecordType || !isKeyword(m_ahead.text))
        m_diagnostics.fail(m_scanner.position(), tr("This is not a DXF file."));
}

// Takes the type from m_ahead and the groups from the scanner, which reads through the type of the
// next record. After LINE come its groups and then CIRCLE, which is moved from the record to
// m_ahead. At the end of the file there is no such group, so m_ahead becomes empty, and a further
// call fails on the empty type.
void OdDxfReader::advance(OdDxfRecord& record)
{
    if (!isKeyword(m_ahead.text))
        m_diagnostics.fail(m_ahead.position, tr("The type of a record was expected."));
    record.type = m_ahead.text;
    record.position = m_ahead.position;
    record.groups.clear();
    m_atEnd = !m_scanner.nextRecord(record.groups);
    m_ahead = m_atEnd ? OdDxfGroup() : record.groups.back();
    if (!m_atEnd)
        record.groups.pop_back();

    // Records are counted only when someone listens for progress, which is told of each 4096th.
    if (m_progress && ++m_recordCount % kRecordsPerReport == 0)
        m_progress(m_scanner.fractionDone());
}

// A new section or the end mark also ends a section, so one that lacks its ENDSEC does not swallow
// the next. Loops must ask this before each advance().
bool OdDxfReader::sectionGoesOn()
{
    if (m_atEnd)
        m_diagnostics.fail(m_scanner.position(), tr("The file ends in the middle of a section."));
    return !comes("ENDSEC") && !comes("SECTION") && !comes("EOF");
}

// Both conditions are needed: "SECTON" followed by the name ENTITIES is taken for a section, but
// not if the name is unknown, although a section with an intact mark may have any name.
bool OdDxfReader::namesASection(const OdDxfRecord& record)
{
    if (!resemblesSectionMark(record.type))
        return false;
    constexpr std::string_view kSections[] = {"HEADER",   "CLASSES", "TABLES",         "BLOCKS",
                                              "ENTITIES", "OBJECTS", "THUMBNAILIMAGE", "ACDSDATA"};
    // Its name must be the first group: a record of another kind might name anything.
    return !record.groups.empty() && record.groups.front().code == OdDxf::kName &&
           std::ranges::count(kSections, record.groups.front().text) > 0;
}

void OdDxfReader::readSection(const OdDxfRecord& section)
{
    const std::string_view name = section.text(OdDxf::kName);
    if (name == "HEADER")
        readHeader(section);
    else if (name == "CLASSES")
        readClasses();
    else if (name == "TABLES")
        readTables();
    else if (name == "BLOCKS")
        readBlocks();
    else if (name == "ENTITIES")
        readEntities();
    else if (name == "OBJECTS")
        readObjects();
    else
        keepSection(section);

    // Each section reader must stop at the section's end. A header has no records of its own, its
    // variables being groups of the section record, so a record found in it ends up here.
    if (sectionGoesOn())
        m_diagnostics.fail(m_ahead.position, tr("The end of the section was expected."));
    // ENDSEC is consumed, whereas SECTION or EOF stays in m_ahead for the loop in read().
    if (comes("ENDSEC"))
        advance(m_record);
    else
        m_diagnostics.warn(m_ahead.position, tr("The section before this was not closed."));
}

void OdDxfReader::readHeader(const OdDxfRecord& section)
{
    for (const std::span<const OdDxfGroup> groups : variablesOf(section)) {
        const OdString name = m_values.text(groups[0]);
        const OdDxfGroup& value = groups[1];
        const OdVariableInfo* variable = odFindVariable(name.mid(1));
        if (name == "$ACADVER") {
            m_source.version = OdDxf::versionNamed(m_values.text(value).trimmed().toUpper().toStdString());
            if (m_source.version == OdDb::kDwgUnknown) {
                m_diagnostics.fail(
                    value.position,
                    tr("The DXF version \"%1\" cannot be read; R12 to R2018 can.").arg(m_values.text(value)),
                    eUnsupportedFileFormat);
            }
            m_filer.setVersion(m_source.version);
            // The encoding depends on both version and code page, which may come in either order.
            // Each branch passes what is known so far, so the later one has both.
            m_values.setEncoding(m_source.version, m_source.codePage);
        } else if (name == "$DWGCODEPAGE") {
            m_source.codePage = m_values.text(value).trimmed();
            m_values.setEncoding(m_source.version, m_source.codePage);
        } else if (name == "$HANDSEED") {
            // A seed that is given twice cannot lower the first.
            m_handseed = std::max(m_handseed, OdDbHandle(value.handle()));
        } else if (variable && variable->details.header.code != 0) {
            // Known variables wait for finish(), as they can name records that are not read yet.
            // The others are stored in the source with their names.
            m_variables.emplace_back(variable->index, m_values.chain(groups.subspan(1), Notes::Without));
        } else {
            m_source.variables.push_back({name, m_values.chain(groups.subspan(1), Notes::With)});
        }
    }
}

void OdDxfReader::readClasses()
{
    while (sectionGoesOn()) {
        advance(m_record);
        // Records of another type, and classes without a text group, are passed over.
        if (const OdDxfGroup* type = m_record.find(OdResBuf::kDxfText); type && m_record.type == "CLASS")
            m_source.classes.push_back({m_values.text(*type), m_values.chain(m_record.groups, Notes::With)});
    }
}

void OdDxfReader::keepSection(const OdDxfRecord& section)
{
    // The name has to be the first group, since the rest is kept from the second group on.
    if (section.groups.empty() || section.groups[0].code != OdDxf::kName || !isKeyword(section.groups[0].text))
        m_diagnostics.fail(section.position, tr("A section has no name."));
    OdResBufBuilder groups;
    groups.append(m_values.chain(std::span(section.groups).subspan(1), Notes::With));
    while (sectionGoesOn()) {
        // The type must be added before advance(), after which m_ahead already belongs to the next
        // record. The section is stored flat, each record as its type followed by its groups.
        groups.add(OdDxf::kRecordType, m_values.text(m_ahead));
        advance(m_record);
        groups.append(m_values.chain(m_record.groups, Notes::With));
    }
    m_source.sections.push_back({m_values.text(section.groups.front()), groups.first()});
}

void OdDxfReader::readObjects()
{
    while (sectionGoesOn()) {
        // Nothing needs the previous record's groups any more, as its object has been loaded. The
        // type in m_ahead is still to be used by advance().
        m_scanner.forgetEarlierGroups();
        advance(m_record);
        const OdDbObjectPtr object = m_classes.newObject(m_record);
        const auto [handle, owner] = m_filer.load(*object, m_record);
        // The first object that is exactly a dictionary, not of a derived class, becomes the root
        // and gets no owner, whatever its record says. Later dictionaries are ordinary objects.
        const bool isRoot = !m_namedObjects && object->isA() == OdDbDictionary::desc();
        const OdDbObjectId id = add(object, handle, isRoot ? OdDbObjectId() : owner, m_record.position);
        if (isRoot)
            m_namedObjects = id;
        // Before R2000 an entry of a dictionary may name its owner only as a reactor.
        else if (!owner && !object->getPersistentReactors().empty())
            OdDbLoader::setOwner(object, object->getPersistentReactors().first());
        // The owner set so far is provisional: mend() may move the object to one that lists it, or
        // drop it if its owners do not lead into the drawing.
        m_links.addObject(object, m_record.position);
        m_nonEntities.push_back(object);
    }
}

OdDbObjectId OdDxfReader::add(OdDbObject* object, OdDbHandle handle, OdDbObjectId owner, std::uint32_t position)
{
    const OdDbObjectId id = m_loader.add(object, handle, owner);
    // A record without a handle gets a new one silently; only a handle that was asked for and not
    // given is worth a warning.
    if (!handle.isNull() && id.getHandle() != handle)
        m_diagnostics.warn(position, tr("The handle %1 was in use; this record got a new one.").arg(handle.ascii()));
    if (OdDbLoader::hasExtensionDictionary(*object))
        m_source.withExtensions.push_back(id);
    return id;
}

void OdDxfReader::finish()
{
    m_loader.finishHandles(m_handseed);
    m_loader.setNamedObjectsDictionary(m_namedObjects);
    // Needs every object to be added already, since ownership is compared by object ids.
    m_links.mend(m_namedObjects);
    m_names.fillTables();

    OdDbBlockTableRecordPtr block;
    for (const OdDbObject* entity : m_entities) {
        // Neighbouring entities mostly share an owner, so the block is opened again only when the
        // owner changes.
        if (!block || block->objectId() != entity->ownerId())
            block = entity->ownerId().safeOpenObject(OdDb::kForRead, true);
        block->adoptEntity(entity->objectId());
    }

    // What a drawing lacks is made to suit its variables, and variables that name records need those to be there.
    callLoadedHooks(m_nonEntities);
    loadVariables(false);
    // Has to be found out before initialize(), which adds objects of its own.
    const bool onlyHeader = m_entities.empty() && m_database.allObjectIds().empty();
    m_database.initialize();
    if (onlyHeader) // It was taken for a new drawing and given the defaults.
        loadVariables(false);
    // Adds to what the pass before has loaded, since the store is reset only in the pass for
    // variables without ids.
    loadVariables(true);
    m_database.variables().loadDictionaryVariables();
    m_database.variables().repairReferences();
    callLoadedHooks(m_followers);
    callLoadedHooks(m_entities);
    joinFurtherColumns();
    if (m_source.version < OdDb::kDwgR2000)
        m_database.variables().completeOldHeader();
}

void OdDxfReader::loadVariables(bool thoseWithIds)
{
    OdDbVariableStore& store = m_database.variables();
    if (!thoseWithIds) {
        const auto isMetric = [](const auto& entry) {
            const auto& [index, item] = entry;
            return index == OdVar::kMEASUREMENT && item &&
                   item->value() == OdResBuf::Value(std::int64_t{OdDb::kMetric});
        };
        // The defaults depend on the measurement system, so it is looked up among the variables
        // before any is loaded. Without a metric entry the English defaults apply.
        store.reset(std::ranges::any_of(m_variables, isMetric) ? OdDb::kMetric : OdDb::kEnglish);
    }
    for (const auto& [index, item] : m_variables) {
        if (item && odVariables()[index].holdsId() == thoseWithIds)
            store.loadHeaderItem(index, *item);
    }
}

void OdDxfReader::callLoadedHooks(const std::vector<OdDbObject*>& objects)
{
    for (OdDbObject* object : objects) {
        // Objects that mend() discarded may still be in these lists, so erased ones are skipped
        // before their hook is called. A hook that returns false has its object dropped.
        if (object->isErased() || object->subLoaded())
            continue;
        m_diagnostics.warn(OdDxfDiagnostics::kWholeFile,
                           tr("The %1 with handle %2 was beyond repair and was dropped.")
                               .arg(object->isA()->dxfName(), object->getDbHandle().ascii()));
        OdDbLoader::discard(object);
    }
}
