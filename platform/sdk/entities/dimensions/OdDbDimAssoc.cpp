/*
 * Keeps, for each of four points, a chain of references to geometry, and stores all chains as one
 * flat list. A set of flags says which points have a chain, and a mark on each reference says
 * whether its chain goes on, so saving flattens and loading cuts the list up again in the same
 * order. When geometry changes or is erased, the association passes that to the follower found on
 * its class. A clone into another drawing has its paths translated, or loses the point.
 */
#include "sdk/entities/dimensions/OdDbDimAssoc.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/database/OdDbIdMapping.h"
#include "sdk/entities/dimensions/OdDbDimAssocFollowPE.h"
#include "sdk/runtime/OdRxClass.h"

#include <algorithm>
#include <span>

// Only the association is a stored class. References are described as items of its list, and the
// follower is looked up with queryX.
ODRX_DEFINE_MEMBERS(OdDbOsnapPointRef, OdRxObject);
ODRX_DEFINE_MEMBERS(OdDbDimAssocFollowPE, OdRxObject);
ODRX_DEFINE_STORED_MEMBERS(OdDbDimAssoc, OdDbObject, "AcDbDimAssoc", "DIMASSOC");

namespace {

/// A reference and its last points; more is a ring or a damaged file.
constexpr std::size_t kLongestChain = 8;

/// A reference as it is stored: in a list, followed by its last point if it has one.
struct StoredReference {
    OdDbOsnapPointRefPtr reference = OdDbOsnapPointRef::createObject();
    bool continues = false;
};

// The limit ends the walk in a ring too, so the loops over a chain come to an end. Of a chain of
// ten, the first eight are given.
std::vector<OdDbOsnapPointRefPtr> chainFrom(OdDbOsnapPointRefPtr reference)
{
    std::vector<OdDbOsnapPointRefPtr> chain;
    for (; reference && chain.size() < kLongestChain; reference = reference->lastPointRef())
        chain.push_back(reference);
    return chain;
}

/// Removes one chain from the front of the list and links it.
OdDbOsnapPointRefPtr takeChain(std::span<const StoredReference>& stored)
{
    // The chain ends with the first reference that does not continue: marks of true, true, false,
    // false give a chain of three and then one of one. If no end is found, the count would be one
    // more than the list holds, and the minimum cuts it back. An empty list gives null.
    const auto last = std::ranges::find(stored, false, &StoredReference::continues);
    const std::size_t length = std::min<std::size_t>(last - stored.begin() + 1, stored.size());
    OdDbOsnapPointRefPtr first;
    // Links from back to front, so that each reference gets the one after it and the last gets
    // null.
    for (std::size_t index = std::min(length, kLongestChain); index-- > 0;) {
        stored[index].reference->setLastPointRef(first);
        first = stored[index].reference;
    }
    // Takes off the whole chain, including what was over the limit. Of ten references eight are
    // linked but ten removed, or the next point would start with the remaining two.
    stored = stored.subspan(length);
    return first;
}

// The codes of one path. The main path and the intersecting one use different sets, as both stand
// in the same item.
struct PathCodes {
    int ids;
    int subentType;
    int subentIndex;
    int xrefHandles;
};

void describePath(OdDbFiler& filer, const PathCodes& codes, OdDbXrefFullSubentPath& path)
{
    OdDb::SubentType type = path.subentId().type();
    OdGsMarker index = path.subentId().index();
    filer.list(OdDbFiler::kUnstored, codes.ids, path.objectIds());
    filer.field(codes.subentType, type);
    filer.field(codes.subentIndex, index);
    filer.list(OdDbFiler::kUnstored, codes.xrefHandles, path.xrefObjHandles(), [&](OdDbHandle& handle) {
        OdString text = handle.ascii();
        // Handles pass as text; one is replaced only if its text was really read.
        if (filer.field(codes.xrefHandles, text) && filer.isLoading())
            handle = OdDbHandle(text);
    });
    if (filer.isLoading())
        path.subentId() = {type, index};
}

void describeReference(OdDbFiler& filer, StoredReference& stored)
{
    OdDbOsnapPointRef& reference = *stored.reference;
    // A name that is read is not looked at: the item is already an OdDbOsnapPointRef.
    OdString className = "AcDbOsnapPointRef";
    OdDb::OsnapMode mode = reference.osnapType();
    double param = reference.nearPointParam();
    OdGePoint3d point = reference.point();

    filer.field(1, className);
    filer.field(72, mode);
    describePath(filer, {331, 73, 91, 301}, reference.mainEntity());
    // On an arc, an angle.
    filer.exact(40, param);
    filer.field(10, point);
    // Only when a file is written is an empty path left out. Other filers describe it even then,
    // and loading has to ask for it to find out whether it is there.
    if (!filer.isFile() || filer.isLoading() || !reference.intersectEntity().objectIds().empty())
        describePath(filer, {332, 74, 92, 302}, reference.intersectEntity());
    filer.field(75, stored.continues);

    if (filer.isLoading()) {
        reference.setOsnapType(mode);
        reference.setNearPointParam(param);
        reference.setPoint(point);
    }
}

/// False when an object of the path was not cloned.
bool translate(OdDbFullSubentPath& path, const OdDbIdMapping& mapping)
{
    for (OdDbObjectId& id : path.objectIds())
        id = mapping.lookUp(id);
    // An empty path holds no null and passes, as that of a reference without an intersecting
    // object does.
    return !path.objectIds().contains(OdDbObjectId::kNull);
}

int checked(int index)
{
    if (index < 0 || index >= OdDbDimAssoc::kPointCount)
        throw OdError_InvalidIndex();
    return index;
}

} // namespace

