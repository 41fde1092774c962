/*
 * Fills a colour box with rows, shows the current value in it and applies the row that is chosen.
 * A choice or a change in the drawing invalidates the box, and the next paint calls Update, which
 * rebuilds the rows with signals blocked. While signals pass, a change of row reaches
 * on_item_activated, which writes the colour through OnSetColor or, for the last row, puts off the
 * picker. An accepted colour returns through the same slot in m_picked. The picker's row must stay
 * last, as it is known by count() - 1, and after a picker run no member may be touched before
 * listAlive() is checked.
 */
#include "controls/colour/LuQtColorComboBoxBase.h"

#include "controls/LuModelessOperation.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/OdDbDatabase.h"
#include "widgets/colour/LuQtColorPicker.h"
#include "widgets/combos/LuDialogForList.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>

QWidget* _pColorPickerDialog = nullptr;

namespace {

// addItem keeps a row's data under Qt::UserRole, so the row's kind takes the next role and neither
// overwrites the other.
constexpr int kRowKindRole = Qt::UserRole + 1;
constexpr int kBlackRed = 0;
constexpr const char* kOptionsGroup = "Options";
constexpr const char* kSortColorNamesKey = "SortColorNames";
/// A list drawn as a menu sets each text off by a column for the check and the swatch, and keeps a border right of it:
/// this many swatch widths beside the widest text cover both.
constexpr int kSwatchesBesideText = 4;

bool isIndex(const OdCmColor& color, int index)
{
    return color.colorMethod() == OdCmEntityColor::kByACI && color.colorIndex() == index;
}

// Only a true colour of 0, 0, 0 counts; an index colour never does, whatever it looks like.
bool isBlack(const OdCmColor& color)
{
    return color.isByColor() && color.rgb() == kBlackRed;
}

OdCmColor black()
{
    return OdCmColor(std::uint8_t(0), std::uint8_t(0), std::uint8_t(0));
}

OdCmColor ofMethod(OdCmEntityColor::ColorMethod method)
{
    return OdCmColor(method);
}

/// Swatches of these are white: the colour they stand for depends on where the object lies.
bool isPlaceholder(const OdCmColor& color)
{
    return color.isNone() || color.isByBlock() || color.isByLayer() ||
           color.colorMethod() == OdCmEntityColor::kForeground;
}

QPixmap transparentSquare(double scale)
{
    // Comes to 28 * scale + 2 pixels: 30 at scale 1, 58 at scale 2.
    const int side = int(32 * scale - 2 * (2 * scale - 1));
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void outline(QPainter& painter, double scale, const QRectF& circle)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, scale, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    painter.drawEllipse(circle);
}

// The margin is the same on all sides: at scale 1 the square of 30 pixels gives a circle from 6 to
// 23, at scale 2 the one of 58 pixels gives 12 to 45.
QRectF swatchCircle(const QPixmap& pixmap, double scale)
{
    const double inset = 6 * scale;
    const double far = pixmap.width() - 1 - inset;
    return QRectF(QPointF(inset, inset), QPointF(far, far));
}

struct NamedColor {
    int index;
    const char* name;
};

// The macro only marks the names for translation; addNamedColors passes them to tr() when it
// builds the rows.
constexpr NamedColor kNamedColors[] = {{1, QT_TRANSLATE_NOOP("CLuQtColorComboBoxBase", "Red")},
                                       {2, QT_TRANSLATE_NOOP("CLuQtColorComboBoxBase", "Yellow")},
                                       {3, QT_TRANSLATE_NOOP("CLuQtColorComboBoxBase", "Green")},
                                       {4, QT_TRANSLATE_NOOP("CLuQtColorComboBoxBase", "Cyan")},
                                       {5, QT_TRANSLATE_NOOP("CLuQtColorComboBoxBase", "Blue")},
                                       {6, QT_TRANSLATE_NOOP("CLuQtColorComboBoxBase", "Magenta")},
                                       {7, QT_TRANSLATE_NOOP("CLuQtColorComboBoxBase", "White")}};

// Takes the English word as well as its translation, in upper or lower case.
bool namesEither(const QString& text, const char* english)
{
    return text.compare(QLatin1String(english), Qt::CaseInsensitive) == 0 ||
           text.compare(CLuQtColorComboBoxBase::tr(english), Qt::CaseInsensitive) == 0;
}

} // namespace

