#include "dyninput/box/LuDynamicInputBoxLinks.h"

#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/dimension/LuDimensionInput.h"
#include "dyninput/pointer/LuPointerInput.h"

#include <QColor>
#include <QPoint>

namespace LuDynamicInputBoxLinks {

bool keywordMenuShown(const CLuDynamicInputTracker&)
{
    return false;
}

double boxOpacity(const CLuDynamicInputTracker&)
{
    return 1.0;
}

void drawingBackground(const CLuDynamicInputTracker&, QColor&) {}

bool customStretchShown(const CLuDynamicInputTracker&)
{
    return false;
}

bool isKeyword(CLuDynamicInputTracker&, const QString&)
{
    return false;
}

bool isAbbreviation(CLuDynamicInputTracker&, const QString&)
{
    return false;
}

void saveState(CLuDynamicInputTracker&) {}

bool promptLocation(const CLuDynamicInputTracker&, QPoint&)
{
    return false;
}

QString defaultValue(const CLuDynamicInputTracker&)
{
    return {};
}

void placePromptAndPointer(CLuDynamicInputTracker& tracker, const QPoint& position)
{
    tracker.reposition_Prompt_PointerTracker(position);
}

bool lockedStrictly(const CLuDynamicInputTracker&)
{
    return false;
}

void endKeywordSwitch(CLuDynamicInputTracker& tracker)
{
    tracker.SetSwitchToKeywordInput(false);
}

int pointerType(const CLuDynamicInputTracker& tracker)
{
    return tracker.pointerInput() ? tracker.pointerInput()->pointerType() : -1;
}

void alignPointerBoxes(const CLuDynamicInputTracker& tracker)
{
    if (CLuPointerInput* input = tracker.pointerInput())
        input->align();
}

bool takeStretchSkipLock(const CLuDynamicInputTracker&)
{
    return false;
}

void setLengthSignChanged(const CLuDynamicInputTracker& tracker, bool changed)
{
    if (CLuDimensionInput* input = tracker.dimensionInput())
        input->setValueSignedChanged(changed);
}

} // namespace LuDynamicInputBoxLinks
