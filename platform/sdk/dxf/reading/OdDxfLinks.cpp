#include "sdk/dxf/reading/OdDxfLinks.h"

#include "sdk/database/OdDbEntity.h"
#include "sdk/database/OdDbReferences.h"
#include "sdk/database/objects/OdDbDictionary.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace {

/// A few dozen blocks that each show the next one twice would take for ever to draw.
constexpr double kLargestExpansion = 1e7;

bool dangles(OdDbObjectId id)
{
    return id && !id.objectClass();
}

/// The ids that one owner lists, told apart along a short list, and by a set once they are many.
class Listing {
public:
    void restart()
    {
        m_few.clear();
        if (!m_many.empty())
            m_many = {};
    }
    /// False when the owner listed the id before.
    bool isFirst(OdDbObjectId id)
    {
        if (!m_many.empty())
            return m_many.insert(id).second;
        if (std::ranges::find(m_few, id) != m_few.end())
            return false;
        m_few.push_back(id);
        if (m_few.size() > kFew)
            m_many.insert(m_few.begin(), m_few.end());
        return true;
    }

private:
    static constexpr std::size_t kFew = 16;
    std::vector<OdDbObjectId> m_few;
    std::unordered_set<OdDbObjectId> m_many;
};

} // namespace

void OdDxfLinks::addReference(OdDbObject* holder, OdDbObjectId target, std::uint32_t position)
{
    if (dangles(target))
        m_forwardReferences.push_back({holder, target, position});
}

void OdDxfLinks::addOwnership(OdDbObject* owner, OdDbObjectId owned, std::uint32_t position)
{
    if (owned)
        m_ownerships.push_back({owner, owned, position});
}

void OdDxfLinks::addBlockUse(OdDbObject* entity, OdDbObjectId block, std::uint32_t position)
{
    m_blockUses.push_back({entity, block, position});
}

void OdDxfLinks::mend(OdDbObjectId namedObjects)
{
    settleOwners(namedObjects);
    breakBlockCycles();
    dropOrphans(namedObjects);
    dropFalseOwnership();
    dropDanglingReferences();
}

/// An object belongs to the first that lists it, unless the one it names as its owner lists it too.
void OdDxfLinks::settleOwners(OdDbObjectId namedObjects)
{
    m_movable.reserve(m_objects.size());
    for (const Link& entry : m_objects) {
        if (entry.from->objectId() != namedObjects)
            m_movable.emplace(entry.from->objectId(), entry.from);
    }
    std::unordered_set<OdDbObjectId> settled;
    settled.reserve(m_ownerships.size());
    for (const auto& [owner, owned, position] : m_ownerships) {
        if (isMovable(owned) && m_movable[owned]->ownerId() == owner->objectId())
            settled.insert(owned);
    }
    for (const auto& [owner, owned, position] : m_ownerships) {
        if (isMovable(owned) && settled.insert(owned).second)
            OdDbLoader::setOwner(m_movable[owned], owner->objectId());
    }
}

void OdDxfLinks::dropOrphans(OdDbObjectId namedObjects)
{
    for (const auto& [object, unused, position] : m_objects) {
        OdDbObjectId ancestor = object->objectId();
        for (int depth = 0; depth < kDeepestNesting && isMovable(ancestor); ++depth)
            ancestor = m_movable[ancestor]->ownerId();
        if (ancestor == namedObjects || (ancestor.objectClass() && !isMovable(ancestor)))
            continue;
        m_diagnostics.warn(position, tr("An object that has no owner in the drawing was dropped."));
        OdDbLoader::setOwner(object, {});
        OdDbLoader::discard(object);
    }
}

/// An object names one owner, so it can only be listed twice by that owner: the ids an owner lists are compared among
/// themselves alone. Each object is read from one record, whose links are added together, so an owner's links lie
/// together and it is walked once; one whose links lay apart would be walked again and find nothing more to mend.
void OdDxfLinks::dropFalseOwnership()
{
    Listing listed;
    const OdDbObject* checked = nullptr;
    for (const Link& link : m_ownerships) {
        OdDbObject* owner = link.from;
        if (std::exchange(checked, owner) == owner)
            continue;
        listed.restart();
        bool mended = false;
        if (owner->extensionDictionary() && !owner->extensionDictionary().openAs<OdDbDictionary>()) {
            OdDbLoader::setExtensionDictionary(owner, {});
            mended = true;
        }
        odDbForEachOwned(owner, [&](OdDbOwned& owned) {
            const OdDbObjectPtr object = owned.open(OdDb::kForRead, true);
            if (owned.isNull() || (object && object->ownerId() == owner->objectId() && listed.isFirst(owned.id())))
                return;
            owned = {};
            mended = true;
        });
        if (mended && !owner->isErased())
            m_diagnostics.warn(link.position, tr("An entry for an object that is missing or another's was dropped."));
    }
}

void OdDxfLinks::dropDanglingReferences()
{
    std::unordered_set<const OdDbObject*> mended;
    for (const auto& [holder, target, position] : m_forwardReferences) {
        if (!dangles(target) || !mended.insert(holder).second)
            continue;
        m_diagnostics.warn(position,
                           tr("A reference to the missing object %1 was dropped.").arg(target.getHandle().ascii()));
        odDbForEachReference(holder, [](OdDbObjectId& id, OdDbReference) {
            if (dangles(id))
                id = {};
        });
        OdDbObjectIdArray reactors = holder->getPersistentReactors();
        reactors.removeIf(dangles);
        OdDbLoader::setPersistentReactors(holder, reactors);
    }
}

/// A depth-first walk on a stack of its own, since the depth is the file's to choose.
void OdDxfLinks::breakBlockCycles()
{
    struct Block {
        std::vector<const Link*> uses;
        std::size_t nextUse = 0;
        bool entered = false;
        bool finished = false;
        int height = 0;
        /// How many references drawing the block would follow.
        double expansion = 0;
    };
    std::unordered_map<OdDbObjectId, Block> blocks;
    for (const Link& use : m_blockUses) {
        if (OdDbEntity::cast(use.from))
            blocks[use.from->ownerId()].uses.push_back(&use);
    }

    for (const Link& start : m_blockUses) {
        std::vector<Block*> path{&blocks[start.from->ownerId()]};
        while (!path.empty()) {
            Block& block = *path.back();
            block.entered = true;
            if (block.nextUse == block.uses.size()) {
                block.finished = true;
                path.pop_back();
                continue;
            }
            const Link& use = *block.uses[block.nextUse];
            Block& inner = blocks[use.to];
            if (!inner.entered) {
                path.push_back(&inner);
                continue;
            }
            ++block.nextUse;
            if (inner.finished && inner.height < kDeepestNesting && inner.expansion < kLargestExpansion) {
                block.expansion += 1 + inner.expansion;
                block.height = std::max(block.height, inner.height + 1);
                continue;
            }
            m_diagnostics.warn(use.position, inner.finished
                                                 ? tr("A reference to a block that is nested too deeply was dropped.")
                                                 : tr("A reference by which a block contained itself was dropped."));
            OdDbLoader::discard(use.from);
        }
    }
}
