/*
 * Copies objects with all that they own, in phases that must keep their order: copy the primaries,
 * bring the named objects they need in another drawing, translate every reference, place the
 * copies, then notify them through subCloned. The mapping ties the phases together: copying
 * records a reserved id for each copy, and translating looks these ids up before anything has been
 * added. Dependencies enter m_trees ahead of what needs them. An undo transaction and a saved
 * mapping around the whole take back a clone that fails halfway.
 */
#include "sdk/database/cloning/OdDbCloner.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbIdMapping.h"
#include "sdk/database/OdDbObjectExtras.h"
#include "sdk/database/OdDbObjectStore.h"
#include "sdk/database/OdDbReferences.h"
#include "sdk/database/annotation/OdDbObjectContextCollection.h"
#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/undo/OdDbUndoHistory.h"

#include <QScopedValueRollback>

#include <unordered_set>

namespace {

/// How deeply blocks and dictionaries may be nested before a drawing counts as damaged.
constexpr int kDeepestNesting = 500;

/// The length of "*U", which asks a table or a dictionary for a fresh number.
constexpr int kAnonymousStemLength = 2;

// A table record knows its own name. Anything else is named by its key in the dictionary that owns
// it, and has an empty name when its owner is no dictionary.
OdString nameOf(const OdDbObject& object)
{
    if (const auto record = OdDbSymbolTableRecord::cast(&object))
        return record->getName();
    const auto dictionary = object.ownerId().openAs<OdDbDictionary>();
    return dictionary ? dictionary->nameAt(object.objectId()) : OdString();
}

/// Names such as "*U7" mean nothing outside their own table, so their objects never merge.
bool hasAnonymousName(const OdDbObject& object)
{
    if (const auto block = OdDbBlockTableRecord::cast(&object))
        return block->isAnonymous();
    return !OdDbSymbolTableRecord::cast(&object) && nameOf(object).startsWith('*');
}

bool isLayoutBlock(const OdDbObject& object)
{
    const auto block = OdDbBlockTableRecord::cast(&object);
    return block && block->isLayout();
}

/// Whether one of the entities shows the block, at any depth.
bool showsBlock(std::vector<OdDbObjectId> entities, OdDbObjectId wanted)
{
    // Also the record of blocks already walked: a block's entities are queued only on its first
    // insertion, so a block shown many times costs one walk and a cycle ends.
    std::unordered_set<OdDbObjectId> shown;
    while (!entities.empty() && !shown.contains(wanted)) {
        const OdDbObjectPtr entity = entities.back().safeOpenObject();
        entities.pop_back();
        odDbForEachReference(entity, [&](OdDbObjectId& id, OdDbReference kind) {
            const auto block = kind == OdDbReference::Hard ? id.openAs<OdDbBlockTableRecord>() : nullptr;
            if (block && shown.insert(id).second)
                std::ranges::copy(block->entityIds(), std::back_inserter(entities));
        });
    }
    return shown.contains(wanted);
}

} // namespace

void OdDbDatabase::deepCloneObjects(const OdDbObjectIdArray& ids, OdDbObjectId owner, OdDbIdMapping& mapping)
{
    // A null owner passes this test and is refused by the constructor of OdDbCloner.
    if (owner && owner.database() != this)
        throw OdError(eWrongDatabase);
    OdDbCloner(owner, mapping, std::nullopt).clone(ids);
}

void OdDbDatabase::wblockCloneObjects(const OdDbObjectIdArray& ids, OdDbObjectId owner, OdDbIdMapping& mapping,
                                      OdDb::DuplicateRecordCloning duplicates)
{
    // The first id can speak for the rest, because clone() refuses valid ids of different
    // drawings.
    const OdString sourceScale =
        ids.empty() || !ids.first().database() ? OdString() : OdString(ids.first().database()->get(OdVar::CANNOSCALE));
    OdDbCloner(owner, mapping, duplicates).clone(ids);
    // The clones show the scale that their source showed; the destination may call for another.
    mapping.forEachPair([&](const OdDbIdPair& pair) {
        // A pair that is not cloned names an object that was in the destination before, so its
        // scale is left alone.
        const OdDbObjectPtr clone = pair.isCloned ? pair.value.openObject() : nullptr;
        const auto* scales =
            clone && !clone->extensionDictionary().isNull() ? clone->queryX<OdDbObjectContextInterface>() : nullptr;
        if (scales)
            scales->showCurrentScale(clone, sourceScale);
    });
}

