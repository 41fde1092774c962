#include "core/attributes/LuAttributeValues.h"
#include "core/attributes/LuBlockAttributes.h"
#include "core/reporting/LuBlockListing.h"
#include "insertion/LuInsertCommands.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/variables/OdVariableOverride.h"
#include "trackers/previews/insertion/LuElasticQInsertAngleTracker.h"
#include "trackers/previews/insertion/LuElasticQInsertScaleTracker.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

#include <functional>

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

/// The library's insertion, as the workbench's insert commands run it. Attribute values are asked in the attribute
/// editor where ATTDIA wants a dialog and a person answers in the window; a script types them on the command line.
class Insertion : public CLuInsertCommands {
public:
    Insertion() : CLuInsertCommands("_INSERT") {}
    int Execute(CLuCommandContext* context) override { return InsertBlock(context); }

    static int run(CLuCommandContext& context, bool multiple)
    {
        static OdStaticRxObject<Insertion> command;
        const OdVariableOverride onCommandLine(OdVar::ATTDIA, odGetVar(OdVar::ATTDIA) && answersInDialogs(context));
        OdDbBlockReferencePtr reference;
        return command.InsertBlock(&context, reference, multiple);
    }
};

int insertBlock(CLuCommandContext& context)
{
    return Insertion::run(context, false);
}

int insertArray(CLuCommandContext& context)
{
    return Insertion::run(context, true);
}

/// A point that shapes the block through a step of quick insertion. Enter gives it the step's default shape instead,
/// still with the point it is inserted by, `grip` of the block, on `base`.
void placeByPoint(CLuUserIO& io, const CLuString& prompt, const OdGePoint3d& base, const OdGeVector3d& grip,
                  CLuElasticQInsertTracker& step, const std::function<void(OdDbBlockReference&)>& byDefault)
{
    CLuUserIO::Trackers trackers{&step};
    OdGePoint3d point;
    if (unlessCancelled(io.GetPoint(prompt, nullptr, &base, &point, nullptr, {}, true, &trackers)) ==
        LuResult::kNormal) {
        step.setValue(point);
        return;
    }
    // The step followed the cursor until Enter, which asks for the default.
    const OdDbBlockReferencePtr reference = step.GetBlockRef(OdDb::kForWrite);
    const OdGeMatrix3d before = reference->blockTransform();
    byDefault(*reference);
    reference->setPosition(base - OdGeVector3d(grip).transformBy(reference->blockTransform()));
    CLuElasticQInsertTracker::MoveAttributes(*reference, before);
}

/// The block follows the cursor, by its base point or, with Ctrl, by one of its insertion grips; then it is scaled
/// and turned about the point it was placed by.
int quickInsert(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuDocument* document = io.GetDocument();
    OdDbObjectId block = askBlock(context)->objectId();

    CLuElasticQInsertTracker placing(document, block, OdGeScale3d::kIdentity, 0);
    CLuUserIO::Trackers trackers{&placing};
    OdGePoint3d point;
    io.SetInputFlags(CLuUserIO::kNoEmpty);
    const CLuString cycling = placing.GetCyclePoints().size() > 1 ? " (Ctrl for another base point)" : "";
    unlessCancelled(
        io.GetPoint("Specify insertion point" + cycling, nullptr, nullptr, &point, nullptr, {}, false, &trackers));
    const OdGeVector3d grip = placing.GetBaseReferenceVector();

    CLuElasticQInsertScaleTracker scaling(document, block, point - grip, 0, 1);
    scaling.OverrideInsertionPoint(grip, 0);
    placeByPoint(io, "Specify opposite corner for scale <1>", point, grip, scaling,
                 [](OdDbBlockReference& reference) { reference.setScaleFactors(OdGeScale3d::kIdentity); });

    CLuElasticQInsertAngleTracker turning(document, block, scaling.GetBlockRef(OdDb::kForRead)->scaleFactors(),
                                          point - grip);
    turning.OverrideInsertionPoint(grip, 0);
    placeByPoint(io, "Specify rotation <0>", point, grip, turning,
                 [](OdDbBlockReference& reference) { reference.setRotation(0); });

    turning.DisableUpdate(true);
    const OdDbBlockReferencePtr reference = turning.GetBlockRef(OdDb::kForWrite);
    const OdVariableOverride onCommandLine(OdVar::ATTDIA, odGetVar(OdVar::ATTDIA) && answersInDialogs(context));
    const int result = AttDefHandling(reference, &io, true, false, &context);
    if (result != LuResult::kNormal)
        turning.DisableUpdate(false);
    return result;
}

int synchronizeAttributes(CLuCommandContext& context)
{
    const OdDbBlockTableRecordPtr block = askBlock(context);
    SynchronizeAttributes({block->objectId()});
    OdDbObjectIdArray references;
    block->getBlockReferenceIds(references);
    context.GetUserIO()->PrintMessage(
        QString("The attributes of %1 reference(s) of block \"%2\" follow its definition.")
            .arg(references.size())
            .arg(CLuString(block->getName()).EncodeHTML()));
    return LuResult::kNormal;
}

const CommandGroup group(
    "Insert",
    {
        {"INSERT", "Block",
         "Inserts a block or a drawing file, placed, scaled and turned, and asks for the values of its attributes",
         insertBlock},
        {"MINSERT", "Block Array", "Inserts a block as one reference that shows it in rows and columns", insertArray},
        {"QINSERT", "Quick Block", "Inserts a block by its base point or an insertion grip, then scales and turns it",
         quickInsert},
        {"ATTSYNC", "Synchronize Attributes", "Brings the attributes of a block's references in line with the block",
         synchronizeAttributes},
    });

} // namespace
} // namespace workbench
