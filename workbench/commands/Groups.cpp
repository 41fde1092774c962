/*
 * Manages the entity groups kept in the drawing's group dictionary, which manageGroups opens for
 * writing and passes to the others. Creating and listing branch off early; adding, removing and
 * ungrouping first need an existing group, which askGroup finds by name or by a picked member.
 * From there on the name is what identifies the group.
 */
#include "core/groups/LuGroupHandler.h"
#include "core/selection/LuSelectionRequests.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbGroup.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

int createGroup(CLuCommandContext& context, OdDbDictionary& groups)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuString name;
    for (;;) {
        unlessCancelled(
            CLuGroupHandler::getGroupName(&io, &groups, "Specify EGroup name, or Enter for none", name, false));
        // A name in use brings the question back, so setAt below does not replace an existing
        // group.
        if (!groups.has(name))
            break;
        io.PrintMessage(QString("EGroup %1 exists already.").arg(name.EncodeHTML()));
    }
    CLuHighlightArray members(context.GetDocument());
    unlessCancelled(GetLuSelectionSetIds(&context, members, "Specify entities", 0, {}));
    // Checked before the group is made, so an empty selection leaves no empty group in the
    // dictionary.
    if (members.empty()) {
        io.PrintMessage("Nothing selected: no EGroup made.");
        return LuResult::kNormal;
    }
    const OdDbGroupPtr group = OdDbGroup::createObject();
    // With "*A" the dictionary makes up a unique name for an unnamed group. The message therefore
    // reads the name back by id.
    const OdDbObjectId id = groups.setAt(name.isEmpty() || name == "*" ? CLuString("*A") : name, group);
    group->append(members);
    io.PrintMessage(QString("EGroup %1 made of %2 object(s).")
                        .arg(CLuString(groups.nameAt(id)).EncodeHTML())
                        .arg(group->numEntities()));
    return LuResult::kNormal;
}

/// By its name or, after Enter, by one of its entities. Ends the command when the user chooses none.
CLuString askGroup(CLuCommandContext& context, OdDbDictionary& groups)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuString name;
    unlessCancelled(CLuGroupHandler::getGroupName(&io, &groups, "Specify EGroup name, or Enter to pick", name, true));
    while (name.isEmpty()) {
        OdDbObjectIdArray candidates;
        {
            // The inner braces end the life of picked before IterateGroup may ask its own
            // question. Without group picking, a click gives the entity itself and not its whole
            // group.
            CLuHighlightArray picked(context.GetDocument());
            picked.GetSelectionSet()->SetPickStyle(CLuSelectionSet::kWithoutGroups);
            unlessCancelled(GetLuEntselIds(&context, picked, "Specify a member", nullptr));
            if (picked.empty())
                throw OdEdCancel();
            CLuGroupHandler::isSelEntitiesInGrp(picked, candidates);
        }
        // No group leaves the name empty, so the loop asks for another entity. One group settles
        // the name, and with several the user chooses among them.
        if (candidates.empty())
            io.PrintMessage("That entity is in no EGroup.");
        else if (candidates.size() == 1)
            name = groups.nameAt(candidates.first());
        else if (!CLuGroupHandler::IterateGroup(&io, &groups, &context, candidates, name))
            throw OdEdCancel();
    }
    return name;
}

int manageGroups(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    const OdDbDictionaryPtr groups = context.GetDatabase()->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite);
    CLuString option;
    io.SetKeywords(0, {"Create", "Add", "Remove", "Ungroup", "List"});
    unlessCancelled(io.GetKeyword(io.FormatKeywordPrompt("Create"), "_Create", &option));
    if (option == "_Create")
        return createGroup(context, *groups);
    if (option == "_List")
        return CLuGroupHandler::listGroups(&io, groups);

    const CLuString name = askGroup(context, *groups);
    if (option == "_Ungroup") {
        const OdDbGroupPtr group = groups->getAt(name, OdDb::kForWrite);
        // Counted before clear empties the group, or the message would report 0. Erasing then
        // removes the group object, not its former members.
        const auto members = group->numEntities();
        group->clear();
        odCheck(group->erase());
        io.PrintMessage(QString("EGroup %1 ungrouped; its %2 object(s) stay.").arg(name.EncodeHTML()).arg(members));
        return LuResult::kNormal;
    }
    CLuSelectionSet selection(context.GetDocument());
    const int result = CLuGroupHandler::changeEntities(&io, &context, &selection, groups, option == "_Remove", name);
    // The group is looked up again after the change, and the null check skips the message if it no
    // longer opens as a group.
    if (const OdDbGroupPtr group = OdDbGroup::cast(groups->getAt(name).openObject());
        group && result == LuResult::kNormal)
        io.PrintMessage(QString("EGroup %1 has %2 object(s).").arg(name.EncodeHTML()).arg(group->numEntities()));
    return result;
}

const CommandGroup group("Tools",
                         {
                             {"GROUP", "Group",
                              "Creates, changes and lists groups of entities that are selected together", manageGroups},
                         });

} // namespace
} // namespace workbench