OdDbCloner::OdDbCloner(OdDbObjectId owner, OdDbIdMapping& mapping,
                       std::optional<OdDb::DuplicateRecordCloning> duplicates)
    : m_owner(owner), m_mapping(mapping), m_duplicates(duplicates), m_destination(owner.database())
{
    if (!owner.isValid())
        throw OdError(owner.isErased() ? eWasErased : eNullObjectId);
}

// Runs after success too. The list is never trimmed, so cancelReservation also receives copies
// that have since been added, and roots that took a replaced object's id and had none reserved.
OdDbCloner::~OdDbCloner()
{
    for (const OdDbObjectPtr& copy : m_reserved)
        m_destination->m_store->cancelReservation(copy);
}

void OdDbCloner::clone(const OdDbObjectIdArray& ids)
{
    for (const OdDbObjectId id : ids) {
        if (!id.isValid())
            continue;
        // The first valid id settles the source drawing; invalid ones are skipped before they can
        // count.
        if (m_source && id.database() != m_source)
            throw OdError(eWrongDatabase);
        m_source = id.database();
    }
    m_mapping.m_source = m_source;
    m_mapping.m_destination = m_destination;

    // The undo history covers the drawing but not the mapping, which the caller owns, so its pairs
    // are put back by hand.
    const OdDbIdMapping mappingBefore = m_mapping;
    OdDbUndoHistory& history = m_destination->undoHistory();
    history.beginTransaction();
    try {
        cloneAll(ids);
    } catch (...) {
        history.abortTransaction();
        m_mapping = mappingBefore;
        throw;
    }
    history.endTransaction();
}

void OdDbCloner::cloneAll(const OdDbObjectIdArray& ids)
{
    // All primaries are copied, and so mapped, before any dependency is brought. If A and B are
    // both asked for and A refers to B, bringing A's needs first would map B as a mere dependency,
    // and copyPrimary would then skip it.
    std::vector<Tree> primaries;
    for (const OdDbObjectId id : ids)
        copyPrimary(id, primaries);
    for (Tree& tree : primaries) {
        bringDependencies(tree);
        m_trees.push_back(std::move(tree));
    }

    // References may run either way between trees, so translation waits until the mapping holds
    // every copy.
    for (const Tree& tree : m_trees) {
        for (const OdDbObjectPtr& copy : tree.copies)
            translate(*copy);
    }
    // Holding the owner open here keeps the opening in place() from closing it once per tree.
    const OdDbObjectPtr ownerClosesOnce = m_owner.openObject(OdDb::kForWrite);
    for (const Tree& tree : m_trees)
        place(tree);
    // Needs the copies in the drawing, since the search opens them by id. Its error makes clone()
    // undo the placing.
    refuseSelfReference();
    for (const Tree& tree : m_trees) {
        // A root whose data went into a replaced object is not in the drawing itself, so the
        // object that took the data is notified instead.
        for (const OdDbObjectPtr& copy : tree.copies)
            (copy->isDBRO() ? copy : tree.replaced.safeOpenObject(OdDb::kForWrite))->subCloned(m_mapping);
    }
}

// Example: an insert of block B is cloned into block A, and B holds an insert of A. The walk goes
// from the new insert to B, then to A, which is the owner, and eSelfReference is thrown.
void OdDbCloner::refuseSelfReference() const
{
    const auto block = m_owner.openAs<OdDbBlockTableRecord>();
    if (!block || block->isLayout())
        return;
    std::vector<OdDbObjectId> added;
    for (const Tree& tree : m_trees) {
        // Only what lands directly in the owner starts the search; blocks brought along matter
        // only if these entities reach them.
        if (tree.owner == m_owner)
            added.push_back(tree.replaced ? tree.replaced : tree.copies.front()->objectId());
    }
    if (showsBlock(std::move(added), m_owner))
        throw OdError(eSelfReference, QString("The block %1 would contain itself.").arg(block->getName()));
}

// Copying

void OdDbCloner::copyPrimary(OdDbObjectId id, std::vector<Tree>& trees)
{
    const OdDbObjectPtr original = id.openObject();
    // The lookup makes an id that is listed twice, or was mapped by an earlier call with the same
    // mapping, count once.
    if (!original || m_mapping.lookUp(id))
        return;
    // A target given through cloneOnto wins over any name. A block takes entities, which have no
    // names to collide, so only tables and dictionaries go through copyNamed.
    if (const auto target = m_targets.find(id); target != m_targets.end())
        trees.push_back(copyTree(*original, m_owner, target->second, true));
    else if (m_owner.openAs<OdDbBlockTableRecord>())
        trees.push_back(copyTree(*original, m_owner, {}, true));
    else if (std::optional<Tree> tree = copyNamed(*original, m_owner, true))
        trees.push_back(std::move(*tree));
}

