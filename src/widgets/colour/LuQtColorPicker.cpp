/*
 * Keeps the current colour, the selection in the three palettes and the text field in step.
 * Clicks, the ByLayer and ByBlock buttons and the custom page change the colour first and then
 * write the field through writeText, which also remembers the state to fall back on. Typed text is
 * judged on Return or when the focus leaves the field, and the field is checked again on OK. An
 * entry refused by the first check gives way to the remembered state. Flags hold that check back
 * while the message is open or a button is taking the focus.
 */
#include "widgets/colour/LuQtColorPicker.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "kernel/units/LuColorNames.h"
#include "kernel/views/LuDisplayColors.h"
#include "kernel/views/LuViewManager.h"
#include "ui_LuQtColorPicker.h"
#include "widgets/colour/ColorText.h"
#include "widgets/colour/pages/LuQtColorPickerCustomColor.h"

#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

enum Tab : int { kStandardTab, kCustomTab };

// Not translated, since getActualColor returns these words as they stand in the field.
constexpr const char* kByLayer = "ByLayer";
constexpr const char* kByBlock = "ByBlock";

struct NamedColor {
    int index;
    const char* shown;
    const char* typed;
};

// The macro only marks the strings for translation. The lookup happens through tr at each use,
// when a translator can be installed.
constexpr NamedColor kNamedColors[] = {
    {OdCmColor::kIndexRed, QT_TRANSLATE_NOOP("CLuQtColorPicker", "Red"), QT_TRANSLATE_NOOP("CLuQtColorPicker", "red")},
    {OdCmColor::kIndexYellow, QT_TRANSLATE_NOOP("CLuQtColorPicker", "Yellow"),
     QT_TRANSLATE_NOOP("CLuQtColorPicker", "yellow")},
    {OdCmColor::kIndexGreen, QT_TRANSLATE_NOOP("CLuQtColorPicker", "Green"),
     QT_TRANSLATE_NOOP("CLuQtColorPicker", "green")},
    {OdCmColor::kIndexCyan, QT_TRANSLATE_NOOP("CLuQtColorPicker", "Cyan"),
     QT_TRANSLATE_NOOP("CLuQtColorPicker", "cyan")},
    {OdCmColor::kIndexBlue, QT_TRANSLATE_NOOP("CLuQtColorPicker", "Blue"),
     QT_TRANSLATE_NOOP("CLuQtColorPicker", "blue")},
    {OdCmColor::kIndexMagenta, QT_TRANSLATE_NOOP("CLuQtColorPicker", "Magenta"),
     QT_TRANSLATE_NOOP("CLuQtColorPicker", "magenta")},
    {OdCmColor::kIndexWhite, QT_TRANSLATE_NOOP("CLuQtColorPicker", "White"),
     QT_TRANSLATE_NOOP("CLuQtColorPicker", "white")},
};

bool sameWord(const QString& one, const QString& other)
{
    return one.compare(other, Qt::CaseInsensitive) == 0;
}

std::optional<int> indexNamed(const QString& text)
{
    for (const NamedColor& color : kNamedColors) {
        // The English word is accepted under any translation, in any letter case.
        if (sameWord(text, CLuQtColorPicker::tr(color.typed)) || sameWord(text, color.typed))
            return color.index;
    }
    return std::nullopt;
}

QString textOfIndex(int index)
{
    if (index == OdCmColor::kIndexByBlock)
        return kByBlock;
    if (index == OdCmColor::kIndexByLayer)
        return kByLayer;
    if (index == OdCmColor::kIndexNone)
        return CLuQtColorPicker::tr("None");
    for (const NamedColor& color : kNamedColors) {
        if (color.index == index)
            return CLuQtColorPicker::tr(color.shown);
    }
    return QString::number(index);
}

