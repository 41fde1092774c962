// What the tracker asks of the dimension input, and what a command that supplies its own dimensions tells it.

#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/dimension/LuDimensionInput.h"

void CLuDynamicInputTracker::setCustomDimInput(bool on)
{
    // Boxes of the built-in dimensions, or of the command's last ones, go either way.
    if (m_pDimensionInput) {
        m_pDimensionInput->setForceUpdate(true);
        m_pDimensionInput->setDimensionType(CLuDimensionInput::kCustom);
    }
    m_bCustomDimInput = on;
}

bool CLuDynamicInputTracker::IsInsideHover() const
{
    return m_pDimensionInput && m_systemVariables.dynMode >= 2 && m_bValidHoverPoint &&
           m_pDimensionInput->canDrawHover();
}
