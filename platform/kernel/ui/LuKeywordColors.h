#pragma once

#include <QString>

namespace CLuUtils {

/// The colours in which rich prompts mark their options and their default keyword, as "#rrggbb" for a font tag.
/// They follow the theme.
QString getKwdOptionColor();
QString getKwdDefaultColor();

} // namespace CLuUtils
