// What the tracker asks of the dimension input, and what a command that supplies its own dimensions tells it.

#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/dimension/LuDimensionInput.h"

void CLuDynamicInputTracker::setCustomDimInput(bool on)
{
    if (m_pDimensionInput)
        m_pDimensionInput->setDimensionType(CLuDimensionInput::kCustom);
    m_bCustomDimInput = on;
}

bool CLuDynamicInputTracker::IsInsideHover() const
{
    return m_pDimensionInput && m_systemVariables.dynMode >= 2 && m_bValidHoverPoint &&
           m_pDimensionInput->canDrawHover();
}
