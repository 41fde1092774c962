#include "boundary/LuHatchEngine.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/geometry/OdGeMatrix2d.h"

int seedPointCount(OdDbHatch* hatch, OdGePoint2d point)
{
    constexpr double kSamePlace = 1e-10;
    int count = 0;
    for (int index = 0; index < hatch->numSeedPoints(); ++index)
        count += hatch->getSeedPointAt(index).distanceTo(point) <= kSamePlace;
    return count;
}

int CLuHatchEngine::LoopToSeedIndex(OdDbHatch* hatch, unsigned int loopIndex)
{
    const auto isDerived = [&](unsigned int loop) { return (hatch->loopTypeAt(loop) & OdDbHatch::kDerived) != 0; };
    if (!isDerived(loopIndex))
        return -1;
    int derivedBefore = 0;
    for (unsigned int loop = 0; loop < loopIndex; ++loop)
        derivedBefore += isDerived(loop);
    return derivedBefore;
}

void CLuHatchEngine::TransformSingleHatchLoop(OdDbHatch* hatch, unsigned int loopIndex, const OdGeMatrix3d& transform)
{
    if (!(hatch->loopTypeAt(loopIndex) & OdDbHatch::kExternal))
        return;
    const int seedIndex = LoopToSeedIndex(hatch, loopIndex);
    if (seedIndex < 0 || seedIndex >= hatch->numSeedPoints())
        return;
    const OdGePoint2d seed = hatch->getSeedPointAt(seedIndex);
    if (seedPointCount(hatch, seed) > 1)
        return;

    OdGeVector3d normal = hatch->normal();
    double elevation = hatch->elevation();
    hatch->setSeedPointAt(seedIndex, transform.convertToLocal(normal, elevation) * seed);
}
