#pragma once

#include <QString>

class QFile;

namespace CLuUtils {

/// The name of the text codec in which an open file is written, told by a byte order mark or by its first bytes
/// being valid UTF-8; empty when they tell nothing, and the reader then takes the locale's. The read position stays.
QString DetermineCharFormat(QFile* file);

} // namespace CLuUtils