QString colorRowText(const OdCmColor& color)
{
    if (color.isByColor())
        return CLuQtColorComboBoxBase::tr("RGB: %1, %2, %3").arg(color.red()).arg(color.green()).arg(color.blue());
    return CLuQtColorComboBoxBase::tr("Color %1").arg(color.colorIndex());
}

std::optional<OdCmColor> colorFromPickerText(const QString& text, bool none, bool foreground, bool byBlockByLayer)
{
    if (none && namesEither(text, "None"))
        return ofMethod(OdCmEntityColor::kNone);
    if (foreground && namesEither(text, "Foreground"))
        return ofMethod(OdCmEntityColor::kForeground);
    if (byBlockByLayer && text.compare(QLatin1String("ByLayer"), Qt::CaseInsensitive) == 0)
        return ofMethod(OdCmEntityColor::kByLayer);
    if (byBlockByLayer && text.compare(QLatin1String("ByBlock"), Qt::CaseInsensitive) == 0)
        return ofMethod(OdCmEntityColor::kByBlock);
    // Even the shortest triple, "0,0,0", has five characters, so a text of fewer than four can
    // only be an index. "30" gives index colour 30; the indices of ByBlock and ByLayer pass only
    // when the box offers those two.
    if (text.size() < 4) {
        const int index = text.toInt();
        const bool special = index == OdCmEntityColor::kIndexByBlock || index == OdCmEntityColor::kIndexByLayer;
        if ((index >= 1 && index <= OdCmEntityColor::kIndexMaximum) || (special && byBlockByLayer))
            return OdCmColor::fromIndex(index);
        return std::nullopt;
    }
    // Blanks around the numbers are trimmed, so "255, 128, 0" and "255,128,0" give the same
    // colour, while two or four parts give nullopt.
    const QStringList parts = text.split(',');
    if (parts.size() != 3)
        return std::nullopt;
    return OdCmColor(std::uint8_t(parts[0].trimmed().toInt()), std::uint8_t(parts[1].trimmed().toInt()),
                     std::uint8_t(parts[2].trimmed().toInt()));
}

CLuQtColorComboBoxBase::CLuQtColorComboBoxBase(QWidget* parent, CLuDatabase* database, bool currentSetting)
    : CLuQtComboBox(parent), CLuUIControl(database, currentSetting),
      m_bSortColorNames(GetLuSystemServices()->GetPreferences()->ReadInt(kOptionsGroup, kSortColorNamesKey) != 0)
{
    FollowChangesOnly();
    // The signal comes for changes made by code too, not only by the user: setCurrentIndex applies
    // the new row's colour unless signals are blocked around it.
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, &CLuQtColorComboBoxBase::on_item_activated);
    setToolTip(tr("LineColor Control"));
}

// Clearing the rows changes the current index. With signals blocked, that reaches neither
// on_item_activated nor an outside listener at a time when the derived class is already destroyed.
CLuQtColorComboBoxBase::~CLuQtColorComboBoxBase()
{
    const QSignalBlocker blocker(this);
    clear();
}

void CLuQtColorComboBoxBase::setAdditionalTypes(bool none, bool foreground, bool byBlockByLayer, bool indexColorsOnly,
                                                bool black, bool white)
{
    m_bShowNone = none;
    m_bShowForeground = foreground;
    m_bShowByBlockByLayer = byBlockByLayer;
    m_bIndexColorsOnly = indexColorsOnly;
    m_bShowBlack = black;
    m_bShowWhite = white;
    // The flags are read while rows are built, so the present rows stay as they are until the next
    // rebuild.
    Invalidate();
}

void CLuQtColorComboBoxBase::setCustomSelected(bool selected)
{
    m_bCustomSelected = selected;
    // While the list is still empty this selects nothing, and the flag waits for Update, which
    // then shows row 0.
    QComboBox::setCurrentIndex(0);
}

// A negative index is ignored, so a preset can be replaced but not withdrawn.
void CLuQtColorComboBoxBase::SetIndex(int index)
{
    if (index >= 0)
        m_nPresetIndex = index;
}

