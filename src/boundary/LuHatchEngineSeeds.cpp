/*
 * Answers questions about a hatch's loops and seed points by passing them to free functions that
 * take the hatch by reference, and measures a pixel on a plane. The wrappers deal with the null
 * hatch, which those functions cannot be given: it yields false, -1, 0 or no action.
 */
#include "boundary/LuHatchEngine.h"
#include "core/editing/LuHatchSeeds.h"
#include "kernel/views/LuPixelOnPlane.h"
#include "kernel/views/LuView.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/hatch/OdDbHatchWatcherPE.h"

namespace {

bool hasType(OdDbHatch* hatch, unsigned int loopIndex, OdDbHatch::HatchLoopType type)
{
    // The null test must come first, as the hatch is dereferenced after it. The loop index is
    // passed on unchecked.
    return hatch && loopHasType(*hatch, loopIndex, type);
}

} // namespace

bool CLuHatchEngine::isExternalLoop(OdDbHatch* hatch, unsigned int loopIndex)
{
    return hasType(hatch, loopIndex, OdDbHatch::kExternal);
}

bool CLuHatchEngine::isPolylineLoop(OdDbHatch* hatch, unsigned int loopIndex)
{
    return hasType(hatch, loopIndex, OdDbHatch::kPolyline);
}

bool CLuHatchEngine::isDerivedLoop(OdDbHatch* hatch, unsigned int loopIndex)
{
    return hasType(hatch, loopIndex, OdDbHatch::kDerived);
}

bool CLuHatchEngine::isTextboxLoop(OdDbHatch* hatch, unsigned int loopIndex)
{
    return hasType(hatch, loopIndex, OdDbHatch::kTextbox);
}

bool CLuHatchEngine::isOutermostLoop(OdDbHatch* hatch, unsigned int loopIndex)
{
    return hasType(hatch, loopIndex, OdDbHatch::kOutermost);
}

bool CLuHatchEngine::GetPixelSize(const CLuView* view, const OdGePlane& plane, const OdGePoint3d& point, double& size)
{
    if (!view)
        return false;
    std::array<OdGePoint3d, 4> corners;
    if (!CLuUtils::GetPixelModelSizeOnPlane(view, view->WorldToScreenPoint(point), plane, corners))
        return false;
    // Corner 0 shares a side with corners 1 and 3. Sides of 0.2 and 0.4 give a size of 0.3.
    size = (corners[0].distanceTo(corners[1]) + corners[0].distanceTo(corners[3])) * 0.5;
    return true;
}

void CLuHatchEngine::evaluateByWatcher(OdDbHatch* hatch, OdArray<OdDbObjectId>& ids)
{
    if (!hatch)
        return;
    // The query is for the general watcher type, so an absent watcher or one of another class ends
    // in a null cast and nothing is evaluated.
    if (const auto* watcher = dynamic_cast<const OdDbHatchWatcherPE*>(hatch->queryX<OdDbEvalWatcherPE>()))
        watcher->evaluate(hatch, ids);
}

int CLuHatchEngine::LoopToSeedIndex(OdDbHatch* hatch, unsigned int loopIndex)
{
    // A null hatch gives the same -1 as a loop without a seed, so callers cannot tell the two
    // apart.
    return hatch ? seedIndexOfLoop(*hatch, loopIndex) : -1;
}

int seedPointCount(OdDbHatch* hatch, OdGePoint2d point)
{
    // Dereferencing the hatch selects the overload that takes a reference, so this does not call
    // itself.
    return hatch ? seedPointCount(*hatch, point) : 0;
}

void CLuHatchEngine::TransformSingleHatchLoop(OdDbHatch* hatch, unsigned int loopIndex, const OdGeMatrix3d& transform)
{
    if (hatch)
        transformSeedOfLoop(*hatch, loopIndex, transform);
}
