/*
 * Builds DXF files from a compact notation, loads them into a drawing with their warnings, and
 * writes drawings out again. Text passes from `section` through `load` and `fileOf` into `Loaded`,
 * and what `saved` returns can go straight into another `Loaded` for a round trip.
 */
#pragma once

#include "support/sdk/TestDrawing.h"

#include <QBuffer>

#include <gmock/gmock.h>

/// Tests write a file's groups on one line: "0 LINE|10 1.5|20 2".
namespace dxf {

inline QByteArray fileOf(const QByteArray& groups)
{
    QByteArray contents;
    // Only the first blank of a group becomes a line break, so a value may hold blanks itself: "3
    // Half done" gives the lines "3" and "Half done".
    for (QByteArray group : groups.split('|'))
        contents += group.replace(group.indexOf(' '), 1, "\n") + '\n';
    return contents;
}

inline QByteArray section(const QByteArray& name, const QByteArray& groups)
{
    // The closing bar lets sections be joined, or "0 EOF" be added, without a separator.
    return "0 SECTION|2 " + name + '|' + groups + "|0 ENDSEC|";
}

inline QByteArray header(const QByteArray& version, const QByteArray& codePage = "ANSI_1252")
{
    return section("HEADER", "9 $ACADVER|1 " + version + "|9 $DWGCODEPAGE|3 " + codePage);
}

struct Loaded : TestDrawing {
    explicit Loaded(const QByteArray& contents) : TestDrawing(odNew<OdDbDatabase>())
    {
        for (const OdString& warning : database()->readFile(contents, "plan.dxf", {}))
            warnings += warning.toStdString() + '\n';
    }

    OdDbObjectId id(const QString& handle) const { return database()->getOdDbObjectId(OdDbHandle(handle)); }

    // One warning to a line; empty when the reading had nothing to report.
    std::string warnings;
};

inline Loaded load(const QByteArray& sections)
{
    return Loaded(fileOf(sections + "0 EOF"));
}

inline QByteArray saved(const TestDrawing& drawing, OdDb::SaveType type = OdDb::kDxf,
                        OdDb::DwgVersion version = OdDb::kDwgR2018)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    drawing->writeFile(file, type, version);
    return file.data();
}

/// The saved drawing in the notation of the tests.
inline std::string savedGroups(const TestDrawing& drawing, OdDb::DwgVersion version = OdDb::kDwgR2018)
{
    const QByteArrayList lines = saved(drawing, OdDb::kDxf, version).split('\n');
    QByteArray groups;
    // Takes code and value in pairs; the empty piece after the last line break finds no partner
    // and is left out.
    for (int index = 0; index + 1 < lines.size(); index += 2)
        groups += lines[index].trimmed() + ' ' + lines[index + 1] + '|';
    return groups.toStdString();
}

} // namespace dxf
