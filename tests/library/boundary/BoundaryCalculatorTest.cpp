#include "boundary/LuBoundaryCalculator.h"
#include "kernel/editing/LuCustBlockUtils.h"
#include "kernel/input/LuInputQueue.h"

#include "kernel/views/LuView.h"
#include "sdk/database/OdDbDatabaseReactor.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/blocks/OdDbMInsertBlock.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/surfaces/OdDbFace.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/geometry/OdGeEllipArc2d.h"
#include "sdk/geometry/OdGeLineSeg2d.h"
#include "sdk/geometry/OdGeNurbCurve2d.h"
#include "support/sdk/GeosFaces.h"
#include "support/sdk/RandomRounds.h"
#include "support/sdk/TestFigures.h"
#include "support/workbench/WorkbenchTest.h"

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <random>
#include <thread>

namespace {

using namespace testing;

double loopArea(const CLuBoundaryData& data, int loop)
{
    return data.m_profile[loop].signedArea();
}

std::set<OdDbObjectId> idsOf(const OdArray<OdDbObjectId>& ids)
{
    return {ids.begin(), ids.end()};
}

/// The threads on which the drawing told of changes to one object.
struct ChangesHeard : OdDbDatabaseReactor {
    explicit ChangesHeard(OdDbObjectId watched) : watched(watched) {}

    void objectModified(const OdDbDatabase*, const OdDbObject* object) override
    {
        if (object->objectId() == watched)
            threads.push_back(QThread::currentThread());
    }

    OdDbObjectId watched;
    std::vector<const QThread*> threads;
};

class BoundaryCalculator : public WorkbenchTest {
protected:
    /// Four lines that overshoot at the corners of (0,0)-(10,5), and a circle of radius 1 at (7,2.5).
    std::vector<OdDbObjectId> addRectangleWithCircle(OdDbObjectId block = {})
    {
        std::vector<OdDbObjectId> ids;
        for (const auto& [start, end] : std::vector<std::pair<TestPoint, TestPoint>>{
                 {{0, -1}, {0, 6}}, {{10, -1}, {10, 6}}, {{-1, 0}, {11, 0}}, {{-1, 5}, {11, 5}}})
            ids.push_back(drawing.add(makeLine(start, end), block));
        ids.push_back(drawing.add(makeCircle({7, 2.5}, 1), block));
        return ids;
    }

    CLuView* view() const { return document->GetActiveView(); }

    int pick(CLuBoundaryData& data, const OdGePoint3d& point, bool islands = true, double gap = 0,
             std::function<bool()> isCancelled = {})
    {
        CLuBoundaryCalculator calculator;
        return calculator.FindContour(data, view(), point, true, islands, gap, std::move(isCancelled));
    }

    void setUcs(const OdDbUcs& ucs) { view()->queryX<OdAbstractViewPE>()->setUcs(view(), ucs); }
};

/// Lines and circles as a drafter draws them, with a point inside one of their faces.
struct Arrangement {
    std::vector<GeosFaces::Line> lines;
    std::vector<GeosFaces::Circle> circles;
    OdGePoint2d inside;
};

class BoundaryOfArrangement : public BoundaryCalculator {
protected:
    void draw(const Arrangement& arrangement)
    {
        for (const OdDbObjectId& id : drawing.entityIds())
            edit(id)->erase();
        for (const auto& line : arrangement.lines)
            drawing.add(makeLine({line.start.x, line.start.y}, {line.end.x, line.end.y}));
        for (const auto& circle : arrangement.circles)
            drawing.add(makeCircle({circle.center.x, circle.center.y}, circle.radius));
    }

    /// Outer loop less its islands. Each loop must be a simple outline whose curved stretches are true arcs.
    double areaFoundAround(const OdGePoint2d& point, const std::vector<GeosFaces::Circle>& circles)
    {
        CLuBoundaryData data;
        if (pick(data, {point.x, point.y, 0}) != 1 || data.m_loopPoints.empty())
            return 0;
        double area = 0;
        for (int loop = 0; loop < static_cast<int>(data.m_loopPoints.size()); ++loop) {
            const FacetModeler::Contour2D& outline = data.m_profile[loop];
            // A whole circle comes as two halves, which the test of a crossing takes to lie on each other.
            if (outline.numVerts() > 2) {
                EXPECT_FALSE(outline.isSelfIntersecting()) << "loop " << loop;
            }
            for (unsigned index = 0; index < outline.numSegments(); ++index) {
                const FacetModeler::Segment2D piece = outline.segmentAt(index);
                if (!piece.isArc())
                    continue;
                const auto onCircle = [&](const GeosFaces::Circle& circle) {
                    return std::abs(piece.midPoint().distanceTo(circle.center) - circle.radius) < 1e-6;
                };
                EXPECT_TRUE(std::ranges::any_of(circles, onCircle)) << "arc " << index << " of loop " << loop;
            }
            area += loopArea(data, loop);
        }
        return area;
    }

    /// A view of the whole square of the figures, or of much more round it.
    void zoomOut(double size) { zoomTo({50 - size, 50 - size}, {50 + size, 50 + size}); }
};

} // namespace

TEST_F(BoundaryCalculator, FindsTheRectangleRoundAPickWithTheCircleAsAnIslandOfTrueArcs)
{
    const auto ids = addRectangleWithCircle();
    zoomTo({-5, -5}, {15, 10});

    CLuBoundaryData data;
    ASSERT_EQ(pick(data, {2, 2, 0}), 1);
    ASSERT_EQ(data.m_loopPoints.size(), 2u);
    EXPECT_TRUE(data.m_isValid);
    EXPECT_THAT(data.m_loopPoints[0],
                UnorderedElementsAre(OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 5), OdGePoint2d(0, 5)));
    EXPECT_EQ(idsOf(data.m_loopObjectIds[0]), std::set<OdDbObjectId>(ids.begin(), ids.begin() + 4));
    EXPECT_THAT(data.m_loopObjectIds[1], ElementsAre(ids[4]));
    EXPECT_THAT(data.m_loopBulges[1], Each(DoubleNear(-1, 1e-9))) << "the island runs clockwise, in half circles";
    EXPECT_NEAR(loopArea(data, 0) + loopArea(data, 1), 50 - kPi, 1e-9);
    EXPECT_THAT(data.m_polylineLoops, ElementsAre(true, true));
    EXPECT_THAT(data.m_textboxLoops, ElementsAre(false, false));

    CLuBoundaryData withoutIslands;
    ASSERT_EQ(pick(withoutIslands, {2, 2, 0}, false), 1);
    EXPECT_EQ(withoutIslands.m_loopPoints.size(), 1u);
}

