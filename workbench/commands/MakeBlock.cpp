/*
 * Turns selected entities into a block and puts a reference in their place. The entities are
 * filtered, copied into a new block record and only then erased, so the copies are made while the
 * originals still exist.
 */
#include "kernel/documents/LuDatabase.h"
#include "kernel/selection/LuSelectionSet.h"
#include "sdk/database/OdDbIdMapping.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/dxf/unmodelled/OdDbProxyEntity.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

/// Copies of the entities, with the base point as the block's origin.
OdDbObjectId defineBlock(CLuDatabase& database, const CLuString& name, const OdGePoint3d& base,
                         const OdDbObjectIdArray& entities)
{
    const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    block->setOrigin(base);
    block->setBlockInsertUnits(database.get(OdVar::INSUNITS));
    // The record joins the block table before the copying, because the copies need its id as their
    // owner.
    const OdDbObjectId id = database.getBlockTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(block);
    OdDbIdMapping clones;
    database.deepCloneObjects(entities, id, clones);
    return id;
}

/// A copy of an unmodelled solid would have no shape.
bool canJoinBlock(OdDbObjectId id)
{
    // A proxy is refused only when it has modeler geometry; other proxies may join.
    const auto unmodelled = id.openAs<OdDbProxyEntity>();
    return !id.openAs<OdDbViewport>() && !(unmodelled && unmodelled->hasModelerGeometry());
}

int makeBlock(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuDatabase& database = *context.GetDatabase();
    const CLuString name = askNewName(io, "Specify block name", OdDb::Table::Block);
    const OdGePoint3d base = askPoint(io, "Specify base point");
    CLuSelectionSet selection(context.GetDocument());
    unlessCancelled(io.DoSSGet(CLuUserIO::kInteractive, &selection, {}, {}, nullptr, CLuSelectionSet::kRejectLocked));

    OdDbObjectIdArray entities = selection.GetIds();
    entities.removeIf(std::not_fn(canJoinBlock));
    // Compares the counts before and after the filter: 10 selected with 2 viewports among them
    // leaves 8, and reports 2.
    if (const int left = selection.GetCount() - entities.size(); left > 0)
        io.PrintMessage(QString("%1 left out: a block takes no viewports, and no solids of other programs.").arg(left));
    // Also reached when nothing was selected. Leaving here means that no block has been defined
    // yet.
    if (entities.empty()) {
        io.PrintMessage("A block needs at least one entity.");
        return LuResult::kCancel;
    }
    // What lay on top must stay on top.
    std::sort(entities.begin(), entities.end());

    const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(defineBlock(database, name, base, entities));
    // The block's origin is this same point, so the copies appear exactly where the originals lay.
    // An entity 3 units right of the base point is drawn 3 units right of the reference.
    reference->setPosition(base);
    database.AppendToActiveBlock(reference);
    // The selection lets go of the entities before they are erased.
    selection.Clear();
    for (const OdDbObjectId id : entities) {
        if (id.isValid())
            odCheck(id.safeOpenObject(OdDb::kForWrite)->erase());
    }
    io.PrintMessage(QString("Block \"%1\" defined of %2 object(s), which a reference to it replaces.")
                        .arg(name.EncodeHTML())
                        .arg(entities.size()));
    return LuResult::kNormal;
}

const CommandGroup group("Insert", {
                                       {"MAKEBLOCK", "Make Block",
                                        "Defines a block of entities, and puts a reference to it in their place",
                                        makeBlock, CLuCommand::kUsesSelection},
                                   });

} // namespace
} // namespace workbench
