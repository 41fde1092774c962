#pragma once

#include <QString>

namespace CLuUtils {

/// The text between quotation marks, double ones unless `single`; marks of the same kind inside it are doubled, so
/// that the quoted text reads back as it was.
QString quoteString(const QString& text, bool single);

} // namespace CLuUtils
