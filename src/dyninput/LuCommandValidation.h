#pragma once

#include "kernel/core/LuString.h"

#include <vector>

/// Tells which kind of drawing command a starting command is, by its global name, so that dynamic input can fit its
/// boxes and temporary dimensions to it. The names are compared whole and without regard to case.
class CLuCommandValidation {
public:
    CLuCommandValidation();

    /// Only ever sets flags, so the caller clears them first. True when the name is one that dynamic input follows
    /// in a way of its own.
    bool validateCommand(CLuString name, bool& is3d, bool& isLinear, bool& isCircular, bool& isInsideStretch,
                         bool& isInsideCircle, bool& isInsidePolyline, bool& isInsideRectang, bool& isInsideEditing,
                         bool& isInsideBox, bool& isInsideScale) const;

private:
    std::vector<CLuString> m_circularCommands;
    std::vector<CLuString> m_linearCommands;
    std::vector<CLuString> m_3dPolylineCommands;
    std::vector<CLuString> m_editingCommands;
};