void OdDbDimAssoc::setDimObjId(OdDbObjectId dimension)
{
    assertWriteEnabled();
    m_dimension = dimension;
}

int OdDbDimAssoc::assocFlag() const
{
    int flags = 0;
    // References at points 0 and 2 give 1 + 4 = 5.
    for (int index = 0; index < kPointCount; ++index)
        flags |= m_points[index] ? 1 << index : 0;
    return flags;
}

OdDbOsnapPointRefPtr OdDbDimAssoc::pointRef(int index) const
{
    return m_points[checked(index)];
}

void OdDbDimAssoc::setPointRef(int index, OdDbOsnapPointRefPtr reference)
{
    // An index out of range throws here, before the object is touched for writing.
    OdDbOsnapPointRefPtr& slot = m_points[checked(index)];
    assertWriteEnabled();
    slot = std::move(reference);
}

void OdDbDimAssoc::getDimAssocGeomIds(OdDbObjectIdArray& ids) const
{
    for (const OdDbOsnapPointRefPtr& point : m_points) {
        for (const OdDbOsnapPointRefPtr& reference : chainFrom(point)) {
            for (const auto* path : {&reference->mainEntity(), &reference->intersectEntity()}) {
                for (const OdDbObjectId id : path->objectIds()) {
                    if (!ids.contains(id))
                        ids.append(id);
                }
            }
        }
    }
}

void OdDbDimAssoc::describe(OdDbFiler& filer)
{
    OdDbObject::describe(filer);
    filer.subclass("AcDbDimAssoc");
    filer.field(330, m_dimension);
    // The paths are soft references that cloning must not translate by itself.
    if (filer.purpose() == OdDbFiler::Purpose::References)
        return;

    int flags = assocFlag();
    filer.field(90, flags);
    filer.field(70, m_transSpatial);
    filer.field(71, m_rotatedType);

    std::vector<StoredReference> stored;
    // Chains follow one another in the order of the points, with nothing in place of a point
    // without one. Points 0 and 2 with chains of two and one give flags of 5 and marks of true,
    // false, false.
    for (const OdDbOsnapPointRefPtr& point : m_points) {
        const auto chain = chainFrom(point);
        // Compares places in the chain, not references, so a ring that repeats one reference is
        // still marked as ending only at its last entry.
        for (const OdDbOsnapPointRefPtr& reference : chain)
            stored.push_back({reference, &reference != &chain.back()});
    }
    filer.list(OdDbFiler::kUnstored, 1, stored, [&](StoredReference& item) { describeReference(filer, item); });
    if (filer.isLoading()) {
        std::span<const StoredReference> rest(stored);
        // The shift binds before the mask. Chains must be taken in rising order of points, as each
        // call moves the list on; a flag without a chain left gives null.
        for (int index = 0; index < kPointCount; ++index)
            m_points[index] = flags & 1 << index ? takeChain(rest) : nullptr;
    }
}

void OdDbDimAssoc::subCloned(const OdDbIdMapping& mapping)
{
    if (mapping.origDb() == mapping.destDb())
        return;
    for (OdDbOsnapPointRefPtr& point : m_points) {
        // The chain is a vector with its own pointers, so clearing the point inside the loop does
        // not disturb the walk. One path that cannot be translated, anywhere in the chain, drops
        // the whole point.
        for (const OdDbOsnapPointRefPtr& reference : chainFrom(point)) {
            if (!translate(reference->mainEntity(), mapping) || !translate(reference->intersectEntity(), mapping))
                point = nullptr;
        }
    }
}

// Without the test against m_dimension, a follower that moves the dimension could be called again
// for that very change.
void OdDbDimAssoc::modified(const OdDbObject* subject)
{
    OdDbObject::modified(subject);
    // The dimension itself is among the objects that have the association as a reactor.
    if (OdDbDimAssocFollowPE* follower = queryX<OdDbDimAssocFollowPE>();
        follower && subject && subject->objectId() != m_dimension && !isErased())
        follower->geometryChanged(*this, *subject);
}

void OdDbDimAssoc::erased(const OdDbObject* subject, bool erasing)
{
    OdDbObject::erased(subject, erasing);
    // Only an erasure is passed on, not its reversal, which comes with erasing false.
    if (OdDbDimAssocFollowPE* follower = queryX<OdDbDimAssocFollowPE>();
        follower && erasing && subject && subject->objectId() != m_dimension && !isErased())
        follower->geometryChanged(*this, *subject);
}