std::optional<int> parseIndex(const QString& text)
{
    // Limits the length as well as the value: "012" gives 12, but "0012" is refused. The upper
    // bound is inclusive, so ByLayer can be typed as its number.
    constexpr int kMostDigits = 3;
    bool isNumber = false;
    const int index = text.toInt(&isNumber);
    if (!isNumber || text.size() > kMostDigits || index < 0 || index > OdCmColor::kIndexByLayer)
        return std::nullopt;
    return index;
}

/// ByLayer and ByBlock have no colour of their own, and show as whatever stands out in the drawing area.
QColor previewOfMatching()
{
    constexpr int kLeastOfLight = 227;
    const CLuDocument* document = ACTIVE_DOCUMENT();
    const QColor background =
        document ? document->GetViewManager()->GetBackgroundColor() : GetLuDisplayColors()->GetModelBackgroundColor();
    // The darkest channel decides. A background of 255,255,200 has 200 as its least, below 227,
    // and gets white, while 227,240,255 gets black.
    return std::min({background.red(), background.green(), background.blue()}) >= kLeastOfLight ? Qt::black : Qt::white;
}

QColor previewOf(const OdCmColor& color)
{
    if (color.isNone() || color.isForeground())
        return Qt::white;
    return color.isByBlock() || color.isByLayer() ? previewOfMatching() : QColor(color.rgb());
}

const QKeyEvent* asKeyPress(const QEvent* event)
{
    return event->type() == QEvent::KeyPress ? static_cast<const QKeyEvent*>(event) : nullptr;
}

/// 1 for the next tab, -1 for the previous one, and 0 when the event asks for neither.
int tabStepOf(const QEvent* event)
{
    const QKeyEvent* key = asKeyPress(event);
    if (!key || !key->modifiers().testFlag(Qt::ControlModifier))
        return 0;
    // Ctrl+Shift+Tab may arrive as Tab with Shift or as Backtab, and both forms step back.
    if (key->key() == Qt::Key_Tab)
        return key->modifiers().testFlag(Qt::ShiftModifier) ? -1 : 1;
    return key->key() == Qt::Key_Backtab ? -1 : 0;
}

} // namespace

CLuQtColorPicker::CLuQtColorPicker(QWidget* parent, QColor color, bool indexOnly, bool withoutMatching)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui_CLuQtColorPicker>()), m_color(color), m_written{{}, color}
{
    using Picker = CLuQtColorPicker;
    using Swatch = CLuQtColorPickerColorField;

    // Besides building the widgets, setupUi connects the slots named on_<object>_<signal>, so
    // renaming such a slot or its widget breaks the connection.
    m_ui->setupUi(this);
    if (!indexOnly) {
        m_customPage = new CLuQtColorPickerCustomColor;
        // Appended after the form's own page, which gives it the index kCustomTab. With indexOnly
        // the page pointer stays null, and later uses have to allow for that.
        m_ui->tabWidget->addTab(m_customPage, tr("Custom Color"));
        connect(this, &Picker::color_changed_prior, m_customPage, &CLuQtColorPickerCustomColor::setPriorColor);
        connect(m_ui->tabWidget, &QTabWidget::currentChanged, this, &Picker::when_tab_change);
    }
    m_ui->pushButton_byLayer->setDisabled(withoutMatching);
    m_ui->pushButton_byBlock->setDisabled(withoutMatching);

    connect(this, &Picker::color_changed_act, m_ui->actColorField, &Swatch::when_color_changed);
    connect(this, &Picker::color_changed_prior, m_ui->priorColorField, &Swatch::when_color_changed);
    for (const Palette* palette : palettes())
        connect(palette, &Palette::label_changed, this, &Picker::when_mouse_hover);
    connect(m_ui->PCIPicker, &Palette::color_changed, this, &Picker::when_mouse_click1);
    connect(m_ui->PCIcPicker, &Palette::color_changed, this, &Picker::when_mouse_click2);
    connect(m_ui->PCIgPicker, &Palette::color_changed, this, &Picker::when_mouse_click3);
    connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &Picker::reject);
    connect(m_ui->buttonBox->button(QDialogButtonBox::Help), &QPushButton::clicked, this, &Picker::Help);
    connect(m_ui->lineEdit, &QLineEdit::editingFinished, this, &Picker::when_editingFinished);
    m_ui->lineEdit->installEventFilter(this);

    // Has to follow the connections, because the swatches and the custom page learn the first
    // colour from these signals.
    announceAsPrior();
}

