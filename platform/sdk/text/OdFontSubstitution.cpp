#include "sdk/text/OdFontSubstitution.h"

#include "sdk/text/OdTtfDescriptor.h"

#include <QFontDatabase>
#include <QHash>

#include <optional>

namespace {

constexpr const char* kTechnicalLettering = "osifont";

/// In small letters without blanks or punctuation, which typefaces and file names use differently.
QString searchKey(const QString& name)
{
    QString key;
    key.reserve(name.size());
    for (const QChar character : name) {
        if (character.isLetterOrNumber())
            key += character.toLower();
    }
    return key;
}

QString baseName(const QString& path)
{
    const QString name = path.mid(std::max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1);
    return name.left(name.lastIndexOf('.'));
}

const QHash<QString, QString>& familiesByKey()
{
    static const auto families = [] {
        QHash<QString, QString> found = {
            {"arial", "Liberation Sans"},     {"arialmt", "Liberation Sans"}, {"arialunicodems", "Liberation Sans"},
            {"helvetica", "Liberation Sans"}, {"times", "Liberation Serif"},  {"timesnewroman", "Liberation Serif"},
            {"cour", "Liberation Mono"},      {"courier", "Liberation Mono"}, {"couriernew", "Liberation Mono"},
        };
        for (const QString& family : QFontDatabase().families())
            found.insert(searchKey(family), family);
        return found;
    }();
    return families;
}

/// Font files are named for their family, with an ending for the style.
std::optional<OdInstalledFont> fontOfFile(const QString& fileName)
{
    static constexpr struct {
        const char* text;
        bool bold;
        bool italic;
    } kEndings[] = {{"", false, false},  {"regular", false, false},  {"bold", true, false},
                    {"bd", true, false}, {"italic", false, true},    {"oblique", false, true},
                    {"i", false, true},  {"bolditalic", true, true}, {"boldoblique", true, true},
                    {"bi", true, true}};

    const QString key = searchKey(baseName(fileName));
    for (const auto& ending : kEndings) {
        const QLatin1String text(ending.text);
        if (!key.endsWith(text))
            continue;
        if (const QString family = familiesByKey().value(key.chopped(text.size())); !family.isEmpty())
            return OdInstalledFont{family, ending.bold, ending.italic};
    }
    return std::nullopt;
}

} // namespace

OdInstalledFont installedFontFor(const OdTtfDescriptor& description)
{
    if (description.isShapeFont()) {
        const QString name = searchKey(baseName(description.fileName()));
        const bool symbols = name == QLatin1String("gdt") || name == QLatin1String("amgdt");
        return {kTechnicalLettering, false, false,
                symbols ? OdInstalledFont::kToleranceSymbols : OdInstalledFont::kShapeFont};
    }
    if (const QString family = familiesByKey().value(searchKey(description.typeface())); !family.isEmpty())
        return {family, description.isBold(), description.isItalic()};

    // Some programs write the name of the file in place of the typeface.
    const OdString& file = description.fileName().isEmpty() ? description.typeface() : description.fileName();
    OdInstalledFont font = fontOfFile(file).value_or(OdInstalledFont{kTechnicalLettering});
    font.bold |= description.isBold();
    font.italic |= description.isItalic();
    return font;
}
