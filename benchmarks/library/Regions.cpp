/*
 * Times the making of one region from loose lines, 2,000 against 200. The lines come shuffled and
 * with mixed directions, so neither order nor direction tells which line follows which; only the
 * shared corners do. The rings are built once, before the measuring, and each run reads the same
 * arrays.
 */
#include "Ratio.h"
#include "boundary/regions/LuRegionHelper.h"
#include "sdk/entities/curves/OdDbLine.h"

#include <random>

namespace {

/// The sides of a polygon round a circle, each line turned round or not, in shuffled order.
OdArray<OdRxObjectPtr> shuffledRing(int sides, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<OdRxObjectPtr> lines;
    // The remainder makes the last side end exactly on the first corner: with 200 sides,
    // corner(200) is computed as corner(0), which is (1000, 0). The sine of a full turn would
    // leave a tiny y instead of 0.
    const auto corner = [&](int index) {
        const double angle = 2 * M_PI * (index % sides) / sides;
        return OdGePoint3d(1000 * std::cos(angle), 1000 * std::sin(angle), 0);
    };
    for (int side = 0; side < sides; ++side) {
        const OdDbLinePtr line = OdDbLine::createObject();
        // Side 3 runs from corner 3 to corner 4, or from 4 to 3 when reversed.
        const bool reversed = random() % 2;
        line->setStartPoint(corner(side + (reversed ? 1 : 0)));
        line->setEndPoint(corner(side + (reversed ? 0 : 1)));
        lines.push_back(line);
    }
    std::shuffle(lines.begin(), lines.end(), random);
    return OdArray<OdRxObjectPtr>(lines.begin(), lines.end());
}

void makeRegion(const OdArray<OdRxObjectPtr>& lines)
{
    OdArray<OdRxObjectPtr> regions;
    LuRegionHelper::createRegions(lines, regions, nullptr);
    if (regions.size() != 1)
        throw std::runtime_error("The ring made no region.");
}

/// The target is a ratio of at most 15.
void RegionFromTenTimesAsManySegments(benchmark::State& state)
{
    const OdArray<OdRxObjectPtr> large = shuffledRing(2'000, 1);
    const OdArray<OdRxObjectPtr> small = shuffledRing(200, 2);
    measureRatio(
        state, [&] { makeRegion(large); }, [&] { makeRegion(small); });
}

} // namespace

BENCHMARK(RegionFromTenTimesAsManySegments)->Iterations(5)->Unit(benchmark::kMillisecond);