/// A host's block editor, with the drawing of one document open as a block whose objects are all but the last.
class EditingAsBlock : public CLuCustBlockUtils {
public:
    EditingAsBlock(const CLuDocument* document, OdDbObjectId outside) : m_document(document), m_outside(outside)
    {
        Install(this);
    }
    ~EditingAsBlock() override { Install(nullptr); }
    unsigned GetVisibilityStateCount(OdDbObjectId) const override { return 0; }
    CLuString GetVisibilityStateName(OdDbObjectId, unsigned) const override { return {}; }
    unsigned GetCurrentVisibilityState(OdDbObjectId) const override { return 0; }
    void SetCurrentVisibilityState(OdDbObjectId, unsigned) override {}
    bool IsBlockEditing(const CLuDocument* document) const override { return document == m_document; }
    void FilterBlockEditingObjects(OdDbObjectIdArray& ids) const override { ids.remove(m_outside); }

private:
    const CLuDocument* m_document;
    OdDbObjectId m_outside;
};

TEST_F(BoundaryCalculator, WhileTheDrawingIsEditedAsABlockOnlyItsObjectsBound)
{
    const auto ids = addRectangleWithCircle();
    // A smaller rectangle round the pick, which the block editor keeps out of reach.
    const OdDbObjectId outside = drawing.add(makeRectangle({1, 1}, {4, 4}));
    zoomTo({-5, -5}, {15, 10});
    const struct {
        const char* name;
        const CLuDocument* editing;
        std::set<OdDbObjectId> sources;
    } rows[] = {
        {"this drawing edited as a block", document, {ids.begin(), ids.begin() + 4}},
        {"another drawing edited as a block", nullptr, {outside}},
    };
    for (const auto& row : rows) {
        const EditingAsBlock editor(row.editing, outside);
        CLuBoundaryData data;
        ASSERT_EQ(pick(data, {2, 2, 0}), 1) << row.name;
        EXPECT_EQ(idsOf(data.m_loopObjectIds[0]), row.sources) << row.name;
    }
}

TEST_F(BoundaryCalculator, SaysNothingWasFoundOutsideAndLeavesTheRecordAlone)
{
    addRectangleWithCircle();
    zoomTo({-5, -5}, {25, 10});
    CLuBoundaryData data;
    data.m_isValid = true;
    EXPECT_EQ(pick(data, {20, 2, 0}), 0);
    EXPECT_TRUE(data.m_isValid);
    EXPECT_TRUE(data.m_loopPoints.empty());
    CLuBoundaryCalculator calculator;
    EXPECT_EQ(calculator.FindContour(data, nullptr, {2, 2, 0}, true, true, 0, {}), 0)
        << "nowhere to look without a view";
    EXPECT_TRUE(data.m_loopPoints.empty());
}

TEST_F(BoundaryCalculator, FindsTheSameLoopsInsideATurnedBlockWithTheReferenceAsSource)
{
    const OdDbObjectId block = drawing.addBlock("FRAME");
    addRectangleWithCircle(block);
    const auto reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(block);
    reference->setPosition({100, 100, 0});
    reference->setRotation(kHalfPi);
    const OdDbObjectId referenceId = drawing.add(reference);
    zoomTo({90, 90}, {110, 115});

    CLuBoundaryData data;
    // (2, 2) of the block lies at (98, 102) once it is turned a quarter.
    ASSERT_EQ(pick(data, {98, 102, 0}), 1);
    ASSERT_EQ(data.m_loopPoints.size(), 2u);
    EXPECT_NEAR(loopArea(data, 0) + loopArea(data, 1), 50 - kPi, 1e-9);
    EXPECT_THAT(data.m_loopObjectIds[0], ElementsAre(referenceId));
    EXPECT_THAT(data.m_loopObjectIds[1], ElementsAre(referenceId));
}

TEST_F(BoundaryCalculator, GivesVerticesInTheCoordinatesOfAMovedUcs)
{
    addRectangleWithCircle();
    zoomTo({-5, -5}, {15, 10});
    setUcs({{3, 1, 0}});
    CLuBoundaryData data;
    ASSERT_EQ(pick(data, {2, 2, 0}), 1);
    ASSERT_EQ(data.m_loopPoints.size(), 2u) << "the island is found although the plane moved";
    EXPECT_THAT(data.m_loopPoints[0],
                UnorderedElementsAre(OdGePoint2d(-3, -1), OdGePoint2d(7, -1), OdGePoint2d(7, 4), OdGePoint2d(-3, 4)));
}

TEST_F(BoundaryCalculator, BridgesAGapOnlyWithinTheGapTolerance)
{
    for (const auto& [start, end] : std::vector<std::pair<TestPoint, TestPoint>>{
             {{0, 0.2}, {0, 4.8}}, {{10, 0.2}, {10, 4.8}}, {{0.2, 0}, {9.8, 0}}, {{0.2, 5}, {9.8, 5}}})
        drawing.add(makeLine(start, end));
    zoomTo({-2, -2}, {12, 7});
    CLuBoundaryData closed;
    EXPECT_EQ(pick(closed, {2, 2, 0}, true, 0), 0);
    EXPECT_EQ(pick(closed, {2, 2, 0}, true, 0.5), 1);
    ASSERT_EQ(closed.m_loopPoints.size(), 1u);
    EXPECT_NEAR(loopArea(closed, 0), 50 - 4 * 0.02, 1e-6);
}

