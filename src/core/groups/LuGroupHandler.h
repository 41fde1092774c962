#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbObjectId.h"

#include <QCoreApplication>

class CLuCommandContext;
class CLuSelectionSet;
class CLuUserIO;
class OdDbDictionary;

/// The dialogues and tests that group commands share. `groups` is the drawing's group dictionary, and an integer result
/// is a LuResult.
class CLuGroupHandler {
    Q_DECLARE_TR_FUNCTIONS(CLuGroupHandler)

public:
    /// Asks for a wildcard pattern and lists the groups that match.
    static int listGroups(CLuUserIO* io, OdDbDictionary* groups);
    /// Asks until it has the name, in capitals, of an existing group or one that a new group can have. Enter gives an
    /// empty name. Whether a new name is in use is not tested.
    static int getGroupName(CLuUserIO* io, OdDbDictionary* groups, const CLuString& prompt, CLuString& name,
                            bool mustExist);
    /// Lets the user add entities to a group, or remove some, by selecting with the given set.
    static int changeEntities(CLuUserIO* io, CLuCommandContext* context, CLuSelectionSet* set, OdDbDictionary* groups,
                              bool remove, CLuString name);

    // Of the selection in the active document

    static bool canGroup();
    /// Groups are being selected, and all that is selected belongs to one group and to no other.
    static bool canUngroup();

    /// Appends the groups of the entities that the list lacks, and tells whether there were any. The list ends up
    /// with the largest group first.
    static bool isSelEntitiesInGrp(OdDbObjectIdArray entities, OdDbObjectIdArray& groupIds);
    /// Shows the candidates in turn until the user accepts one; false when they give up. `name` is that of the group
    /// shown last. Throws OdError_InvalidIndex when there is no candidate, and eKeyNotFound for one that is no group.
    static bool IterateGroup(CLuUserIO* io, OdDbDictionary* groups, CLuCommandContext* context,
                             OdDbObjectIdArray candidates, CLuString& name);

    // A list of groups that the host keeps for the whole process

    static OdDbObjectIdArray groupArray();
    static void append(OdDbObjectId group);
    static void clear();
};

/// Whether the first group has more entities than the second.
bool sortGroupByEntities(const OdDbObjectId& first, const OdDbObjectId& second);
