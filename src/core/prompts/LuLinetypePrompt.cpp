/*
 * Asks for a linetype by name or, on the list keyword, prints the loaded ones that match a
 * pattern. GetLinetype runs the dialogue, linetypeNamed turns an answer into a record id, and
 * askPattern and listLinetypes serve the list. A normal result does not promise a linetype: the
 * pointer is null after an unknown name and after a listing, so callers have to test both.
 */
#include "core/prompts/LuLinetypePrompt.h"

#include "core/prompts/LuListing.h"
#include "core/prompts/LuStandardLinetypes.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/input/LuUserIO.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/runtime/OdWildcard.h"

#include <QCoreApplication>

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(CLuCommandLinetype)
};

// Column widths of the list in characters, shared by the ruled line and the rows.
constexpr int kNameWidth = 16;
constexpr int kDescriptionWidth = 18;

bool isByLayerOrByBlock(const CLuDatabase& database, OdDbObjectId linetype)
{
    return linetype == database.getLinetypeByLayerId() || linetype == database.getLinetypeByBlockId();
}

// Goes by id and not by name, so the three built-in linetypes get a fixed or translated text.
// Other names are encoded, as they may hold characters such as "<".
CLuString shownName(const CLuDatabase& database, const OdDbLinetypeTableRecord& linetype)
{
    if (linetype.objectId() == database.getLinetypeContinuousId())
        return Text::tr("Continuous");
    if (linetype.objectId() == database.getLinetypeByLayerId())
        return "ByLayer";
    if (linetype.objectId() == database.getLinetypeByBlockId())
        return "ByBlock";
    return CLuString(linetype.getName()).EncodeHTML();
}

/// A failed load of the standard file leaves its complaint in `failure`.
OdDbObjectId linetypeNamed(CLuDatabase& database, const CLuString& name, bool allowByLayerByBlock, CLuString& failure)
{
    // The built-in names are settled before the table is searched. A ByLayer or ByBlock that is
    // not allowed gives a null id at once, so it is neither found in the table nor looked for in
    // the standard file.
    const auto isOneOf = [&](const QStringList& names) { return names.contains(name, Qt::CaseInsensitive); };
    if (isOneOf({Text::tr("Continuous"), Text::tr("Continuous ")}))
        return database.getLinetypeContinuousId();
    if (isOneOf({"ByLayer", "_ByLayer"}))
        return allowByLayerByBlock ? database.getLinetypeByLayerId() : OdDbObjectId();
    if (isOneOf({"ByBlock", "_ByBlock"}))
        return allowByLayerByBlock ? database.getLinetypeByBlockId() : OdDbObjectId();
    const OdDbObjectId loaded = database.findRecord(OdDb::Table::Linetype, name);
    if (loaded)
        return loaded;
    // Only a name that the drawing does not have yet leads to a load, which may add a record to
    // the database.
    const LuStandardLinetypes::Loaded standard = LuStandardLinetypes::load(database, name);
    failure = standard.failure;
    return standard.id;
}

void listLinetypes(CLuUserIO& io, const CLuDatabase& database, const CLuString& pattern, bool withByLayerByBlock)
{
    LuListing::showHistory();
    if (withByLayerByBlock)
        io.PrintMessage(Text::tr("%1, %2, or one of these loaded LineStyles:").arg("ByLayer", "ByBlock"));
    io.PrintMessage(Text::tr(" Name Description "));
    io.PrintMessage(QString(kNameWidth, '-') + ' ' + QString(kDescriptionWidth, '-'));

    bool listedAny = false;
    for (const OdDbObjectId id : database.getLinetypeTableId().openAs<OdDbSymbolTable>()->recordIds()) {
        const OdDbLinetypeTableRecordPtr linetype = id.safeOpenObject();
        // ByLayer and ByBlock stay out of the rows even when allowed, because the heading has
        // named them already.
        if (isByLayerOrByBlock(database, id) || !odutWcMatchNoCase(linetype->getName(), pattern))
            continue;
        // Padding never cuts: a name of 20 characters keeps them all and pushes its description to
        // the right.
        const CLuString line = '"' + linetype->getName().leftJustified(kNameWidth) + '"' +
                               OdString(linetype->comments()).trimLeft().leftJustified(kDescriptionWidth);
        // Encoded only after padding, so that a "<" counts as one character of the column and not
        // as the four of its entity.
        io.PrintMessage(line.EncodeHTML());
        listedAny = true;
    }
    if (!listedAny)
        io.PrintMessage(Text::tr("No matching linestyle names found."));
}

int askPattern(CLuUserIO& io, const CLuString& prompt, CLuString& pattern)
{
    CLuKeywordArray keywords;
    keywords.push_back("*", Text::tr("* for all,*", "Command Option: Upper- and Lowercase letters are relevant."));
    io.SetKeywords(0, keywords);
    return io.GetString(true, io.FormatPromptWithDefault(prompt, "*"), "*", &pattern);
}

} // namespace

int GetLinetype(CLuCommandContext* context, OdSmartPtr<OdDbLinetypeTableRecord>& linetype, bool allowByLayerByBlock,
                CLuString prompt, CLuString listPrompt, QString notFound, QString advice, bool showDefault)
{
    CLuUserIO& io = *context->GetUserIO();
    const CLuDatabasePtr database = context->GetDatabase();
    // A linetype that the user could not choose is no fit default, so Continuous takes its place.
    // This changes the caller's pointer even if the prompt is then cancelled.
    if (linetype && !allowByLayerByBlock && isByLayerOrByBlock(*database, linetype->objectId()))
        linetype = database->getLinetypeContinuousId().safeOpenObject();

    const bool hasDefault = showDefault && linetype;
    io.SetKeywords(0, LuListing::keywords("CLuCommandLinetype"));
    prompt = io.FormatPromptWithDefault(prompt, hasDefault ? shownName(*database, *linetype) : CLuString());
    CLuString answer;
    // The prompt shows the friendly name, but Enter returns the record's own name, unencoded,
    // which linetypeNamed can look up.
    int result = io.GetString(true, prompt, hasDefault ? linetype->getName() : OdString(), &answer);

    if (result == LuResult::kNormal) {
        CLuString failure;
        // The caller's linetype is replaced even when the lookup fails; null then leads to the
        // messages below.
        linetype = linetypeNamed(*database, answer, allowByLayerByBlock, failure).openObject();
        if (!linetype) {
            io.PrintMessage(notFound.arg(answer.EncodeHTML()));
            if (!failure.isEmpty())
                io.PrintMessage(failure.EncodeHTML());
            if (!advice.isEmpty())
                io.PrintMessage(advice);
        }
    } else if (result == LuResult::kKeyword) {
        // Listing chooses nothing, so the linetype is cleared. The result becomes that of the
        // pattern prompt, and any keyword other than the list one is returned as it came.
        linetype = nullptr;
        CLuString pattern;
        if (LuListing::isListKeyword(io.GetEnteredKeyword()))
            result = askPattern(io, listPrompt, pattern);
        if (result == LuResult::kNormal)
            listLinetypes(io, *database, pattern, allowByLayerByBlock);
    }
    return result;
}
