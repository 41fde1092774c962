// Boundary searches at a picked point. The grid's ratio should be at most 0.1, the others at most 15.

#include "Ratio.h"
#include "boundary/LuBoundaryCalculator.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "support/sdk/GeosFaces.h"

#include <random>

namespace {

/// A drawing of its own, shown whole in the active view.
class PickDrawing {
public:
    PickDrawing() : m_document(documents()->AddDocument(CLuDatabase::Create()))
    {
        documents()->ActivateDocument(m_document);
    }
    ~PickDrawing() { documents()->CloseDocument(m_document); }

    void addLine(const OdGePoint2d& start, const OdGePoint2d& end)
    {
        const OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(OdGePoint3d(start.x, start.y, 0));
        line->setEndPoint(OdGePoint3d(end.x, end.y, 0));
        m_document->GetDatabase()->AppendToActiveBlock(line);
    }
    void addPolyline(const std::vector<OdGePoint2d>& points)
    {
        const OdDbPolylinePtr polyline = OdDbPolyline::createObject();
        for (const OdGePoint2d& point : points)
            polyline->addVertexAt(polyline->numVerts(), point);
        m_document->GetDatabase()->AppendToActiveBlock(polyline);
    }
    void showAll() { m_document->GetActiveView()->ZoomExtents(); }

    /// The number of loops found.
    std::size_t pick(const OdGePoint2d& point)
    {
        // Making a PickDrawing activates it, so with two alive the later one is active. Each pick
        // activates its own drawing again, and that call is part of the measured time.
        documents()->ActivateDocument(m_document);
        CLuBoundaryCalculator calculator;
        calculator.ShowWarnings(false);
        CLuBoundaryData data;
        calculator.FindContour(data, m_document->GetActiveView(), OdGePoint3d(point.x, point.y, 0), true, true, 0, {});
        return data.m_loopPoints.size();
    }

private:
    static CLuDocumentManager* documents() { return GetLuSystemServices()->GetDocuments(); }

    CLuDocument* m_document;
};

constexpr int kGridLines = 200;

/// A pick in one cell of a grid, against GEOS noding and polygonizing the whole grid.
void PickInGridAgainstGeos(benchmark::State& state)
{
    PickDrawing grid;
    std::vector<GeosFaces::Line> lines;
    // Lines at 0 to 199 in both directions make 400 lines and 199 x 199 = 39,601 unit cells. One
    // list feeds both the drawing and GEOS, so the two work on equal geometry.
    for (int index = 0; index < kGridLines; ++index) {
        lines.push_back({{double(index), 0}, {double(index), kGridLines - 1.0}});
        lines.push_back({{0, double(index)}, {kGridLines - 1.0, double(index)}});
    }
    for (const auto& line : lines)
        grid.addLine(line.start, line.end);
    grid.showAll();
    std::size_t faces = 0;
    measureRatio(
        state,
        [&] {
            if (grid.pick({100.5, 100.5}) != 1)
                throw std::runtime_error("no cell found");
        },
        [&] { faces = GeosFaces(lines, {}).faceCount(); });
    state.counters["geosFaces"] = double(faces);
}

/// Random lines at the same density, so that the face round the pick stays much the same.
void fillWithRandomLines(PickDrawing& drawing, int count)
{
    // The seed is fixed, so a repeated run gets the same lines.
    std::mt19937 random(9);
    // Each line gets an area of 100 whatever the count: 10,000 lines fill a square of side 1,000,
    // and 1,000 lines one of side 316.2.
    const double side = 10 * std::sqrt(double(count));
    std::uniform_real_distribution<double> place(0, side);
    std::uniform_real_distribution<double> turn(0, kPi);
    for (int index = 0; index < count; ++index) {
        const OdGePoint2d middle(place(random), place(random));
        const OdGeVector2d half = OdGeVector2d::polar(turn(random), 15);
        drawing.addLine(middle - half, middle + half);
    }
    drawing.showAll();
}

void PickAmongRandomLines(benchmark::State& state)
{
    PickDrawing large;
    PickDrawing small;
    fillWithRandomLines(large, 10'000);
    fillWithRandomLines(small, 1'000);
    // Each pick is at the middle of its square: 1,000 / 2 = 500 and 316.2 / 2 = 158.1. If the
    // factor 10 in fillWithRandomLines changes, both points must change with it.
    const OdGePoint2d largeMiddle(500, 500);
    const OdGePoint2d smallMiddle(5 * std::sqrt(1000.0), 5 * std::sqrt(1000.0));
    std::size_t loops = 0;
    measureRatio(
        state, [&] { loops = large.pick(largeMiddle); }, [&] { small.pick(smallMiddle); });
    state.counters["loops"] = double(loops);
}

/// Squares round the origin, each open on its left side, so that no boundary closes and every box holds the pick.
void fillWithNestedOutlines(PickDrawing& drawing, int count)
{
    // Counting from 1 keeps the pick at (0.5, 0.1) inside the smallest square, which spans -1 to
    // 1. The gap on the left runs from y = -0.25 to 0.25 at every size, so the largest outline is
    // no more closed than the first.
    for (int index = 1; index <= count; ++index) {
        const double half = index;
        drawing.addPolyline(
            {{-half, 0.25}, {-half, half}, {half, half}, {half, -half}, {-half, -half}, {-half, -0.25}});
    }
    drawing.showAll();
}

void PickInsideNestedOpenOutlines(benchmark::State& state)
{
    PickDrawing large;
    PickDrawing small;
    fillWithNestedOutlines(large, 1'000);
    fillWithNestedOutlines(small, 100);
    measureRatio(
        state,
        [&] {
            // No loop is the right answer here, so what is timed is a search that has to consider
            // the outlines and give up.
            if (large.pick({0.5, 0.1}) != 0)
                throw std::runtime_error("an open outline closed");
        },
        [&] {
            small.pick({0.5, 0.1});
        });
}

} // namespace

BENCHMARK(PickInGridAgainstGeos)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(PickAmongRandomLines)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(PickInsideNestedOpenOutlines)->Iterations(5)->Unit(benchmark::kMillisecond);