void CLuQtColorComboBoxBase::headerSysVarChanged(const OdDbDatabase*, const OdString& name)
{
    // These two hold the current colour and the current layer, which readSharedColor falls back on
    // when no object gives a colour.
    if (name == QLatin1String("CECOLOR") || name == QLatin1String("CLAYER"))
        Invalidate();
}

// A null layer gives a default colour. A layer that belongs to no database has no viewport to ask
// about and gives its plain colour.
OdCmColor CLuQtColorComboBoxBase::GetLayerColor(OdDbLayerTableRecordPtr layer)
{
    if (!layer)
        return {};
    const OdDbDatabase* database = layer->database();
    if (database && !database->get(OdVar::TILEMODE))
        return layer->color(database->activeViewportId());
    return layer->color();
}

bool CLuQtColorComboBoxBase::readSharedColor(const ColorOf& colorOf, FirstLayer firstLayer, OdCmColor& value,
                                             OdCmColor& layerColor)
{
    CLuDatabase* database = GetLuDatabase();
    if (!database)
        return false;
    // The drawing's current settings are the starting values, and the first entity replaces them.
    // With no ids, or none that opens as an entity, they are the result.
    OdCmColor shared = database->get(OdVar::CECOLOR);
    OdCmColor layers = GetLayerColor(database->get(OdVar::CLAYER).openAs<OdDbLayerTableRecord>());
    bool layersDiffer = false;
    bool varies = false;
    bool first = true;
    for (const OdDbObjectId id : GetIdArray()) {
        const OdDbEntityPtr entity = id.openAs<OdDbEntity>();
        if (!entity)
            continue;
        const std::optional<OdCmColor> color = colorOf(*entity);
        // The first entity is not compared, because `shared` still holds CECOLOR then. Red, red,
        // blue stops at the third and leaves `value` untouched.
        if (!color || (!first && *color != shared)) {
            varies = true;
            break;
        }
        const OdDbLayerTableRecordPtr layer = entity->layerId().openAs<OdDbLayerTableRecord>();
        if (first && layer && (firstLayer == FirstLayer::Always || color->isByLayer()))
            layers = GetLayerColor(layer);
        else if (!first && shared.isByLayer() && GetLayerColor(layer) != layers)
            layersDiffer = true;
        shared = *color;
        first = false;
    }
    // Set before the early return, so the ByLayer swatch has its colour even when the objects
    // differ.
    layerColor = layersDiffer ? OdCmColor(OdCmEntityColor::kNone) : layers;
    if (varies)
        return false;
    value = shared;
    return true;
}

QIcon CLuQtColorComboBoxBase::GetColorIcon(const OdCmColor& color, double scale)
{
    QPixmap pixmap = transparentSquare(scale);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = swatchCircle(pixmap, scale);
    // The placeholders are sorted out first, as they have no red, green and blue of their own to
    // paint.
    const QColor fill = isPlaceholder(color) ? QColor(Qt::white) : QColor(color.red(), color.green(), color.blue());
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(circle);
    outline(painter, scale, circle);
    // Ended here so that the icon is made from a pixmap that nothing paints on any more.
    painter.end();
    return QIcon(pixmap);
}

QIcon CLuQtColorComboBoxBase::GetCustomColorIcon(double scale)
{
    QPixmap pixmap = transparentSquare(scale);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF sectors(6, 6, 18, 18);
    const QColor colors[] = {Qt::red, QColor(77, 255, 77), QColor(0, 153, 255)};
    constexpr int kSixteenthsOfADegree = 16;
    // drawPie counts in sixteenths of a degree: each third spans 120 * 16 = 1920, and the three
    // start at 0, 1920 and 3840.
    constexpr int kSpan = 120 * kSixteenthsOfADegree;
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 3; ++i) {
        painter.setBrush(colors[i]);
        painter.drawPie(sectors, i * kSpan, kSpan);
    }
    outline(painter, scale, swatchCircle(pixmap, scale));
    painter.end();
    return QIcon(pixmap);
}

