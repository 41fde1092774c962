/*
 * Walks the object ids of a drawing once, in the constructor, and plans the file from them: the
 * objects to list, handles for records that have no object, and the text styles and blocks added
 * for older versions. New handles come from one counter that starts at the drawing's handseed. The
 * remaining public methods answer from that plan, except that holds climbs the owners afresh on
 * each call. Spare handles are reserved during the walk and taken later, so the writer can take no
 * more new ones than the walk has reserved.
 */
#include "sdk/dxf/writing/OdDxfInventory.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbSymbolTableRecord.h"
#include "sdk/dxf/OdDxfColumnTexts.h"
#include "sdk/dxf/OdDxfSource.h"
#include "sdk/dxf/unmodelled/OdDbUnmodelledRecord.h"
#include "sdk/dxf/writing/OdDxfOlderVersions.h"
#include "sdk/dxf/writing/OdDxfStandIns.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/runtime/OdRxClass.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

// InTables has no branch in the constructor, so such objects add only to the object count and the
// handseed.
enum class Role { Entity, EntityWithSequence, Block, InTables, Object };

Role roleOf(const OdRxClass* type)
{
    // These are entities too, so they have to be picked out before the general test for entities.
    if (type->dxfName() == "POLYLINE" || type->dxfName() == "INSERT")
        return Role::EntityWithSequence;
    if (type->isDerivedFrom(OdDbEntity::desc()))
        return Role::Entity;
    // A block table record is also a symbol table record, so this test must come before the next
    // one.
    if (type->isDerivedFrom(OdDbBlockTableRecord::desc()))
        return Role::Block;
    if (type->isDerivedFrom(OdDbSymbolTable::desc()) || type->isDerivedFrom(OdDbSymbolTableRecord::desc()))
        return Role::InTables;
    return Role::Object;
}

/// A polyline always ends its vertices with a SEQEND; a block reference only when it has attributes to write, as
/// the writer decides.
bool endsInSequence(OdDbObjectId id)
{
    const OdDbBlockReferencePtr reference = OdDbBlockReference::cast(id.openObject());
    if (!reference)
        return true;
    for (const OdDbObjectIteratorPtr attribute = reference->attributeIterator(); !attribute->done();
         attribute->step()) {
        if (attribute->objectId().isValid())
            return true;
    }
    return false;
}

} // namespace