TEST_F(BoundaryCalculator, GivesALoopAlongAnEllipseItsExactEdges)
{
    // The upper half of an ellipse, closed by a line along its major axis.
    const OdDbObjectId ellipse = drawing.add(makeEllipse({0, 0}, 4, 2, 0, kPi));
    const OdDbObjectId line = drawing.add(makeLine({-4, 0}, {4, 0}));
    zoomTo({-6, -3}, {6, 3});
    CLuBoundaryData data;
    ASSERT_EQ(pick(data, {0, 1, 0}), 1);
    ASSERT_EQ(data.m_loopPoints.size(), 1u);
    EXPECT_FALSE(data.m_polylineLoops[0]);
    EXPECT_THAT(idsOf(data.m_loopObjectIds[0]), UnorderedElementsAre(ellipse, line));
    ASSERT_EQ(data.m_loopEdges[0].size(), 2);
    int elliptical = 0;
    int straight = 0;
    for (OdGeCurve2d* edge : data.m_loopEdges[0]) {
        elliptical += edge->type() == OdGe::kEllipArc2d;
        straight += edge->type() == OdGe::kLineSeg2d;
    }
    EXPECT_EQ(elliptical, 1);
    EXPECT_EQ(straight, 1);
    EXPECT_TRUE(data.m_loopEdges[0][0]->endPoint().isEqualTo(data.m_loopEdges[0][1]->startPoint(), 1e-6));
    EXPECT_TRUE(data.m_loopEdges[0][1]->endPoint().isEqualTo(data.m_loopEdges[0][0]->startPoint(), 1e-6));
    for (OdGeCurve2d* edge : data.m_loopEdges[0])
        delete edge;
}

TEST_F(BoundaryCalculator, KeepsTheSegmentsOfAStretchAlongA2dPolylineSoThatTheEdgesStayClosed)
{
    drawing.add(makeEllipse({0, 0}, 4, 2, 0, kPi));
    drawing.add(make2dPolyline({{-4, 0}, {0, 0}, {4, 0}}));
    zoomTo({-6, -3}, {6, 3});
    CLuBoundaryData data;
    ASSERT_EQ(pick(data, {1, 1, 0}), 1);
    ASSERT_EQ(data.m_loopPoints.size(), 1u);
    const auto& edges = data.m_loopEdges[0];
    ASSERT_GE(edges.size(), 3);
    for (int index = 0; index < edges.size(); ++index)
        EXPECT_TRUE(edges[index]->endPoint().isEqualTo(edges[(index + 1) % edges.size()]->startPoint(), 1e-6))
            << "edge " << index;
    for (OdGeCurve2d* edge : edges)
        delete edge;
}

TEST_F(BoundaryCalculator, KeepsATextInsideFreeAsALastLoop)
{
    drawing.add(makeRectangle({-5, -5}, {15, 7}));
    const auto text = OdDbText::createObject();
    text->setPosition({0, 0, 0});
    text->setHeight(2);
    text->setTextString("BOX");
    const OdDbObjectId textId = drawing.add(text);
    zoomTo({-10, -10}, {20, 12});

    CLuBoundaryData data;
    ASSERT_EQ(pick(data, {-3, 5, 0}), 1);
    ASSERT_EQ(data.m_loopPoints.size(), 2u);
    EXPECT_THAT(data.m_textboxLoops, ElementsAre(false, true));
    EXPECT_THAT(data.m_loopObjectIds[1], ElementsAre(textId));
    OdGeExtents2d box;
    data.m_profile[1].getGeomExtens(box);
    EXPECT_LT(box.minPoint().x, 0);
    EXPECT_LT(box.minPoint().y, 0);

    CLuBoundaryData withoutIslands;
    ASSERT_EQ(pick(withoutIslands, {-3, 5, 0}, false), 1);
    EXPECT_THAT(withoutIslands.m_textboxLoops, ElementsAre(false));
}

TEST_F(BoundaryCalculator, AsksBeforeManyObjectsAndStopsOnCancelFromAWorker)
{
    odSetVar(OdVar::HPOBJWARNING, 500);
    for (int index = 0; index < 800; ++index)
        drawing.add(makeLine({index * 0.01, -1}, {index * 0.01, 1}));
    zoomTo({-1, -2}, {9, 2});
    dialogs.press(QMessageBox::Cancel);
    CLuBoundaryData data;
    // The search runs on a worker, and its question is shown on the main thread while the worker waits.
    std::atomic<int> result = -1;
    std::atomic<bool> finished = false;
    std::thread search([&] {
        result = pick(data, {4.005, 0, 0});
        finished = true;
    });
    while (!finished)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    search.join();
    EXPECT_EQ(result, 0);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_THAT(dialogs.messages()[0].toStdString(), StartsWith("More then 500 hatch boundary objects are selected."));
    EXPECT_TRUE(data.m_loopPoints.empty());
}

