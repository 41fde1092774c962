/*
 * Carries property values between the selected styles and the controls. A change of selection
 * turns the list texts into the styles of m_selectedStyles and shows the values they share, or
 * that they differ, with signals blocked so that showing is not taken for editing. An edit by the
 * user runs the handler of its control, which changes that one property in the record of every
 * selected style. Colour and grayscale depend on each other: their handlers never leave the
 * assigned colour bit and the grayscale bit set together.
 */
#include "dialogs/printstyles/LuDlgPlotStyleTable.h"

#include "ui_LuDlgPlotStyleTable.h"

#include <optional>

namespace {

// At index -1 a Qt combo box has no current item. It is used here where the selected styles
// differ.
constexpr int kUnlistedPosition = -1;
// The limits up to which showNumber puts a stored number into its box as it is.
constexpr int kLargestPhysicalPen = 32;
constexpr int kLargestVirtualPen = 254;
constexpr int kLargestScreening = 100;
/// Marks a pen or screening box that shows a stored number beyond its range.
constexpr const char* kKeptNumber = "keptNumber";

// The mask drops the top byte, which tells how the colour is given, and compares red, green and
// blue alone: 0xC2FFFFFF and 0x00FFFFFF both count as white. White with no assigned bit is how the
// handlers below store "use the object's colour".
bool isWhite(const OdCmEntityColor& color)
{
    return (color.color() & 0xFFFFFF) == 0xFFFFFF;
}

OdCmEntityColor trueColorWhite()
{
    return OdCmEntityColor(std::uint8_t(255), std::uint8_t(255), std::uint8_t(255));
}

// Changes the one bit and keeps the others: with a policy of 5, clearing bit 4 gives 1 and setting
// bit 2 gives 7.
void setPolicyBit(OdPsPlotStyleData& data, std::uint16_t bit, bool set)
{
    data.setColorPolicy(set ? data.colorPolicy() | bit : data.colorPolicy() & ~bit);
}

bool hasPolicyBit(const OdPsPlotStyleData& data, std::uint16_t bit)
{
    return (data.colorPolicy() & bit) != 0;
}

/// The value that all the styles share, or none when they differ or there are none.
template <class Value>
std::optional<Value> common(const QList<OdPsPlotStylePtr>& styles, const std::function<Value(const OdPsPlotStyle&)>& of)
{
    // first() must not be called on an empty list.
    if (styles.isEmpty())
        return std::nullopt;
    const Value first = of(*styles.first());
    for (const OdPsPlotStylePtr& style : styles) {
        if (!(of(*style) == first))
            return std::nullopt;
    }
    return first;
}

// The field is a plain function pointer, so it takes lambdas without captures. Callers have to
// name Value, because it cannot be deduced from a lambda.
template <class Value>
std::optional<Value> commonData(const QList<OdPsPlotStylePtr>& styles, Value (*field)(const OdPsPlotStyleData&))
{
    return common<Value>(styles, [field](const OdPsPlotStyle& style) { return field(style.data()); });
}

/// A pen or screening box: "Automatic" for 0, the number, "*VARIES*" for styles that differ.
void showNumber(QSpinBox& box, std::optional<int> value, int largest, bool zeroIsAutomatic, const QString& automatic,
                const QString& varies)
{
    if (!value) {
        // A QSpinBox shows its special text in place of the number while it stands at its minimum.
        // "*VARIES*" and "Automatic" are therefore both the value 0 under different texts.
        box.setSpecialValueText(varies);
        box.setValue(0);
    } else if (*value == 0 && zeroIsAutomatic) {
        box.setSpecialValueText(automatic);
        box.setValue(0);
    } else if (*value >= 0 && *value <= largest) {
        // The special text of the style shown before has to go, or a screening of 0, which is an
        // ordinary number, would appear under it.
        box.setSpecialValueText(QString());
        box.setValue(*value);
    } else {
        // A number from the file that the box cannot take is shown as it stands, not the last style's, and kept
        // until the user sets another.
        box.setSpecialValueText(QString::number(*value));
        // The box holds its minimum while the text shows the stored number: a pen of 40, above the
        // limit of 32, reads "40". The style keeps its 40, as the caller has blocked the signals
        // and nothing is written back.
        box.setValue(box.minimum());
        box.setProperty(kKeptNumber, true);
        return;
    }
    // Setting an invalid QVariant removes a dynamic property, so the isValid test in
    // forgetKeptNumber then fails.
    box.setProperty(kKeptNumber, QVariant());
}

/// Once the user has set a number of their own, the least one means what it always does, no longer the kept one.
void forgetKeptNumber(QSpinBox& box, const QString& least)
{
    if (!box.property(kKeptNumber).isValid())
        return;
    box.setProperty(kKeptNumber, QVariant());
    // After a kept "40", a step up from the minimum puts "Automatic" back as the special text, so
    // that stepping down again no longer reads "40".
    box.setSpecialValueText(least);
}

// False gives position 0, true gives 1 and differing styles give -1, so the boxes need "off"
// before "on".
int indexOf(std::optional<bool> value)
{
    return value ? int(*value) : kUnlistedPosition;
}

} // namespace

