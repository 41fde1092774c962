#pragma once

namespace CLuUtils {

/// The size in pixels of the pictures on tool bar buttons.
inline constexpr int GetToolbarsIconSize()
{
    return 24;
}

} // namespace CLuUtils