// The view's scene records and lets go of its pictures as the view is painted, so a search on a worker asks it on the
// thread that paints: it waits for that thread, where it read the scene while a paint changed it.
TEST_F(BoundaryCalculator, ASearchOnAWorkerAsksTheViewForItsObjectsOnTheThreadThatPaints)
{
    addRectangleWithCircle();
    zoomTo({-5, -5}, {15, 10});
    CLuBoundaryData data;
    std::atomic<int> result = -1;
    std::atomic<bool> finished = false;
    std::thread search([&] {
        result = pick(data, {2, 2, 0});
        finished = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(finished) << "the search went on without the thread that paints";
    while (!finished)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    search.join();
    EXPECT_EQ(result, 1);
}

// The view is zoomed, panned and painted on its own thread while a search on a worker goes on, so the search takes
// all it needs of the view there at once, as it begins: a view moved afterwards changes nothing of what it finds.
TEST_F(BoundaryCalculator, ASearchOnAWorkerWorksInTheViewAsItWasWhenItBegan)
{
    addRectangleWithCircle();
    zoomTo({-5, -5}, {15, 10});
    CLuBoundaryData data;
    std::atomic<bool> begun = false;
    std::atomic<bool> viewMoved = false;
    std::atomic<bool> finished = false;
    std::atomic<int> result = -1;
    std::thread search([&] {
        result = pick(data, {2, 2, 0}, true, 0, [&] {
            begun = true;
            while (!viewMoved)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return false;
        });
        finished = true;
    });
    while (!begun)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    setUcs({{100, 100, 0}});
    zoomTo({-500, -500}, {500, 500});
    viewMoved = true;
    while (!finished)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    search.join();

    ASSERT_EQ(result, 1);
    ASSERT_FALSE(data.m_loopPoints.empty());
    OdGeExtents2d box;
    for (const OdGePoint2d& vertex : data.m_loopPoints[0])
        box.addPoint(vertex);
    EXPECT_TRUE(box.minPoint().isEqualTo({0, 0}, OdGeTol(1e-6))) << box.minPoint().x << ", " << box.minPoint().y;
    EXPECT_TRUE(box.maxPoint().isEqualTo({10, 5}, OdGeTol(1e-6))) << box.maxPoint().x << ", " << box.maxPoint().y;
}

// The main thread may change an object while a search on a worker reads it, from the palette or a tool bar during the
// search of HATCH or BOUNDARY. The worker then lets go of it last, and its close, which tells the views, the palette
// and undo, is the main thread's: it comes there while the command still waits for the search, in the wait's own loop,
// so that the command goes on with the change told.
TEST_F(BoundaryCalculator, AnObjectChangedWhileASearchOnAWorkerReadsItIsToldOnTheMainThreadBeforeTheSearchIsOver)
{
    const OdDbObjectId block = drawing.addBlock("CELL");
    for (int line = 0; line < 20; ++line)
        drawing.add(makeLine({0.02 * line, 0}, {0.02 * line, 0.5}), block);
    auto grid = OdDbMInsertBlock::createObject();
    grid->setBlockTableRecord(block);
    grid->setColumns(40);
    grid->setRows(40);
    grid->setColumnSpacing(1);
    grid->setRowSpacing(1);
    const OdDbObjectId gridId = drawing.add(grid.get());
    grid.release();
    drawing.add(makeRectangle({-1, -1}, {41, 41}));
    zoomTo({-2, -2}, {42, 42});
    ChangesHeard heard(gridId);
    drawing->addReactor(&heard);

    // The search is held while it draws the grid, which it has open, until the main thread has changed the grid.
    constexpr int kAskedWithinTheGrid = 2000;
    std::atomic<int> asked = 0;
    std::atomic<bool> holding = false;
    std::atomic<bool> changed = false;
    std::atomic<bool> done = false;
    std::atomic<int> result = -1;
    CLuInputQueue& queue = *document->GetInputQueue();
    CLuBoundaryData data;
    std::thread search([&] {
        result = pick(data, {20.7, 20.7, 0}, true, 0, [&] {
            if (++asked == kAskedWithinTheGrid) {
                holding = true;
                while (!changed)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return false;
        });
        done = true;
        queue.Wake();
    });
    while (!holding && !done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(holding);
    EXPECT_EQ(gridId.openObject()->numRefs(), 3) << "the search has the grid open";
    edit(gridId)->setColorIndex(3);
    EXPECT_THAT(heard.threads, IsEmpty()) << "told while the search still had it open";
    // The search goes on once the command waits for it, as BOUNDARY and HATCH do.
    QTimer::singleShot(0, [&] { changed = true; });
    const bool answered = queue.WaitUntil([&] { return done.load(); });
    search.join();
    drawing->removeReactor(&heard);

    EXPECT_TRUE(answered);
    EXPECT_EQ(result, 1);
    EXPECT_THAT(heard.threads, ElementsAre(QThread::currentThread()));
    EXPECT_EQ(gridId.openObject()->numRefs(), 2) << "the grid is closed";
    EXPECT_EQ(OdDbEntity::cast(gridId.safeOpenObject())->colorIndex(), 3);
}

TEST_F(BoundaryCalculator, CancelledSearchesFindNothing)
{
    addRectangleWithCircle();
    zoomTo({-5, -5}, {15, 10});
    CLuBoundaryData data;
    EXPECT_EQ(pick(data, {2, 2, 0}, true, 0, [] { return true; }), 0);
    // Cancelling once the harvest is done used to report success with an empty record.
    int calls = 0;
    EXPECT_EQ(pick(data, {2, 2, 0}, true, 0, [&] { return ++calls > 3; }), 0);
    EXPECT_TRUE(data.m_loopPoints.empty());
    EXPECT_FALSE(data.m_isValid);
    // A cancel heard at any one of the times the search asks, whether in the harvest or between its stages.
    int asked = 0;
    ASSERT_EQ(pick(data, {2, 2, 0}, true, 0, [&] { return ++asked < 0; }), 1);
    data.clear();
    for (int cancelAt = 1; cancelAt <= asked; ++cancelAt) {
        calls = 0;
        EXPECT_EQ(pick(data, {2, 2, 0}, true, 0, [&] { return ++calls >= cancelAt; }), 0) << "cancel " << cancelAt;
        EXPECT_TRUE(data.m_loopPoints.empty()) << "cancel " << cancelAt;
    }
}

// One object may take long to harvest, as a block repeated in many rows and columns. A cancel asked meanwhile stops
// it soon: it was heard only between objects, once the whole grid had been harvested.
TEST_F(BoundaryCalculator, ACancelStopsTheHarvestOfALongObjectSoon)
{
    const OdDbObjectId block = drawing.addBlock("CELL");
    for (int line = 0; line < 20; ++line)
        drawing.add(makeLine({0.02 * line, 0}, {0.02 * line, 0.5}), block);
    const auto grid = OdDbMInsertBlock::createObject();
    grid->setBlockTableRecord(block);
    grid->setColumns(40);
    grid->setRows(40);
    grid->setColumnSpacing(1);
    grid->setRowSpacing(1);
    drawing.add(grid.get());
    drawing.add(makeRectangle({-1, -1}, {41, 41}));
    zoomTo({-2, -2}, {42, 42});

    // Asked between objects and loops alone, the whole search asks about a thousand times; asked as each part of the
    // grid is drawn, many times more. The cancel comes while the grid is drawn, or, unheard there, never.
    constexpr int kAskedBeforeTheCancel = 5000;
    int asked = 0;
    int askedAfterTheCancel = 0;
    const auto cancelWithinTheGrid = [&] {
        const bool cancelled = ++asked > kAskedBeforeTheCancel;
        askedAfterTheCancel += cancelled;
        return cancelled;
    };
    CLuBoundaryData data;
    EXPECT_EQ(pick(data, {20.7, 20.7, 0}, true, 0, cancelWithinTheGrid), 0);
    EXPECT_GE(askedAfterTheCancel, 1);
    // Stopped at once: the rest of the grid is not drawn, asking each time.
    EXPECT_LT(askedAfterTheCancel, 10);
    EXPECT_TRUE(data.m_loopPoints.empty());
}

// The objects closest to the point are harvested first, and the search stops once they close round it: a grid of
// blocks far off, long to harvest, is then never drawn. Drawn, it would be asked about at each of its parts.
TEST_F(BoundaryCalculator, HarvestsTheClosestFirstAndLeavesALongObjectFarOffAlone)
{
    const OdDbObjectId block = drawing.addBlock("CELL");
    for (int line = 0; line < 20; ++line)
        drawing.add(makeLine({0.02 * line, 0}, {0.02 * line, 0.5}), block);
    const auto grid = OdDbMInsertBlock::createObject();
    grid->setBlockTableRecord(block);
    grid->setPosition({100, 0, 0});
    grid->setColumns(40);
    grid->setRows(40);
    grid->setColumnSpacing(1);
    grid->setRowSpacing(1);
    drawing.add(grid.get());
    drawing.add(makeRectangle({-1, -1}, {1, 1}));
    zoomTo({-2, -2}, {142, 42});

    int asked = 0;
    CLuBoundaryData data;
    ASSERT_EQ(pick(data, {0.5, 0, 0}, true, 0, [&] { return ++asked < 0; }), 1);
    EXPECT_NEAR(std::abs(loopArea(data, 0)), 4, 1e-9);
    EXPECT_LT(asked, 200);
}

TEST_F(BoundaryCalculator, CoarseSearchOfAPointObjectKeepsTheBaseTolerance)
{
    // A single object whose box has no size would give a deviation of 1 / 0.
    const OdDbObjectId line = drawing.add(makeLine({0, 0}, {0, 0}));
    CLuBoundaryCalculator calculator;
    calculator.SetTolleranceMode(1);
    calculator.ShowWarnings(false);
    CLuBoundaryData data;
    OdArray<OdDbObjectId> objects;
    objects.append(line);
    EXPECT_EQ(calculator.FindContour(data, database(), view(), objects, {0, 0, 0}, {}, true, 0, {}), 0);
}

TEST(BoundaryDistance, MeasuresFromAPointToARectangle)
{
    const OdGeExtents3d square({-1, -1, 0}, {1, 1, 0});
    // Away from the origin, 4 wide and 2 high.
    const OdGeExtents3d aside({10, 20, 0}, {14, 22, 0});
    struct Row {
        const OdGeExtents3d& extents;
        OdGePoint3d point;
        double distance;
    };
    for (const Row& row :
         {Row{square, {3, 3, 0}, std::sqrt(8.0)}, Row{square, {0, 0.5, 0}, -0.5}, Row{square, {0, 1, 0}, 0},
          Row{square, {3, 0, 0}, 2}, Row{square, {0, -4, 0}, 3}, Row{square, {1 - 1e-11, 0, 0}, 0},
          Row{aside, {13, 21.5, 0}, -0.5}, Row{aside, {16, 21, 0}, 2}, Row{aside, {12, 25, 0}, 3},
          Row{aside, {17, 25, 0}, std::sqrt(18.0)}})
        EXPECT_NEAR(luGetDistPointToRect(row.point, row.extents), row.distance, 1e-9)
            << row.point.x << ", " << row.point.y;
}

TEST(BoundaryRecord, EqualsALoopThatStartsElsewhereButNotOneThatRunsBack)
{
    const auto record = [](std::vector<OdGePoint2d> points, std::vector<double> bulges) {
        CLuBoundaryData data;
        data.m_loopPoints.emplace_back();
        data.m_loopBulges.emplace_back();
        for (const auto& point : points)
            data.m_loopPoints.back().append(point);
        for (const double bulge : bulges)
            data.m_loopBulges.back().append(bulge);
        return data;
    };
    const auto square = record({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 0.5, 0, 0});
    EXPECT_TRUE(CLuBoundaryData() == CLuBoundaryData());
    EXPECT_FALSE(square == CLuBoundaryData());
    EXPECT_TRUE(square == record({{1, 1}, {0, 1}, {0, 0}, {1, 0}}, {0, 0, 0, 0.5}));
    EXPECT_FALSE(square == record({{0, 0}, {0, 1}, {1, 1}, {1, 0}}, {0, 0, 0.5, 0}));
    EXPECT_TRUE(square == record({{0, 1e-10}, {1, 0}, {1, 1}, {0, 1}}, {0, 0.5, 0, 0})) << "exactly 1e-10 apart";
    EXPECT_FALSE(square == record({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 0.5 + 1e-9, 0, 0}));
}

TEST(BoundaryTexts, ChoosesTheBoxesInsideOrAcrossTheOutline)
{
    const auto box = [](double left, double bottom, double right, double top) {
        FacetModeler::Contour2D contour;
        for (const OdGePoint2d& corner :
             {OdGePoint2d(left, bottom), OdGePoint2d(right, bottom), OdGePoint2d(right, top), OdGePoint2d(left, top)})
            contour.appendVertex(corner);
        contour.setClosed();
        return contour;
    };
    const auto reversed = [](FacetModeler::Contour2D contour) {
        contour.reverse();
        return contour;
    };
    FacetModeler::Profile2D texts;
    texts.push_back(box(2, 2, 4, 3));   // inside
    texts.push_back(box(-2, 4, 12, 6)); // across, no corner inside
    texts.push_back(box(20, 2, 24, 3)); // outside
    FacetModeler::Profile2D outline;
    outline.push_back(box(0, 0, 10, 10));
    FacetModeler::Profile2D chosen;
    ASSERT_EQ(CLuBoundaryCalculator::ChooseTextBoundaries(outline, texts, chosen, {}), 2);
    EXPECT_NEAR(chosen[0].signedArea(), 2, 1e-12);
    EXPECT_NEAR(chosen[1].signedArea(), 28, 1e-12);

    // With an island the outline is no single contour, so a box that only crosses it is not taken.
    FacetModeler::Profile2D withIsland = outline;
    withIsland.push_back(reversed(box(6, 6, 8, 8)));
    chosen.clear();
    ASSERT_EQ(CLuBoundaryCalculator::ChooseTextBoundaries(withIsland, texts, chosen, {}), 1);
    EXPECT_NEAR(chosen[0].signedArea(), 2, 1e-12);
    chosen.clear();
    EXPECT_EQ(CLuBoundaryCalculator::ChooseTextBoundaries(outline, texts, chosen, [] { return true; }), 0);
}

TEST(BoundaryRecord, ClearedHoldsNoLoopInAnyOfItsForms)
{
    CLuBoundaryData data;
    data.m_loopPoints.resize(2);
    data.m_loopBulges.resize(2);
    data.m_loopObjectIds.resize(2);
    data.m_loopSegments.resize(2);
    data.m_loopSegmentIds.resize(2);
    data.m_loopEdges.resize(2);
    data.m_polylineLoops = {true, false};
    data.m_textboxLoops = {false, true};
    FacetModeler::Contour2D contour;
    contour.appendVertex({0, 0});
    contour.appendVertex({1, 0});
    contour.appendVertex({0, 1});
    contour.setClosed();
    data.m_profile.push_back(contour);
    data.m_isValid = true;
    data.clear();
    EXPECT_TRUE(data.m_loopPoints.empty() && data.m_loopBulges.empty() && data.m_loopObjectIds.empty());
    EXPECT_TRUE(data.m_loopSegments.empty() && data.m_loopSegmentIds.empty() && data.m_loopEdges.empty());
    EXPECT_TRUE(data.m_polylineLoops.empty());
    EXPECT_TRUE(data.m_textboxLoops.empty());
    EXPECT_EQ(data.m_profile.size(), 0u);
    EXPECT_FALSE(data.m_isValid);
}

TEST_F(BoundaryCalculator, TakesOnlyTheLobeOfASplineThatCrossesItself)
{
    // It crosses itself near (2, 2); the lobe lies to the right of that.
    drawing.add(makeSpline({{0, 0}, {4, 4}, {6, 2}, {4, 0}, {0, 4}}));
    zoomTo({-1, -1}, {7, 5});
    CLuBoundaryData data;
    ASSERT_EQ(pick(data, {4.5, 2, 0}), 1);
    ASSERT_EQ(data.m_loopPoints.size(), 1u);
    EXPECT_FALSE(data.m_polylineLoops[0]);
    ASSERT_EQ(data.m_loopEdges[0].size(), 1);
    const OdGeCurve2d& lobe = *data.m_loopEdges[0][0];
    EXPECT_EQ(lobe.type(), OdGe::kNurbCurve2d);
    EXPECT_TRUE(lobe.startPoint().isEqualTo(lobe.endPoint(), 1e-3)) << "from the crossing round to it";
    EXPECT_GT(lobe.distanceTo({0, 0}), 1) << "the tails before and after the crossing are left out";
    EXPECT_GT(lobe.distanceTo({0, 4}), 1);
    delete data.m_loopEdges[0][0];
}

TEST_F(BoundaryCalculator, FollowsAClosedSplineOverItsSeamWithoutCuttingItThere)
{
    // The spline starts and ends at (5, 0).
    drawing.add(makeSpline({{5, 0}, {0, 5}, {-5, 0}, {0, -5}}, true));
    zoomTo({-6, -6}, {6, 6});
    CLuBoundaryData whole;
    ASSERT_EQ(pick(whole, {0, 0, 0}), 1);
    ASSERT_EQ(whole.m_loopEdges.size(), 1u);
    EXPECT_FALSE(whole.m_polylineLoops[0]);
    EXPECT_EQ(whole.m_loopEdges[0].size(), 1) << "its seam is no crossing";

    // Cut off by a line, the loop runs over the seam: the spline gives the two stretches on either side of it.
    drawing.add(makeLine({3, -6}, {3, 6}));
    CLuBoundaryData cut;
    ASSERT_EQ(pick(cut, {4, 0, 0}), 1);
    ASSERT_EQ(cut.m_loopEdges.size(), 1u);
    const OdArray<OdGeCurve2d*>& edges = cut.m_loopEdges[0];
    ASSERT_EQ(edges.size(), 3);
    EXPECT_TRUE(edges[0]->endPoint().isEqualTo({5, 0}, OdGeTol(1e-9))) << "the first stretch runs up to the seam";
    EXPECT_TRUE(edges[1]->startPoint().isEqualTo({5, 0}, OdGeTol(1e-9))) << "and the second on from it";
    for (int index = 0; index < edges.size(); ++index)
        EXPECT_GT(edges[index]->distanceTo({-5, 0}), 7) << "edge " << index << " keeps to the side that was picked";
    // The spline stretches stop just short of the line where they are cut: the loop must still close.
    for (int index = 0; index < edges.size(); ++index) {
        const OdGeCurve2d* next = edges[(index + 1) % edges.size()];
        EXPECT_TRUE(edges[index]->endPoint().isEqualTo(next->startPoint(), OdGeTol(1e-6)))
            << "edge " << index << " ends at " << edges[index]->endPoint().x << ", " << edges[index]->endPoint().y
            << " and the next starts at " << next->startPoint().x << ", " << next->startPoint().y;
    }
    for (const CLuBoundaryData* data : {&whole, &cut}) {
        for (OdGeCurve2d* edge : data->m_loopEdges[0])
            delete edge;
    }
}

TEST(BoundaryEdgeGaps, ASplineThatStopsShortOfTheNextEdgeIsCarriedOnToIt)
{
    // A bow that ends just short of the line x = 2, heading down and to the right; along its end tangent it would
    // reach the line at (2, -0.0005).
    const auto bow = [](bool backwards) {
        OdGePoint2dArray points{{0, 0}, {1, 0.5}, {1.999, 0}};
        if (backwards)
            std::ranges::reverse(points);
        return new OdGeNurbCurve2d(2, OdGeKnotVector(OdGeDoubleArray{0, 0, 0, 1, 1, 1}), points);
    };
    struct Case {
        const char* name;
        bool splineFirst;
        double reach;
        bool closes;
    };
    const Case cases[] = {
        {"the spline runs into the line", true, 0.01, true},
        {"the line runs into the spline", false, 0.01, true},
        {"the gap is wider than the reach", true, 0.001, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        OdArray<OdGeCurve2d*> edges;
        if (row.splineFirst)
            edges = {bow(false), new OdGeLineSeg2d({2, 0.001}, {2, 5})};
        else
            edges = {new OdGeLineSeg2d({2, 5}, {2, 0.001}), bow(true)};
        const OdGeCurve2d* before = edges[row.splineFirst ? 0 : 1];
        const OdGePoint2d farEnd = row.splineFirst ? before->startPoint() : before->endPoint();
        const OdGePoint2d end = edges[0]->endPoint();
        EXPECT_EQ(CLuBoundaryCalculator::CorrectEdgeArray(edges, 1e-10, row.reach), row.closes);
        if (row.closes) {
            EXPECT_TRUE(edges[0]->endPoint().isEqualTo(edges[1]->startPoint(), OdGeTol(1e-9)));
            EXPECT_TRUE(edges[0]->endPoint().isEqualTo({2, -0.0005}, OdGeTol(1e-6)));
        } else {
            EXPECT_TRUE(edges[0]->endPoint().isEqualTo(end, OdGeTol(1e-12))) << "left as it was";
        }
        const OdGePoint2d farEndNow = row.splineFirst ? before->startPoint() : before->endPoint();
        EXPECT_TRUE(farEndNow.isEqualTo(farEnd, OdGeTol(1e-12))) << "the spline's other end stays";
        for (OdGeCurve2d* edge : edges)
            delete edge;
    }
}

TEST(BoundaryEdgeGaps, ASplineEdgeIsCutBackOrCarriedOnToAPointAtEitherEnd)
{
    struct Case {
        const char* name;
        OdGePoint2d target;
        bool atEnd;
    };
    // The bow runs from (0, 0) to (2, 0) through the middle at (1, 0.5).
    const Case cases[] = {
        {"cut back at the end to a point on it", {1, 0.5}, true},
        {"cut back at the start", {1, 0.5}, false},
        {"carried on past the end", {2.001, -0.0005}, true},
        {"carried on before the start", {-0.001, -0.0005}, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        OdGeCurve2d* edge = new OdGeNurbCurve2d(2, OdGeKnotVector(OdGeDoubleArray{0, 0, 0, 1, 1, 1}),
                                                OdGePoint2dArray{{0, 0}, {1, 1}, {2, 0}});
        const OdGeCurve2d* const before = edge;
        const OdGePoint2d otherEnd = row.atEnd ? edge->startPoint() : edge->endPoint();
        EXPECT_TRUE(CLuBoundaryCalculator::ExtendEdgeTo(edge, row.target, row.atEnd, OdGeTol(1e-10)));
        EXPECT_EQ(edge, before) << "the edge is changed in place";
        EXPECT_TRUE((row.atEnd ? edge->endPoint() : edge->startPoint()).isEqualTo(row.target, OdGeTol(1e-9)));
        EXPECT_TRUE((row.atEnd ? edge->startPoint() : edge->endPoint()).isEqualTo(otherEnd, OdGeTol(1e-12)));
        delete edge;
    }
}

TEST_F(BoundaryOfArrangement, FindsTheSameFaceAtEveryZoom)
{
    struct Case {
        const char* name;
        Arrangement arrangement;
        double area;
    };
    const Case cases[] = {
        {"a face of four lines and a circle",
         {{{{100, -5}, {100, 105}},
           {{-5, 36.43461299287844}, {105, 38.92138792119084}},
           {{-5, 42.804490900884254}, {105, 60.69271540035085}},
           {{40.041873282516896, -5}, {61.47351309528239, 105}}},
          {{{73.13036753985143, 56.43907151498933}, 8.217845568672761}},
          {88.84846582644295, 48.61063576904756}},
         791.27},
        {"three lines that cross within half a unit of each other",
         {{{{-5, 3.6090976302923794}, {105, 98.33146207032829}},
           {{7.922471132050823, -5}, {82.45374699500952, 105}},
           {{67.23072577721784, -5}, {5.183313133384482, 105}}},
          {{{51.87268933439485, 51.696865219422776}, 19.97010153518961}},
          {35.50480724919101, 45.98151644853227}},
         66.758},
        {"a small bite out of a circle",
         {{{{52.0159392883335, -5}, {0.9797735584169631, 105}}},
          {{{25.240774895095093, 24.375184244432862}, 18.700770674357774},
           {{25.490366490771233, 28.709363458391344}, 9.987016738702652}},
          {39.38343417961326, 30.218043539415746}},
         135.504},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        draw(row.arrangement);
        const GeosFaces geos(row.arrangement.lines, row.arrangement.circles);
        ASSERT_THAT(geos.areaAround(row.arrangement.inside), Optional(DoubleNear(row.area, 1e-2)));
        for (const double size : {60.0, 600.0, 6000.0}) {
            SCOPED_TRACE(Message() << "a view " << 2 * size << " units wide");
            zoomOut(size);
            EXPECT_NEAR(areaFoundAround(row.arrangement.inside, row.arrangement.circles), row.area, 1e-2);
        }
    }
}

TEST_F(BoundaryOfArrangement, AgreesWithGeosOnRandomLinesAndCirclesAtAnyZoom)
{
    std::mt19937 random(18);
    const auto between = [&](double low, double high) { return std::uniform_real_distribution(low, high)(random); };
    const int trials = randomRounds(30);
    int compared = 0;
    for (int trial = 0; trial < trials; ++trial) {
        SCOPED_TRACE(Message() << "trial " << trial);
        Arrangement arrangement;
        const int lines = 3 + trial % 5;
        for (int index = 0; index < lines; ++index) {
            // Long lines across the square, so that most faces are closed.
            const double angle = between(0, kPi);
            const OdGePoint2d through(between(10, 90), between(10, 90));
            const OdGeVector2d along = OdGeVector2d::polar(angle, 80);
            arrangement.lines.push_back({through - along, through + along});
        }
        for (int index = 0; index < 1 + trial % 3; ++index)
            arrangement.circles.push_back({{between(10, 90), between(10, 90)}, between(3, 30)});
        const GeosFaces geos(arrangement.lines, arrangement.circles);
        std::optional<double> expected;
        for (int attempt = 0; attempt < 20 && !expected; ++attempt) {
            arrangement.inside.set(between(0, 100), between(0, 100));
            expected = geos.areaAround(arrangement.inside);
        }
        if (!expected)
            continue;
        draw(arrangement);
        zoomOut(std::pow(10, between(1.75, 3.75)));
        EXPECT_NEAR(areaFoundAround(arrangement.inside, arrangement.circles), *expected, 2e-4 * *expected + 1e-6)
            << "round " << arrangement.inside.x << ", " << arrangement.inside.y;
        ++compared;
    }
    EXPECT_GT(compared, trials / 2);
}

TEST_F(BoundaryCalculator, BoundsAnAreaByTheOutlineOfAFaceInThePlane)
{
    const OdDbFacePtr face = OdDbFace::createObject();
    const OdGePoint3d corners[] = {{0, 0, 0}, {10, 0, 0}, {8, 6, 0}, {0, 4, 0}};
    for (int corner = 0; corner < 4; ++corner)
        face->setVertexAt(corner, corners[corner]);
    drawing.add(face);
    zoomTo({-5, -5}, {15, 10});

    CLuBoundaryData data;
    ASSERT_EQ(pick(data, {3, 2, 0}), 1);
    ASSERT_EQ(data.m_loopPoints.size(), 1u);
    EXPECT_NEAR(loopArea(data, 0), 46, 1e-9);

    // A face tilted out of the plane gives only its edges, and of those the sloping ones do not lie in the plane:
    // like a tilted circle, it bounds nothing there.
    const OdDbFacePtr tilted = OdDbFace::createObject();
    const OdGePoint3d tiltedCorners[] = {{20, 0, 0}, {30, 0, 5}, {30, 6, 5}, {20, 6, 0}};
    for (int corner = 0; corner < 4; ++corner)
        tilted->setVertexAt(corner, tiltedCorners[corner]);
    drawing.add(tilted);
    zoomTo({-5, -5}, {35, 10});
    CLuBoundaryData none;
    EXPECT_EQ(pick(none, {23, 2, 0}), 0);
    data.clear();
    EXPECT_EQ(pick(data, {3, 2, 0}), 1) << "the face in the plane still bounds its area";
}

TEST_F(BoundaryCalculator, ClosesTheExactEdgesOfALoopAcrossAnEllipseAtAnyZoom)
{
    // The line's crossings are found on the ellipse as it is followed, which lies off the true one by more far out.
    drawing.add(makeEllipse({0, 0}, 4, 2));
    drawing.add(makeLine({-5, 0.5}, {5, 1.3}));
    for (const double size : {6.0, 60.0, 600.0}) {
        SCOPED_TRACE(Message() << "a view " << 2 * size << " units wide");
        zoomTo({-size, -size}, {size, size});
        CLuBoundaryData data;
        ASSERT_EQ(pick(data, {0, -1, 0}), 1);
        ASSERT_EQ(data.m_loopPoints.size(), 1u);
        const OdArray<OdGeCurve2d*>& edges = data.m_loopEdges[0];
        ASSERT_EQ(edges.size(), 2);
        EXPECT_EQ(
            std::ranges::count_if(edges, [](const OdGeCurve2d* edge) { return edge->type() == OdGe::kEllipArc2d; }), 1);
        EXPECT_TRUE(edges[0]->endPoint().isEqualTo(edges[1]->startPoint(), 1e-9));
        EXPECT_TRUE(edges[1]->endPoint().isEqualTo(edges[0]->startPoint(), 1e-9));
        for (OdGeCurve2d* edge : edges)
            delete edge;
    }
}

// The first search follows curves to a tenth of a pixel, or in tolerance mode 1 to ten pixels: a point one pixel inside
// the rim of an ellipse then mostly falls outside its coarse outline.
TEST_F(BoundaryCalculator, FollowsCurvesToATenthOfAPixelOrToTenPixelsInTheCoarseMode)
{
    drawing.add(makeEllipse({0, 0}, 10, 5));
    zoomTo({0, -4}, {12.8, 4});
    ASSERT_NEAR(view()->GetPixelSize({}), 0.01, 1e-12);
    for (const int mode : {0, 1, 2}) {
        int found = 0;
        constexpr int kPicks = 11;
        for (int pick = 0; pick < kPicks; ++pick) {
            const double angle = (pick - kPicks / 2) * 0.04;
            CLuBoundaryCalculator calculator;
            calculator.SetTolleranceMode(mode);
            CLuBoundaryData data;
            const OdGePoint3d inside(9.99 * std::cos(angle), 4.995 * std::sin(angle), 0);
            found += calculator.FindContour(data, view(), inside, true, true, 0, {}) == 1;
            for (const OdArray<OdGeCurve2d*>& loop : data.m_loopEdges)
                for (OdGeCurve2d* edge : loop)
                    delete edge;
        }
        if (mode == 1) {
            EXPECT_LT(found, kPicks / 2) << "mode " << mode;
        } else {
            EXPECT_EQ(found, kPicks) << "mode " << mode;
        }
    }
}