// The text is tried as it stands first, so a style that really bears the translated word is found
// under its own name.
OdPsPlotStylePtr CLuDlgPlotStyleTable::styleOfText(const QString& text) const
{
    if (const OdPsPlotStylePtr style = m_pPlotStyleTable->findPlotStyle(text))
        return style;
    // If "Color" is translated as "Farbe", "Farbe_7" is looked up as "Color_7": the five letters
    // and the separator are replaced, and the rest of the name is kept.
    QString mended = text;
    const QString translated = tr("Color");
    if (mended.startsWith(translated + '_'))
        mended.replace(0, translated.size() + 1, QStringLiteral("Color_"));
    else if (mended.startsWith(translated + ' '))
        mended.replace(0, translated.size() + 1, QStringLiteral("Color "));
    return m_pPlotStyleTable->findPlotStyle(mended);
}

void CLuDlgPlotStyleTable::on_styleList_itemSelectionChanged()
{
    // Emptied first, so that a handler that fires before the new selection is gathered does not
    // write to the styles selected before.
    m_selectedStyles.clear();
    const QList<QListWidgetItem*> selected = ui->styleList->selectedItems();
    setEnableSettings(!selected.isEmpty());
    if (selected.isEmpty()) {
        ui->deleteStyle->setEnabled(false);
        // Takes away the current item too, which the rename command would otherwise still work on.
        ui->styleList->setCurrentRow(-1);
        return;
    }
    for (const QListWidgetItem* item : selected) {
        if (OdPsPlotStylePtr style = styleOfText(item->text()))
            m_selectedStyles.append(style);
    }

    // Without this, filling the controls would run the handlers and write to the styles. For
    // styles that differ in dithering the box goes to -1, which its handler would store as "on",
    // being other than 0.
    blockSignalsUI(true);
    showCommonValues();
    blockSignalsUI(false);

    if (m_pPlotStyleTable->isAciTableAvailable())
        return;
    // The first style of a named table is the one that objects fall back to: it is shown, never changed.
    const bool firstSelected = selected.contains(ui->styleList->item(0));
    // One edit goes to every selected style, so the first style locks the controls even when
    // others are selected with it. This comes after setEnableSettings because it has the last word
    // on these controls.
    for (QWidget* widget :
         std::initializer_list<QWidget*>{ui->deleteStyle, ui->styleDescr, ui->color, ui->dither, ui->grayscale, ui->pen,
                                         ui->virtualPen, ui->screening, ui->adaptive, ui->lineEndStyle,
                                         ui->lineJoinStyle, ui->fillStyle, ui->lineweight, ui->linetype})
        widget->setEnabled(!firstSelected);
}

