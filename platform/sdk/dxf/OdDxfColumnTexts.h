#pragma once

#include "sdk/database/values/OdResBuf.h"
#include "sdk/entities/text/OdDbMText.h"

#include <optional>
#include <vector>

/// Text in columns as files before R2018 hold it. There the record of the text is its first column, and carries the
/// settings of the columns in the extended data of the core application, with the handles of an MTEXT record for each
/// further column. Static columns give each record its own part of the text, each part but the last ending in a
/// column break; flowing columns leave all the text in the first. Since R2018 one record holds it all, which is how a
/// drawing keeps it.
namespace OdDxfColumnTexts {

/// What the first column's record says of the others.
struct Settings {
    OdDbMText::Columns columns;
    /// The height at which the columns break; 0 where the record does not say.
    double height = 0;
    std::vector<OdDbHandle> furtherColumns;
};

/// Takes the settings out of the extended data of a text that is in no database; none when it has none.
std::optional<Settings> takeSettings(OdDbMText& text);

/// Whether a text is written as several records in that version.
bool isSplit(const OdDbMText& text, OdDb::DwgVersion version);
/// How many records it takes beyond the first.
int furtherColumnCount(const OdDbMText& text);

/// The records to write in place of a text that `isSplit`: first its own, then one for each further column, whose
/// handles are given. They are copies in no database.
std::vector<OdDbMTextPtr> split(const OdDbMText& text, const std::vector<OdDbHandle>& furtherColumns);

} // namespace OdDxfColumnTexts
