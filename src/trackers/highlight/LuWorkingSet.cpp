/*
 * Finds the working set through the top entry of the database's reference-edit stack.
 */
#include "trackers/highlight/LuWorkingSet.h"

#include "core/state/LuRefEditSettings.h"
#include "core/state/LuValueStack.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"

CLuSelectionSet* luWorkingSetOf(const CLuDocument* document)
{
    CLuHistoryStack* edits =
        document ? document->GetDatabase()->GetHistoryStack(CLuRefEditSettings::kStackName) : nullptr;
    // A missing stack, or a top entry of another type, ends as null here, so callers must test the
    // result.
    const auto* edit = edits ? dynamic_cast<CLuRefEditSettings*>(edits->Top()) : nullptr;
    return edit ? edit->GetWorkingSet() : nullptr;
}
