/*
 * Times four edits on a drawing of 50,000 entities against one of 5,000: moving, copying,
 * synchronizing block attributes and asking whether a group can be undone. The constructor of
 * CellDocument builds the drawing cell by cell and collects two id lists on the way, which all but
 * the attribute edit work on. One function measures whichever edit it gets as a member pointer.
 * Both drawings live through all iterations, so each run starts from what the previous one left.
 */
#include "Ratio.h"
#include "core/attributes/LuBlockAttributes.h"
#include "core/editing/LuCopyCommands.h"
#include "core/editing/LuTransformSelection.h"
#include "core/groups/LuGroupHandler.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbGroup.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/text/OdDbAttributeDefinition.h"

namespace {

constexpr int kFewEntities = 5'000;
constexpr int kManyEntities = 50'000;

/// An open drawing of cells. Each is a group of two circles with their associative hatches, and a block reference with
/// an attribute.
class CellDocument {
public:
    // The initializers run in the order the members are declared: addBlock() needs m_database,
    // which needs m_document. The id lists come after m_block and do not exist yet while
    // addBlock() runs.
    explicit CellDocument(int entityCount)
        : m_document(GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create())),
          m_database(m_document->GetDatabase()), m_block(addBlock())
    {
        constexpr int kCellsInRow = 100;
        constexpr int kEntitiesInCell = 5;
        // Rows of 100 cells at a spacing of 10: cell 250 has its corner at (500, 20). 5,000
        // entities make 1,000 cells; the attributes are not counted.
        for (int cell = 0; cell < entityCount / kEntitiesInCell; ++cell)
            addCell({10.0 * (cell % kCellsInRow), 10.0 * (cell / kCellsInRow), 0});
    }
    ~CellDocument() { GetLuSystemServices()->GetDocuments()->CloseDocument(m_document); }

    /// Half of the hatches are selected, and the others follow their boundaries.
    void move()
    {
        m_database->startUndoRecord();
        TransformSelectionSet(m_database, m_allButSomeHatches, OdGeMatrix3d::translation({1, 2, 0}), false);
    }

    void copy()
    {
        // The copies are not added to m_all, so each run copies the same originals.
        odCheck(static_cast<OdResult>(CLuCopyCommands::CopyEntities(
            m_database, m_all, OdGeVector3d(1, 2, 0), m_database->getModelSpaceId().safeOpenObject(), {}, {}, false)));
    }

    void synchronize()
    {
        m_database->startUndoRecord();
        // One block id stands for the work on all its references, one per cell: 10,000 in the
        // large drawing.
        SynchronizeAttributes({m_block});
    }

    /// The first call makes one group of everything, and selects it.
    void askWhetherToUngroup()
    {
        // canUngroup() is given no document, so this one has to be the active one before the call.
        GetLuSystemServices()->GetDocuments()->ActivateDocument(m_document);
        // An empty selection marks the first call. Later calls find the selection filled and go
        // straight to the question.
        if (m_document->GetSelectionSet()->IsEmpty()) {
            for (const auto& [name, group] : groups()->entries())
                group.open(OdDb::kForWrite)->erase();
            addGroup(m_all);
            m_document->GetSelectionSet()->AddIds(m_all);
        }
        benchmark::DoNotOptimize(CLuGroupHandler::canUngroup());
    }

private:
    OdDbDictionaryPtr groups() const { return m_database->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite); }

    void addGroup(const OdDbObjectIdArray& members)
    {
        const OdDbGroupPtr group = OdDbGroup::createObject();
        // Every cell passes the same key: a name that begins with an asterisk asks the dictionary
        // for a unique anonymous one, so the groups do not replace each other.
        groups()->setAt("*A", group);
        group->append(members);
    }

    OdDbObjectId addBlock()
    {
        const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
        block->setName("Label");
        // The block joins the table before it gets its definition, and its object id is valid from
        // then on.
        m_database->getBlockTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(block);
        const OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
        definition->setTag("ROOM");
        definition->setTextString("101");
        block->appendOdDbEntity(definition);
        return block->objectId();
    }

    OdDbObjectIdArray addHatchedCircle(const OdGePoint3d& center)
    {
        const OdDbCirclePtr circle = OdDbCircle::createObject();
        circle->setCenter(center);
        circle->setRadius(1);
        const OdDbHatchPtr hatch = OdDbHatch::createObject();
        // Both go into the drawing first, as the loop below refers to the circle by its object id.
        // addCell() relies on the hatch being last.
        const OdDbObjectIdArray ids{m_database->AppendToActiveBlock(circle), m_database->AppendToActiveBlock(hatch)};
        hatch->setAssociative(true);
        hatch->appendLoop(OdDbHatch::kExternal, OdDbObjectIdArray{circle->objectId()});
        return ids;
    }

    void addCell(const OdGePoint3d& corner)
    {
        const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(m_block);
        reference->setPosition(corner);
        OdDbObjectIdArray ids{m_database->AppendToActiveBlock(reference)};
        PreAttDefHandling(m_block.safeOpenObject(), reference);
        // With radius 1, the circles span 1 to 3 and 5 to 7 across the cell, so they touch neither
        // each other nor those of the next cell.
        ids.append(addHatchedCircle(corner + OdGeVector3d(2, 5, 0)));
        ids.append(addHatchedCircle(corner + OdGeVector3d(6, 5, 0)));

        addGroup(ids);
        m_all.append(ids);
        // The ids are reference, circle, hatch, circle, hatch. Dropping the last leaves out the
        // second hatch but keeps its circle, so that hatch has a moved boundary to follow.
        ids.removeLast();
        m_allButSomeHatches.append(ids);
    }

    CLuDocument* m_document;
    CLuDatabase* m_database;
    OdDbObjectId m_block;
    OdDbObjectIdArray m_all;
    OdDbObjectIdArray m_allButSomeHatches;
};

/// Ten times the entities. The target is a ratio of at most 15.
void EditLargeDrawing(benchmark::State& state, void (CellDocument::*edit)())
{
    CellDocument large(kManyEntities);
    CellDocument small(kFewEntities);
    measureRatio(
        state, [&] { (large.*edit)(); }, [&] { (small.*edit)(); });
}

} // namespace

BENCHMARK_CAPTURE(EditLargeDrawing, move, &CellDocument::move)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EditLargeDrawing, copy, &CellDocument::copy)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EditLargeDrawing, synchronizeAttributes, &CellDocument::synchronize)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EditLargeDrawing, canUngroup, &CellDocument::askWhetherToUngroup)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
