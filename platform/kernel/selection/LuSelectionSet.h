#pragma once

#include "kernel/selection/LuSelectionSetReactor.h"
#include "kernel/selection/LuSelectionShape.h"
#include "sdk/database/OdDbDatabaseReactor.h"
#include "sdk/database/OdDbFullSubentPath.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/runtime/OdReactorList.h"

#include <set>
#include <unordered_map>

class CLuDocument;
class CLuSelectionSets;
class CLuView;
class OdDbEntity;
class OdResBuf;

/// Entities of one document, in the order in which they were selected. An erased one drops out.
/// Whoever makes a set owns it, and it must not outlive the document.
class CLuSelectionSet : private OdDbDatabaseReactor {
public:
    /// What a selection leaves out. Callers pass further bits, which mean nothing here.
    enum Option : int { kRejectLocked = 0x1 };

    explicit CLuSelectionSet(CLuDocument* document);
    CLuSelectionSet(CLuDocument* document, CLuSelectionSets& registry);
    CLuSelectionSet(const CLuSelectionSet&) = delete;
    CLuSelectionSet& operator=(const CLuSelectionSet&) = delete;
    ~CLuSelectionSet() override;

    CLuDocument* GetDocument() const { return m_document; }

    const OdDbObjectIdArray& GetIds() const;
    int GetCount() const { return static_cast<int>(m_members.size()); }
    bool IsEmpty() const { return m_members.empty(); }
    bool IsMember(OdDbObjectId id) const { return m_members.contains(id); }
    /// The selectable groups that are selected as a whole: while selecting takes whole groups (PICKSTYLE), those
    /// whose members are all members of the set.
    std::set<OdDbObjectId> GetGroups() const;
    /// The nested entity and the part at which a member was picked; without ids if it was not.
    OdDbFullSubentPath GetSubentPath(OdDbObjectId member) const;

    // These take the ids as they are, and return how many members they added or removed.

    int AddIds(const OdDbObjectIdArray& ids);
    /// Adds a member together with where it was picked.
    int TakePick(OdDbObjectId id, const OdDbFullSubentPath& path);
    int RemoveIds(const OdDbObjectIdArray& ids);
    int RemoveLockedObjects();
    void Clear();

    // These select as the user does: within the filters, with whole groups, and removing in remove mode.
    // A filter chain holds wildcard patterns for the record type (code 0) and the layer (8), and the centre of a
    // circle or an arc (10) after the relations for its coordinates (-4, "=,=,=" or "<,*,*"); it may be null.

    struct Outcome {
        /// How many passed the filters.
        int found = 0;
        /// How many of those were members already, or in remove mode were not.
        int duplicates = 0;
        int locked = 0;
    };
    Outcome Select(const OdDbObjectIdArray& ids, const OdResBuf* filter = nullptr, int options = 0);

    /// How the members came to be selected, as the selection list of the set records it.
    enum Method : int { kByProgram = 0, kByPick = 1, kByShape = 2 };
    /// What a point of a method's entry stands for: none, the point that was picked, or a corner of the shape.
    enum EntryKind : int { kNoPoint = 0, kPickPoint = 1, kShapeCorner = 2 };
    struct MethodEntry {
        int method = kByProgram;
        int kind = kNoPoint;
        OdGePoint3d point;
    };
    /// One entry for each point of each pick or shape since the set was last cleared. Members taken by the program
    /// add none, so a set without entries counts as selected by the program.
    const std::vector<MethodEntry>& GetMethods() const { return m_methods; }
    /// The nearest entity within the pick box.
    Outcome SelectAtPoint(const OdGePoint3d& point, const CLuView* view, const OdResBuf* filter = nullptr,
                          int options = 0);
    /// A box is a window when its second corner lies to the right of the first, else a crossing.
    Outcome SelectByShape(LuSelectionShape shape, const OdGePoint3dArray& points, const CLuView* view,
                          const OdResBuf* filter = nullptr, int options = 0);
    /// Whether an entity passes the filters.
    bool Accepts(OdDbObjectId id, const OdResBuf* filter) const;

    /// How Merge takes ids; callers pass the numbers.
    enum MergeOptions : int {
        /// Adds those of the ids that could be selected now, and takes out none.
        kMergeSelectable = 105,
        /// Takes out of the set those of the ids that can no longer be selected, and adds none.
        kMergeDropUnselectable = 107,
    };
    /// How many of the ids given were added, and how many were left out (by a merge that adds) or taken out (by one
    /// that drops), by why: on a layer that is frozen or off, or gone (erased, no entity, of another drawing, or not
    /// passing the class filter).
    struct MergeResult {
        int added = 0;
        int removedHidden = 0;
        int removedOther = 0;
        bool RemovedAny() const { return removedHidden != 0 || removedOther != 0; }
    };
    /// Takes the ids as a program does, without groups or remove mode, and tells no reactor of a user's selection.
    MergeResult Merge(const OdDbObjectIdArray& ids, MergeOptions option);

    void AddClassFilter(const OdRxClass* accepted) { m_classes.push_back(accepted); }
    void ClearClassFilter() { m_classes.clear(); }
    bool IsRemoveMode() const { return m_removeMode; }
    void SetRemoveMode(bool remove) { m_removeMode = remove; }
    /// The bits of a pick style, as PICKSTYLE holds them: whether a picked member brings its whole group.
    enum PickStyle : int { kWithoutGroups = 0, kWithGroups = 1 };
    void SetPickStyle(int style) { m_pickStyle = style; }
    /// Takes the class filter and the pick style of another set.
    void CopyFilters(const CLuSelectionSet& other);

    bool IsHighlighted() const { return m_highlighted; }
    void SetHighlight(bool highlight);

    void AddReactor(CLuSelectionSetReactor* reactor) const { m_reactors.add(reactor); }
    void RemoveReactor(CLuSelectionSetReactor* reactor) const { m_reactors.remove(reactor); }
    OdReactorList<CLuSelectionSetReactor>& GetReactors() const { return m_reactors; }

private:
    void objectModified(const OdDbDatabase*, const OdDbObject* object) override;
    void objectErased(const OdDbDatabase*, const OdDbObject* object, bool erased) override;
    void objectUnAppended(const OdDbDatabase*, const OdDbObject* object) override;

    OdDbObjectIdArray WithGroups(const OdDbObjectIdArray& ids) const;
    /// Tells the reactors what a user's selection found, and records how it was made.
    void BeginUsersSelection(int method, const OdDbObjectIdArray& found, int kind, const OdGePoint3dArray& points);
    template <class Member, class... Arguments>
    void Notify(Member member, Arguments... arguments) const;

    CLuDocument* m_document;
    CLuSelectionSets& m_registry;
    /// Each member's place in the list. Removing one leaves a null id there until the list is next asked for.
    mutable std::unordered_map<OdDbObjectId, int> m_members;
    mutable OdDbObjectIdArray m_ids;
    std::unordered_map<OdDbObjectId, OdDbFullSubentPath> m_pickedPaths;
    std::vector<MethodEntry> m_methods;
    std::vector<const OdRxClass*> m_classes;
    int m_pickStyle;
    bool m_removeMode = false;
    bool m_highlighted = false;
    mutable OdReactorList<CLuSelectionSetReactor> m_reactors;
    OdReactorRegistration<OdDbDatabaseReactor> m_databaseRegistration;
};
