/*
 * Lists the blocks of the drawing that match a pattern and then prints a table of four counts. One
 * pass over the block table both prints the names and does the counting, so the totals cover the
 * matching blocks and not the whole drawing.
 */
#include "core/reporting/LuBlockListing.h"

#include "core/prompts/LuListing.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/runtime/OdWildcard.h"

#include <QCoreApplication>

namespace {

struct Text {
    Q_DECLARE_TR_FUNCTIONS(CLuCommand)
};

void writeLine(const QString& text)
{
    // Text with its own leading line break gets no second one, as with the first heading of the
    // table.
    GetLuSystemServices()->WriteMessage(text.startsWith('\n') ? text : '\n' + text);
}

} // namespace

void listBlocks(CLuCommandContext* context, CLuString pattern)
{
    const OdDbSymbolTablePtr table = context->GetDatabase()->getBlockTableId().safeOpenObject();
    LuListing::showHistory();
    writeLine(Text::tr("Defined Blocks"));

    int user = 0;
    int external = 0;
    int dependent = 0;
    int unnamed = 0;
    for (const OdDbObjectId id : table->recordIds()) {
        const OdDbBlockTableRecordPtr block = id.safeOpenObject();
        // Layouts are stored as block records too, but are neither listed nor counted.
        if (block->isLayout() || !odutWcMatchNoCase(block->getName(), pattern))
            continue;
        // Counted without a name in the list, and before the other kinds, so each block falls into
        // one column.
        if (block->isAnonymous()) {
            ++unnamed;
            continue;
        }
        // The first test that holds decides: a block that is both an external reference and
        // dependent counts as external.
        ++(block->isFromExternalReference() ? external : block->isDependent() ? dependent : user);
        writeLine("  \"" + block->getName().toHtmlEscaped() + '"');
    }

    writeLine(Text::tr("\nUser     External     Dependent   Unnamed"));
    writeLine(Text::tr("Blocks  References   Blocks     Blocks"));
    writeLine(QString::asprintf("%5i    %6i    %8i    %8i", user, external, dependent, unnamed));
}