OdDxfInventory::OdDxfInventory(const OdDbDatabase& database, const OdDxfSource& source, OdDb::DwgVersion version)
    : m_database(database), m_version(version),
      m_namedObjects(database.getNamedObjectsDictionaryId()), m_objects{m_namedObjects},
      m_nextHandle(database.handseed().value())
{
    // Remembers the role of each class, so that the tests of names and base classes run once for a
    // class and not for each id.
    std::map<const OdRxClass*, Role> roles;
    for (const OdDbObjectId id : database.allObjectIds()) {
        ++m_objectCount;
        // No validity is tested here, so the handle of an id without a usable object is stepped
        // over as well. A highest handle of 2F hex gives a handseed of at least 30 hex.
        m_handseed = std::max(m_handseed, id.getHandle().value() + 1);
        const auto [known, isNew] = roles.try_emplace(id.objectClass());
        if (isNew)
            known->second = roleOf(known->first);

        // The dictionary of named objects already stands first in the list, so it must not be
        // added again.
        if (known->second == Role::Object && id != m_namedObjects && holds(id)) {
            m_objects.push_back(id);
        } else if (known->second == Role::EntityWithSequence && id.isValid() && endsInSequence(id)) {
            keepOrReplace(source.sequenceEnds.value(id));
        } else if (known->second == Role::Entity && known->first == OdDbMText::desc() && id.isValid()) {
            const OdDbMTextPtr text = id.safeOpenObject();
            if (OdDxfOlderVersions::writesAsTexts(version, *text)) {
                // The first of the texts and lines that stand for it takes its handle.
                OdDbEntityPtrArray parts;
                std::vector<OdTtfDescriptor> fontsWithoutStyle;
                text->explode(parts, fontsWithoutStyle);
                // Counting starts at 1 for that reason: a note that becomes four parts reserves
                // three spare handles.
                for (int index = 1; index < static_cast<int>(parts.size()); ++index)
                    addSpareHandle();
                for (const OdTtfDescriptor& font : fontsWithoutStyle) {
                    if (font != OdTtfDescriptor())
                        addTextStyleFor(font);
                }
                continue;
            }
            if (!OdDxfColumnTexts::isSplit(*text, version))
                continue;
            const std::vector<OdDbHandle> former = source.columnTexts.value(id);
            // Former handles are matched to columns by position. With two of them and three
            // further columns, the third column passes a default handle.
            for (int index = 0; index < OdDxfColumnTexts::furtherColumnCount(*text); ++index)
                keepOrReplace(index < std::ssize(former) ? former[index] : OdDbHandle());
        } else if (known->second == Role::Entity && version < OdDb::kDwgR2000 && known->first != OdDbPolyline::desc() &&
                   !isHeldByClass(known->first) && id.isValid()) {
            // Only classes that isHeldByClass cannot vouch for are opened: those the version
            // lacks, and the unmodelled ones, whose class has an empty name.
            const OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
            // A reference to the entity's own picture takes the entity's handle, and needs nothing more.
            if (entity && !isHeldByVersion(*entity) && !holds(OdDxfStandIns::pictureBlock(*entity)))
                addPictureBlockFor(*entity);
        } else if (known->first == OdDbPolyline::desc() && version < OdDb::kDwgR14 && id.isValid()) {
            // It is written as a polyline, with records for its vertices and their end.
            const OdDbPolylinePtr polyline = id.safeOpenObject();
            // The bound is included to cover the end record: four vertices reserve five handles.
            for (int index = 0; index <= polyline->numVerts(); ++index)
                addSpareHandle();
        } else if (known->second == Role::Block && id.isValid()) {
            const OdDbBlockTableRecordPtr block = id.safeOpenObject();
            keepOrReplace(block->beginHandle());
            keepOrReplace(block->endHandle());
        }
    }
    // Handles made during the walk lie below m_nextHandle, and existing and kept ones were counted
    // as they were met, so the larger value is above them all.
    m_handseed = std::max(m_handseed, m_nextHandle);
}

// Climbs from the object to its topmost owner and applies the version test at each step, so an
// object inside an entity that is not held is not held either.
bool OdDxfInventory::holds(OdDbObjectId id) const
{
    if (!id || id.database() != &m_database)
        return false;
    // Ends the climb if damaged owners form a ring; an object with no root found after 1000 steps
    // counts as not held.
    constexpr int kDeepestOwnership = 1000;
    for (int depth = 0; depth < kDeepestOwnership; ++depth) {
        const OdDbObjectPtr object = id.openObject();
        if (!object || !isHeldByVersion(*object))
            return false;
        // By now id is that of the topmost owner, not of the object asked about. Any other object
        // without an owner is no root of the file.
        if (!object->ownerId())
            return id == m_namedObjects || object->isKindOf(OdDbSymbolTable::desc());
        id = object->ownerId();
    }
    return false;
}

bool OdDxfInventory::isHeldByClass(const OdRxClass* type) const
{
    // A record kept unmodelled tells its type only when opened.
    const QString name = type->dxfName();
    // For an empty name false means undecided, not refused: it makes the constructor open the
    // entity and ask isHeldByVersion.
    return !name.isEmpty() && OdDxfOlderVersions::holdsRecord(m_version, name.toStdString());
}

bool OdDxfInventory::isHeldByVersion(const OdDbObject& object) const
{
    // Before R2000 only entities can be refused. A lightweight polyline passes even where its type
    // is unknown, because it is then written as an old polyline instead of being left out.
    if (m_version >= OdDb::kDwgR2000 || !object.isKindOf(OdDbEntity::desc()) || object.isA() == OdDbPolyline::desc())
        return true;
    const auto* unmodelled = dynamic_cast<const OdDbUnmodelledRecord*>(&object);
    const QString type = unmodelled ? unmodelled->originalDxfName() : object.isA()->dxfName();
    return OdDxfOlderVersions::holdsRecord(m_version, type.toStdString());
}