int CLuQtColorComboBoxBase::addRow(const QString& text, const QIcon& icon, Row kind, const QVariant& data)
{
    addItem(icon, text, data);
    const int row = count() - 1;
    setItemData(row, int(kind), kRowKindRole);
    return row;
}

// Swatch and applied colour are separate because they can differ: the ByLayer row shows the
// layer's colour but applies ByLayer itself. The row's data is its place in m_itemColors, so rows
// and vector must be cleared together.
int CLuQtColorComboBoxBase::addFixedRow(const QString& text, const OdCmColor& swatch, const OdCmColor& color)
{
    m_itemColors.push_back(color);
    return addRow(text, GetColorIcon(swatch), Row::Fixed, int(m_itemColors.size() - 1));
}

// `found` keeps the last row that matches, so the order of the calls decides between two matches
// as well as the order of the rows.
void CLuQtColorComboBoxBase::addFixedRows(const OdCmColor& value, const OdCmColor& layerColor, Found& found)
{
    const OdCmColor white = OdCmColor::fromIndex(OdCmEntityColor::kIndexWhite);
    if (m_bShowByBlockByLayer) {
        found.note(value.isByBlock(), addFixedRow("ByBlock", white, ofMethod(OdCmEntityColor::kByBlock)));
        found.note(value.isByLayer(), addFixedRow("ByLayer", layerColor, ofMethod(OdCmEntityColor::kByLayer)));
    }
    if (m_bShowForeground) {
        const OdCmColor foreground = ofMethod(OdCmEntityColor::kForeground);
        found.note(value.colorMethod() == OdCmEntityColor::kForeground,
                   addFixedRow(tr("Foreground"), white, foreground));
    }
    if (m_bShowNone)
        found.note(value.isNone(), addFixedRow(tr("None"), white, ofMethod(OdCmEntityColor::kNone)));
    if (m_bShowBlack)
        found.note(isBlack(value), addFixedRow(tr("Black"), black(), black()));
    addNamedColors(value, found);
}

