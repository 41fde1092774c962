/*
 * Finds a loop's seed point by counting the derived loops before it, as the hatch stores no direct
 * link between the two. Moving a seed builds on that index and on the count of seeds at the same
 * place.
 */
#include "core/editing/LuHatchSeeds.h"

#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/geometry/OdGeMatrix2d.h"
#include "sdk/geometry/OdGeMatrix3d.h"

bool loopHasType(const OdDbHatch& hatch, unsigned int loopIndex, int type)
{
    return loopIndex < static_cast<unsigned int>(hatch.numLoops()) && (hatch.loopTypeAt(int(loopIndex)) & type) != 0;
}

int seedPointCount(const OdDbHatch& hatch, const OdGePoint2d& point)
{
    constexpr double kSamePlace = 1e-10;
    int count = 0;
    // Each comparison adds 0 or 1. The point's own seed is counted too, so 1 means that it is not
    // shared.
    for (int index = 0; index < hatch.numSeedPoints(); ++index)
        count += hatch.getSeedPointAt(index).distanceTo(point) <= kSamePlace;
    return count;
}

int seedIndexOfLoop(const OdDbHatch& hatch, unsigned int loopIndex)
{
    if (!loopHasType(hatch, loopIndex, OdDbHatch::kDerived))
        return -1;
    // With derived loops at 0, 2 and 3, loop 3 gets index 2, since loops 0 and 2 come before it.
    int derivedBefore = 0;
    for (unsigned int loop = 0; loop < loopIndex; ++loop)
        derivedBefore += loopHasType(hatch, loop, OdDbHatch::kDerived);
    return derivedBefore;
}

void transformSeedOfLoop(OdDbHatch& hatch, unsigned int loopIndex, const OdGeMatrix3d& transform)
{
    if (!loopHasType(hatch, loopIndex, OdDbHatch::kExternal))
        return;
    const int seedIndex = seedIndexOfLoop(hatch, loopIndex);
    if (seedIndex < 0 || seedIndex >= hatch.numSeedPoints())
        return;
    const OdGePoint2d seed = hatch.getSeedPointAt(seedIndex);
    if (seedPointCount(hatch, seed) > 1)
        return;

    // Local copies, because convertToLocal takes both by reference and may write the transformed
    // plane back.
    OdGeVector3d normal = hatch.normal();
    double elevation = hatch.elevation();
    hatch.setSeedPointAt(seedIndex, transform.convertToLocal(normal, elevation) * seed);
}
