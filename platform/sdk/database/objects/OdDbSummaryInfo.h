#pragma once

#include "sdk/database/values/OdDbDate.h"
#include "sdk/runtime/OdString.h"

#include <optional>
#include <utility>
#include <vector>

class OdDbDatabase;

/// What people say about a drawing: its title, author and so on, custom properties in their order, and when it was
/// last plotted. A drawing keeps them in the xrecord "DWGPROPS" of its named objects, so files keep them and other
/// readers find them; items of that record that this class does not know stay as they were.
struct OdDbSummaryInfo {
    OdString title;
    OdString subject;
    OdString author;
    OdString keywords;
    OdString comments;
    OdString lastSavedBy;
    OdString revisionNumber;
    /// Keys and values; a key has no "=" and none is empty.
    std::vector<std::pair<OdString, OdString>> customProperties;
    /// No date while the drawing was never plotted.
    OdDbDate plotDate;

    /// The value of a custom property, whatever the case of its key.
    std::optional<OdString> customProperty(const OdString& key) const;
    /// Replaces the value of a key that exists, or appends the key. False for a key that cannot be stored.
    bool setCustomProperty(const OdString& key, const OdString& value);
};

/// Empty properties when the drawing has none. The drawing may be null.
OdDbSummaryInfo oddbGetSummaryInfo(const OdDbDatabase* database);
/// Writes the properties into the drawing, under undo.
void oddbPutSummaryInfo(OdDbDatabase* database, const OdDbSummaryInfo& info);
