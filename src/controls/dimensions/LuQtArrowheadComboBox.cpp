/*
 * Fills a combo box with the built-in arrowheads and converts between the text an entry shows and
 * the block the drawing uses. One constant table feeds both the list built by reload() and the
 * static entries(), so the two agree in order and wording. reload() also fills a map from
 * translated text to block name, which getArrowId() looks up by text and setCurrentValue()
 * searches by block. The drawing given to setDB() is used only by getArrowId().
 */
#include "controls/dimensions/LuQtArrowheadComboBox.h"

#include "kernel/services/LuSystemServices.h"
#include "sdk/database/tables/OdDmUtil.h"

#include <QPixmap>

namespace {

struct Arrowhead {
    // Source text that QT_TRANSLATE_NOOP merely marks; tr() translates it when the list is built,
    // so the table itself does not depend on a language.
    const char* text;
    const char* block;
    const char* image; ///< Null for the entry without a picture.
};

// Named apart from the table because getUserArrowName() needs the same literal; with another
// spelling its text would no longer match the entry.
const char* const kCustomArrow = QT_TRANSLATE_NOOP("CLuQtArrowheadComboBox", "Custom arrow");
const char* const kClosedFilled = QT_TRANSLATE_NOOP("CLuQtArrowheadComboBox", "Closed filled");

// clang-format off
const Arrowhead kArrowheads[] = {
    {QT_TRANSLATE_NOOP("CLuQtArrowheadComboBox", "Architectural tick"), "ArchTick", "arrowhead_comboBox_a5"},
    {QT_TRANSLATE_NOOP("CLuQtArrowheadComboBox", "Box"), "BoxBlank", "arrowhead_comboBox_a15"},
    {QT_TRANSLATE_NOOP("CLuQtArrowheadComboBox", "Box filled"), "BoxFilled", "arrowhead_comboBox_a16"},
    {QT_TRANSLATE_NOOP("CLuQtArrowheadComboBox", "Closed"), "Closed", "arrowhead_comboBox_a3"},
    {QT_TRANSLATE_NOOP("CLuQtArrowheadComboBox", "Closed blank"), "ClosedBlank", "arrowhead_comboBox_a2"},
    {kClosedFilled, "ClosedFilled", "arrowhead_comboBox_a1"},
    {QT_TRANSLATE_NOOP("CLuQtArrowheadComboBox", "Datum triangle"), "DatumBlank", "arrowhead_comboBox_a17"},
    {QT_TRANSLATE_NOOP("CLuQtArrowheadComboBox", "Datum triangle filled"), "DatumFilled", "arrowhead_comboBox_a20"},
    {QT_TRANSLATE_NOOP("CLuQtArrowheadComboBox", "Dot"), "Dot", "arrowhead_comboBox_a4"},
    {QT_TRANSLATE_NOOP("CLuQtArrowheadComboBox", "Dot blank"), "DotBlank", "arrowhead_comboBox_a13"},
    {QT_TRANSLATE_NOOP("CLuQtArrowheadComboBox", "Dot small"), "DotSmall", "arrowhead_comboBox_a12"},
    {QT_TRANSLATE_NOOP("CLuQtArrowheadComboBox", "Dot small blank"), "Small", "arrowhead_comboBox_a14"},
    {QT_TRANSLATE_NOOP("CLuQtArrowheadComboBox", "Integral"), "Integral", "arrowhead_comboBox_a18"},
    {QT_TRANSLATE_NOOP("CLuQtArrowheadComboBox", "Oblique"), "Oblique", "arrowhead_comboBox_a6"},
    {QT_TRANSLATE_NOOP("CLuQtArrowheadComboBox", "Open"), "Open", "arrowhead_comboBox_a7"},
    {QT_TRANSLATE_NOOP("CLuQtArrowheadComboBox", "Open 30"), "Open30", "arrowhead_comboBox_a11"},
    {QT_TRANSLATE_NOOP("CLuQtArrowheadComboBox", "Origin indicator"), "Origin", "arrowhead_comboBox_a8"},
    {QT_TRANSLATE_NOOP("CLuQtArrowheadComboBox", "Origin indicator 2"), "Origin2", "arrowhead_comboBox_a9"},
    {QT_TRANSLATE_NOOP("CLuQtArrowheadComboBox", "Right angle"), "Open90", "arrowhead_comboBox_a10"},
    {kCustomArrow, "Custom arrow", nullptr},
    {QT_TRANSLATE_NOOP("CLuQtArrowheadComboBox", "None"), "None", "arrowhead_comboBox_a19"},
};
// clang-format on

constexpr int kBlankPictureSize = 16;

} // namespace

