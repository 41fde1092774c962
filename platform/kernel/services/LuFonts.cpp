#include "kernel/services/LuFonts.h"

#include "kernel/services/LuSystemServices.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>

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
    names.removeDuplicates();
    return names;
}

LuFonts::Kind LuFonts::GetFontType(const QString& path)
{
    constexpr int kHeaderBytes = 48;
    constexpr char kEndOfTitle = '\x1a';

    QFile file(path);
    const QByteArray header = file.open(QIODevice::ReadOnly) ? file.read(kHeaderBytes) : QByteArray();
    const int titleLength = header.indexOf(kEndOfTitle);
    if (titleLength < 0)
        return kUnknown;

    const QByteArray title = header.left(titleLength);
    if (title.contains(" bigfont "))
        return kBigFont;
    // The number of the first shape follows the title, and shape 0 describes a font.
    const bool describesFont = header.mid(titleLength + 1, 2) == QByteArray(2, '\0');
    return title.contains(" unifont ") || (title.contains(" shapes ") && describesFont) ? kShapeFont : kUnknown;
}
