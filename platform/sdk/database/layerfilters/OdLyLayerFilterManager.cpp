/*
 * Turns a drawing's layer filters into one flat record and back into a tree. Reading goes from
 * `filtersRecord` through `readRecord`, which makes a list of plain structs, to `TreeBuilder`,
 * which hangs them under a fresh root by their depths. Writing walks the tree with `writeFilter`
 * and replaces the record if its content differs. The manager holds nothing but the database
 * pointer, so each `getFilters` builds new objects, and changes to them reach the drawing through
 * `setFilters`.
 */
#include "sdk/database/layerfilters/OdLyLayerFilterManager.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/layerfilters/OdLyInUseFilter.h"
#include "sdk/database/layerfilters/OdLyLayerGroup.h"
#include "sdk/database/layerfilters/OdLyRootFilter.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbXrecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/values/OdResBuf.h"

#include "sdk/runtime/OdRxClass.h"

#include <QCoreApplication>

ODRX_DEFINE_MEMBERS(OdLyLayerFilterManager, OdRxObject);

namespace {

/// The filters are one xrecord under this key in the layer table's extension dictionary: the name of the current
/// filter (302), then each filter of the user's, parents before their children: its kind (70, a property filter 0 or
/// a group 1), its depth below the root (71), its name (1), its condition (300) and the layers of a group (330).
constexpr const char* kFiltersKey = "LAYERFILTERS";

enum Code : int {
    kNameCode = 1,
    kKindCode = 70,
    kDepthCode = 71,
    kConditionCode = 300,
    kCurrentCode = 302,
    kLayerCode = 330
};

QString tr(const char* text)
{
    return QCoreApplication::translate("OdLyLayerFilterManager", text);
}

// Null when the table does not open, has no extension dictionary, or has no xrecord under the key.
// `buildTree` takes that as a drawing without filters of the user's.
OdDbXrecordPtr filtersRecord(const OdDbDatabase* database)
{
    const OdDbObjectPtr table = database->getLayerTableId().openObject();
    const OdDbDictionaryPtr extensions = table ? OdDbDictionary::cast(table->openExtensionDictionary()) : nullptr;
    return extensions ? OdDbXrecord::cast(extensions->getAt(kFiltersKey, OdDb::kForRead)) : nullptr;
}

/// One filter as the file has it, before it joins the tree.
struct StoredFilter {
    int kind = OdLyLayerFilter::kPropertyFilter;
    // Stays 1, directly below the root, when the file gives no depth.
    int depth = 1;
    OdString name{};
    OdString condition{};
    OdDbObjectIdArray layers{};
    // Ids that do not open as a layer, counted so that one message can cover them all.
    int missingLayers = 0;
};

struct StoredFilters {
    OdString current;
    std::vector<StoredFilter> filters;
};

// One pass over the chain: a kind opens a new filter, and the items after it go to the filter
// opened last. The kind must therefore come first, as `writeFilter` puts it. A repeated name,
// depth or condition replaces the one before, layers add up, and other codes are passed over.
StoredFilters readRecord(const OdDbXrecord& record, const OdDbDatabase* database)
{
    StoredFilters stored;
    for (OdResBufPtr item = record.rbChain(); item; item = item->next()) {
        const int code = item->restype();
        if (code == kCurrentCode) {
            stored.current = item->getString();
            continue;
        }
        if (code == kKindCode) {
            stored.filters.push_back({.kind = item->getInt16()});
            continue;
        }
        // Before the first kind there is no filter to take the item.
        if (stored.filters.empty())
            continue;
        StoredFilter& filter = stored.filters.back();
        if (code == kDepthCode)
            filter.depth = item->getInt16();
        else if (code == kNameCode)
            filter.name = item->getString();
        else if (code == kConditionCode)
            filter.condition = item->getString();
        else if (code == kLayerCode) {
            const OdDbObjectId layer = item->getObjectId(database);
            if (layer.openAs<OdDbLayerTableRecord>())
                filter.layers.append(layer);
            else
                ++filter.missingLayers;
        }
    }
    return stored;
}

/// The tree is walked by recursion, so a file must not nest it deeper than this.
constexpr int kDeepest = 64;

/// Builds the filters into the tree, noting what it had to make of them.
class TreeBuilder {
public:
    TreeBuilder(OdLyLayerFilter& root, OdStringArray* problems) : m_problems(problems) { m_path.push_back(&root); }

