/*
 * Holds the prompts of the group commands and the tests on the selection that decide whether
 * grouping or ungrouping is possible. Prompts repeat until the input is usable or the user gives
 * up, and pass any other result on to the caller. Membership is taken from groupsOf, and sizes are
 * read by opening the groups. The process-wide list is separate from all this and changes only
 * through append and clear.
 */
#include "core/groups/LuGroupHandler.h"

#include "core/groups/LuGroupMembership.h"
#include "core/prompts/LuListing.h"
#include "core/selection/LuHighlightArray.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/variables/OdVariableOverride.h"
#include "sdk/runtime/OdWildcard.h"

#include <QScopeGuard>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr int kLongestName = 31;
constexpr int kSelectsGroups = 1; // of PICKSTYLE

OdDbObjectIdArray m_groupArray;

// An id that does not open as a group counts as 0, so it sorts behind every group with members.
int sizeOf(OdDbObjectId id)
{
    const auto group = id.openAs<OdDbGroup>();
    return group ? group->numEntities() : 0;
}

/// Counting a group walks its members, so each is counted only once.
void sortLargestFirst(OdDbObjectIdArray& groups)
{
    std::unordered_map<OdDbObjectId, int> sizes;
    for (const OdDbObjectId group : groups)
        sizes[group] = sizeOf(group);
    // Stable, so groups of equal size keep their order: sizes 3, 7, 3 become 7, 3, 3 with the
    // former first still ahead of the former third.
    std::ranges::stable_sort(groups, std::greater(), [&](OdDbObjectId group) { return sizes.at(group); });
}

// An asterisk is accepted only as the whole name: "*" passes, "A*" does not. An empty name passes
// too, which lets Enter through.
bool isValidNewName(const CLuString& name)
{
    return name.size() <= kLongestName && (name.size() == 1 || !name.contains('*'));
}

void reportUndefined(CLuUserIO& io, const CLuString& name)
{
    io.PrintMessage(CLuGroupHandler::tr("EGroup %1 is not defined.").arg(name.EncodeHTML()));
}

/// A picked member must not bring its whole group with it.
int selectSingly(CLuUserIO& io, CLuSelectionSet& set)
{
    // Declared before the overrides and therefore run after them, when PICKSTYLE has its own value
    // again. Declared later, it would give the set the temporary value.
    const auto restoreStyle = qScopeGuard([&] { set.SetPickStyle(odGetVar(OdVar::PICKSTYLE)); });
    const OdVariableOverride noGroups(OdVar::PICKSTYLE, CLuSelectionSet::kWithoutGroups);
    const OdVariableOverride noPreselection(OdVar::PICKFIRST, false);
    set.SetPickStyle(CLuSelectionSet::kWithoutGroups);
    return io.DoSSGet(CLuUserIO::kInteractive, &set);
}

} // namespace

int CLuGroupHandler::listGroups(CLuUserIO* io, OdDbDictionary* groups)
{
    CLuKeywordArray keywords;
    keywords.push_back("*", tr("* to list all,*", "Command Option: Upper- and Lowercase letters are relevant."));
    io->SetKeywords(0, keywords);
    CLuString pattern;
    const int result = io->GetString(false, io->FormatPromptWithDefault(tr("Specify EGroup(s)"), "*"), "*", &pattern);
    if (result != LuResult::kNormal)
        return result;

    LuListing::showHistory();
    io->PrintMessage(tr("Defined EGroups. Selectable"));
    for (const auto& [name, entry] : groups->entries()) {
        // The name is tested first, so that only matching entries are opened.
        const auto group = odutWcMatchNoCase(name, pattern) ? OdDbGroup::cast(entry.open()) : nullptr;
        if (group) {
            // Pads to 32 characters, one more than the longest new name, so that the second column
            // lines up. Padding comes before the encoding, which may lengthen the text.
            const CLuString column = name.leftJustified(kLongestName + 1);
            io->PrintMessage(QString(" %1%2").arg(column.EncodeHTML(), group->isSelectable() ? tr("Yes") : tr("No")));
        }
    }
    return LuResult::kNormal;
}

int CLuGroupHandler::getGroupName(CLuUserIO* io, OdDbDictionary* groups, const CLuString& prompt, CLuString& name,
                                  bool mustExist)
{
    CLuKeywordArray keywords;
    keywords.push_back("_?,?",
                       tr("? to list,?", "[GROUP NAME] Command Option: Upper- and Lowercase letters are relevant."));
    for (;;) {
        name.clear();
        io->SetKeywords(0, keywords);
        const int result = io->GetString(false, io->FormatPrompt(prompt), {}, &name);
        name.makeUpper();

        if (result == LuResult::kKeyword) {
            if (io->GetEnteredKeyword().isEmpty())
                return LuResult::kNormal;
            // The result is ignored: cancelling the list leads back to the question for the name.
            listGroups(io, groups);
        } else if (result != LuResult::kNormal || (mustExist ? groups->has(name) : isValidNewName(name))) {
            // A cancelled prompt leaves here as well, so callers must check the result before they
            // use the name.
            return result;
        } else if (mustExist) {
            reportUndefined(*io, name);
        } else {
            io->PrintMessage(tr("Invalid name."));
        }
    }
}

