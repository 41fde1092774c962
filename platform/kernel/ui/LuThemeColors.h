#pragma once

#include <QColor>

namespace CLuUtils {

/// The colour theme: below 2 a light one, from 2 on a dark one.
int GetColorTheme();

/// What a colour of the application's own look is for. The numbers are those that callers store.
enum UIOlvaneStyleColorRole : int {
    UIOlvaneSelectionColorRole = 0,
    UIOlvaneSeparatorColorRole = 1,
    UIOlvaneBackgroundColorRole = 2,
    /// Text that can only be read, or that is disabled.
    UIOlvaneDisabledTextColorRole = 3,
    UIOlvaneTextColorRole = 7,
};

/// The colour of a role in the current theme.
QColor GetOlvaneColor(UIOlvaneStyleColorRole role);

} // namespace CLuUtils
