// How the length and angle boxes on the object being drawn take Tab, leaving and unread texts.

#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/dimension/LuDimensionInput.h"
#include "kernel/core/LuResult.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/units/LuUnitsFormatter.h"

using namespace LuDynamicInputValues;

namespace {

constexpr double kSignTolerance = 1e-10;

} // namespace

CLuInputBase::TabRule CLuDimensionInput::tabRule(CLuDynamicInputBox& box, QKeyEvent*)
{
    if (box.inputType() == DimLengthOnly || box.inputType() == DimAngleOnly)
        return TabRule::kStay;
    // A positive length typed over a negative one turns the dimension to the other side.
    if (box.inputType() == DimLength && box.state() == Typed && !box.text().isEmpty()) {
        double typed = 0;
        const CLuUnitsFormatter* units = box.context() ? box.context()->GetUnitsFormatter() : nullptr;
        if (units && units->ParseDistance(typed, box.text()) == LuResult::kNormal)
            setValueSignedChanged(box.previousValue() < -kSignTolerance && typed > kSignTolerance);
    }
    return TabRule::kMoveOn;
}

bool CLuDimensionInput::acceptsUnreadText(CLuDynamicInputBox& box)
{
    CLuDynamicInputTracker* tracker = this->tracker();
    return tracker && tracker->isValidAbbreviations(box.text());
}

bool CLuDimensionInput::locksOnLeaving(const CLuDynamicInputBox& box)
{
    return locksAsADimension(tracker(), box);
}