CLuQtArrowheadComboBox::CLuQtArrowheadComboBox(QWidget* parent) : CLuQtComboBox(parent)
{
    reload();
}

QIcon CLuQtArrowheadComboBox::loadIcon(const QString& name)
{
    return loadIcon(CLuUIStyle::Current(), name);
}

QIcon CLuQtArrowheadComboBox::loadIcon(CLuUIStyle::UIStyle, const QString& name)
{
    // The theme is asked at each call, so icons made earlier keep their drawing until reload()
    // runs again.
    const QString folder = GetLuSystemServices()->IsDarkTheme()
                               ? QStringLiteral(":/images/svg_icons/dark/arrowheads/")
                               : QStringLiteral(":/images/svg_icons/light/arrowheads/");
    QIcon icon;
    icon.addFile(folder + name + QStringLiteral(".svg"), {}, QIcon::Normal, QIcon::Off);
    return icon;
}

void CLuQtArrowheadComboBox::reload()
{
    clear();
    for (const Arrowhead& arrowhead : kArrowheads) {
        const QString text = tr(arrowhead.text);
        // A text already in the map is left alone, so a repeated reload() adds no second pair for
        // it.
        m_mapArrowBlocks.try_emplace(text, QString::fromLatin1(arrowhead.block));
        QIcon icon;
        if (arrowhead.image) {
            icon = loadIcon(QString::fromLatin1(arrowhead.image));
        } else {
            // The entry without an image gets a transparent picture, so that it too has an icon in
            // front of its text.
            QPixmap blank(kBlankPictureSize, kBlankPictureSize);
            blank.fill(Qt::transparent);
            icon = QIcon(blank);
        }
        addItem(icon, text);
    }
}

std::vector<CLuQtArrowheadComboBox::Entry> CLuQtArrowheadComboBox::entries()
{
    std::vector<Entry> all;
    for (const Arrowhead& arrowhead : kArrowheads)
        all.push_back({tr(arrowhead.text), QString::fromLatin1(arrowhead.block)});
    return all;
}

OdDbObjectId CLuQtArrowheadComboBox::getArrowId() const
{
    const QString text = currentText();
    const auto found = m_mapArrowBlocks.find(text);
    // A text outside the map is itself taken as the block name: "Box filled" gives "BoxFilled",
    // while an added entry "MyTick" gives "MyTick".
    const CLuString name = found == m_mapArrowBlocks.end() ? CLuString(text) : found->second;
    return OdDmUtil::getArrowId(name, m_pDatabase.get());
}

void CLuQtArrowheadComboBox::selectText(const QString& text)
{
    // The match ignores case but needs the whole text. A text that is not listed gives -1, which
    // leaves the box without a current entry.
    setCurrentIndex(findData(QVariant(text), Qt::DisplayRole, Qt::MatchFixedString));
}

void CLuQtArrowheadComboBox::setCurrentValue(OdDbObjectId arrowId)
{
    if (!arrowId) {
        selectText(tr(kClosedFilled));
        return;
    }
    const QString name = OdDmUtil::arrowName(arrowId);
    if (name.isEmpty())
        return;
    // The map is keyed by text, so finding a block takes a walk through it: "archtick" matches
    // "ArchTick" and selects "Architectural tick". A name that matches no block selects nothing.
    for (const auto& [text, block] : m_mapArrowBlocks) {
        if (block.compare(name, Qt::CaseInsensitive) == 0)
            selectText(text);
    }
}

CLuString CLuQtArrowheadComboBox::getUserArrowName() const
{
    return tr(kCustomArrow);
}
