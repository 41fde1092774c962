#pragma once

#include "sdk/database/OdDbObjectId.h"

/// The names of table records.
namespace OdDbSymUtil {

inline constexpr char kLayerZeroName[] = "0";
inline constexpr char kByLayerName[] = "ByLayer";
inline constexpr char kByBlockName[] = "ByBlock";
inline constexpr char kContinuousName[] = "Continuous";
inline constexpr char kStandardName[] = "Standard";
inline constexpr char kModelSpaceName[] = "*Model_Space";
inline constexpr char kPaperSpaceName[] = "*Paper_Space";
inline constexpr char kActiveViewportName[] = "*Active";
/// The application under which the file format keeps extended data of its own.
inline constexpr char kFormatApplicationName[] = "ACAD";

/// Also of an erased record; empty for anything that is no record.
OdString getSymbolName(OdDbObjectId record);
/// Null when there is no such linetype, or no database.
OdDbObjectId getLinetypeId(const OdString& name, const OdDbDatabase* database);
/// Whether a user may give a record this name.
bool isValidSymbolName(const OdString& name);

} // namespace OdDbSymUtil