// Counts on its caller to have blocked the signals of the controls.
void CLuDlgPlotStyleTable::showCommonValues()
{
    const QList<OdPsPlotStylePtr>& styles = m_selectedStyles;
    const QString varies = ui->dither->GetVARIESString();

    const auto description = common<OdString>(styles, [](const OdPsPlotStyle& style) { return style.description(); });
    // Differing descriptions leave the box empty. The styles keep their own until the user types
    // there.
    ui->styleDescr->setPlainText(description.value_or(QString()));

    ui->dither->setCurrentIndex(indexOf(
        commonData<bool>(styles, [](const OdPsPlotStyleData& data) { return hasPolicyBit(data, OdPs::kDithering); })));
    ui->grayscale->setCurrentIndex(indexOf(
        commonData<bool>(styles, [](const OdPsPlotStyleData& data) { return hasPolicyBit(data, OdPs::kGrayscale); })));
    ui->adaptive->setCurrentIndex(
        indexOf(commonData<bool>(styles, [](const OdPsPlotStyleData& data) { return data.isAdaptiveLinetype(); })));

    const QString automatic = tr("Automatic");
    showNumber(*ui->pen,
               commonData<int>(styles, [](const OdPsPlotStyleData& data) { return int(data.physicalPenNumber()); }),
               kLargestPhysicalPen, true, automatic, varies);
    showNumber(*ui->virtualPen,
               commonData<int>(styles, [](const OdPsPlotStyleData& data) { return int(data.virtualPenNumber()); }),
               kLargestVirtualPen, true, automatic, varies);
    showNumber(*ui->screening,
               commonData<int>(styles, [](const OdPsPlotStyleData& data) { return int(data.screening()); }),
               kLargestScreening, false, automatic, varies);

    const auto endStyle = commonData<int>(styles, [](const OdPsPlotStyleData& data) { return int(data.endStyle()); });
    // The overload is chosen by the argument: an enum value gives the position in the box, and an
    // int position gives the enum value, which is what the handlers use on the way back.
    ui->lineEndStyle->setCurrentIndex(endStyle ? getLineEndStyle(OdPs::LineEndStyle(*endStyle)) : kUnlistedPosition);
    const auto joinStyle = commonData<int>(styles, [](const OdPsPlotStyleData& data) { return int(data.joinStyle()); });
    ui->lineJoinStyle->setCurrentIndex(joinStyle ? getJoinStyle(OdPs::LineJoinStyle(*joinStyle)) : kUnlistedPosition);
    const auto fillStyle = commonData<int>(styles, [](const OdPsPlotStyleData& data) { return int(data.fillStyle()); });
    ui->fillStyle->setCurrentIndex(fillStyle ? getFillStyle(OdPs::FillStyle(*fillStyle)) : kUnlistedPosition);
    const auto lineweight =
        commonData<int>(styles, [](const OdPsPlotStyleData& data) { return int(data.lineweight()); });
    // The style stores its lineweight as the position in the list, so no conversion is needed in
    // either direction.
    ui->lineweight->setCurrentIndex(lineweight.value_or(kUnlistedPosition));
    const auto linetype = commonData<int>(styles, [](const OdPsPlotStyleData& data) { return int(data.linetype()); });
    ui->linetype->setCurrentIndex(linetype ? getLineType(OdPs::LineType(*linetype)) : kUnlistedPosition);

    showCommonColor();
}

void CLuDlgPlotStyleTable::showCommonColor()
{
    // Styles agree when all print with the object's colour, or all with the same colour of their own.
    const auto assigned = common<std::optional<std::uint32_t>>(m_selectedStyles, [](const OdPsPlotStyle& style) {
        const OdPsPlotStyleData data = style.data();
        // A style without the assigned bit gives an empty inner value whatever colour its record
        // holds, so unused colours that differ do not count as a difference.
        return hasPolicyBit(data, OdPs::kAssignedColor) ? std::optional(data.color().color()) : std::nullopt;
    });
    CLuQtColorComboBox& box = *ui->color;
    box.setFillBlank(!assigned);
    // An empty outer value means that the styles differ or that none is selected. An empty inner
    // one, tested next, means that they all use the object's colour.
    if (!assigned) {
        box.Invalidate();
        return;
    }
    if (!*assigned) {
        // The custom row stands for the object's colour, and on_color_changed reads it back with
        // isCustomSelected.
        box.setCustomSelected(true);
        box.Invalidate();
        return;
    }
    box.setCustomSelected(false);
    OdCmColor color;
    color.setColor(**assigned);
    box.setColor(color, OdDbObjectId());
}

// Each style's own record is read before the change, so the other properties keep their values
// even where the selected styles differ in them.
void CLuDlgPlotStyleTable::changeSelectedStyles(const std::function<void(OdPsPlotStyleData&)>& change)
{
    for (const OdPsPlotStylePtr& style : m_selectedStyles) {
        OdPsPlotStyleData data;
        style->getData(data);
        change(data);
        style->setData(data);
    }
}

// The description is set on the style itself and is not part of the record that
// changeSelectedStyles handles.
void CLuDlgPlotStyleTable::on_styleDescr_textChanged()
{
    const QString text = ui->styleDescr->toPlainText();
    for (const OdPsPlotStylePtr& style : m_selectedStyles)
        style->setDescription(text);
}

void CLuDlgPlotStyleTable::on_dither_currentIndexChanged(int)
{
    changeSelectedStyles(
        [&](OdPsPlotStyleData& data) { setPolicyBit(data, OdPs::kDithering, ui->dither->currentIndex() != 0); });
}

