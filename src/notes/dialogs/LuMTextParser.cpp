/*
 * Holds the current parser for a note and gives the note editor's text its fonts, colours and
 * special characters. One instance at a time is current; it can be replaced, destroyed, or taken
 * out and put back later. Each parser loads replacement fonts on demand, remembers their ids and
 * unloads them when it is deleted. Colours are resolved through the note's layer when a parser is
 * current, and by fixed palette entries otherwise.
 */
#include "notes/dialogs/LuMTextParser.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>

#include <memory>

namespace {

constexpr int kForegroundIndex = 7;
const QLatin1String kReplacementSuffix("M.ttf");
const QLatin1String kFallbackFamily("Courier");

/// Owns the current converter, so that one still current at the end of the process is deleted too.
std::unique_ptr<CLuMTextParser>& current()
{
    static std::unique_ptr<CLuMTextParser> instance;
    return instance;
}

QColor paletteColor(int index)
{
    return QColor::fromRgb(OdCmEntityColor::lookUpRGB(index));
}

CLuMTextSpecialChar special(const char* name, int code, const char* mtextCode = "")
{
    return {QCoreApplication::translate("CLuMTextParser", name), code, QString::fromLatin1(mtextCode)};
}

} // namespace

void CLuMTextParser::createInstance(const OdSmartPtr<OdDbMText>& mtext, const OdSmartPtr<CLuDocument>& document)
{
    // The new parser is complete before the old one is deleted, so a failing constructor leaves
    // the current one in place.
    auto made = std::make_unique<CLuMTextParser>(mtext, document);
    current() = std::move(made);
}

CLuMTextParser* CLuMTextParser::getInstance()
{
    return current().get();
}

void CLuMTextParser::destroyInstance()
{
    current().reset();
}

std::unique_ptr<CLuMTextParser> CLuMTextParser::takeInstance()
{
    // Leaves no current parser and hands ownership to the caller, who can restore it with
    // setInstance.
    return std::move(current());
}

void CLuMTextParser::setInstance(std::unique_ptr<CLuMTextParser> parser)
{
    // Deletes the parser that was current until now; a null argument leaves none.
    current() = std::move(parser);
}

CLuMTextParser::CLuMTextParser(const OdSmartPtr<OdDbMText>& mtext, const OdSmartPtr<CLuDocument>& document)
    : m_mtext(mtext), m_document(document)
{
    setupSpecialChars();
}

// Application fonts and substitutions belong to the whole process, so they have to be removed
// here. Substitutions are removed under the full file name and under the bare one, the name
// setFontName gives to the style.
CLuMTextParser::~CLuMTextParser()
{
    for (const auto& [fontFile, id] : m_fontIds) {
        // Qt returns -1 for a font it could not load, and there is nothing to unload then.
        if (id >= 0)
            QFontDatabase::removeApplicationFont(id);
        QFont::removeSubstitutions(fontFile);
        QFont::removeSubstitutions(QFileInfo(fontFile).fileName());
    }
}

void CLuMTextParser::setupSpecialChars()
{
    m_specialChars = {
        special(QT_TRANSLATE_NOOP("CLuMTextParser", "Degrees"), 0x00B0, "%%d"),
        special(QT_TRANSLATE_NOOP("CLuMTextParser", "Plus/Minus"), 0x00B1, "%%p"),
        special(QT_TRANSLATE_NOOP("CLuMTextParser", "Diameter"), 0x00D8, "%%c"),
    };
    m_symbolChars = {
        special(QT_TRANSLATE_NOOP("CLuMTextParser", "Almost equal"), 0x2248),
        special(QT_TRANSLATE_NOOP("CLuMTextParser", "Delta"), 0x0394),
        special(QT_TRANSLATE_NOOP("CLuMTextParser", "Identity"), 0x2261),
        special(QT_TRANSLATE_NOOP("CLuMTextParser", "Not equal"), 0x2260),
        special(QT_TRANSLATE_NOOP("CLuMTextParser", "Ohm"), 0x2126),
        special(QT_TRANSLATE_NOOP("CLuMTextParser", "Omega"), 0x03A9),
        special(QT_TRANSLATE_NOOP("CLuMTextParser", "Squared"), 0x00B2),
        special(QT_TRANSLATE_NOOP("CLuMTextParser", "Cubed"), 0x00B3),
    };
}

