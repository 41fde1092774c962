// Which block to insert: one of the drawing, or a drawing file that becomes one.

#include "core/host/LuRunner.h"
#include "core/prompts/LuListing.h"
#include "insertion/LuInsertCommands.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/editing/LuBlockNesting.h"
#include "kernel/editing/LuCustBlockUtils.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "sdk/database/tables/OdDbBlockTable.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"

#include <QFileInfo>

namespace {

/// CMDACTIVE while a script or LISP code runs the command: nobody is there to answer a question.
constexpr int kScriptOrLispActive = 4 | 32;

QString tr(const char* text)
{
    return CLuInsertCommands::tr(text);
}

/// What the user typed, taken apart.
struct BlockAnswer {
    CLuString name;
    /// Empty unless a drawing file is named, or was chosen in the dialog.
    CLuString path;
    bool explode = false;
};

/// A block of the drawing by name, without layout blocks: "*Model_Space" is never something to insert.
OdDbObjectId insertableBlock(const OdDbDatabase& database, const CLuString& name)
{
    const OdDbBlockTablePtr table = database.getBlockTableId().safeOpenObject();
    const OdDbObjectId found = table->getAt(name);
    const auto block = found.openAs<OdDbBlockTableRecord>();
    return block && !block->isLayout() ? found : OdDbObjectId();
}

/// The block open in the block editor, whose own name cannot be inserted into it; empty outside that editor.
CLuString editedBlockName()
{
    const CLuCustBlockUtils* editor = CLuCustBlockUtils::Get();
    return editor ? editor->GetEditedBlockName() : CLuString();
}

bool isNamed(const CLuString& name, const CLuString& edited)
{
    return !edited.isEmpty() && name.compare(edited, Qt::CaseInsensitive) == 0;
}

int refuseSelfReference(CLuUserIO& io, const CLuString& edited)
{
    io.PrintMessage(tr("Block %1 references itself.").arg(edited));
    return LuResult::kError;
}

/// The block being edited is counted, though it is not offered.
void listBlocks(const OdDbDatabase& database, CLuUserIO& io, const CLuString& edited)
{
    CLuSystemServices* services = GetLuSystemServices();
    services->WriteMessage('\n' + tr("Defined Blocks."));
    LuListing::showHistory();
    int user = 0;
    int unnamed = 0;
    const OdDbBlockTablePtr table = database.getBlockTableId().safeOpenObject();
    for (const OdDbObjectId id : table->recordIds()) {
        const auto block = id.openAs<OdDbBlockTableRecord>();
        if (!block || block->isLayout())
            continue;
        if (block->isAnonymous()) {
            ++unnamed;
            continue;
        }
        ++user;
        if (!isNamed(block->getName(), edited))
            io.PrintMessage("  \"" + block->getName() + '"');
    }
    services->WriteMessage('\n' + tr("User Blocks %1").arg(user));
    services->WriteMessage('\n' + tr("Unnamed Blocks %1").arg(unnamed));
}

/// Yes, No or cancelled, as kNormal, kKeyword or kCancel.
int askToRedefine(CLuUserIO& io, const CLuString& name, CLuEdInputTracker* tracker)
{
    const char* comment = "[YESORNO] Command Option: Upper- and Lowercase letters are relevant.";
    CLuKeywordArray keywords;
    keywords.push_back("_Yes", CLuInsertCommands::tr("Yes", comment));
    keywords.push_back("_No", CLuInsertCommands::tr("No", comment));
    for (;;) {
        io.SetKeywords(0, keywords);
        const CLuString prompt =
            io.FormatPromptWithDefault(tr("Block \"%1\" already exists. Redefine it?").arg(name), keywords[1].local);
        CLuString answer;
        if (io.GetKeyword(prompt, "_No", &answer, tracker) == LuResult::kCancel)
            return LuResult::kCancel;
        if (answer.compare("_YES", Qt::CaseInsensitive) == 0)
            return LuResult::kNormal;
        if (answer.compare("_NO", Qt::CaseInsensitive) == 0)
            return LuResult::kKeyword;
        io.PrintMessage(tr("Enter Yes or No."));
    }
}

/// The forms name, *name, name=path, name=, ~ and ~name=. Any result but kNormal ends the question with it.
int parseAnswer(CLuString text, CLuUserIO& io, BlockAnswer& answer)
{
    if (text.startsWith('*')) {
        answer.explode = true;
        text.remove(0, 1);
    }
    const bool byDialog = text.startsWith('~');
    const std::vector<CLuString> parts = text.SplitW('=');
    if (parts.size() == 2) {
        answer.name = CLuString(parts[0]).trimRight();
        answer.path = CLuString(parts[1]).trimLeft();
        if (!answer.path.isEmpty())
            return LuResult::kNormal;
        if (!byDialog) {
            answer.path = answer.name;
            return LuResult::kNormal;
        }
        return CLuInsertCommands::SelectFileByDialog(&io, answer.path, nullptr);
    }
    if (!byDialog) {
        answer.name = text;
        return LuResult::kNormal;
    }
    const int chosen = CLuInsertCommands::SelectFileByDialog(&io, answer.path, nullptr);
    if (chosen == LuResult::kNormal)
        answer.name = QFileInfo(answer.path).baseName();
    return chosen;
}

/// Brings the file in as the block, redefining one of that name.
int bringFileIn(CLuDatabase& database, CLuUserIO& io, const CLuString& name, const CLuString& path,
                const CLuString& edited, OdDbObjectId& blockId)
{
    const CLuString found = CLuInsertCommands::FindDrawingPath(path);
    if (found.isEmpty()) {
        GetLuSystemServices()->MessageBox(tr("Cannot find the specified drawing file.\nVerify that the file exists."),
                                          tr("Information"), LuMessageFlag::kOk | LuMessageFlag::kInformation);
        return LuResult::kError;
    }
    CLuDatabasePtr source;
    try {
        source = CLuDatabase::LoadFile(found);
    } catch (const OdError& error) {
        // A damaged file changes nothing, and the user learns why.
        GetLuSystemServices()->WriteMessage(
            '\n' + tr("The drawing %1 cannot be read: %2").arg(QFileInfo(found).fileName(), error.description()));
        return LuResult::kError;
    }
    if (!edited.isEmpty()) {
        const OdDbBlockTablePtr table = source->getBlockTableId().safeOpenObject();
        if (table->has(edited))
            return refuseSelfReference(io, edited);
    }
    const int copied = CLuInsertCommands::CopyFrom(source, name, &database, blockId, {});
    if (copied != LuResult::kNormal)
        return copied;
    if (const auto block = blockId.openAs<OdDbBlockTableRecord>())
        odSetVar(OdVar::INSNAME, block->getName());
    return LuResult::kNormal;
}

} // namespace