CLuQtColorPicker::~CLuQtColorPicker()
{
    // The text field loses the focus when the window goes, which is after this class has.
    m_ui->lineEdit->disconnect(this);
}

std::array<CLuQtColorPicker::Palette*, 3> CLuQtColorPicker::palettes() const
{
    return {m_ui->PCIPicker, m_ui->PCIcPicker, m_ui->PCIgPicker};
}

void CLuQtColorPicker::clearPalettes(const Palette* except)
{
    for (Palette* palette : palettes()) {
        if (palette != except)
            palette->when_color_change();
    }
}

void CLuQtColorPicker::selectInPalettes(int index)
{
    // Clearing first matters when no palette has the index: the old selection must not survive
    // next to the new text.
    clearPalettes();
    for (Palette* palette : palettes())
        palette->setSelectedIndex(index);
}

void CLuQtColorPicker::writeText(const QString& text)
{
    // Starts the remembered cell at 0, and a palette replaces it only if it has a selection. After
    // a true colour it therefore stays 0, and a later refusal selects no cell.
    m_written = {text, m_color};
    for (const Palette* palette : palettes())
        m_written.cell = palette->selectedIndex().value_or(m_written.cell);
    // Setting the text does not emit editingFinished, so the dialog's own words are not judged
    // here.
    m_ui->lineEdit->setText(text);
    turn_when_line_edit();
}

void CLuQtColorPicker::turn_when_line_edit()
{
    m_ui->lineEdit->setEnabled(true);
}

void CLuQtColorPicker::setTextForLineEdit(int index)
{
    writeText(textOfIndex(index));
}

// Leaves the prior swatch alone, so the user can still compare the new colour with the one the
// dialog opened with.
void CLuQtColorPicker::choose(const QColor& color)
{
    m_color = color;
    emit color_changed_act(color);
    emit color_changed_frame(color);
}

void CLuQtColorPicker::announceAsPrior()
{
    emit color_changed_act(m_color);
    emit color_changed_prior(m_color);
    emit color_changed_frame(m_color);
    emit color_changed_frame_p(m_color);
}

void CLuQtColorPicker::setColor(OdCmColor color)
{
    // Set before writeText, which stores this colour as the one to restore after a refused entry.
    m_color = previewOf(color);
    if (color.isByColor()) {
        clearPalettes();
        writeText(LuColorText::format(m_color));
    } else {
        selectInPalettes(color.colorIndex());
        writeText(color.isForeground() && m_writeForeground ? tr("Foreground") : textOfIndex(color.colorIndex()));
    }
    if (m_customPage) {
        // Its tab may be the current one already.
        if (color.isByColor())
            m_customPage->setColor(m_color);
        // Changing the tab runs when_tab_change at once, and that writes the custom page's colour
        // into the text field. The page must hold the new colour by then.
        m_ui->tabWidget->setCurrentIndex(color.isByColor() ? kCustomTab : kStandardTab);
    }
    announceAsPrior();
}

QString CLuQtColorPicker::getColor()
{
    const QString text = m_ui->lineEdit->text();
    const auto index = indexNamed(text);
    // A field showing "Red" gives the number of kIndexRed; text that names no listed colour is
    // returned as it is.
    return index ? QString::number(*index) : text;
}

QString CLuQtColorPicker::getActualColor()
{
    // The visible tab decides. While the custom page is shown, its own colour counts and not the
    // text field.
    return m_ui->tabWidget->currentIndex() == kCustomTab ? LuColorText::format(m_customPage->getColor()) : getColor();
}

