#include "insertion/LuInsertCommands.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/input/LuUserIO.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "workbench/host/CommandGroup.h"

#include <QRandomGenerator>

namespace workbench {
namespace {

/// The drawing objects on the clipboard as a new block of the drawing, named "A$C" and eight hex digits as pasted
/// blocks are; null, with a message, where the clipboard holds none.
OdDbObjectId clipboardBlock(CLuCommandContext& context)
{
    const CLuDatabasePtr source = CLuInsertCommands::GetClipboardDrawing();
    if (!source) {
        context.GetUserIO()->PrintMessage("The clipboard holds no drawing objects.");
        return {};
    }
    CLuDatabase& database = *context.GetDatabase();
    CLuString name;
    do {
        name = QString("A$C%1").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0')).toUpper();
    } while (database.findRecord(OdDb::Table::Block, name));
    OdDbObjectId blockId;
    if (CLuInsertCommands::CopyFrom(source, name, &database, blockId, {}) != LuResult::kNormal)
        return {};
    return blockId;
}

/// Pastes as a block at a picked point, or as its parts there or where they were.
template <bool asBlock, bool whereTheyWere>
int paste(CLuCommandContext& context)
{
    const OdDbObjectId blockId = clipboardBlock(context);
    if (!blockId)
        return LuResult::kNormal;
    const CLuString insertedName = odGetVar(OdVar::INSNAME);
    OdDbBlockReferencePtr reference;
    const int result =
        CLuInsertCommands::DoInsert(&context, reference, blockId, false, !asBlock, !whereTheyWere, false, true, false,
                                    false, OdGePoint3d::kOrigin, OdGeScale3d(1), 1, 0, true, false, {});
    if (!asBlock || result != LuResult::kNormal) {
        // The block only carried the parts.
        odSetVar(OdVar::INSNAME, insertedName);
        OdDbBlockTableRecordPtr(blockId.safeOpenObject(OdDb::kForWrite))->erase();
    }
    return result;
}

const CommandGroup
    group("Edit",
          {
              {"PASTECLIP", "Paste", "Pastes the drawing objects of the clipboard at a point", paste<false, false>},
              {"PASTEBLOCK", "Paste as Block", "Pastes the drawing objects of the clipboard as one block at a point",
               paste<true, false>},
              {"PASTEORIG", "Paste to Original Coordinates",
               "Pastes the drawing objects of the clipboard where they were in their drawing", paste<false, true>},
          });

} // namespace
} // namespace workbench