int CLuGroupHandler::changeEntities(CLuUserIO* io, CLuCommandContext*, CLuSelectionSet* set, OdDbDictionary* groups,
                                    bool remove, CLuString name)
{
    const auto group = groups->getAt(name).openAs<OdDbGroup>();
    if (!group) {
        reportUndefined(*io, name);
        return LuResult::kError;
    }
    const OdDbObjectIdArray members = group->allEntityIds();
    // The set starts out with the present members, so that picks in remove mode have something to
    // be taken from. Any former content and class filter of the set are lost.
    set->Clear();
    set->ClearClassFilter();
    set->AddIds(members);
    set->SetRemoveMode(remove);

    const int result = selectSingly(*io, *set);
    // When removing, ending without a result still counts as success; when adding, it returns here
    // and leaves the group untouched.
    if (result != LuResult::kNormal && !(remove && result == LuResult::kNone))
        return result;

    // The group is opened for write only once the selection has succeeded.
    group->upgradeOpen();
    // After a removal the set holds the members that stay, so the group is emptied and refilled
    // from it: with A, B, C and B picked, A and C go back.
    if (remove)
        group->clear();
    group->append(set->GetIds());
    return LuResult::kNormal;
}

bool CLuGroupHandler::canGroup()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    return document && !document->GetSelectionSet()->IsEmpty();
}

bool CLuGroupHandler::canUngroup()
{
    // canGroup comes first, as it ensures the document and the non-empty selection used below. The
    // bit test accepts PICKSTYLE 1 and 3, but not 0 and 2.
    if (!canGroup() || !(odGetVar(OdVar::PICKSTYLE) & kSelectsGroups))
        return false;
    const OdDbObjectIdArray selected = ACTIVE_DOCUMENT()->GetSelectionSet()->GetIds();
    OdDbObjectIdArray groups;
    if (!isSelEntitiesInGrp(selected, groups) || groups.size() > 1)
        return false;
    const OdDbGroupPtr group = groups.first().safeOpenObject();
    // One group found does not mean that everything is in it: with A in the group and B in none,
    // the list also has one entry, and B fails here.
    return std::ranges::all_of(selected, [&](OdDbObjectId id) { return group->has(id); });
}

bool CLuGroupHandler::isSelEntitiesInGrp(OdDbObjectIdArray entities, OdDbObjectIdArray& groupIds)
{
    const int formerCount = groupIds.size();
    // Seeded with the groups already listed, so that none is appended twice. With G1 listed and
    // entities in G1 and G2, only G2 is added, and the count rises from 1 to 2.
    std::unordered_set<OdDbObjectId> listed(groupIds.begin(), groupIds.end());
    for (const OdDbObjectId id : std::as_const(entities)) {
        const OdDbObjectPtr entity = id.openObject();
        for (const OdDbObjectId group : entity ? groupsOf(*entity) : OdDbObjectIdArray()) {
            if (listed.insert(group).second)
                groupIds.append(group);
        }
    }
    // Sorts the whole list, earlier entries included, even when nothing was added.
    sortLargestFirst(groupIds);
    return groupIds.size() > formerCount;
}

bool CLuGroupHandler::IterateGroup(CLuUserIO* io, OdDbDictionary* groups, CLuCommandContext* context,
                                   OdDbObjectIdArray candidates, CLuString& name)
{
    CLuKeywordArray keywords;
    keywords.push_back("_Accept",
                       tr("Accept", "[GROUP MAIN] Command Option: Upper- and Lowercase letters are relevant."));
    keywords.push_back("_Next", tr("Next", "[GROUP MAIN] Command Option: Upper- and Lowercase letters are relevant."));

    // Wraps around after the last candidate: three of them are shown as 0, 1, 2, 0 and so on.
    for (int index = 0;; index = (index + 1) % candidates.size()) {
        name = groups->nameAt(candidates[index]);
        const auto group = groups->getAt(name).openAs<OdDbGroup>();
        if (!group)
            throw OdError(eKeyNotFound);
        // Lives for one pass of the loop, so it spans the question about this group and is gone
        // before the next one is shown.
        const CLuHighlightArray shown(context->GetDocument(), group->allEntityIds());

        io->PrintMessage(tr("Entity is member of multiple EGroups."));
        io->SetKeywords(0, keywords);
        CLuString answer;
        if (io->GetKeyword(io->FormatKeywordPrompt(keywords[0].local), "_Accept", &answer) != LuResult::kNormal)
            return false;
        if (answer.iCompare("_Accept") == 0)
            return true;
    }
}

// Returns a copy; changing it does not change the kept list.
OdDbObjectIdArray CLuGroupHandler::groupArray()
{
    return m_groupArray;
}

void CLuGroupHandler::append(OdDbObjectId group)
{
    m_groupArray.append(group);
}

void CLuGroupHandler::clear()
{
    m_groupArray.clear();
}

bool sortGroupByEntities(const OdDbObjectId& first, const OdDbObjectId& second)
{
    // Strictly larger, so equal sizes give false both ways, as sorting algorithms require. Each
    // call opens both groups.
    return sizeOf(second) < sizeOf(first);
}
