#pragma once

#include "sdk/database/OdDbObject.h"

#include <optional>
#include <unordered_map>

class OdDbIdMapping;

/// One deep clone, within a drawing or into another.
///
/// Everything is copied and its references are translated before anything is added, so the destination never holds an
/// id of another drawing. If adding fails, the destination and the mapping are as they were.
class OdDbCloner {
public:
    /// Without a rule for duplicates, a name that is taken is an error.
    OdDbCloner(OdDbObjectId owner, OdDbIdMapping& mapping, std::optional<OdDb::DuplicateRecordCloning> duplicates);
    ~OdDbCloner();

    void clone(const OdDbObjectIdArray& ids);
    /// Before `clone`: each of these objects is cloned over the one given for it, which keeps its id and its owner
    /// and takes the data, instead of being added anew.
    void cloneOnto(std::unordered_map<OdDbObjectId, OdDbObjectId> targets) { m_targets = std::move(targets); }

private:
    /// A copy with all that it owns, and where it is to go.
    struct Tree {
        /// The root first.
        std::vector<OdDbObjectPtr> copies;
        OdDbObjectId owner;
        OdString key;
        /// The object that takes the root's data, when one of its name is there already.
        OdDbObjectId replaced;
    };

    void copyPrimary(OdDbObjectId id, std::vector<Tree>& trees);
    std::optional<Tree> copyNamed(const OdDbObject& original, OdDbObjectId owner, bool primary);
    Tree copyTree(const OdDbObject& original, OdDbObjectId owner, OdDbObjectId replaced, bool primary);
    OdDbObjectId namesake(const OdDbObject& original, OdDbObjectId owner) const;
    OdDbObjectId counterpartOfOwner(const OdDbObject& original);

    void bringDependencies(const Tree& tree);
    void bring(OdDbObjectId id);

    OdDbObjectId translated(OdDbObjectId id) const;
    void translate(OdDbObject& copy) const;
    void place(const Tree& tree);
    void refuseSelfReference() const;
    void cloneAll(const OdDbObjectIdArray& ids);

    bool isAcrossDatabases() const { return m_source != m_destination; }

    OdDbObjectId m_owner;
    OdDbIdMapping& m_mapping;
    std::optional<OdDb::DuplicateRecordCloning> m_duplicates;
    OdDbDatabase* m_source = nullptr;
    OdDbDatabase* m_destination;
    /// In the order in which they are to be added: each after those it needs.
    std::vector<Tree> m_trees;
    /// The copies for which an id is reserved.
    std::vector<OdDbObjectPtr> m_reserved;
    int m_depth = 0;
    std::unordered_map<OdDbObjectId, OdDbObjectId> m_targets;
};
