// Inserting a drawing of 100,000 entities as a block against one of 10,000 (the ratio should be at most 15), and
// drawing a multiple insert of 1,000 by 1,000 cells against one of 10 by 10 in a view that shows 10 by 10 of them (at
// most 2).

#include "Ratio.h"
#include "insertion/LuInsertCommands.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/entities/blocks/OdDbMInsertBlock.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/graphics/OdGiOffscreen.h"

namespace {

/// Lines and circles on ten layers, and as many references to a small block.
class SourceDrawing {
public:
    // The number of destinations made and of benchmark iterations. Both must come from here, as
    // each run uses up one destination.
    static constexpr std::size_t kRuns = 3;

    explicit SourceDrawing(int entities)
    {
        // All destinations exist before the first run, so insertIntoNewDrawing() only has to pick
        // one.
        for (CLuDatabasePtr& destination : m_destinations)
            destination = CLuDatabase::Create();
        const OdDbBlockTableRecordPtr space = m_database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        OdDbObjectIdArray layers;
        const OdSmartPtr<OdDbSymbolTable> table = m_database->getLayerTableId().safeOpenObject(OdDb::kForWrite);
        for (int index = 0; index < 10; ++index) {
            const OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
            layer->setName(QString("Layer %1").arg(index));
            // Adding the layer to the table yields the id that the entities below are given.
            layers.append(table->add(layer));
        }
        const OdDbBlockTableRecordPtr bolt = OdDbBlockTableRecord::createObject();
        bolt->setName("Bolt");
        // The block has to be in the table before its object id can be used by the references.
        OdSmartPtr<OdDbSymbolTable>(m_database->getBlockTableId().safeOpenObject(OdDb::kForWrite))->add(bolt);
        bolt->appendOdDbEntity(OdDbCircle::createObject());

        for (int index = 0; index < entities; ++index) {
            // Rows of 300 at a spacing of 1: entity 1,000 lies at (100, 3).
            const OdGePoint3d at(index % 300, index / 300, 0);
            OdDbEntityPtr entity;
            // Three kinds against ten layers: as 3 and 10 have no common factor, every kind occurs
            // on every layer. Entities 0, 10 and 20 are a line, a circle and a reference, all on
            // the first layer.
            switch (index % 3) {
            case 0: {
                const OdDbLinePtr line = OdDbLine::createObject();
                line->setStartPoint(at);
                line->setEndPoint(at + OdGeVector3d(0.5, 0.5, 0));
                entity = line;
                break;
            }
            case 1: {
                const OdDbCirclePtr circle = OdDbCircle::createObject();
                circle->setCenter(at);
                circle->setRadius(0.25);
                entity = circle;
                break;
            }
            default: {
                const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
                reference->setBlockTableRecord(bolt->objectId());
                reference->setPosition(at);
                entity = reference;
            }
            }
            entity->setLayer(layers[index % layers.size()]);
            space->appendOdDbEntity(entity);
        }
    }

    /// Into a new drawing each time, so that every run does the same work; the drawings are made and closed
    /// outside the time taken.
    void insertIntoNewDrawing()
    {
        // The counter moves on even if the insertion then fails, so no destination is used twice.
        // A run beyond kRuns makes at() throw instead of reading past the end.
        const CLuDatabasePtr destination = m_destinations.at(m_used++);
        OdDbObjectId block;
        if (CLuInsertCommands::CopyFrom(m_database, "Plan", destination, block, {}) != LuResult::kNormal)
            throw std::runtime_error("The drawing was not inserted");
    }

private:
    CLuDatabasePtr m_database = CLuDatabase::Create();
    // The braces are read as a count and a value, which gives three null pointers; the constructor
    // puts a database into each.
    std::vector<CLuDatabasePtr> m_destinations{kRuns, nullptr};
    std::size_t m_used = 0;
};

// Only the entities grow tenfold; the ten layers and the one block stay the same. Linear growth
// therefore gives a ratio of about 10.
void insertDrawingAsBlock(benchmark::State& state)
{
    SourceDrawing large(100'000);
    SourceDrawing small(10'000);
    measureRatio(
        state, [&] { large.insertIntoNewDrawing(); }, [&] { small.insertIntoNewDrawing(); });
}

/// A multiple insert of a small block at a spacing of 10, seen in a window of its first 10 by 10 cells.
class BlockArray {
public:
    // Both members have their initializers, so the database and the insert exist before this body
    // fills them.
    explicit BlockArray(int side)
    {
        const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
        block->setName("Cell");
        OdSmartPtr<OdDbSymbolTable>(m_database->getBlockTableId().safeOpenObject(OdDb::kForWrite))->add(block);
        // Eight lines from 0 to 8 at heights 0 to 7 leave a gap of at least 2 to the next cell at
        // a spacing of 10.
        for (int line = 0; line < 8; ++line) {
            const OdDbLinePtr edge = OdDbLine::createObject();
            edge->setStartPoint({0, double(line), 0});
            edge->setEndPoint({8, double(line), 0});
            block->appendOdDbEntity(edge);
        }
        // The insert refers to its block by id, so the block is added to the table first.
        m_array->setBlockTableRecord(block->objectId());
        m_array->setRows(side);
        m_array->setColumns(side);
        m_array->setRowSpacing(10);
        m_array->setColumnSpacing(10);
        OdDbBlockTableRecordPtr(m_database->getModelSpaceId().safeOpenObject(OdDb::kForWrite))
            ->appendOdDbEntity(m_array);

        OdGiCamera camera;
        // A field of 100 by 100 around (50, 50) covers 0 to 100 both ways. The tenth cell spans 90
        // to 98 and is fully in view, the eleventh starts on the edge. On 800 pixels a cell takes
        // 80.
        camera.target = {50, 50, 0};
        camera.position = {50, 50, 100};
        camera.fieldWidth = 100;
        camera.fieldHeight = 100;
        m_projection = OdGiProjection(camera, {0, 0, 800, 800});
    }

    // Rendering takes the insert directly and changes nothing here, so any number of runs does the
    // same work.
    void draw() const { benchmark::DoNotOptimize(OdGi::render(m_database, {m_array.get()}, m_projection, Qt::white)); }

private:
    CLuDatabasePtr m_database = CLuDatabase::Create();
    OdDbMInsertBlockPtr m_array = OdDbMInsertBlock::createObject();
    OdGiProjection m_projection;
};

void drawBlockArray(benchmark::State& state)
{
    // A million cells against a hundred, with the same camera: the small array is wholly in view,
    // the large one shows about one cell in ten thousand. A ratio near 1 means that cells out of
    // view cost next to nothing.
    const BlockArray large(1000);
    const BlockArray small(10);
    measureRatio(
        state, [&] { large.draw(); }, [&] { small.draw(); });
}

} // namespace

// The count has to stay kRuns, and each iteration may insert only once per drawing, or the
// destinations run out.
BENCHMARK(insertDrawingAsBlock)->Iterations(SourceDrawing::kRuns)->Unit(benchmark::kMillisecond);
BENCHMARK(drawBlockArray)->Iterations(5)->Unit(benchmark::kMillisecond);