int CLuInsertCommands::GetBlockId(CLuCommandContext* ctx, OdDbObjectId& blockId, bool& explode, double&,
                                  CLuEdInputTracker* tracker)
{
    explode = false;
    CLuDatabase& database = *ctx->GetDatabase();
    CLuUserIO& io = *GetLuUserIO(ctx);
    const CLuString edited = editedBlockName();

    CLuKeywordArray keywords;
    keywords.push_back("_?,?", "? to list,?");
    io.SetKeywords(0, keywords);
    const CLuString last = odGetVar(OdVar::INSNAME);
    const CLuString prompt = io.FormatPromptWithDefault(tr("Specify block name"), last);
    CLuString text;
    const int result = io.GetString(!IsCommandInsideRunner(ctx), prompt, last, &text, tracker);
    text = text.trimmed();
    if (result == LuResult::kCancel)
        return LuResult::kCancel;
    if (result == LuResult::kKeyword && LuListing::isListKeyword(io.GetEnteredKeyword())) {
        listBlocks(database, io, edited);
        return LuResult::kKeyword;
    }
    // "*" alone leaves no name once the asterisk is taken off.
    if (text.isEmpty() || text == QLatin1String("*") || isNamed(text, edited)) {
        io.PrintMessage(tr("Invalid Block name."));
        return LuResult::kError;
    }
    if (result != LuResult::kNormal)
        return result;

    BlockAnswer answer;
    if (const int parsed = parseAnswer(text, io, answer); parsed != LuResult::kNormal)
        return parsed;
    explode = answer.explode;

    const QFileInfo typed(answer.name);
    answer.name = DiscardBlockNameExtension(answer.name);
    if (answer.name.isEmpty()) {
        io.PrintMessage(tr("Invalid Block name."));
        return LuResult::kError;
    }
    blockId = insertableBlock(database, answer.name);
    if (const auto block = blockId.openAs<OdDbBlockTableRecord>()) {
        if (block->isFromExternalReference()) {
            io.PrintMessage(tr("** Error: Cannot INSERT an Reference. Use Reference Attach, instead."));
            return LuResult::kError;
        }
        if (answer.path.isEmpty()) {
            // "*name" passes the test of the answer, and would put the edited block into itself.
            if (isNamed(answer.name, edited) || (!edited.isEmpty() && CLuUtils::HasReferences(blockId, edited)))
                return refuseSelfReference(io, edited);
            return LuResult::kNormal;
        }
        if ((database.get(OdVar::CMDACTIVE) & kScriptOrLispActive) == 0) {
            if (const int redefine = askToRedefine(io, answer.name, tracker); redefine != LuResult::kNormal)
                return redefine;
        }
    } else if (answer.path.isEmpty()) {
        answer.path = typed.isRelative() ? typed.filePath() : typed.absoluteFilePath();
    }
    return bringFileIn(database, io, answer.name, answer.path, edited, blockId);
}
