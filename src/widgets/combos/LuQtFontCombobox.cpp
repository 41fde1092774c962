/*
 * Fills a combo box with font names through a sorting proxy: entries are appended to m_entries,
 * and the box shows them in the proxy's order. The names found are kept in m_fonts and m_bigFonts,
 * from which loadFonts rebuilds the list for each choice of kinds. An entry carries its TrueType
 * flag as user data, which isTtf reads back.
 */
#include "widgets/combos/LuQtFontCombobox.h"

#include "kernel/services/LuFonts.h"
#include "kernel/services/LuSystemServices.h"
#include "widgets/itemviews/LuSortFilterProxyModel.h"

#include <QDir>
#include <QStandardItemModel>

namespace {

constexpr int kIconSide = 16;

LuFonts::Kind kindOfShapeFile(const QString& name)
{
    // The first folder that holds the file decides. A name found in no folder is of unknown kind,
    // and findFonts leaves it out.
    for (const QString& folder : GetLuSystemServices()->GetSearchPaths()) {
        if (const QFileInfo file(folder, name); file.exists())
            return LuFonts::GetFontType(file.filePath());
    }
    return LuFonts::kUnknown;
}

} // namespace

CLuQtFontCombobox::CLuQtFontCombobox(QWidget* parent)
    : CLuQtComboBox(parent), m_entries(new QStandardItemModel(0, 1, this))
{
    auto* sorted = new CLuSortFilterProxyModel(this);
    sorted->setSourceModel(m_entries);
    sorted->sort(0);
    setModel(sorted);
    // Needs the model in place, since loadFonts clears and refills the list through it.
    loadFonts(true, false);
}

void CLuQtFontCombobox::findFonts()
{
    // While m_fonts stays empty, each loadFonts searches again; without this the big fonts would
    // then be listed twice.
    m_bigFonts.clear();
    for (const QString& name : LuFonts::GetFontList(LuFonts::kTrueType))
        m_fonts[name] = true;
    for (const QString& name : LuFonts::GetFontList(LuFonts::kShapeFont)) {
        const LuFonts::Kind kind = kindOfShapeFile(name);
        // The map ignores case and this pass comes second, so a shape font named like a TrueType
        // font takes over its entry and counts as a shape font.
        if (kind == LuFonts::kShapeFont)
            m_fonts[name] = false;
        else if (kind == LuFonts::kBigFont)
            m_bigFonts << name;
    }
}

void CLuQtFontCombobox::loadFonts(bool withTrueType, bool bigFontsOnly)
{
    if (m_fonts.empty())
        findFonts();

    const bool dark = GetLuSystemServices()->IsDarkTheme();
    const QIcon trueTypeIcon(dark ? ":/images/Fonts/TT.svg" : ":/images/Fonts/TT.PNG");
    const QIcon shapeIcon(dark ? ":/images/Fonts/sfx.svg" : ":/images/Fonts/sfx.PNG");

    const QSignalBlocker blocker(this);
    // This also drops entries from appendMappedFont, which are not kept in m_fonts and have to be
    // appended again.
    clear();
    if (bigFontsOnly) {
        for (const QString& name : std::as_const(m_bigFonts))
            addFont(name, shapeIcon, false);
        return;
    }
    for (const auto& [name, trueType] : m_fonts) {
        if (withTrueType || !trueType)
            addFont(name, trueType ? trueTypeIcon : shapeIcon, trueType);
    }
}

void CLuQtFontCombobox::appendMappedFont(const CLuString& name, const CLuString&, bool trueType)
{
    // A transparent icon of the usual size keeps the name in line with the names that have one.
    QPixmap blank(kIconSide, kIconSide);
    blank.fill(Qt::transparent);
    addFont(name, blank, trueType);
}

void CLuQtFontCombobox::addFont(const QString& name, const QIcon& icon, bool trueType)
{
    auto* entry = new QStandardItem(icon, name);
    entry->setData(trueType, Qt::UserRole);
    entry->setToolTip(name);
    m_entries->appendRow(entry);
}

void CLuQtFontCombobox::setFillBlank(bool fill)
{
    m_fillBlank = fill;
    if (!fill)
        return;
    const QSignalBlocker blocker(this);
    m_entries->appendRow(new QStandardItem(GetVARIESString()));
    // The proxy decides the row of the new entry, so it has to be looked up by its text.
    setCurrentIndex(findText(GetVARIESString()));
}
