// How the offset distance box takes Tab and a text that it cannot read.

#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/offset/LuOffsetInput.h"

using namespace LuDynamicInputValues;

CLuInputBase::TabRule CLuOffsetInput::tabRule(CLuDynamicInputBox&, QKeyEvent*)
{
    // There is no other box to go to.
    return TabRule::kStay;
}

bool CLuOffsetInput::acceptsUnreadText(CLuDynamicInputBox& box)
{
    // What was typed gives way to the distance the box had.
    if (box.state() != Typed)
        return false;
    box.setValue(box.previousValue(), true);
    box.validateValue();
    return box.isValid();
}
