/*
 * Maps versions to the names that stand for them in a header, and back, by a search through one
 * table that serves both ways.
 */
#include "sdk/dxf/groups/OdDxfVersion.h"

#include <utility>

namespace {

constexpr std::pair<OdDb::DwgVersion, std::string_view> kVersions[] = {
    {OdDb::kDwgR12, "AC1009"},   {OdDb::kDwgR13, "AC1012"},   {OdDb::kDwgR14, "AC1014"},
    {OdDb::kDwgR2000, "AC1015"}, {OdDb::kDwgR2004, "AC1018"}, {OdDb::kDwgR2007, "AC1021"},
    {OdDb::kDwgR2010, "AC1024"}, {OdDb::kDwgR2013, "AC1027"}, {OdDb::kDwgR2018, "AC1032"},
};

} // namespace

std::string_view OdDxf::versionName(OdDb::DwgVersion version)
{
    for (const auto& [known, name] : kVersions) {
        if (known == version)
            return name;
    }
    return {};
}

OdDb::DwgVersion OdDxf::versionNamed(std::string_view name)
{
    for (const auto& [version, known] : kVersions) {
        if (known == name)
            return version;
    }
    // Names compare byte by byte, so "AC1006" sorts before "AC1009", and an empty name does too.
    // "AC2.10" sorts after it and needs the test of its own.
    const bool isOlder = name < versionName(OdDb::kDwgR12) || name.starts_with("AC2.");
    return isOlder ? OdDb::kDwgR12 : OdDb::kDwgUnknown;
}
