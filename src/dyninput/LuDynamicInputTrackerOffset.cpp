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

void CLuDynamicInputTracker::setOffsetData(OdGePoint3d first, OdGePoint3d second, double distance, bool a, bool b,
                                           bool c)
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
    m_offsetFirst = first;
    m_offsetSecond = second;
    m_offsetDistance = distance;
    m_offsetFlags[0] = a;
    m_offsetFlags[1] = b && fixedOffsetDistance();
    m_offsetFlags[2] = c;
    m_bOffsetDataSet = true;
}