void CLuQtColorComboBoxBase::addNamedColors(const OdCmColor& value, Found& found)
{
    std::vector<std::pair<QString, int>> named;
    for (const NamedColor& color : kNamedColors) {
        if (color.index != OdCmEntityColor::kIndexWhite || m_bShowWhite)
            named.emplace_back(tr(color.name), color.index);
    }
    // Sorts by the translated names, as these are what the list shows; in English that gives Blue,
    // Cyan, Green, Magenta, Red, White, Yellow.
    if (m_bSortColorNames)
        std::ranges::stable_sort(named, [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    for (const auto& [name, index] : named) {
        const OdCmColor color = OdCmColor::fromIndex(index);
        // A true colour equal to a named one selects that name, so 255, 0, 0 shows as Red. White
        // matches by its index alone, so a true white is not shown as index colour 7.
        const bool matches = index == OdCmEntityColor::kIndexWhite
                                 ? isIndex(value, index)
                                 : isIndex(value, index) || (value.isByColor() && value.rgb() == color.rgb());
        found.note(matches, addFixedRow(name, color, color));
    }
}

bool CLuQtColorComboBoxBase::isCustomColor(const OdCmColor& color)
{
    for (int i = 0; i < getCustomCount(); ++i) {
        if (getColor(i) == color)
            return true;
    }
    return false;
}

// Rebuilds the rows from nothing and selects the one that has the value. Blocked signals also mean
// that a choice is being applied, and the rows must not change under it.
void CLuQtColorComboBoxBase::Update()
{
    if (signalsBlocked())
        return;
    {
        const QSignalBlocker blocker(this);
        clear();
    }
    m_itemColors.clear();
    // A hidden box is left empty without m_invalid being cleared; showEvent invalidates it again
    // when it appears.
    if (!CheckDatabase() || !isVisible())
        return;

    // Holds to the end of the method: otherwise adding the first row and selecting the found one
    // would each reach on_item_activated and write a colour that nobody chose.
    const QSignalBlocker blocker(this);
    OdCmColor value;
    OdCmColor layerColor;
    const bool uniform = OnGetColor(value, layerColor);
    if (!uniform)
        value = OdCmColor();
    Found found;
    if (!m_customText.isEmpty())
        found.note(m_bCustomSelected, addRow(m_customText, m_customIcon, Row::Custom));
    addFixedRows(value, layerColor, found);
    for (int i = 0; i < getCustomCount(); ++i) {
        const OdCmColor color = getColor(i);
        if (color.isByColor() || color.colorMethod() == OdCmEntityColor::kByACI)
            addRow(colorRowText(color), GetColorIcon(color), Row::CustomColor, QVariant::fromValue(color));
        found.note(color == value, count() - 1);
    }
    if (found.row < 0) {
        // A value such as colour 30 that no row has gets a row here and is handed to addColor.
        // That comes after the loop over the custom colours, so this rebuild does not list it
        // twice.
        if (value.isByColor() || value.colorMethod() == OdCmEntityColor::kByACI) {
            addRow(colorRowText(value), GetColorIcon(value), Row::Shown, QVariant::fromValue(value));
            addColor(value);
        }
        found.row = count() - 1;
    }
    // Overrides a match found above, since that was made with a default colour and not with one
    // the objects share.
    if (!uniform)
        found.row = addRow(GetVARIESString(), QIcon(), Row::Varies);
    // Must be the last row added, because the picker's row is recognised by its position.
    addRow(tr("Specify Color..."), GetCustomColorIcon(), Row::Picker);
    // Makes room for the fixed rows, the custom colours and the picker's row: nine fixed and three
    // custom give 13.
    setMaxVisibleItems(int(m_itemColors.size()) + 1 + getCustomCount());

    if (m_nUpdateCount < 2 && m_nPresetIndex >= 0) {
        m_nCurrentIndex = m_nPresetIndex;
        setCurrentIndex(m_nPresetIndex);
        on_item_activated(m_nPresetIndex);
        // on_item_activated has counted one update and the end of this method counts another;
        // taking one back leaves one for each rebuild. Choices count as well, so a choice made
        // early uses up one of the preset's two turns.
        --m_nUpdateCount;
    } else {
        m_nCurrentIndex = m_bCustomSelected ? 0 : std::max(found.row, 0);
        setCurrentIndex(m_nCurrentIndex);
    }
    // Comes after the preset row is applied, because on_item_activated invalidates the box itself.
    m_invalid = false;
    emit updateFinished();
    ++m_nUpdateCount;
}

// The row must be one that addRow made: a missing kind reads as 0, which is Row::Custom.
CLuQtColorComboBoxBase::Row CLuQtColorComboBoxBase::rowKind(int row) const
{
    return static_cast<Row>(itemData(row, kRowKindRole).toInt());
}

// The caller's own row, *VARIES* and the picker's row give nullopt, as does a row outside the
// list.
std::optional<OdCmColor> CLuQtColorComboBoxBase::colorOfRow(int row) const
{
    if (row < 0 || row >= count())
        return std::nullopt;
    switch (rowKind(row)) {
    case Row::Fixed: {
        const auto at = std::size_t(itemData(row).toInt());
        return at < m_itemColors.size() ? std::optional(m_itemColors[at]) : std::nullopt;
    }
    case Row::CustomColor:
    case Row::Shown:
        return itemData(row).value<OdCmColor>();
    default:
        return std::nullopt;
    }
}

// Keeps colours that have no fixed row: index 8 and above, and true colours, except black while
// the Black row is shown. The trim drops the oldest first and ends only if eraseColor(0) shortens
// the list.
void CLuQtColorComboBoxBase::rememberPicked(const OdCmColor& color)
{
    const bool beyondNamed =
        color.colorMethod() == OdCmEntityColor::kByACI && color.colorIndex() > OdCmEntityColor::kIndexWhite;
    if ((beyondNamed || color.isByColor()) && !isCustomColor(color) && !(m_bShowBlack && isBlack(color)))
        addColor(color);
    while (getCustomCount() > kMaximumCustomColors)
        eraseColor(0);
}

void CLuQtColorComboBoxBase::runPicker(CLuDialogForList& run, int index)
{
    ValueModified();
    // Taken before the picker runs, because the virtual call needs a living box.
    const ColorWriter writeWithoutTheList = detachedWriter();
    // m_nCurrentIndex still names the row from before the picker's row was chosen, so the picker
    // opens on that row's colour, or on a default one if it has none.
    OdCmColor color = colorOfRow(m_nCurrentIndex).value_or(OdCmColor());
    const bool accepted = runColorPicker(run, color);
    // With the list gone, only locals may be used: the colour goes out through the writer, and the
    // custom colours are left alone.
    if (!run.listAlive()) {
        if (accepted && writeWithoutTheList) {
            const CLuModelessOperation announced("COLOR_VALUE");
            writeWithoutTheList(color);
        }
        return;
    }
    if (!accepted) {
        const CLuModelessOperation announced("COLOR_VALUE");
        // Must read m_nCurrentIndex before it is overwritten below: only the old row tells whether
        // the caller's own row was selected.
        m_bCustomSelected = !m_customText.isEmpty() && m_nCurrentIndex == 0;
        Invalidate();
        m_nCurrentIndex = index;
        ++m_nUpdateCount;
        return;
    }
    rememberPicked(color);
    // The row is chosen again, now with the picked colour, so that whoever follows the box hears of the colour too.
    m_picked = color;
    // A blocked signal would not reach the slot, so the slot is called directly and the colour is
    // applied either way.
    if (signalsBlocked())
        on_item_activated(index);
    else
        emit currentIndexChanged(index);
    // While m_picked is set the last row stands for a colour; cleared, the next choice of that row
    // opens the picker again.
    m_picked.reset();
}

std::optional<OdCmColor> CLuQtColorComboBoxBase::resolveChoice(int row)
{
    if (row == count() - 1)
        return m_picked;
    switch (rowKind(row)) {
    case Row::Custom:
        m_bCustomSelected = true;
        // The caller's own row applies a default colour; isCustomSelected() tells it from an
        // ordinary choice.
        return OdCmColor();
    case Row::Fixed:
    case Row::CustomColor:
    case Row::Shown:
        return colorOfRow(row);
    default:
        return std::nullopt;
    }
}

void CLuQtColorComboBoxBase::on_item_activated(int index)
{
    m_bChoiceApplied = false;
    // A wheel or key step onto the picker's row is undone by going back to the row held before.
    if (m_bScrollGuard && !m_bPickerArmed && index == count() - 1) {
        setCurrentIndex(m_nCurrentIndex);
        return;
    }
    // No row is current, as after a clear, so there is nothing to apply.
    if (index == -1)
        return;
    // The picker opens once the list has handled the key or click that chose its row, so that the list may go while
    // the picker runs.
    if (index == count() - 1 && !m_picked) {
        CLuDialogForList::later(*this, [this, index](CLuDialogForList& run) { runPicker(run, index); });
        return;
    }
    {
        const CLuModelessOperation announced("COLOR_VALUE");
        ValueModified();
        // Update returns at once while signals are blocked, so a write that reports back to the
        // box cannot rebuild the rows before the choice is done. The block ends before Invalidate.
        const QSignalBlocker blocker(this);
        m_bCustomSelected = false;
        const std::optional<OdCmColor> color = resolveChoice(index);
        m_bChoiceApplied = color.has_value();
        if (color) {
            OnSetColor(*color);
            m_bValueChosen = true;
        }
    }
    Invalidate();
    m_nCurrentIndex = index;
    ++m_nUpdateCount;
}

bool CLuQtColorComboBoxBase::DisplayColorPicker(OdCmColor& color)
{
    CLuDialogForList run(*this);
    return runColorPicker(run, color);
}

bool CLuQtColorComboBoxBase::runColorPicker(CLuDialogForList& run, OdCmColor& color)
{
    // Read before the picker runs: the box may be gone when it ends.
    const bool none = m_bShowNone;
    const bool foreground = m_bShowForeground;
    const bool byBlockByLayer = m_bShowByBlockByLayer;
    CLuQtColorPicker picker(GetLuSystemServices()->GetMainWindow(), Qt::black, m_bIndexColorsOnly, !byBlockByLayer);
    picker.setWriteForeground(foreground);
    picker.setColor(color);
    int result = 0;
    {
        // The global is null when the run starts and gets its former value back before `picker` is
        // destroyed, so a pointer stored in it meanwhile does not outlive the dialog.
        const QScopedValueRollback<QWidget*> shown(_pColorPickerDialog, nullptr);
        result = run.exec(picker);
    }
    if (result != QDialog::Accepted)
        return false;
    // A text that names no offered colour leaves `color` as it was passed in, and the result is
    // still true.
    if (const auto picked = colorFromPickerText(picker.getActualColor(), none, foreground, byBlockByLayer))
        color = *picked;
    return true;
}

bool CLuQtColorComboBoxBase::event(QEvent* event)
{
    // Only the row that the wheel or the key steps onto while it is handled is kept from opening the picker: a click
    // on the picker's row afterwards opens it, whatever the wheel or the keys did before.
    if (m_bScrollGuard && (event->type() == QEvent::Wheel || event->type() == QEvent::KeyPress)) {
        const QScopedValueRollback<bool> stepping(m_bPickerArmed, false);
        return CLuQtComboBox::event(event);
    }
    // Only a shortened text needs the extra line; otherwise the usual tool tip is shown.
    if (event->type() == QEvent::ToolTip && shownText() != currentText()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), toolTip() + '\n' + currentText(), this);
        return true;
    }
    if (event->type() == QEvent::WindowActivate && _pColorPickerDialog && _pColorPickerDialog->isVisible()) {
        _pColorPickerDialog->activateWindow();
        return true;
    }
    return CLuQtComboBox::event(event);
}

