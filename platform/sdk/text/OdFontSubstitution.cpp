/*
 * Decides which installed family draws the text of a font that a drawing names. For a font that is
 * not installed a chosen substitute comes first; after that, shape fonts get the technical
 * lettering, and others are sought by typeface and then by file name, with the technical lettering
 * as the last resort. Names are compared by their search keys. The table of families is built
 * once, while the substitutes can change at run time and are guarded by a shared mutex.
 */
#include "sdk/text/OdFontSubstitution.h"

#include "sdk/text/OdFontSubstitutes.h"
#include "sdk/text/OdTtfDescriptor.h"

#include <QFontDatabase>
#include <QHash>

#include <optional>
#include <shared_mutex>

namespace {

constexpr const char* kTechnicalLettering = "osifont";

/// In small letters without blanks or punctuation, which typefaces and file names use differently.
QString searchKey(const QString& name)
{
    // "Courier New" and "courier-new" both give "couriernew".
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
    // With neither slash present both searches give -1, so the name starts at 0. Both kinds are
    // sought on any platform: "C:\Fonts\arialbd.ttf" leads to "arialbd".
    const QString name = path.mid(std::max(path.lastIndexOf('/'), path.lastIndexOf('\\')) + 1);
    // Without a dot the index is -1, for which left returns the whole name.
    return name.left(name.lastIndexOf('.'));
}

const QHash<QString, QString>& familiesByKey()
{
    // Filled on the first call and then kept, so families installed later are not seen until the
    // program restarts.
    static const auto families = [] {
        QHash<QString, QString> found = {
            {"arial", "Liberation Sans"},     {"arialmt", "Liberation Sans"}, {"arialunicodems", "Liberation Sans"},
            {"helvetica", "Liberation Sans"}, {"times", "Liberation Serif"},  {"timesnewroman", "Liberation Serif"},
            {"cour", "Liberation Mono"},      {"courier", "Liberation Mono"}, {"couriernew", "Liberation Mono"},
        };
        // Inserted after the aliases, so an installed family replaces an alias with the same key:
        // a real Arial wins over Liberation Sans.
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
    // A key can have several of these endings, so the search goes on until the rest names a
    // family. "arialbi" fails with "i", which leaves "arialb", and succeeds with "bi", which
    // leaves "arial". The empty ending comes first, so a family whose own name ends like a style
    // is found whole.
    for (const auto& ending : kEndings) {
        const QLatin1String text(ending.text);
        if (!key.endsWith(text))
            continue;
        if (const QString family = familiesByKey().value(key.chopped(text.size())); !family.isEmpty())
            return OdInstalledFont{family, ending.bold, ending.italic};
    }
    return std::nullopt;
}

struct Substitutes {
    std::shared_mutex mutex;
    QHash<QString, QString> byKey; ///< The search key of the missing font's name, to the name that stands in.
};

Substitutes& substitutes()
{
    static Substitutes chosen;
    return chosen;
}

QString keyOfNamed(const OdTtfDescriptor& description)
{
    // Must give the same key as odSetFontSubstitute makes from the missing name, or the choice is
    // not found.
    return searchKey(description.typeface().isEmpty() ? baseName(description.fileName())
                                                      : QString(description.typeface()));
}

std::optional<OdInstalledFont> substituteFor(const OdTtfDescriptor& description)
{
    Substitutes& chosen = substitutes();
    const std::shared_lock lock(chosen.mutex);
    if (chosen.byKey.isEmpty())
        return std::nullopt;
    const auto found = chosen.byKey.constFind(keyOfNamed(description));
    if (found == chosen.byKey.constEnd())
        return std::nullopt;
    // The substitute is resolved at each request, not when it is set. An installed family takes
    // the style that the drawing asks for.
    if (const QString family = familiesByKey().value(searchKey(*found)); !family.isEmpty())
        return OdInstalledFont{family, description.isBold(), description.isItalic()};
    // A name that is no known family is taken for a shape font file, which is drawn in the
    // technical lettering without bold or italic.
    return OdInstalledFont{kTechnicalLettering, false, false, OdInstalledFont::kShapeFont};
}

} // namespace

bool odIsFontInstalled(const OdTtfDescriptor& description)
{
    if (description.isShapeFont())
        return false;
    // Aliases count too, so "Arial" is reported as installed through its entry in the table.
    if (familiesByKey().contains(searchKey(description.typeface())))
        return true;
    const OdString& file = description.fileName().isEmpty() ? description.typeface() : description.fileName();
    return fontOfFile(file).has_value();
}

void odSetFontSubstitute(const QString& missing, const QString& substitute)
{
    Substitutes& chosen = substitutes();
    const std::unique_lock lock(chosen.mutex);
    // A file loses its folder and ending, so "romans.shx" and "Romans" share the key "romans". A
    // name that would be left empty, such as ".shx", is used whole.
    const QString key = searchKey(baseName(missing).isEmpty() ? missing : baseName(missing));
    if (substitute.isEmpty())
        chosen.byKey.remove(key);
    else
        chosen.byKey.insert(key, substitute);
}

OdInstalledFont installedFontFor(const OdTtfDescriptor& description)
{
    // An installed font is not overridden by a choice made for its name. Shape fonts count as not
    // installed, so a substitute can replace them.
    if (!odIsFontInstalled(description)) {
        if (const std::optional<OdInstalledFont> chosen = substituteFor(description))
            return *chosen;
    }
    if (description.isShapeFont()) {
        const QString name = searchKey(baseName(description.fileName()));
        // Both cases use the same family; the symbols role makes OdFont::meant translate the
        // letters a to z.
        const bool symbols = name == QLatin1String("gdt") || name == QLatin1String("amgdt");
        return {kTechnicalLettering, false, false,
                symbols ? OdInstalledFont::kToleranceSymbols : OdInstalledFont::kShapeFont};
    }
    if (const QString family = familiesByKey().value(searchKey(description.typeface())); !family.isEmpty())
        return {family, description.isBold(), description.isItalic()};

    // Some programs write the name of the file in place of the typeface.
    const OdString& file = description.fileName().isEmpty() ? description.typeface() : description.fileName();
    OdInstalledFont font = fontOfFile(file).value_or(OdInstalledFont{kTechnicalLettering});
    // The style can come from the file's ending or from the description, and neither takes away
    // what the other sets: "arialbd.ttf" is bold even if the description is not.
    font.bold |= description.isBold();
    font.italic |= description.isItalic();
    return font;
}