void OdDxfInventory::keepOrReplace(OdDbHandle former)
{
    // The reader reserved the id, so only a damaged file can have given it an object.
    const OdDbObjectId reserved = m_database.getOdDbObjectId(former, true);
    // The insertion fails for a handle that is already kept, so when two records claim the same
    // former handle the second gets a new one.
    if (reserved && !reserved.objectClass() && m_formerHandles.insert(former).second)
        m_handseed = std::max(m_handseed, former.value() + 1);
    else
        addSpareHandle();
}

void OdDxfInventory::addSpareHandle()
{
    // The handseed of a drawing may be too low, so handles that the database already knows are
    // passed over.
    while (m_database.getOdDbObjectId(OdDbHandle(m_nextHandle)))
        ++m_nextHandle;
    m_newHandles.emplace_back(m_nextHandle++);
}

OdDbHandle OdDxfInventory::takeSpareHandle(OdDbHandle former)
{
    // Erasing lets a former handle be given out only once; asking for it again yields a new one.
    // The new ones go out in the order they were reserved, and at() throws if more are taken than
    // were planned.
    return m_formerHandles.erase(former) > 0 ? former : m_newHandles.at(m_newHandlesTaken++);
}

OdString OdDxfInventory::addedTextStyleName(const OdTtfDescriptor& font) const
{
    const auto added = std::ranges::find(m_addedTextStyles, font, &AddedTextStyle::font);
    return added == m_addedTextStyles.end() ? OdString() : added->name;
}

void OdDxfInventory::addTextStyleFor(const OdTtfDescriptor& font)
{
    // One style serves all runs of a font, so a repeated call must reserve no further handle.
    if (!addedTextStyleName(font).isEmpty())
        return;
    // Named after the font, in the letters every version takes in a name, and apart from every style of the
    // drawing and of the file.
    QString base = QFileInfo(font.fileName().isEmpty() ? font.typeface() : font.fileName()).completeBaseName();
    // A font file "arial narrow.ttf" gives FONT_ARIAL_NARROW. The cut to 24 characters leaves
    // seven for a suffix within the 31 that older versions allow in a name.
    base.replace(QRegularExpression("[^A-Za-z0-9_-]"), "_");
    base = ("FONT_" + base).left(24).toUpper();
    const OdDbSymbolTablePtr table = m_database.getTextStyleTableId().openAs<OdDbSymbolTable>();
    // Case is ignored because symbol names that differ only in case are the same name.
    const auto isTaken = [&](const QString& name) {
        if (std::ranges::any_of(m_addedTextStyles, [&](const AddedTextStyle& added) {
                return QString(added.name).compare(name, Qt::CaseInsensitive) == 0;
            }))
            return true;
        return table && std::ranges::any_of(table->recordIds(), [&](OdDbObjectId id) {
                   const auto record = id.openAs<OdDbSymbolTableRecord>();
                   return record && QString(record->getName()).compare(name, Qt::CaseInsensitive) == 0;
               });
    };
    QString name = base;
    // If FONT_ARIAL is taken, FONT_ARIAL1 is tried next, then FONT_ARIAL2, until one is free.
    for (int suffix = 1; isTaken(name); ++suffix)
        name = base + QString::number(suffix);
    m_addedTextStyles.push_back({font, name});
    addSpareHandle();
}

const OdDxfInventory::AddedBlock* OdDxfInventory::addedBlockFor(OdDbObjectId entity) const
{
    // The map holds indexes because the vector may move its blocks as it grows. Blocks are added
    // only during construction, so the pointer returned afterwards stays good as long as the
    // inventory does.
    const auto found = m_addedBlockOf.find(entity);
    return found == m_addedBlockOf.end() ? nullptr : &m_addedBlocks[found->second];
}