/// Nothing is copied when an object of the same name stands for the original.
std::optional<OdDbCloner::Tree> OdDbCloner::copyNamed(const OdDbObject& original, OdDbObjectId owner, bool primary)
{
    const OdString name = nameOf(original);
    const bool anonymous = hasAnonymousName(original);
    const OdDbObjectId existing = anonymous || name.isEmpty() ? OdDbObjectId() : namesake(original, owner);
    // Only an object that was asked for fails on a taken name; a dependency settles for the
    // existing one.
    if (existing && primary && !m_duplicates)
        throw OdError_DuplicateRecordName(name);

    // Every other rule keeps the existing object. So does kDrcReplace when the original would
    // replace itself, when the classes differ, or when the block belongs to a layout.
    const bool replacing = existing && m_duplicates == OdDb::kDrcReplace && existing != original.objectId() &&
                           existing.objectClass() == original.isA() && !isLayoutBlock(original);
    if (existing && !replacing) {
        // The pair still turns references to the original into references to the namesake. With
        // layer "Walls" in both drawings and kDrcIgnore, a copied line ends up on the
        // destination's "Walls".
        m_mapping.assign({original.objectId(), existing, false, primary});
        return std::nullopt;
    }

    Tree tree = copyTree(original, owner, existing, primary);
    // "*U7" is cut to "*U", so that the destination numbers it afresh; an object without a name
    // asks with "*A". A record carries its name itself and must be given the stem as well.
    tree.key = anonymous ? OdString(name.left(kAnonymousStemLength)) : name.isEmpty() ? OdString("*A") : name;
    if (const auto record = OdDbSymbolTableRecord::cast(tree.copies.front()); record && anonymous)
        record->setName(tree.key);
    return tree;
}

OdDbCloner::Tree OdDbCloner::copyTree(const OdDbObject& original, OdDbObjectId owner, OdDbObjectId replaced,
                                      bool primary)
{
    Tree tree{.owner = owner, .replaced = replaced};
    original.deepCopy([&](const OdDbObject& source, OdDbObject& copy) {
        const bool root = tree.copies.empty();
        tree.copies.push_back(&copy);
        m_reserved.push_back(&copy);
        // A replaced object lends its id to the root, so references to the original lead to it.
        // Other copies get an id now, because translation comes before adding.
        const OdDbObjectId id = root && replaced ? replaced : m_destination->m_store->reserveFor(&copy);
        m_mapping.assign({source.objectId(), id, true, root && primary});
        copy.rememberDatabase(m_destination);
        // These are still ids of the originals; translate() maps them or drops them.
        if (source.m_extras)
            copy.extras().persistentReactors = source.m_extras->persistentReactors;
    });
    return tree;
}

OdDbObjectId OdDbCloner::namesake(const OdDbObject& original, OdDbObjectId owner) const
{
    if (const auto table = owner.openAs<OdDbSymbolTable>())
        return table->getAt(nameOf(original));
    if (const auto scale = OdDbScale::cast(&original)) {
        // The key of a scale is only its place in the list.
        const OdDbAnnotationScalePtr same = OdDbObjectContextCollection(*m_destination).getContext(scale->scaleName());
        return same ? same->uniqueIdentifier() : OdDbObjectId();
    }
    const auto dictionary = owner.openAs<OdDbDictionary>();
    // The qualified call uses the base class's lookup even where a derived dictionary overrides
    // it.
    return dictionary ? dictionary->OdDbDictionary::getAt(nameOf(original)) : OdDbObjectId();
}

/// The table or dictionary of the destination that stands where the original's owner does; null for any other owner.
OdDbObjectId OdDbCloner::counterpartOfOwner(const OdDbObject& original)
{
    if (const auto record = OdDbSymbolTableRecord::cast(&original))
        return m_destination->getTableId(record->tableKind());

    // Walks outwards from the owner, putting each name in front, then descends the same path in
    // the destination and adds what is lacking. An object in "B" within "A" gives {"A", "B"}; one
    // directly in the named objects dictionary gives an empty path. A chain that ends elsewhere
    // yields null, and the limit stops one that loops.
    OdStringArray path;
    for (auto dictionary = original.ownerId().openAs<OdDbDictionary>(); dictionary && path.size() < kDeepestNesting;
         dictionary = dictionary->ownerId().openAs<OdDbDictionary>()) {
        if (dictionary->objectId() != m_source->getNamedObjectsDictionaryId()) {
            path.insertAt(0, nameOf(*dictionary));
            continue;
        }
        OdDbDictionaryPtr counterpart = m_destination->getNamedObjectsDictionaryId().safeOpenObject();
        for (const OdString& name : path)
            counterpart = counterpart->openOrAddDictionary(name);
        // Lets references to the owning dictionary itself be translated too, since it is never
        // copied.
        m_mapping.assign({original.ownerId(), counterpart->objectId()});
        return counterpart->objectId();
    }
    return {};
}

