/*
 * Finds what an object refers to or owns by running the object's own description through a filer
 * that calls a visitor instead of storing anything. Visitors get the field itself and can change
 * it, so the same walk serves for collecting ids and for replacing them. The remaining functions
 * resolve the names and handles in extended data, find an object's counterpart in another
 * database, and refuse ids that belong to a different one.
 */
#include "sdk/database/OdDbReferences.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbFiler.h"
#include "sdk/database/annotation/OdDbAnnotationScale.h"
#include "sdk/database/annotation/OdDbObjectContextCollection.h"
#include "sdk/database/annotation/OdDbScale.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbSymbolTable.h"

namespace {

/// Dictionaries in a damaged drawing may own each other in a ring.
constexpr int kDeepestDictionary = 64;

OdDbReference referenceOf(int code)
{
    // The range is half open: the first hard pointer code already counts as hard, and so does any
    // code outside the range.
    const bool soft = code >= OdResBuf::kDxfSoftPointerId && code < OdResBuf::kDxfHardPointerId;
    return soft ? OdDbReference::Soft : OdDbReference::Hard;
}

// A walk sets one of the two visitors; fields meant for the other are passed over. Null ids and
// empty owned entries are not visited.
class ReferenceFiler : public OdDbFiler {
public:
    const std::function<void(OdDbObjectId&, OdDbReference)>* visitReference = nullptr;
    const std::function<void(OdDbOwned&)>* visitOwned = nullptr;

    Purpose purpose() const override { return Purpose::References; }
    bool isLoading() const override { return false; }

    bool field(int, std::int64_t&) override { return true; }
    bool field(int, double&) override { return true; }
    bool field(int, OdString&) override { return true; }
    bool field(int, QByteArray&) override { return true; }
    bool field(int, OdGePoint2d&) override { return true; }
    bool field(int, OdGePoint3d&) override { return true; }

    bool field(int code, OdDbObjectId& id) override
    {
        if (visitReference && id)
            (*visitReference)(id, referenceOf(code));
        return true;
    }

    bool field(int, OdDbOwned& owned) override
    {
        if (visitOwned && !owned.isNull())
            (*visitOwned)(owned);
        return true;
    }

    void chain(OdResBufPtr& items) override
    {
        // Without a visitor for references the range is empty, so a walk over owned objects skips
        // the chain.
        for (OdResBuf& item : OdResBufRange(visitReference ? items : nullptr)) {
            if (!std::holds_alternative<OdDbObjectId>(item.value()))
                continue;
            // The visitor works on a copy of the id, and the item is written to only when the id
            // has changed.
            OdDbObjectId id = item.getObjectId();
            field(item.restype(), id);
            if (id != item.getObjectId())
                item.setObjectId(id);
        }
    }

private:
    // Returning the count unchanged lets a list be described at its present length.
    int beginList(int, int, int count) override { return count; }
};

} // namespace

void odDbForEachReference(const OdDbObject* object, const std::function<void(OdDbObjectId&, OdDbReference)>& visit)
{
    ReferenceFiler filer;
    filer.visitReference = &visit;
    // The description takes a non-const object because a filer may write to its fields. A visitor
    // that assigns to an id therefore changes the object, although it was passed as const.
    const_cast<OdDbObject*>(object)->describe(filer);
}

void odDbForEachOwned(const OdDbObject* object, const std::function<void(OdDbOwned&)>& visit)
{
    ReferenceFiler filer;
    filer.visitOwned = &visit;
    const_cast<OdDbObject*>(object)->describe(filer);
}

OdDbObjectIdArray odDbXDataReferences(const OdDbObject* object, const OdDbDatabase& database)
{
    OdDbObjectIdArray ids;
    for (const OdResBuf& item : OdResBufRange(object->xData())) {
        if (item.restype() == OdResBuf::kDxfXdHandle)
            ids.append(item.getObjectId(&database));
        else if (item.restype() == OdResBuf::kDxfXdLayerName)
            ids.append(database.findRecord(OdDb::Table::Layer, item.getString()));
        else if (item.restype() == OdResBuf::kDxfRegAppName)
            ids.append(database.findRecord(OdDb::Table::RegApp, item.getString()));
    }
    // Names and handles that lead to nothing gave null ids, which are dropped here. Duplicates
    // stay.
    ids.removeIf([](OdDbObjectId id) { return id.isNull(); });
    return ids;
}

// Records and scales are matched by name, and anything else by its path of dictionary keys. The
// result is null when there is no counterpart.
OdDbObjectId odDbNamesakeIn(const OdDbDatabase& database, OdDbObjectId id)
{
    const OdDbObjectPtr object = id.openObject(OdDb::kForRead, true);
    if (!object)
        return {};
    if (const auto record = OdDbSymbolTableRecord::cast(object)) {
        // Anonymous blocks and those of the layouts, "*U7" or "*Paper_Space", are each drawing's own.
        const OdString name = record->getName();
        return name.startsWith('*') ? OdDbObjectId() : database.findRecord(record->tableKind(), name);
    }
    if (const auto scale = OdDbScale::cast(object)) {
        const OdDbAnnotationScalePtr same = OdDbObjectContextCollection(database).getContext(scale->scaleName());
        return same ? same->uniqueIdentifier() : OdDbObjectId();
    }

    // The keys from the named objects down to the object, looked up the same way in the other drawing.
    const OdDbDatabase* source = id.database();
    OdStringArray keys;
    OdDbObjectId at = id;
    // Climbs from owner to owner, putting each key in front. An object under "B" in a dictionary
    // that is itself under "A" in the named objects gives "A", "B", which is then followed
    // downwards in the other database.
    for (auto dictionary = object->ownerId().openAs<OdDbDictionary>(); dictionary && keys.size() < kDeepestDictionary;
         dictionary = dictionary->ownerId().openAs<OdDbDictionary>()) {
        const OdString key = dictionary->nameAt(at);
        // An empty key means that the owner does not list the object, and a starred one is treated
        // like an anonymous name: neither identifies it elsewhere.
        if (key.isEmpty() || key.startsWith('*'))
            return {};
        keys.insertAt(0, key);
        if (source && dictionary->objectId() == source->getNamedObjectsDictionaryId()) {
            OdDbObjectId found = database.getNamedObjectsDictionaryId();
            for (const OdString& name : keys) {
                const auto entries = found.openAs<OdDbDictionary>();
                // Once a step fails the id stays null, and the remaining keys open nothing.
                found = entries ? entries->getAt(name) : OdDbObjectId();
            }
            // An entry at the same path may be of another class, and then it is no counterpart.
            return found && found.objectClass() == object->isA() ? found : OdDbObjectId();
        }
        at = dictionary->objectId();
    }
    // The climb ended before the named objects, at an owner that is no dictionary or at the depth
    // limit, so there is no path to compare.
    return {};
}

void odDbAssertOwnReference(const OdDbObject& holder, OdDbObjectId id)
{
    // A holder in no database may take any id, and a null id is accepted everywhere.
    if (holder.isDBRO() && id && id.database() != holder.database())
        throw OdError(eWrongDatabase);
}
