/*
 * Looks only at the formats that the dragged data announces and at its first URL, and never reads
 * the content.
 */
#include "core/files/LuDesignResourceData.h"

#include <QFile>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

bool HasDesignResourceData(const QMimeData* data)
{
    if (!data)
        return false;
    const auto has = [data](const char* kind) { return data->hasFormat(QString("application/orvel.DR.") + kind); };
    if (has("Client_CustomData"))
        return true;

    // Without URLs, value(0) gives an empty URL and so an empty path.
    const QString path = data->urls().value(0).toLocalFile();
    if (path.isEmpty())
        return false;
    constexpr const char* kKindsInFile[] = {"BlockRecord", "Layer",  "LineStyle",        "TextStyle", "DimStyle",
                                            "TableStyle",  "Layout", "MultiLeaderStyle", "File"};
    // An xref counts even if its file is missing; the other kinds need the file on disk.
    return has("Xref") || (QFile::exists(path) && std::ranges::any_of(kKindsInFile, has));
}