void CLuDlgPlotStyleTable::on_adaptive_currentIndexChanged(int)
{
    changeSelectedStyles([&](OdPsPlotStyleData& data) { data.setAdaptiveLinetype(ui->adaptive->currentIndex() != 0); });
}

void CLuDlgPlotStyleTable::on_pen_valueChanged(int)
{
    forgetKeptNumber(*ui->pen, tr("Automatic"));
    changeSelectedStyles([&](OdPsPlotStyleData& data) { data.setPhysicalPenNumber(std::int16_t(ui->pen->value())); });
}

void CLuDlgPlotStyleTable::on_virtualPen_valueChanged(int)
{
    forgetKeptNumber(*ui->virtualPen, tr("Automatic"));
    changeSelectedStyles(
        [&](OdPsPlotStyleData& data) { data.setVirtualPenNumber(std::int16_t(ui->virtualPen->value())); });
}

void CLuDlgPlotStyleTable::on_screening_valueChanged(int)
{
    // The least text is empty here, because 0 is a real screening value and not "Automatic".
    forgetKeptNumber(*ui->screening, QString());
    changeSelectedStyles([&](OdPsPlotStyleData& data) { data.setScreening(std::int16_t(ui->screening->value())); });
}

void CLuDlgPlotStyleTable::on_lineEndStyle_currentIndexChanged(int)
{
    changeSelectedStyles(
        [&](OdPsPlotStyleData& data) { data.setEndStyle(getLineEndStyle(ui->lineEndStyle->currentIndex())); });
}

void CLuDlgPlotStyleTable::on_lineJoinStyle_currentIndexChanged(int)
{
    changeSelectedStyles(
        [&](OdPsPlotStyleData& data) { data.setJoinStyle(getJoinStyle(ui->lineJoinStyle->currentIndex())); });
}

void CLuDlgPlotStyleTable::on_fillStyle_currentIndexChanged(int)
{
    changeSelectedStyles(
        [&](OdPsPlotStyleData& data) { data.setFillStyle(getFillStyle(ui->fillStyle->currentIndex())); });
}

void CLuDlgPlotStyleTable::on_linetype_currentIndexChanged(int)
{
    changeSelectedStyles([&](OdPsPlotStyleData& data) { data.setLinetype(getLineType(ui->linetype->currentIndex())); });
}

void CLuDlgPlotStyleTable::on_lineweight_currentIndexChanged(int)
{
    changeSelectedStyles([&](OdPsPlotStyleData& data) { data.setLineweight(ui->lineweight->currentIndex()); });
}

void CLuDlgPlotStyleTable::on_grayscale_currentIndexChanged(int)
{
    const bool grayscale = ui->grayscale->currentIndex() != 0;
    changeSelectedStyles([&](OdPsPlotStyleData& data) {
        // The colour stays in the record while grayscale is on. A red style loses the assigned bit
        // when grayscale is chosen and gets it back, still red, when grayscale is turned off; a
        // white one stays with the object's colour.
        setPolicyBit(data, OdPs::kAssignedColor, !grayscale && !isWhite(data.color()));
        setPolicyBit(data, OdPs::kGrayscale, grayscale);
    });
}

void CLuDlgPlotStyleTable::on_color_changed(int index)
{
    CLuQtColorComboBox& box = *ui->color;
    // The row of differing colours, and a picker that was cancelled, choose no colour to give them all.
    if (!box.choiceApplied())
        return;
    const bool useObjectColor = box.isCustomSelected();
    // Black remains only if the index lies beyond the rows of the box. With the object's colour
    // chosen, this value is not used.
    OdCmEntityColor chosen(std::uint8_t(0), std::uint8_t(0), std::uint8_t(0));
    if (index < box.count() && !useObjectColor)
        chosen = box.getColor().entityColor();
    changeSelectedStyles([&](OdPsPlotStyleData& data) {
        if (useObjectColor) {
            // White without the assigned bit is the form that on_grayscale_currentIndexChanged
            // recognises, so turning grayscale off later does not bring a colour back.
            data.setColor(trueColorWhite());
            setPolicyBit(data, OdPs::kAssignedColor, false);
            return;
        }
        data.setColor(chosen);
        // A colour chosen while grayscale is on is stored without the assigned bit, and takes
        // effect once grayscale is turned off.
        setPolicyBit(data, OdPs::kAssignedColor, !isWhite(chosen) && !hasPolicyBit(data, OdPs::kGrayscale));
    });
}
