#include "core/attributes/LuAttributeValues.h"
#include "core/attributes/LuBlockAttributes.h"
#include "core/reporting/LuBlockListing.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/undo/OdDbTransaction.h"
#include "sdk/database/variables/OdVariableOverride.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

OdDbBlockTableRecordPtr askBlock(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    for (;;) {
        const CLuString name = askText(io, "Specify block name, or ? to list");
        if (name == "?") {
            listBlocks(&context, "*");
            continue;
        }
        const auto block = context.GetDatabase()->findRecord(OdDb::Table::Block, name).openAs<OdDbBlockTableRecord>();
        if (block && !block->isLayout())
            return block;
        io.PrintMessage(QString("There is no block \"%1\".").arg(name.EncodeHTML()));
    }
}

int insertBlock(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuDatabase& database = *context.GetDatabase();
    const OdDbBlockTableRecordPtr block = askBlock(context);
    const auto referenceAt = [&](const OdGePoint3d& point) {
        const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(block->objectId());
        odCheck(reference->transformBy(database.GetUserToWorld()));
        reference->setPosition(point);
        return reference;
    };
    EntityPreview preview(referenceAt);
    OdGePoint3d point;
    io.SetInputFlags(CLuUserIO::kNoEmpty);
    unlessCancelled(io.GetPoint("Specify insertion point", nullptr, nullptr, &point, &preview));

    OdDbTransaction transaction(&database);
    const OdDbBlockReferencePtr reference = referenceAt(point);
    database.AppendToActiveBlock(reference);
    PreAttDefHandling(block, reference);
    const OdVariableOverride onCommandLine(OdVar::ATTDIA, false);
    const int result = AttDefHandling(reference, &io, true, false, &context);
    if (result == LuResult::kNormal)
        transaction.commit();
    return result;
}

int synchronizeAttributes(CLuCommandContext& context)
{
    SynchronizeAttributes({askBlock(context)->objectId()});
    return LuResult::kNormal;
}

const CommandGroup
    group("Insert", {
                        {"INSERT", "Block", "Inserts a block and asks for the values of its attributes", insertBlock},
                        {"ATTSYNC", "Synchronize Attributes",
                         "Brings the attributes of a block's references in line with the block", synchronizeAttributes},
                    });

} // namespace
} // namespace workbench