QString CLuQtColorPicker::returnDisplayString(OdCmColor color)
{
    return CLuUtils::ColorToDisplayString(color);
}

// Index 0 empties all four labels.
void CLuQtColorPicker::when_mouse_hover(int index, QColor color)
{
    m_ui->label_index->setText(index ? tr("Index color:") : QString());
    m_ui->label_indexNumber->setText(index ? QString::number(index) : QString());
    m_ui->label_rgb->setText(index ? tr("Red, Green, Blue:") : QString());
    m_ui->label_rgbNumber->setText(index ? LuColorText::format(color) : QString());
}

void CLuQtColorPicker::takeClick(const Palette* palette, int index, const QColor& color)
{
    if (index <= 0)
        return;
    // The clicked palette is spared because writeText reads the selected cell from it a moment
    // later.
    clearPalettes(palette);
    choose(color);
    setTextForLineEdit(index);
}

void CLuQtColorPicker::when_mouse_click1(int index, QColor color)
{
    takeClick(m_ui->PCIPicker, index, color);
}

void CLuQtColorPicker::when_mouse_click2(int index, QColor color)
{
    takeClick(m_ui->PCIcPicker, index, color);
}

void CLuQtColorPicker::when_mouse_click3(int index, QColor color)
{
    takeClick(m_ui->PCIgPicker, index, color);
}

// The colour is only a preview; the choice itself lies in the word written to the field. The
// palettes are cleared before the text is written, so that no cell is remembered with it.
void CLuQtColorPicker::matchTo(int index)
{
    choose(previewOfMatching());
    emit color_changed_frame_p(m_color);
    clearPalettes();
    setTextForLineEdit(index);
}

void CLuQtColorPicker::on_pushButton_byBlock_clicked()
{
    matchTo(OdCmColor::kIndexByBlock);
}

void CLuQtColorPicker::on_pushButton_byLayer_clicked()
{
    matchTo(OdCmColor::kIndexByLayer);
}

// Leaves the text field as it is; when_color_changed_frame is the variant that also writes the
// components there.
void CLuQtColorPicker::when_color_changed(QColor color)
{
    m_color = color;
    clearPalettes();
    emit color_changed_act(color);
}

void CLuQtColorPicker::when_color_changed_frame(QColor color)
{
    when_color_changed(color);
    writeText(LuColorText::format(color));
}

void CLuQtColorPicker::when_tab_change(int tab)
{
    if (tab != kCustomTab || !m_customPage)
        return;
    m_customPage->activateTextBox();
    m_customPage->setColor(m_color);
    // Tested only after the page is activated, since the focus leaving the text field during this
    // same change may have caused a refusal. Writing the page's colour now would overwrite the
    // restored text.
    if (m_returningToTextField)
        return;
    when_color_changed_frame(m_customPage->getColor());
    m_ui->lineEdit->selectAll();
}

bool CLuQtColorPicker::holdsAcceptedWord() const
{
    const QString text = m_ui->lineEdit->text();
    // These two words count only if the dialog wrote them: "None" typed over "Red" is refused,
    // because the remembered text is "Red".
    const bool ownWord = text == m_written.text && (text == tr("None") || text == tr("Foreground"));
    return ownWord || indexNamed(text) || sameWord(text, kByLayer) || sameWord(text, kByBlock);
}

bool CLuQtColorPicker::takeTypedText()
{
    if (holdsAcceptedWord())
        return true;

    const QString text = m_ui->lineEdit->text();
    if (const auto index = parseIndex(text)) {
        selectInPalettes(*index);
        choose(previewOf(OdCmColor::fromIndex(*index)));
        return true;
    }
    // True colours are made on their own page.
    const auto color = LuColorText::parse(text);
    // With a custom page, a newly typed "10,20,30" is refused unless it equals that page's colour.
    // It passes if the dialog wrote it, or if there is no such page.
    if (color && (!m_customPage || text == m_written.text || *color == m_customPage->getColor())) {
        clearPalettes();
        choose(*color);
        return true;
    }

    refuseTypedText();
    return false;
}