void CLuQtColorComboBoxBase::wheelEvent(QWheelEvent* event)
{
    // Once a value has been chosen, an unguarded box no longer steps with the wheel. Accepting the
    // event keeps it from going on to the parent, which might scroll.
    if (!m_bScrollGuard && m_bValueChosen) {
        event->accept();
        return;
    }
    CLuQtComboBox::wheelEvent(event);
}

void CLuQtColorComboBoxBase::paintEvent(QPaintEvent*)
{
    // Rebuilding here lets several invalidations cost one rebuild, and it must come before
    // initStyleOption, which reads the current row.
    if (!IsValid())
        Update();
    // As a combo box paints itself, but with the text made to fit: the style would cut a true colour's numbers off.
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

QString CLuQtColorComboBoxBase::shownText() const
{
    const int row = currentIndex();
    const QString whole = currentText();
    const int room = currentTextRoom();
    if (row != m_fitted.row || room != m_fitted.room || whole != m_fitted.whole || font() != m_fitted.font)
        m_fitted = {row, whole, room, font(), fittedText(row, whole, room)};
    return m_fitted.shown;
}

// For 255, 128, 0 it tries "RGB: 255, 128, 0", then "255, 128, 0", then "255,128,0", and cuts the
// last one short if even that is too wide. Other rows are cut short at once.
QString CLuQtColorComboBoxBase::fittedText(int row, const QString& text, int room) const
{
    const QFontMetrics metrics = fontMetrics();
    if (metrics.horizontalAdvance(text) <= room)
        return text;
    const std::optional<OdCmColor> color = colorOfRow(row);
    if (!color || !color->isByColor())
        return metrics.elidedText(text, Qt::ElideRight, room);
    QString numbers;
    for (const QString& form : {tr("%1, %2, %3"), QStringLiteral("%1,%2,%3")}) {
        numbers = form.arg(color->red()).arg(color->green()).arg(color->blue());
        if (metrics.horizontalAdvance(numbers) <= room)
            return numbers;
    }
    return metrics.elidedText(numbers, Qt::ElideRight, room);
}

void CLuQtColorComboBoxBase::showPopup()
{
    int widest = 0;
    for (int row = 0; row < count(); ++row)
        widest = std::max(widest, fontMetrics().horizontalAdvance(itemText(row)));
    // With a widest text of 90 pixels and icons 16 wide, the list gets at least 90 + 4 * 16 = 154.
    // It is set before the base class opens the list.
    view()->setMinimumWidth(widest + kSwatchesBesideText * iconSize().width());
    CLuQtComboBox::showPopup();
}

void CLuQtColorComboBoxBase::showEvent(QShowEvent* event)
{
    // Update leaves a hidden box without rows, so the first paint after showing has to build them.
    Invalidate();
    CLuQtComboBox::showEvent(event);
}
