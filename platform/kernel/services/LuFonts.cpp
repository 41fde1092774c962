/*
 * Lists, finds and classifies fonts. Shape files are judged by their first 48 bytes, which
 * `GetFontType` and `ValidateFontType` pass from `headerOf` to `kindOfHeader`, while TrueType
 * fonts are left to Qt. `GetFontList` and `FindFontFile` go by file names in the search paths and
 * look at no header.
 */
#include "kernel/services/LuFonts.h"

#include "kernel/services/LuSystemServices.h"

#include "sdk/database/variables/OdVar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QRawFont>

namespace {

constexpr int kHeaderBytes = 48;
constexpr char kEndOfTitle = '\x1a';

/// What a shape file's header says it holds; kUnknown when it is none.
LuFonts::Kind kindOfHeader(const QByteArray& header)
{
    // A file that cannot be opened arrives here as an empty header, so it has no end mark and is
    // unknown as well.
    const int titleLength = header.indexOf(kEndOfTitle);
    if (titleLength < 0)
        return LuFonts::kUnknown;
    const QByteArray title = header.left(titleLength);
    if (title.contains(" bigfont "))
        return LuFonts::kBigFont;
    if (title.contains(" unifont "))
        return LuFonts::kShapeFont;
    if (!title.contains(" shapes "))
        return LuFonts::kUnknown;
    // The number of the first shape follows the title, and shape 0 describes a font.
    const bool describesFont = header.mid(titleLength + 1, 2) == QByteArray(2, '\0');
    // The bytes 00 00 after the mark make it a shape font, 41 00 a library of shapes. A header
    // that stops right after the mark also counts as a library.
    return describesFont ? LuFonts::kShapeFont : LuFonts::kShapeFile;
}

QByteArray headerOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(kHeaderBytes) : QByteArray();
}

} // namespace

QStringList LuFonts::GetFontList(Kind kind)
{
    QStringList names;
    if (kind == kTrueType) {
        const QFontDatabase installed;
        for (const QString& family : installed.families()) {
            if (installed.isScalable(family) && !installed.isPrivateFamily(family))
                names << family;
        }
        return names;
    }
    for (const QString& folder : GetLuSystemServices()->GetSearchPaths())
        names << QDir(folder).entryList({"*.shx"}, QDir::Files);
    // Several search folders may hold a file of the same name.
    names.removeDuplicates();
    return names;
}

LuFonts::Kind LuFonts::GetFontType(const QString& path)
{
    const Kind kind = kindOfHeader(headerOf(path));
    return kind == kShapeFile ? kUnknown : kind;
}

QString LuFonts::FindFontFile(const QString& name, Kind kind)
{
    // "txt" becomes "txt.shx". An empty name stays empty and goes on to the alternative.
    const QString file = QFileInfo(name).suffix().isEmpty() && !name.isEmpty() ? name + ".shx" : name;
    if (!file.isEmpty() && !GetLuSystemServices()->FindFile(file).isEmpty())
        return file;
    const QString alternative = kind == kBigFont ? odGetVar(OdVar::BIGFONTALT) : odGetVar(OdVar::FONTALT);
    return alternative.isEmpty() ? file : alternative;
}

int CLuUtils::ValidateFontType(LuFonts::Kind kind, const QString& path)
{
    if (!QFileInfo(path).isFile())
        return kFontMissing;
    if (kind == LuFonts::kTrueType)
        return QRawFont(path, 1).isValid() ? kValidFont : kFontUnreadable;
    // `GetFontType` would not do here: it turns kShapeFile into kUnknown, and a library asked for
    // as kShapeFile would be reported unreadable. A big font checked as kShapeFont gives
    // kFontOfAnotherKind.
    const LuFonts::Kind found = kindOfHeader(headerOf(path));
    if (found == LuFonts::kUnknown)
        return kFontUnreadable;
    return found == kind ? kValidFont : kFontOfAnotherKind;
}
