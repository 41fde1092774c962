/*
 * Answers which installed font face fits a font description, and which file holds a face. The
 * constructor lists the scalable families from Qt's font database. Linking faces to files means
 * opening the font files, so scanFiles does it on the first question that involves a file.
 * findByDescriptor finds a family by typeface or else by file, then ranks its styles by weight and
 * slant. Names are lowercased as keys, so lookups ignore case.
 */
#include "kernel/fonts/LuTTFDatabase.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QFontDatabase>
#include <QRawFont>
#include <QStandardPaths>

namespace {

QStringList fontFolders()
{
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::FontsLocation);
    folders << "/usr/share/fonts"
            << "/usr/local/share/fonts";
    // The standard locations may already include these folders, and a folder listed twice would be
    // scanned twice.
    folders.removeDuplicates();
    return folders;
}

// Slant counts more than weight. For a bold upright request, regular scores 1, bold italic 2 and
// italic 3, so regular is nearest when there is no bold.
int distance(const CLuTTFStyle& style, bool bold, bool italic)
{
    return (style.isBold() != bold ? 1 : 0) + (style.isItalic() != italic ? 2 : 0);
}

} // namespace

CLuTTFDatabase* CLuTTFDatabase::instance()
{
    static CLuTTFDatabase database;
    return &database;
}

CLuTTFDatabase::CLuTTFDatabase()
{
    const QFontDatabase system;
    for (const QString& family : system.families()) {
        if (!system.isScalable(family) || system.isPrivateFamily(family))
            continue;
        std::vector<CLuTTFStyle> styles;
        for (const QString& style : system.styles(family)) {
            styles.emplace_back(family, style, system.bold(family, style), system.italic(family, style),
                                system.isFixedPitch(family, style));
        }
        m_families[family.toLower()] = std::make_unique<CLuTTFFamily>(family, std::move(styles));
    }
}

const CLuTTFFamily* CLuTTFDatabase::getFamily(const CLuString& name) const
{
    const auto found = m_families.find(QString(name).toLower());
    return found != m_families.end() ? found->second.get() : nullptr;
}

const CLuTTFStyle* CLuTTFDatabase::findByDescriptor(const OdTtfDescriptor& descriptor, bool closest) const
{
    const CLuTTFFamily* family = nullptr;
    if (!descriptor.typeface().isEmpty()) {
        family = getFamily(descriptor.typeface());
    } else if (!descriptor.fileName().isEmpty()) {
        scanFiles();
        const auto face = m_faceByFile.constFind(QFileInfo(descriptor.fileName()).fileName().toLower());
        if (face == m_faceByFile.constEnd())
            return nullptr;
        family = getFamily(face->family);
        // The file already names one face; a request for bold or italic goes on to look for such a
        // style in the same family.
        if (family && !descriptor.isBold() && !descriptor.isItalic())
            return family->getStyle(face->style);
    }
    if (!family || family->styles().empty())
        return nullptr;

    const auto& styles = family->styles();
    const auto nearest = std::min_element(styles.begin(), styles.end(), [&](const auto& a, const auto& b) {
        return distance(a, descriptor.isBold(), descriptor.isItalic()) <
               distance(b, descriptor.isBold(), descriptor.isItalic());
    });
    const int best = distance(*nearest, descriptor.isBold(), descriptor.isItalic());
    // Without `closest`, only a style that matches both weight and slant will do.
    if (!closest && best != 0)
        return nullptr;
    // Among the styles of one weight and slant ("Book", "Condensed"...), the font file that the drawing names decides,
    // then the family's regular face, then the family's own order.
    const auto ofBest = [&](const CLuTTFStyle& style) {
        return distance(style, descriptor.isBold(), descriptor.isItalic()) == best;
    };
    if (const QString file = QFileInfo(descriptor.fileName()).fileName(); !file.isEmpty()) {
        for (const CLuTTFStyle& style : styles)
            if (ofBest(style) && QString(fileOf(style)).compare(file, Qt::CaseInsensitive) == 0)
                return &style;
    }
    if (const CLuTTFStyle* regular = family->getStyle({}); regular && ofBest(*regular))
        return regular;
    // min_element gives the first of equal styles, which is what keeps the family's own order.
    return &*nearest;
}

CLuString CLuTTFDatabase::fileOf(const CLuTTFStyle& style) const
{
    scanFiles();
    return m_fileByFace.value(keyOf(style.familyName(), style.styleName()));
}

QString CLuTTFDatabase::keyOf(const QString& family, const QString& style)
{
    // The newline keeps the two names apart: without it, "Ab" with "c" and "A" with "bc" would
    // share a key.
    return family.toLower() + '\n' + style.toLower();
}

void CLuTTFDatabase::scanFiles() const
{
    // The scan runs once even when several threads ask first, and the others wait for the finished
    // maps. Fonts added afterwards are not seen.
    std::call_once(m_scanned, [this] {
        for (const QString& folder : fontFolders()) {
            QDirIterator files(folder, {"*.ttf", "*.otf", "*.ttc"}, QDir::Files, QDirIterator::Subdirectories);
            while (files.hasNext()) {
                const QString path = files.next();
                // Only the names are read, so the pixel size does not matter.
                const QRawFont font(path, 1);
                if (!font.isValid())
                    continue;
                const QString name = QFileInfo(path).fileName();
                m_fileByFace.insert(keyOf(font.familyName(), font.styleName()), name);
                m_faceByFile.insert(name.toLower(), {font.familyName(), font.styleName()});
            }
        }
    });
}