// Shares the counter with addSpareHandle but bypasses m_newHandles: the handle goes straight into
// a planned block and is not one that takeSpareHandle gives out.
OdDbHandle OdDxfInventory::takeNewHandle()
{
    while (m_database.getOdDbObjectId(OdDbHandle(m_nextHandle)))
        ++m_nextHandle;
    return OdDbHandle(m_nextHandle++);
}

void OdDxfInventory::addPictureBlockFor(const OdDbEntity& entity)
{
    OdDbEntityPtrArray parts = OdDxfStandIns::pictureParts(entity);
    // An entity without picture parts gets no block, and addedBlockFor then returns null for it.
    if (parts.empty())
        return;
    // Values in braces are evaluated from left to right, so the begin record gets a lower handle
    // than the end record. The record handle keeps its default before R13.
    AddedBlock block{entity.objectId(), anonymousBlockName(entity), takeNewHandle(), takeNewHandle(), {}, {}};
    if (m_version >= OdDb::kDwgR13)
        block.record = takeNewHandle();
    for (const OdDbEntityPtr& part : parts) {
        const OdDbMTextPtr text = OdDbMText::cast(part);
        if (!text || !OdDxfOlderVersions::writesAsTexts(m_version, *text)) {
            block.parts.push_back({part, takeNewHandle(), {}});
            continue;
        }
        // A version without notes holds the note of a picture as the texts and lines that it shows.
        OdDbEntityPtrArray pieces;
        std::vector<OdTtfDescriptor> fontsWithoutStyle;
        // A note that cannot be taken apart is missing from the picture, while the other parts are
        // kept.
        if (text->explode(pieces, fontsWithoutStyle) != eOk)
            continue;
        for (int index = 0; index < static_cast<int>(pieces.size()); ++index) {
            // Each piece needs an entry of its own in the list of fonts; at() throws if the list
            // is shorter.
            const OdTtfDescriptor& font = fontsWithoutStyle.at(index);
            // The style has to be added before its name is asked for in the next step. A default
            // font adds none.
            if (font != OdTtfDescriptor())
                addTextStyleFor(font);
            block.parts.push_back({pieces[index], takeNewHandle(), addedTextStyleName(font)});
        }
    }
    // The size before the block is appended is the index it will have.
    m_addedBlockOf.emplace(entity.objectId(), m_addedBlocks.size());
    m_addedBlocks.push_back(std::move(block));
}

OdString OdDxfInventory::anonymousBlockName(const OdDbEntity& entity)
{
    // The format names the anonymous blocks of hatches so, and those of anything else another way.
    const QString prefix = OdRx::downcast<const OdDbHatch>(&entity) ? "*X" : "*U";
    // The table is searched only on the first call; later calls count on from the remembered
    // numbers, which also cover blocks planned here and not in the drawing.
    if (m_anonymousNumbers.empty()) {
        const QRegularExpression numbered(R"(^(\*[A-Z])(\d+)$)", QRegularExpression::CaseInsensitiveOption);
        for (const OdDbObjectId id : m_database.getBlockTableId().openAs<OdDbSymbolTable>()->recordIds()) {
            const auto record = id.openAs<OdDbSymbolTableRecord>();
            const QRegularExpressionMatch match = numbered.match(record ? QString(record->getName()) : QString());
            if (match.hasMatch()) {
                // With *U3, *u7 and *X2 in the drawing the numbers are 7 for *U and 2 for *X, so
                // the next hatch gets *X3 and the next other entity *U8.
                int& highest = m_anonymousNumbers[match.captured(1).toUpper()];
                highest = std::max(highest, match.captured(2).toInt());
            }
        }
        // Marks the names as looked at, also in a drawing that has none of them.
        m_anonymousNumbers.try_emplace(QString());
    }
    // A prefix that was not met starts at 0, so its first block gets the number 1.
    return prefix + QString::number(++m_anonymousNumbers[prefix]);
}
