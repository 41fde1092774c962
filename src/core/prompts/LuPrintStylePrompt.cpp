/*
 * Asks for a print style by name and checks the answer against the drawing's dictionary of print
 * styles. GetPrintStyle sets the list keyword, formats the prompt and reads one string; a name
 * goes to objectionTo, and "?" goes to listPrintStyles. Both open the dictionary afresh through
 * openPrintStyles, so nothing is kept between calls.
 */
#include "core/prompts/LuPrintStylePrompt.h"

#include "core/prompts/LuListing.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/input/LuUserIO.h"
#include "sdk/database/objects/OdDbDictionary.h"

#include <QCoreApplication>

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(CLuCommandPlotstyle)
};

struct LayerText {
    Q_DECLARE_TR_FUNCTIONS(CLuCommandLayer)
};

OdDbDictionaryPtr openPrintStyles(const CLuDatabase& database)
{
    return database.getPlotStyleNameDictionaryId().safeOpenObject();
}

void listPrintStyles(CLuUserIO& io, const CLuDatabase& database, bool withByLayerByBlock)
{
    io.PrintMessage(Text::tr("PrintStyles:"));
    io.PrintMessage(withByLayerByBlock ? "---------------\nByLayer\nByBlock" : "=================");
    LuListing::showHistory();
    // Names are escaped, so that one with < or & appears as it is and not as markup.
    for (const OdDbDictionary::Entry& entry : openPrintStyles(database)->entries())
        io.PrintMessage(entry.name.toHtmlEscaped());
}

/// Empty for a name that can be used.
QString objectionTo(const CLuString& name, const CLuDatabase& database, bool allowByLayerByBlock)
{
    // The two reserved names are settled before the dictionary is searched, so the layer rule
    // holds even if an entry bears such a name.
    if (name.iCompare("ByLayer") == 0)
        return allowByLayerByBlock ? QString() : LayerText::tr("Cannot assign \"ByLayer\" PrintStyle to a layer.");
    if (name.iCompare("ByBlock") == 0)
        return allowByLayerByBlock ? QString() : LayerText::tr("Cannot assign \"ByBlock\" PrintStyle to a layer.");
    return openPrintStyles(database)->has(name) ? QString() : Text::tr("Unknown PrintStyle.");
}

} // namespace

int GetPrintStyle(CLuCommandContext* context, bool allowByLayerByBlock, CLuString prompt, CLuString defaultName,
                  CLuString& name, bool showDefault)
{
    CLuUserIO& io = *context->GetUserIO();
    const CLuDatabasePtr database = context->GetDatabase();
    io.SetKeywords(0, LuListing::keywords("CLuCommandPlotstyle"));
    // Just the shown default is escaped; GetString below gets the plain name, since that is what
    // is handed back.
    prompt = io.FormatPromptWithDefault(prompt, showDefault ? defaultName.EncodeHTML() : CLuString());

    const int result = io.GetString(true, prompt, defaultName, &name);
    if (result == LuResult::kNormal) {
        if (const QString objection = objectionTo(name, *database, allowByLayerByBlock); !objection.isEmpty())
            io.PrintMessage(objection);
    } else if (result == LuResult::kKeyword) {
        // A keyword result without a keyword counts as normal input, but skips the check of the
        // name.
        if (io.GetEnteredKeyword().isEmpty())
            return LuResult::kNormal;
        if (LuListing::isListKeyword(io.GetEnteredKeyword()))
            listPrintStyles(io, *database, allowByLayerByBlock);
    }
    return result;
}
