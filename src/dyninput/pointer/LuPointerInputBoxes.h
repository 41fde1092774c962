#pragma once

#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/LuDynamicInputValues.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/pointer/LuPointerInput.h"

/// What the pointer input's files share: how they look at a box.
namespace LuPointerInputBoxes {

/// Angles go into a box as radians through the distance writer, at this precision.
constexpr int kRadiansPrecision = 6;
/// Typed values and the points made of them are written at this precision, so that an answer is what was typed.
constexpr int kAnswerPrecision = 8;
/// The units of an answer's lengths and points: decimal, which the command line reads in any drawing.
constexpr int kDecimalUnits = 2;

/// Shown, and not a placeholder.
inline bool isShown(const CLuDynamicInputBox* box)
{
    return box->inputType() != LuDynamicInputValues::Placeholder && !box->isHidden();
}

/// The box is the one being worked in: it waits for keys, holds typed text, or was refused.
inline bool isCurrent(LuDynamicInputValues::eState state)
{
    using namespace LuDynamicInputValues;
    return state == Active || state == Typed || state == LockedActive || state == Invalid;
}

inline bool isMark(LuDynamicInputValues::eInputType type)
{
    using namespace LuDynamicInputValues;
    return type == RelativeMark || type == AbsoluteMark || type == WorldMark;
}

/// The types whose first box is a mark: "#", "@" or "*" typed first.
inline bool startsWithMark(int pointerType)
{
    return pointerType == CLuPointerInput::kAbsolute || pointerType == CLuPointerInput::kRelative ||
           pointerType == CLuPointerInput::kWorld;
}

} // namespace LuPointerInputBoxes