// What the copies need in another drawing

void OdDbCloner::bringDependencies(const Tree& tree)
{
    // Within one drawing the references of a copy stay valid as they are.
    if (!isAcrossDatabases())
        return;
    const QScopedValueRollback nested(m_depth, m_depth + 1);
    if (m_depth > kDeepestNesting)
        throw OdError(eInvalidInput, "The blocks are nested too deeply.");

    for (const OdDbObjectPtr& copy : tree.copies) {
        odDbForEachReference(copy, [&](OdDbObjectId& id, OdDbReference kind) {
            // Other kinds bring nothing: translation keeps them if their target was cloned or
            // matched, and clears them otherwise.
            if (kind == OdDbReference::Hard)
                bring(id);
        });
        for (const OdDbObjectId id : odDbXDataReferences(copy, *m_source))
            bring(id);
    }
}

/// Named objects come along. Others, such as entities, are there only if the caller asked for them.
void OdDbCloner::bring(OdDbObjectId id)
{
    if (id.database() != m_source || m_mapping.find(id))
        return;
    const OdDbObjectPtr original = id.openObject();
    const OdDbObjectId owner = original ? counterpartOfOwner(*original) : OdDbObjectId();
    // A layout's block comes only as a match for one of the same name, which copyNamed never
    // replaces.
    if (!owner || (isLayoutBlock(*original) && !namesake(*original, owner)))
        return;
    // copyNamed has mapped the original before its own needs are followed, so two objects that
    // refer to each other end the recursion at the check above.
    if (std::optional<Tree> tree = copyNamed(*original, owner, false)) {
        bringDependencies(*tree);
        m_trees.push_back(std::move(*tree));
    }
}

// Translating and adding

OdDbObjectId OdDbCloner::translated(OdDbObjectId id) const
{
    // An unmapped id survives only if it belongs to the destination; otherwise it becomes null, so
    // that no foreign id gets in.
    if (const OdDbObjectId counterpart = m_mapping.lookUp(id))
        return counterpart;
    return id.database() == m_destination ? id : OdDbObjectId();
}

void OdDbCloner::translate(OdDbObject& copy) const
{
    odDbForEachReference(&copy, [this](OdDbObjectId& id, OdDbReference) { id = translated(id); });
    if (copy.m_extras) {
        OdDbObjectIdArray& reactors = copy.m_extras->persistentReactors;
        for (OdDbObjectId& reactor : reactors)
            reactor = translated(reactor);
        reactors.removeIf([](OdDbObjectId reactor) { return reactor.isNull(); });

        for (OdResBuf& item : OdResBufRange(copy.m_extras->xData)) {
            if (item.restype() != OdResBuf::kDxfXdHandle)
                continue;
            const OdDbObjectId original = item.getObjectId(m_source);
            // Across drawings an unresolved handle must be overwritten, as the same number may
            // belong to an unrelated object there. Within one drawing it is left as it was.
            if (original || isAcrossDatabases())
                item.setHandle(translated(original).getHandle());
        }
    }
    copy.subDataReplaced();
}

void OdDbCloner::place(const Tree& tree)
{
    const OdDbObjectPtr& root = tree.copies.front();
    // The existing object keeps its id and its place, so the root is not added anywhere.
    if (tree.replaced) {
        tree.replaced.safeOpenObject(OdDb::kForWrite)->takeDataOf(*root);
        return;
    }

    const OdDbObjectPtr owner = tree.owner.safeOpenObject(OdDb::kForWrite, false, true);
    // A scale must be tested before the general dictionary case: its source key is only a
    // position, which another scale may hold here.
    if (const auto block = OdDbBlockTableRecord::cast(owner))
        block->appendOdDbEntity(OdDbEntityPtr(root));
    else if (const auto table = OdDbSymbolTable::cast(owner))
        table->add(OdDbSymbolTableRecordPtr(root));
    else if (root->isKindOf(OdDbScale::desc()))
        OdDbDictionaryPtr(owner)->setAt(OdDbObjectContextCollection::unusedKey(*OdDbDictionaryPtr(owner)), root);
    else
        OdDbDictionaryPtr(owner)->setAt(tree.key, root);
}
