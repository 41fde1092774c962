/*
 * Times writing 2,000 island loops into a hatch against 200. The loops are built and shuffled
 * once, and each run then appends a copy of them to a new hatch and checks that none is missing.
 */
#include "Ratio.h"
#include "boundary/hatch/LuHatchLoopUtils.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"

namespace {

/// A square with a grid of small squares inside, each an island, in shuffled order as a boundary edit gives them.
std::vector<HatchLoop> squareWithIslands(int islands)
{
    // The smallest grid that holds all islands: 200 give a side of 15, 2,000 a side of 45.
    const int side = static_cast<int>(std::ceil(std::sqrt(islands)));
    const auto square = [](double x, double y, double size) {
        HatchLoop record;
        record.polyline = OdDbPolyline::createObject();
        record.polyline->addVertexAt(0, {x, y});
        record.polyline->addVertexAt(1, {x + size, y});
        record.polyline->addVertexAt(2, {x + size, y + size});
        record.polyline->addVertexAt(3, {x, y + size});
        record.polyline->setClosed(true);
        record.loopType = OdDbHatch::kPolyline;
        return record;
    };
    std::vector<HatchLoop> records;
    for (int island = 0; island < islands; ++island)
        records.push_back(square(2.0 * (island % side) + 1, 2.0 * (island / side) + 1, 1));
    // The outline leaves a margin of 1 all round: for a side of 45 it ends at 91, and the last
    // island at 90. The islands are also 1 apart, so no loops touch.
    records.push_back(square(0, 0, 2.0 * side + 1));
    // A fixed seed gives the same order in every run, which keeps timings comparable.
    std::mt19937 shuffle(7);
    std::ranges::shuffle(records, shuffle);
    return records;
}

void writeLoops(const std::vector<HatchLoop>& records)
{
    // AppendLoops works on a copy, so the shared records keep their order and number for the next
    // run.
    std::vector<HatchLoop> loops = records;
    const OdDbHatchPtr hatch = OdDbHatch::createObject();
    CLuHatchLoopUtils().AppendLoops(hatch, loops);
    if (hatch->numLoops() != static_cast<int>(records.size()))
        throw std::runtime_error("loops lost");
}

/// Ten times the islands. The target is a ratio of at most 15.
void WriteHatchIslands(benchmark::State& state)
{
    const std::vector<HatchLoop> large = squareWithIslands(2'000);
    const std::vector<HatchLoop> small = squareWithIslands(200);
    measureRatio(
        state, [&] { writeLoops(large); }, [&] { writeLoops(small); });
}

} // namespace

BENCHMARK(WriteHatchIslands)->Iterations(5)->Unit(benchmark::kMillisecond);