// Finds a family to show in place of a drawing font file. The file name leads to a TrueType file,
// which is loaded once per parser; without a usable family the answer is the fallback.
CLuString CLuMTextParser::getReplacementFont(const CLuString& fontFile)
{
    QStringList families;
    if (const auto known = m_fontIds.find(fontFile); known != m_fontIds.end()) {
        families = QFontDatabase::applicationFontFamilies(known->second);
    } else {
        // The folder and the last extension are dropped: "fonts/romans.shx" looks for
        // "romansM.ttf".
        const QString candidate = QFileInfo(fontFile).completeBaseName() + kReplacementSuffix;
        const CLuString path = GetLuSystemServices()->FindFile(candidate);
        // Nothing is cached for a file that is not there, so that one added later is found.
        if (!path.isEmpty()) {
            const int id = QFontDatabase::addApplicationFont(path);
            // A failed load is kept too, as -1. It has no families, so later calls give the
            // fallback without loading again.
            m_fontIds[fontFile] = id;
            // The command line shows plain text, so the two marks go there as characters.
            GetLuSystemServices()->WriteMessage(QStringLiteral("\u00AB\u00BB"));
            families = QFontDatabase::applicationFontFamilies(id);
        }
    }
    return families.isEmpty() ? CLuString(kFallbackFamily) : CLuString(families.first());
}

void CLuMTextParser::setFontName(CLuTextBlockStyle& style, const CLuString& font, bool isShx)
{
    // An SHX font is named without its folder and carries a replacement family; another font is
    // passed on under its own name.
    if (isShx)
        style.setFontName(QFileInfo(font).fileName(), true, getReplacementFont(font));
    else
        style.setFontName(font, false, {});
}

QColor CLuMTextParser::toQColor(OdCmColor color) const
{
    // The layer is resolved first, so that a by-block result would still be caught by the next
    // test. Without a note or a readable layer the foreground index is used.
    if (color.isByLayer()) {
        const auto layer = m_mtext ? m_mtext->layerId().openAs<OdDbLayerTableRecord>() : nullptr;
        color = layer ? layer->color() : OdCmColor::fromIndex(kForegroundIndex);
    }
    if (color.isByBlock())
        color = OdCmColor::fromIndex(kForegroundIndex);
    // A true colour shows as the index nearest to it, as the drawing's palette would draw it.
    return paletteColor(color.colorIndex() & 0xFFFF);
}

// The alpha of the colour is not carried over.
OdCmColor CLuMTextParser::toCmColor(const QColor& color)
{
    OdCmColor result;
    result.setRGB(static_cast<std::uint8_t>(color.red()), static_cast<std::uint8_t>(color.green()),
                  static_cast<std::uint8_t>(color.blue()));
    return result;
}

QColor CLuMTextParser::showColor(const OdCmColor& color)
{
    // Without a parser there is no note to take a layer from, so by-layer and by-block both show
    // as the foreground index.
    if (const CLuMTextParser* parser = getInstance())
        return parser->toQColor(color);
    return paletteColor(color.isByLayer() || color.isByBlock() ? kForegroundIndex : color.colorIndex() & 0xFFFF);
}

double CLuMTextParser::textHeight() const
{
    const double height = m_mtext ? m_mtext->textHeight() : 0.0;
    // The result is always above zero, so it can serve as a divisor or a scale.
    return height > 0 ? height : 1.0;
}

QString CLuMTextParser::toUnicodeHex(unsigned int codePoint)
{
    // Pads to at least four digits: 0xB0 gives "\U+00B0", while 0x1F600 keeps its five digits as
    // "\U+1F600".
    return QStringLiteral("\\U+%1").arg(codePoint, 4, 16, QLatin1Char('0')).toUpper();
}
