#pragma once

#include "sdk/database/OdDbEnums.h"
#include "sdk/database/values/OdResBuf.h"

#include <string_view>

class OdDbMText;
class OdDbViewport;

/// What the versions before R2000 can hold, for the writer: which records and which of their groups.
namespace OdDxfOlderVersions {

/// Whether a file of the version can hold a record of the type, an entity's included. A lightweight polyline that
/// it cannot hold is written as a polyline with vertices.
bool holdsRecord(OdDb::DwgVersion version, std::string_view type);
/// Whether a record of the type keeps a group of the code in a file of the version. The groups that a version lacks
/// would be read as something else, or not at all.
bool holdsGroup(OdDb::DwgVersion version, std::string_view type, int code);

/// Whether a file of the version, which has no notes, holds the note as the single-line texts and lines that it
/// shows, one for each run of one look, where the note laid them out: R12 does so for every note.
bool writesAsTexts(OdDb::DwgVersion version, const OdDbMText& text);

/// The extended data of the format's own application in which R12 keeps what a sheet viewport shows, which the
/// VIEWPORT record of R12 has no groups for: the view, the clipping, the aids and the layers frozen in it.
OdResBufPtr r12ViewData(const OdDbViewport& viewport);

} // namespace OdDxfOlderVersions
