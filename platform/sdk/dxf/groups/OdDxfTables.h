#pragma once

#include "sdk/database/OdDbEnums.h"

#include <string_view>

namespace OdDxf {

struct TableName {
    OdDb::Table kind;
    /// Also the type of the table's records.
    std::string_view name;
};

/// In the order in which a file holds them.
constexpr TableName kTables[] = {
    {OdDb::Table::Viewport, "VPORT"},  {OdDb::Table::Linetype, "LTYPE"},    {OdDb::Table::Layer, "LAYER"},
    {OdDb::Table::TextStyle, "STYLE"}, {OdDb::Table::View, "VIEW"},         {OdDb::Table::Ucs, "UCS"},
    {OdDb::Table::RegApp, "APPID"},    {OdDb::Table::DimStyle, "DIMSTYLE"}, {OdDb::Table::Block, "BLOCK_RECORD"},
};

} // namespace OdDxf
