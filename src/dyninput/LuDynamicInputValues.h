#pragma once

#include "kernel/core/LuString.h"

#include <cstdint>

/// What a value box of dynamic input is: whose it is, what it holds and how far the user has come with it. The
/// inputs test these by number and by sets of numbers, so the numbers are fixed.
namespace LuDynamicInputValues {

/// The input that owns a box.
enum eInputMode : std::int32_t {
    Pointer = 1,
    Dimension = 2, ///< Also the custom dimension boxes that a command supplies.
    Prompt = 3,
    Offset = 4,
    Stretch = 5,
};

/// What a box holds.
enum eInputType : std::int32_t {
    None = 0,
    CoordX = 1,
    CoordY = 2,
    CoordZ = 3,
    RelativeMark = 4, ///< Always "@".
    AbsoluteMark = 5, ///< Always "#".
    WorldMark = 6,    ///< Always "*".
    String = 7,
    Keyword = 8,
    Distance = 9,
    Real = 10,
    Angle = 11,
    Integer = 12,
    Orientation = 13,
    DimLength = 14,
    DimAngle = 15,
    StretchLength = 16,
    StretchAngle = 17,
    PromptLine = 18,
    PromptText = 19, ///< The prompt with its keywords.
    DimLengthOnly = 21,
    DimAngleOnly = 22,
    Selection = 23,
    Custom1 = 24,
    Custom2 = 25,
    Custom3 = 26,
    Custom4 = 27,
    Custom5 = 28,
    Placeholder = 29, ///< Zero width and no focus; every walk over the boxes passes it by.
};

/// Where the user is in entering a box.
enum eState : std::int32_t {
    NoState = -1, ///< Nothing recorded.
    Live = 0,     ///< Follows the cursor.
    Active = 1,   ///< Has the focus and waits for typing.
    Typed = 2,
    Locked = 3,       ///< The cursor follows the typed value.
    LockedActive = 4, ///< Locked, and current again.
    Invalid = 5,      ///< The text did not pass the box's check.
};

/// Text that the unit check leaves alone.
constexpr bool isTextLike(eInputType type)
{
    return type == String || type == Keyword || type == Integer || type == Selection;
}

/// Text that is saved when typing begins, so that it can be given back.
constexpr bool keepsTextOnLock(eInputType type)
{
    return type == String || type == Keyword || type == Selection;
}

constexpr bool isAngleBox(eInputType type)
{
    return type == Angle || type == DimAngle || type == StretchAngle;
}

/// Leaving such a box while the inputs are shown changes neither its state nor its value.
constexpr bool staysUnlockedOnLeaving(eInputType type)
{
    return isTextLike(type) || type == Real;
}

/// Read-only marks and the placeholder: no focus and no state.
constexpr bool isFixed(eInputType type)
{
    return type == RelativeMark || type == AbsoluteMark || type == WorldMark || type == Placeholder;
}

/// The text that a mark box always shows; empty for any other box.
constexpr const char* markText(eInputType type)
{
    switch (type) {
    case RelativeMark:
        return "@";
    case AbsoluteMark:
        return "#";
    case WorldMark:
        return "*";
    default:
        return "";
    }
}

/// The cursor is held by typed values: the box has been typed into, locked, or refused.
constexpr bool holdsTheCursor(eState state)
{
    return state == Typed || state == Locked || state == LockedActive || state == Invalid;
}

/// The cursor is held by a locked value.
constexpr bool isLockedStrictly(eState state)
{
    return state == Locked || state == LockedActive;
}

/// The box is current and takes keys.
constexpr bool isEditable(eState state)
{
    return state == Active || state == LockedActive;
}

} // namespace LuDynamicInputValues

/// The saved state of one value box, while a nested request has the boxes.
class CLuDynamicInputSettings {
public:
    void setInputType(LuDynamicInputValues::eInputType type) { m_inputType = type; }
    LuDynamicInputValues::eInputType inputType() const { return m_inputType; }
    void setVisiblityBeforeFocusOut(bool visible) { m_visibleBeforeFocusOut = visible; }
    bool visiblityBeforeFocusOut() const { return m_visibleBeforeFocusOut; }
    void setTextString(CLuString text) { m_text = std::move(text); }
    CLuString textString() const { return m_text; }
    void setStateBeforeFocusOut(LuDynamicInputValues::eState state) { m_stateBeforeFocusOut = state; }
    LuDynamicInputValues::eState stateBeforeFocusOut() const { return m_stateBeforeFocusOut; }

private:
    LuDynamicInputValues::eInputType m_inputType = LuDynamicInputValues::None;
    bool m_visibleBeforeFocusOut = false;
    CLuString m_text;
    LuDynamicInputValues::eState m_stateBeforeFocusOut = LuDynamicInputValues::Live;
};

/// The display settings of dynamic input, as a word of bits. None is defined yet, so every box is drawn as a live
/// widget.
namespace DynSettings {

constexpr int get()
{
    return 0;
}

} // namespace DynSettings
