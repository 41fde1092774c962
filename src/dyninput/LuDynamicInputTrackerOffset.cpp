#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/offset/LuOffsetInput.h"
#include "sdk/database/variables/OdVar.h"

#include <cmath>

// The preview data of the offset command, which the offset input shows.

namespace {

/// The value of OFFSETDIST by which the distance follows the cursor.
constexpr double kThroughCursor = -1;

bool fixedOffsetDistance()
{
    return std::abs(double(odGetVar(OdVar::OFFSETDIST)) - kThroughCursor) > 1e-10;
}

} // namespace

void CLuDynamicInputTracker::setOffsetData(OdGePoint3d middle, OdGePoint3d onOffset, double distance, bool bothSides,
                                           bool labelOnly, bool drawable)
{
    if (!m_pOffsetInput)
        return;
    if (!validateTracker()) {
        m_offsetFlags[2] = false;
        m_bOffsetDataSet = false;
        return;
    }
    // Once the user has accepted a distance, the answer stays what it was then.
    if (m_pOffsetInput->isAccepted())
        return;
    m_offsetFirst = middle;
    m_offsetSecond = onOffset;
    m_offsetDistance = distance;
    m_offsetFlags[0] = bothSides;
    m_offsetFlags[1] = labelOnly && fixedOffsetDistance();
    m_offsetFlags[2] = drawable;
    m_bOffsetDataSet = true;
}
