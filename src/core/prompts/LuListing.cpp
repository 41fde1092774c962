/*
 * Shares the "?" keyword and the opening of the command history among the prompts that can list
 * their choices.
 */
#include "core/prompts/LuListing.h"

#include "kernel/input/LuKeywordArray.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"

#include <QCoreApplication>

void LuListing::showHistory()
{
    CLuApplicationFrame* frame = GetLuSystemServices()->GetMainFrame();
    if (frame && !frame->IsHistoryShown())
        frame->ShowHistory(true);
}

CLuKeywordArray LuListing::keywords(const char* translationContext)
{
    CLuKeywordArray keywords;
    keywords.push_back("_?,?",
                       QCoreApplication::translate(translationContext, "? to list,?",
                                                   "Command Option: Upper- and Lowercase letters are relevant."));
    return keywords;
}

bool LuListing::isListKeyword(const CLuString& globalName)
{
    // Compares with the global half of "_?,?" from keywords(), so the two must change together;
    // the translated name plays no part.
    return globalName == "_?";
}