    // The path's size is the greatest depth the next filter may have. After depths 1, 2, 2 the
    // second and third both lie under the first and the path holds three, so a 3 would go under
    // the third, while a 4 goes to the top with a message.
    OdLyLayerFilterPtr add(const StoredFilter& stored)
    {
        OdLyLayerFilterPtr filter = make(stored);
        filter->setName(stored.name);
        QString error;
        // This setter keeps a text that does not read, so that `writeFilter` can give it back
        // unchanged.
        filter->setStoredExpression(stored.condition, &error);
        if (!filter->isValid())
            complain(tr("Layer filter \"%1\" has a condition that cannot be read (%2); it is kept, and shows no layer.")
                         .arg(stored.name, error));
        if (stored.missingLayers)
            complain(tr("Layer filter \"%1\" names %2 layer(s) that the drawing does not have; they are left out.")
                         .arg(stored.name)
                         .arg(stored.missingLayers));
        int depth = stored.depth;
        if (depth < 1 || depth > int(m_path.size())) {
            complain(tr("Layer filter \"%1\" is nested under no filter; it is shown at the top.").arg(stored.name));
            depth = 1;
        } else if (depth > kDeepest) {
            // A filter at 65 goes to the top and leaves a path of two, so its child at 66 fails
            // the test above and goes to the top as well.
            complain(tr("Layer filter \"%1\" is nested too deeply; it is shown at the top.").arg(stored.name));
            depth = 1;
        }
        // Cuts the path back to end at the parent: depth 2 keeps the root and the latest filter of
        // depth 1.
        m_path.resize(std::size_t(depth));
        OdLyLayerFilter* parent = m_path.back();
        if (parent->allowNested())
            parent->addNested(filter.get());
        m_path.push_back(filter.get());
        return filter;
    }

private:
    // A kind that is not known is judged by its content: kind 5 with layers becomes a group, and
    // without layers a property filter.
    OdLyLayerFilterPtr make(const StoredFilter& stored)
    {
        const bool known =
            stored.kind == OdLyLayerFilter::kGroupFilter || stored.kind == OdLyLayerFilter::kPropertyFilter;
        if (!known)
            complain(tr("Layer filter \"%1\" is of a kind that is not known; it is used as a filter of %2.")
                         .arg(stored.name, stored.layers.empty() ? tr("properties") : tr("layers")));
        OdLyLayerFilterPtr filter;
        if (stored.kind == OdLyLayerFilter::kGroupFilter || (!known && !stored.layers.empty())) {
            const OdLyLayerGroupPtr group = OdLyLayerGroup::createObject();
            for (const OdDbObjectId layer : stored.layers)
                group->addLayerId(layer);
            filter = group;
        } else {
            filter = OdLyLayerFilter::createObject();
        }
        // Must follow the creation, since a group's constructor sets its own kind; a 5 from the
        // file is thus written back as 5.
        filter->setStoredKind(stored.kind);
        return filter;
    }

    void complain(const QString& text)
    {
        if (m_problems)
            m_problems->append(text);
    }

