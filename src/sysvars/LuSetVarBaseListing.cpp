// The list of variables.

#include "core/prompts/LuListing.h"
#include "dyninput/LuDynamicInputTracker.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/runtime/OdWildcard.h"
#include "sysvars/LuEscEnterKeyTracker.h"
#include "sysvars/LuSetVarBase.h"
#include "sysvars/LuVariableEntry.h"
#include "sysvars/LuVariableNames.h"
#include "trackers/keys/LuFilterTracker.h"

#include <map>

namespace {

CLuString lineFor(const CLuString& name, const CLuString& value, bool writable)
{
    constexpr int kNameColumns = 18;
    constexpr int kReadOnlyValueColumns = 2;

    const QString column = name.leftJustified(kNameColumns);
    const CLuString line =
        writable ? QString("%1 %2").arg(column, value)
                 : CLuSetVarBase::tr("%1 %2 (read only)").arg(column, value.leftJustified(kReadOnlyValueColumns));
    return line.EncodeHTML().replace(' ', "&nbsp;");
}

/// Asked anew for each line, as the user may resize the history. Without a window there are no pages.
bool fillsPage(int lines)
{
    const CLuApplicationFrame* frame = GetLuSystemServices()->GetMainFrame();
    return frame && lines >= frame->GetVisibleHistoryLines();
}

/// Dynamic input stays out of the way of the pause while it is on, each time it is asked.
void hideDynamicInput(bool hide)
{
    CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::GetTracker(ACTIVE_DOCUMENT());
    if (tracker && static_cast<std::int16_t>(odGetVar(OdVar::DYNMODE)) > 0)
        tracker->setHideTrackerWithInCommand(hide);
}

bool wantsNextPage(CLuUserIO& io)
{
    CLuEscEnterKeyTracker keys;
    CLuFilterTracker noSnaps(false, CLuInputPointManager::kObjectSnap | CLuInputPointManager::kGridSnap);
    CLuUserIO::Trackers trackers{&keys, &noSnaps};
    hideDynamicInput(true);
    const int result = io.WaitForTrackers(CLuSetVarBase::tr("\nPress ENTER to continue..."), &trackers);
    hideDynamicInput(false);
    return result == LuResult::kNormal;
}

void printInPages(const std::map<CLuString, CLuString>& lines, CLuUserIO& io, const CLuDatabase& database)
{
    constexpr int kNoPaging = 2;

    const bool paged = !(database.get(OdVar::QAFLAGS) & kNoPaging);
    int onPage = 0;
    for (const auto& [name, line] : lines) {
        io.PrintMessage(line);
        if (!paged || !fillsPage(++onPage))
            continue;
        if (!wantsNextPage(io))
            return;
        onPage = 0;
    }
}

} // namespace

void CLuSetVarBase::ShowVariablesList(const CLuString& pattern, CLuCommandContext* context, CLuUserIO* io) const
{
    const OdRxDictionaryPtr variables = LuVariableEntry::accessDictionary();
    if (!context || !io || !variables)
        return;
    const CLuDatabasePtr database = context->GetDatabase();
    LuListing::showHistory();

    std::map<CLuString, CLuString> lines;
    for (const auto& [key, object] : *variables) {
        const CLuString name = LuVariableNames::displayForm(key);
        if (!odutWcMatchNoCase(name, pattern))
            continue;
        const LuVariableEntry entry = LuVariableEntry::find(key);
        const OdResBufPtr value = entry.read(database);
        if (!value)
            continue;
        entry.convert(database, value, OdSysVarInfo::kToShown);
        const CLuString text = name == "CDATE" ? FormatPrecisely(*value) : Format(context, value, entry.presentation);
        lines.emplace(name, lineFor(name, text, entry.access->setFn != nullptr));
    }

    if (lines.empty())
        io->PrintMessage(tr("No matching variables found."));
    printInPages(lines, *io, *database);
}
