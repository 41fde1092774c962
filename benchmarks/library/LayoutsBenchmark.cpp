/*
 * Times two operations on layout content, each at two sizes ten times apart, so that growth worse
 * than linear shows in the ratio. A fixture fills a metric drawing of its own in the constructor,
 * which keeps that work out of the callbacks handed to measureRatio. The callbacks call copy() or
 * filter(), which throw when the result is not the one expected, so a run that did nothing cannot
 * pass for a fast one.
 */
#include "Ratio.h"
#include "kernel/documents/LuDatabase.h"
#include "layouts/LuLayoutControl.h"
#include "layouts/LuViewportTransformations.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"

namespace {

/// A drawing with a sheet of lines and, for every tenth, an aligned dimension of it.
class SheetOfEntities {
public:
    explicit SheetOfEntities(int entities) : m_database(CLuDatabase::Create(OdDb::kMetric))
    {
        m_sheet = m_database->createLayout("Source");
        const OdDbBlockTableRecordPtr block =
            m_sheet.openAs<OdDbLayout>()->getBlockTableRecordId().safeOpenObject(OdDb::kForWrite);
        // Entities are spread over 100 columns and rise by 0.01 each: index 1234 starts at (34,
        // 12.34) and ends at (34.5, 12.59). It becomes a line, index 1239 a dimension, and of
        // 50,000 entities 5,000 are dimensions.
        for (int index = 0; index < entities; ++index) {
            const OdGePoint3d start(index % 100, index / 100.0, 0);
            const OdGePoint3d end = start + OdGeVector3d(0.5, 0.25, 0);
            if (index % 10 == 9) {
                const auto dimension = OdDbAlignedDimension::createObject();
                dimension->setDatabaseDefaults(m_database.get());
                dimension->setXLine1Point(start);
                dimension->setXLine2Point(end);
                dimension->setDimLinePoint(start + OdGeVector3d(0, 0.2, 0));
                block->appendOdDbEntity(dimension);
            } else {
                const auto line = OdDbLine::createObject();
                line->setDatabaseDefaults(m_database.get());
                line->setStartPoint(start);
                line->setEndPoint(end);
                block->appendOdDbEntity(line);
            }
        }
    }

    void copy()
    {
        // The counter goes up first, so the names run Copy 1, Copy 2 and so on, and none is asked
        // for twice in this drawing. The source is the same sheet each time, so the amount copied
        // does not grow with the copies.
        const QString name = QStringLiteral("Copy %1").arg(++m_copies);
        if (!CLuLayoutControl::CopyLayout(m_database, name, m_sheet))
            throw std::runtime_error("no copy");
    }

private:
    CLuDatabasePtr m_database;
    OdDbObjectId m_sheet;
    int m_copies = 0;
};

/// Ten times the entities. The target is a ratio of at most 15.
void CopyLayout(benchmark::State& state)
{
    SheetOfEntities large(50'000);
    SheetOfEntities small(5'000);
    measureRatio(
        state, [&] { large.copy(); }, [&] { small.copy(); });
}

/// A sheet of lines and viewports, every viewport clipped by a polyline that follows it in the list.
class ViewportList {
public:
    explicit ViewportList(int ids) : m_database(CLuDatabase::Create(OdDb::kMetric))
    {
        const OdDbBlockTableRecordPtr block = m_database->getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
        // Outlives the loop turn so that the polyline at index 4k + 1 can be tied to the viewport
        // made at 4k. Index 0 makes a viewport, so this is set before its first use.
        OdDbViewportPtr last;
        for (int index = 0; index < ids; ++index) {
            if (index % 4 == 0) {
                last = OdDbViewport::createObject();
                last->setDatabaseDefaults(m_database.get());
                last->setCenterPoint(OdGePoint3d(index, 0, 0));
                last->setWidth(1);
                last->setHeight(1);
                m_ids.append(block->appendOdDbEntity(last));
                ++m_removed;
            } else if (index % 4 == 1) {
                const auto boundary = OdDbPolyline::createObject();
                boundary->setDatabaseDefaults(m_database.get());
                boundary->addVertexAt(0, OdGePoint2d(index, 0));
                boundary->addVertexAt(1, OdGePoint2d(index + 1, 0));
                boundary->addVertexAt(2, OdGePoint2d(index + 1, 1));
                boundary->setClosed(true);
                // The polyline is appended first because the viewport refers to it by the id that
                // appending returns.
                m_ids.append(block->appendOdDbEntity(boundary));
                last->setNonRectClipEntityId(m_ids.last());
                ++m_removed;
            } else {
                const auto line = OdDbLine::createObject();
                line->setDatabaseDefaults(m_database.get());
                line->setEndPoint(OdGePoint3d(index, 1, 0));
                m_ids.append(block->appendOdDbEntity(line));
            }
        }
    }

    void filter() const
    {
        // The filter shrinks the array it is given, so it gets a copy and m_ids stays whole for
        // the next run. Of 100,000 ids, 25,000 viewports and 25,000 clips must go and 50,000
        // remain.
        OdDbObjectIdArray ids = m_ids;
        CLuViewportTransformations::FilterViewportsAndViewportClips(ids);
        if (ids.size() != m_ids.size() - m_removed)
            throw std::runtime_error("wrong filter");
    }

private:
    CLuDatabasePtr m_database;
    OdDbObjectIdArray m_ids;
    int m_removed = 0;
};

/// Ten times the ids. The target is a ratio of at most 15.
void FilterViewportsAndViewportClips(benchmark::State& state)
{
    const ViewportList large(100'000);
    const ViewportList small(10'000);
    measureRatio(
        state, [&] { large.filter(); }, [&] { small.filter(); });
}

} // namespace

BENCHMARK(CopyLayout)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(FilterViewportsAndViewportClips)->Iterations(10)->Unit(benchmark::kMillisecond);
