#pragma once

#include "sdk/database/OdDbLoader.h"
#include "sdk/dxf/groups/OdDxfDiagnostics.h"

#include <unordered_map>

/// Collects what the records of a file say about each other, and mends it once all have been read. Afterwards every
/// reference leads to an object, ownership is a tree of bounded depth, and so is the nesting of blocks.
class OdDxfLinks {
    Q_DECLARE_TR_FUNCTIONS(OdDxfLinks)

public:
    /// No drawing comes near it, and code that follows owners or blocks recursively can afford it.
    static constexpr int kDeepestNesting = 100;

    explicit OdDxfLinks(OdDxfDiagnostics& diagnostics) : m_diagnostics(diagnostics) {}

    // The objects must stay alive until `mend`.

    /// An object of the OBJECTS section, whose place depends on what it and others say.
    void addObject(OdDbObject* object, std::uint32_t position) { m_objects.push_back({object, {}, position}); }
    void addReference(OdDbObject* holder, OdDbObjectId target, std::uint32_t position);
    void addOwnership(OdDbObject* owner, OdDbObjectId owned, std::uint32_t position);
    void addBlockUse(OdDbObject* entity, OdDbObjectId block, std::uint32_t position);

    void mend(OdDbObjectId namedObjects);

private:
    struct Link {
        OdDbObject* from;
        OdDbObjectId to;
        std::uint32_t position;
    };

    void settleOwners(OdDbObjectId namedObjects);
    void dropOrphans(OdDbObjectId namedObjects);
    void dropFalseOwnership();
    void dropDanglingReferences();
    void breakBlockCycles();
    bool isMovable(OdDbObjectId id) const { return m_movable.contains(id); }

    OdDxfDiagnostics& m_diagnostics;
    std::vector<Link> m_objects;
    std::vector<Link> m_forwardReferences;
    std::vector<Link> m_ownerships;
    std::vector<Link> m_blockUses;
    /// The objects whose owner is not given by their place in the file.
    std::unordered_map<OdDbObjectId, OdDbObject*> m_movable;
};
