// The whole insertion, from the block's name to the placed reference.

#include "insertion/LuInsertCommands.h"

#include "core/prompts/LuListing.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/units/LuUnitScaling.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"

namespace {

/// The size of one block unit in drawing units, where both units are known and differ.
double conversionFactor(int source, int target)
{
    if (source == target || source == OdDb::kUnitsUndefined || target == OdDb::kUnitsUndefined)
        return 1;
    return CLuUtils::GetUnitScalingFactor(OdDb::UnitsValue(source)) /
           CLuUtils::GetUnitScalingFactor(OdDb::UnitsValue(target));
}

} // namespace

int CLuInsertCommands::InsertBlock(CLuCommandContext* ctx)
{
    OdDbBlockReferencePtr reference;
    return InsertBlock(ctx, reference, false);
}

int CLuInsertCommands::InsertBlock(CLuCommandContext* ctx, OdSmartPtr<OdDbBlockReference>& ref, bool multiple)
{
    CLuUserIO* io = GetLuUserIO(ctx);
    CLuDocument* document = ctx ? ctx->GetDocument() : nullptr;
    if (!io || !document || !document->GetActiveView())
        return LuResult::kError;
    CLuDatabase* database = document->GetDatabase();

    OdDbObjectId blockId;
    bool explode = false;
    double unused = 0;
    for (;;) {
        const int result = GetBlockId(ctx, blockId, explode, unused, nullptr);
        if (result == LuResult::kNormal)
            break;
        // The list of blocks is there to choose from, so the name is asked again after it; a block that the user
        // chose not to redefine ends the insertion without one.
        if (result == LuResult::kKeyword && LuListing::isListKeyword(io->GetEnteredKeyword()))
            continue;
        return result == LuResult::kKeyword ? LuResult::kNormal : result;
    }

    // Held open through every question, while the previews open and draw it again.
    const OdDbBlockTableRecordPtr block = blockId.safeOpenObject(OdDb::kForWrite);
    int target = database->get(OdVar::INSUNITS);
    if (target == OdDb::kUnitsUndefined)
        target = odGetVar(OdVar::INSUNITSDEFTARGET);
    int source = block->blockInsertUnits();
    if (source == OdDb::kUnitsUndefined)
        source = odGetVar(OdVar::INSUNITSDEFSOURCE);
    const double factor = conversionFactor(source, target);
    io->PrintMessage(tr("Block units: %1; Conversion factor: %2")
                         .arg(CLuUtils::GetStringForUnitScalingFactor(OdDb::UnitsValue(source)))
                         .arg(QString::asprintf("%g", factor)));

    return DoInsert(ctx, ref, blockId, multiple, explode, true, true, false, true, false, OdGePoint3d::kOrigin,
                    OdGeScale3d::kIdentity, factor, 0.0, false, true, {});
}