    // Null when the caller wants no messages, as in `getFilters`.
    OdStringArray* m_problems;
    // The root, then at index d the filter last added at depth d. The pointers are plain because
    // the tree owns the filters.
    std::vector<OdLyLayerFilter*> m_path;
};

// Looks at a filter before its children, so of two with the same name the first in that order is
// found. The search takes in the root and the in-use filter too.
OdLyLayerFilterPtr findByName(const OdLyLayerFilterPtr& filter, const OdString& name)
{
    if (filter->name() == name)
        return filter;
    for (const OdLyLayerFilterPtr& nested : filter->getNestedFilters()) {
        if (OdLyLayerFilterPtr found = findByName(nested, name))
            return found;
    }
    return nullptr;
}

OdLyLayerFilterPtr buildTree(const OdDbDatabase* database, OdLyLayerFilterPtr& current, OdStringArray* problems)
{
    OdLyLayerFilterPtr root = OdLyRootFilter::createObject();
    const OdLyLayerFilterPtr inUse = OdLyInUseFilter::createObject();
    // Added directly, not through the builder, so it precedes the user's filters and is never on
    // the path where a stored one could be nested under it.
    root->addNested(inUse.get());
    current = root;
    const OdDbXrecordPtr record = filtersRecord(database);
    if (!record)
        return root;
    const StoredFilters stored = readRecord(*record, database);
    TreeBuilder builder(*root, problems);
    for (const StoredFilter& filter : stored.filters)
        builder.add(filter);
    // An empty name is what `setFilters` writes for the root, which is current already.
    if (!stored.current.isEmpty()) {
        if (OdLyLayerFilterPtr found = findByName(root, stored.current))
            current = found;
        else if (problems)
            problems->append(tr("The current layer filter \"%1\" is not among the drawing's filters; all layers are "
                                "shown.")
                                 .arg(stored.current));
    }
    return root;
}

// Writes a filter and then its children, one level deeper, in the order that `TreeBuilder` needs:
// A with a child B gives depths 1 and 2.
void writeFilter(OdResBufBuilder& items, const OdLyLayerFilter& filter, int depth)
{
    // Generated filters leave no items; `buildTree` makes them anew on each reading.
    if (!filter.dynamicallyGenerated()) {
        items.add(kKindCode, std::int16_t(filter.storedKind()))
            .add(kDepthCode, std::int16_t(depth))
            .add(kNameCode, filter.name())
            .add(kConditionCode, filter.filterExpression());
        if (const auto* group = OdLyLayerGroup::cast(&filter).get()) {
            for (const OdDbObjectId layer : group->layerIds())
                items.add(kLayerCode, layer);
        }
    }
    for (const OdLyLayerFilterPtr& nested : filter.getNestedFilters())
        writeFilter(items, *nested, depth + 1);
}

} // namespace

OdResult OdLyLayerFilterManager::getFilters(OdLyLayerFilterPtr& root, OdLyLayerFilterPtr& current) const
{
    if (!m_database)
        return eNoDatabase;
    root = buildTree(m_database, current, nullptr);
    return eOk;
}

OdResult OdLyLayerFilterManager::setFilters(const OdLyLayerFilterPtr& root, const OdLyLayerFilterPtr& current)
{
    if (!m_database || !root)
        return eInvalidInput;
    OdResBufBuilder items;
    items.add(kCurrentCode, current && current != root ? current->name() : OdString());
    // Starts below the root, which is not written itself, so its children have depth 1.
    for (const OdLyLayerFilterPtr& nested : root->getNestedFilters())
        writeFilter(items, *nested, 1);
    const OdDbObjectPtr table = m_database->getLayerTableId().openObject(OdDb::kForWrite);
    const OdDbDictionaryPtr extensions = OdDbDictionary::cast(table->openExtensionDictionary(OdDb::kForWrite));
    const OdDbXrecordPtr record = OdDbXrecord::createObject();
    record->setFromRbChain(items.first());
    // With equal content the stored record stays, so keeping unchanged filters does not put a new
    // object in its place.
    if (const OdDbXrecordPtr before = filtersRecord(m_database);
        before && OdResBuf::equalChains(before->rbChain().get(), items.first().get()))
        return eOk;
    extensions->setAt(kFiltersKey, record);
    return eOk;
}

// Builds a whole tree for the sake of its messages and drops it. Without a database the list is
// empty, just as when all reads well.
OdStringArray OdLyLayerFilterManager::problems() const
{
    OdStringArray problems;
    if (m_database) {
        OdLyLayerFilterPtr current;
        buildTree(m_database, current, &problems);
    }
    return problems;
}

// Each call makes a new manager with a plain pointer to the database, which must outlive it.
OdLyLayerFilterManagerPtr odlyGetLayerFilterManager(OdDbDatabase* database)
{
    OdLyLayerFilterManagerPtr manager = OdLyLayerFilterManager::createObject();
    manager->setDatabase(database);
    return manager;
}
