#pragma once

#include "sdk/database/OdDbEnums.h"

#include <string_view>

namespace OdDxf {

/// The name by which a header gives a version ("AC1032"); empty when there is none.
std::string_view versionName(OdDb::DwgVersion version);
/// Anything older than R12 reads as R12; anything else that has no entry is unknown.
OdDb::DwgVersion versionNamed(std::string_view name);

} // namespace OdDxf
