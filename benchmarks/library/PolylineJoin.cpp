/*
 * Times the join of two polylines at a corner, for pairs of 10,000 and 1,000 vertices. Both pairs
 * live in one document, and each run ends with an undo so that the next one finds the polylines as
 * they were built. The undo is therefore part of the measured work.
 */
#include "Ratio.h"
#include "fillet/LuFilletEngine.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"

namespace {

/// A zigzag that leads away from `start` along `step`, after a straight first segment.
OdDbObjectId addZigzag(CLuDatabase& database, const OdGePoint2d& start, const OdGeVector2d& step, int vertices)
{
    const OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    // With start (2, 0) and step (1, 0) the vertices are (2, 0), (3, 0), (4, 0), (5, 1), (6, 0).
    // Vertex 1 has to stay on the axis, since the pick point (2.5, 0) lies on the first segment.
    for (int index = 0; index < vertices; ++index)
        polyline->addVertexAt(index, start + step * index + step.perpVector() * (index > 1 ? index % 2 : 0));
    return database.AppendToActiveBlock(polyline);
}

void joinAndUndo(CLuDocument* document, const OdDbObjectIdArray& ids)
{
    CLuDatabase* database = document->GetDatabase();
    database->startUndoRecord();
    {
        // The inner scope ends the engine and lets go of the block, opened for writing, before the
        // undo.
        const OdDbBlockTableRecordPtr block = database->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
        CLuFilletEngine engine(document, block, ids, {{2.5, 0, 0}, {0, 2.5, 0}});
        // Radius zero asks for a sharp corner: the lines of the two first segments cross at the
        // origin.
        engine.m_dRadius = 0;
        engine.FilletEntities();
    }
    database->undo();
}

/// The target is a ratio of at most 15.
void JoinTenTimesAsManyVertices(benchmark::State& state)
{
    CLuDocumentManager* documents = GetLuSystemServices()->GetDocuments();
    CLuDocument* document = documents->AddDocument(CLuDatabase::Create());
    const auto addPair = [&](int vertices) {
        return OdDbObjectIdArray{addZigzag(*document->GetDatabase(), {2, 0}, {1, 0}, vertices),
                                 addZigzag(*document->GetDatabase(), {0, 2}, {0, 1}, vertices)};
    };
    const OdDbObjectIdArray large = addPair(10'000);
    const OdDbObjectIdArray small = addPair(1'000);
    measureRatio(
        state, [&] { joinAndUndo(document, large); }, [&] { joinAndUndo(document, small); });
    documents->CloseDocument(document);
}

} // namespace

BENCHMARK(JoinTenTimesAsManyVertices)->Iterations(20)->Unit(benchmark::kMillisecond);