// Goes back to what the dialog last wrote, not to the last accepted entry. If it wrote "Red" and
// the user typed "12" and then "abc", the field returns to "Red". The colour had moved on with
// "12", so it is restored as well.
void CLuQtColorPicker::refuseTypedText()
{
    complain();
    selectInPalettes(m_written.cell);
    if (m_color != m_written.color)
        choose(m_written.color);
    m_ui->lineEdit->setText(m_written.text);
    m_ui->lineEdit->setFocus();
    m_ui->lineEdit->selectAll();

    // The focus may be leaving because the tabs are in the middle of a change, which must not touch the text.
    m_returningToTextField = true;
    // A zero delay runs the call once control is back in the event loop, after the current focus
    // or tab change has finished.
    QTimer::singleShot(0, this, &CLuQtColorPicker::returnToTextField);
}

void CLuQtColorPicker::returnToTextField()
{
    m_returningToTextField = false;
    m_ui->tabWidget->setCurrentIndex(kStandardTab);
    m_ui->lineEdit->setFocus();
}

void CLuQtColorPicker::when_editingFinished()
{
    // The field also loses the focus to the message, to another window, and when the dialog closes.
    if (!m_complaining && !m_leftForButton && isVisible() && isActiveWindow())
        takeTypedText();
}

void CLuQtColorPicker::complain()
{
    // The message takes the focus from the text field, which would judge the same text again and
    // open a second message. The rollback resets the flag on leaving the scope.
    const QScopedValueRollback complaining(m_complaining, true);
    GetLuSystemServices()->MessageBox(tr("Not a valid color name or value."), tr("Information"),
                                      LuMessageFlag::kWarning | LuMessageFlag::kOk);
}

void CLuQtColorPicker::on_buttonBox_accepted()
{
    // Brings the page's colour into the text field first, because the check below looks only at
    // the field.
    if (m_ui->tabWidget->currentIndex() == kCustomTab && m_customPage->isModified())
        when_color_changed_frame(m_customPage->getColor());

    const QString text = m_ui->lineEdit->text();
    // Any well-formed true colour passes here, also with a custom page. On failure the dialog
    // stays open and the entry stays in the field, unlike in refuseTypedText.
    if (holdsAcceptedWord() || parseIndex(text) || LuColorText::parse(text))
        accept();
    else
        complain();
}

bool CLuQtColorPicker::event(QEvent* event)
{
    const int step = tabStepOf(event);
    if (step == 0)
        return CLuDialog::event(event);
    QTabWidget* tabs = m_ui->tabWidget;
    // Adding the count keeps the left side of the remainder from going negative: from tab 0 of 2,
    // a step of -1 gives (0 - 1 + 2) % 2 = 1. A single tab stays at 0.
    tabs->setCurrentIndex((tabs->currentIndex() + step + tabs->count()) % tabs->count());
    return true;
}

bool CLuQtColorPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (tabStepOf(event) != 0)
        return this->event(event);

    // A click must reach its button, Cancel above all, without the half-typed text being judged first.
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn) {
        // The filter runs before the field handles the event, so the flag is ready when
        // editingFinished is emitted. When the focus returns, the focus widget is the field and
        // not a button, which resets the flag.
        m_leftForButton = static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason &&
                          qobject_cast<QPushButton*>(focusWidget());
    }

    // Return on a refused entry must not go on to press OK for the text that took its place.
    const QKeyEvent* key = asKeyPress(event);
    // The call stands last in the condition, so text is judged only for Return or Enter in the
    // text field.
    if (key && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && watched == m_ui->lineEdit &&
        !takeTypedText())
        return true;
    return CLuDialog::eventFilter(watched, event);
}
