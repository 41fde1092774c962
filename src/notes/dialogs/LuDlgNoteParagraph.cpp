/*
 * Loads the paragraph settings of the caret's line or the selected lines into a form, checks what
 * is typed and passes it to the editor on Ok. The constructor wires the controls and loads once;
 * from then on the edits live in the widgets and in the tab list's model. An event filter checks
 * the number fields whenever a watched control gets the focus: a pass makes the present values the
 * last good ones, a failure puts the earlier ones back. `onOk` repeats the checks before
 * `saveSettings` writes each group. Values that a line keeps as multiples of the text height are
 * multiplied by it on loading.
 */
#include "notes/dialogs/LuDlgNoteParagraph.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "notes/LuNoteEditor.h"
#include "notes/dialogs/LuDlgNoteMessageBox.h"
#include "widgets/units/LuUnitText.h"

#include "ui_LuDlgNoteParagraph.h"

#include <QButtonGroup>
#include <QLocale>
#include <QStandardItemModel>

namespace {

/// The line spacing choices, by index.
enum Spacing { kSingle, kOneAndHalf, kDouble, kAtLeast, kExactly, kMultiple };

// The rows of the decimal style box. `addTabs` adds the row to `kDecimalPoint` to get the kind, so
// row 1 must be the comma and row 2 the space in `CLuTabulation` too; change both orders together.
enum DecimalStyle { kPeriod, kComma, kSpace };

constexpr int kKindRole = Qt::UserRole;
// The exact position is kept beside the rounded text of the item, so that showing a stop loses no
// digits of it.
constexpr int kPositionRole = Qt::UserRole + 1;
// Applies to positions read back from shown text, where rounding has already happened; it only
// absorbs floating-point noise.
constexpr double kSameShownPosition = 1e-10;
// These two limits are plain factors for a multiple line spacing, and are taken times the text
// height for distances.
constexpr double kSmallestFactor = 0.25;
constexpr double kLargestFactor = 4.0;
// In text heights, so the largest indent grows with the text.
constexpr double kLargestIndent = 10000;

// The three decimal kinds share one picture. An unknown kind gives null, and `addTabItem` then
// leaves the item without a picture.
const char* iconOf(int kind)
{
    switch (kind) {
    case CLuTabulation::kLeft:
        return ":/images/mtext/tab-align-left.png";
    case CLuTabulation::kCenter:
        return ":/images/mtext/tab-align-center.png";
    case CLuTabulation::kRight:
        return ":/images/mtext/tab-align-right.png";
    case CLuTabulation::kDecimalPoint:
    case CLuTabulation::kDecimalComma:
    case CLuTabulation::kDecimalSpace:
        return ":/images/mtext/tab-align-decimal.png";
    default:
        return nullptr;
    }
}

// Looked up anew on each call, so the texts follow the document that is active at that moment. The
// fallback is made once and serves when there is no document, no database or no formatter.
const CLuUnitsFormatter& formatter()
{
    static const CLuUnitsFormatter fallback(nullptr);
    CLuDocument* document = ACTIVE_DOCUMENT();
    const CLuDatabase* database = document ? document->GetDatabase() : nullptr;
    return database && database->GetUnitsFormatter() ? *database->GetUnitsFormatter() : fallback;
}

// Both ends count as inside: 0.25 and 4.0 themselves pass as factors.
bool within(double value, double low, double high)
{
    return value >= low && value <= high;
}

} // namespace

CLuDlgNoteParagraph::CLuDlgNoteParagraph(QWidget* toolbar, CLuNoteEditor* editor)
    : CLuDialog(toolbar, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_form(std::make_unique<Ui_LuDlgNoteParagraph>()), m_editor(editor), m_toolbar(toolbar)
{
    m_form->setupUi(this);
    // Each group is exclusive on its own, so choosing a tab kind never clears the chosen
    // alignment, even where the buttons share a parent widget.
    auto* alignments = new QButtonGroup(this);
    for (QRadioButton* radio : {m_form->lineParaNone, m_form->lineParaLeft, m_form->lineParaCenter,
                                m_form->lineParaRight, m_form->lineParaJustify})
        alignments->addButton(radio);
    m_form->lineParaNone->setChecked(true);
    auto* kinds = new QButtonGroup(this);
    for (QRadioButton* radio : {m_form->Tabs_radioButton_Left, m_form->Tabs_radioButton_Centre,
                                m_form->Tabs_radioButton_Right, m_form->Tabs_radioButton_Decimal})
        kinds->addButton(radio);
    m_form->Tabs_radioButton_Left->setChecked(true);

    m_tabs = new QStandardItemModel(this);
    m_form->listView->setModel(m_tabs);
    m_form->listView->setViewMode(QListView::ListMode);
    m_form->listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Several stops can be selected at a time, which is why `deleteTabs` works in a loop.
    m_form->listView->setSelectionMode(QAbstractItemView::ExtendedSelection);

    CLuQtDialogButtonBox* buttons = m_form->LineSpace_buttonBox_OkCancelHelp;
    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &CLuDlgNoteParagraph::onOk);
    connect(buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &CLuDlgNoteParagraph::OnCancel);
    if (QPushButton* help = buttons->button(QDialogButtonBox::Help))
        connect(help, &QPushButton::clicked, this, &CLuDialog::Help);
    connect(m_form->LineSpacing_comboBox_LineSpacing, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CLuDlgNoteParagraph::lineSpacingIndexChanged);
    connect(m_form->listView, &QListView::activated, this, &CLuDlgNoteParagraph::selectionChanged);
    // The view makes its selection model in `setModel`, so this connection must come after it.
    // Giving the view another model later would leave the connection on the old selection model.
    connect(m_form->listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CLuDlgNoteParagraph::handleSelectionChanged);
    connect(m_form->pushButton_7, &QPushButton::clicked, this, &CLuDlgNoteParagraph::addTabs);
    connect(m_form->pushButton_6, &QPushButton::clicked, this, &CLuDlgNoteParagraph::deleteTabs);
    connect(m_form->pushButton_5, &QPushButton::clicked, this, &CLuDlgNoteParagraph::deleteAllTabs);
    // `clicked` comes from the user and not from `setChecked`, so `selectionChanged` can check a
    // radio button without running `tabClicked`.
    for (QRadioButton* radio : {m_form->Tabs_radioButton_Left, m_form->Tabs_radioButton_Centre,
                                m_form->Tabs_radioButton_Right, m_form->Tabs_radioButton_Decimal})
        connect(radio, &QRadioButton::clicked, this, &CLuDlgNoteParagraph::tabClicked);

    // Focus arriving at one of these runs the checks. Ok is among them, Cancel is not, so moving
    // to Cancel does not start a check of a half-typed value.
    for (QWidget* watched : std::initializer_list<QWidget*>{m_form->Ind_lineEdit_Left,
                                                            m_form->Ind_lineEdit_Right,
                                                            m_form->Ind_lineEdit_FirstLine,
                                                            m_form->lineParaNone,
                                                            m_form->lineParaLeft,
                                                            m_form->lineParaCenter,
                                                            m_form->lineParaRight,
                                                            m_form->lineParaJustify,
                                                            buttons->button(QDialogButtonBox::Ok),
                                                            m_form->LineSpacing_comboBox_LineSpacing,
                                                            m_form->LineSpacing_lineEdit_At,
                                                            m_form->Spacing_lineEdit_After,
                                                            m_form->Spacing_lineEdit_Before,
                                                            m_form->Tabs_comboBox_DecimalTabStyle,
                                                            m_form->Tabs_lineEdit_DefaultTabStop,
                                                            m_form->Tabs_lineEdit_TabStop,
                                                            m_form->Tabs_radioButton_Left,
                                                            m_form->Tabs_radioButton_Centre,
                                                            m_form->Tabs_radioButton_Right,
                                                            m_form->Tabs_radioButton_Decimal})
        watched->installEventFilter(this);

    // Nothing reads the default tab stop.
    m_form->label->hide();
    m_form->Tabs_lineEdit_DefaultTabStop->hide();
    // The fields get their context before `loadSettings` puts values into them.
    updateControls();
    // Loading goes through `getLimits`, which uses the editor without a test for null.
    if (m_editor)
        loadSettings();
    // Loading has itself called `lineSpacingIndexChanged`, which sets this flag. Cleared last, it
    // stands only for choices made afterwards.
    m_lineSpacingChanged = false;
}

CLuDlgNoteParagraph::~CLuDlgNoteParagraph() = default;

std::array<CLuQtUnitLineEdit*, CLuDlgNoteParagraph::kFieldCount> CLuDlgNoteParagraph::fields() const
{
    // The order must match the `Field` enumeration, because the good values are stored and put
    // back by the same index.
    return {m_form->Spacing_lineEdit_Before, m_form->Spacing_lineEdit_After, m_form->LineSpacing_lineEdit_At,
            m_form->Ind_lineEdit_Left,       m_form->Ind_lineEdit_Right,     m_form->Ind_lineEdit_FirstLine};
}

void CLuDlgNoteParagraph::updateControls()
{
    CLuDocument* document = ACTIVE_DOCUMENT();
    CLuUserIO* io = document ? document->GetUserIO() : nullptr;
    for (CLuQtUnitLineEdit* field : fields())
        field->setContext(io);
    m_form->Tabs_lineEdit_DefaultTabStop->setContext(io);
}

double CLuDlgNoteParagraph::textHeight() const
{
    // Without an editor the height is 0 and the limits built on it shrink to 0; code that divides
    // by it must test it first.
    return m_editor ? m_editor->m_textHeight : 0;
}

CLuString CLuDlgNoteParagraph::distance(double value) const
{
    return formatter().distanceText(value);
}

std::optional<double> CLuDlgNoteParagraph::parseDistance(const QString& text) const
{
    double value = 0;
    if (formatter().ParseDistance(value, text) != LuResult::kNormal)
        return std::nullopt;
    return value;
}

double CLuDlgNoteParagraph::valueOf(const CLuQtUnitLineEdit* field) const
{
    // The text comes first, so that a number still being typed is what gets checked and saved.
    const double typed = field->getValueFromText();
    return typed == LuUnitText::kNoValue ? field->getValue() : typed;
}

bool CLuDlgNoteParagraph::hasSelection() const
{
    return m_editor && m_editor->hasSelection();
}

// The editor must not be null: `hasSelection` gives false for a null editor, and the caret is then
// read from it.
void CLuDlgNoteParagraph::getLimits(int& first, int& last) const
{
    if (!hasSelection()) {
        first = last = m_editor->m_cursor.line();
        return;
    }
    // The glyph positions are dropped, because the settings belong to whole lines: a line selected
    // in part counts in full.
    int startGlyph = 0;
    int endGlyph = 0;
    m_editor->GetSel(startGlyph, first, endGlyph, last);
    // The ends can come in reverse order, and the loops from first to last would then not run at
    // all.
    if (first > last)
        std::swap(first, last);
}

const CLuNoteLine* CLuDlgNoteParagraph::firstLine() const
{
    int first = 0;
    int last = 0;
    getLimits(first, last);
    return m_editor->lineAt(first);
}

// Loading

void CLuDlgNoteParagraph::loadSettings()
{
    loadLineParaAlignment();
    loadLineIndentation();
    loadLineTabs();
    loadLineParaSpacing();
    loadLineSpacing();
}

void CLuDlgNoteParagraph::loadLineParaAlignment()
{
    int first = 0;
    int last = 0;
    getLimits(first, last);
    std::optional<int> common;
    for (int index = first; index <= last; ++index) {
        const int alignment = m_editor->lineAt(index)->lineParaAlignment();
        // Once two lines differ the result stays `kNotSet`: left, left, right gives left, left,
        // not set, and a further line either differs from that or is itself not set.
        common = !common || *common == alignment ? alignment : CLuNoteLine::kNotSet;
    }
    m_alignment = common.value_or(CLuNoteLine::kNotSet);
    // The last branch takes `kLeft` and also a value that none of the other branches knows.
    QRadioButton* checked = m_alignment == CLuNoteLine::kNotSet      ? m_form->lineParaNone
                            : m_alignment == CLuNoteLine::kCenter    ? m_form->lineParaCenter
                            : m_alignment == CLuNoteLine::kRight     ? m_form->lineParaRight
                            : m_alignment == CLuNoteLine::kJustified ? m_form->lineParaJustify
                                                                     : m_form->lineParaLeft;
    checked->setChecked(true);
}

void CLuDlgNoteParagraph::loadLineIndentation()
{
    const CLuNoteLine* line = firstLine();
    if (!line)
        return;
    const double h = textHeight();
    // These three stay as loaded, in text heights; `saveSettings` needs them later to tell the
    // editor the indents before the change.
    m_right = line->getRight();
    m_firstLine = line->getIndent();
    m_left = line->getLeft();
    m_form->Ind_lineEdit_Left->setValue(m_left * h, true);
    m_form->Ind_lineEdit_Right->setValue(m_right * h, true);
    // A line keeps its first-line indent from the same origin as its left margin, while the field
    // shows it relative to that margin. With a height of 2.5, a left of 4 and an indent of 6, the
    // fields show 10 and 5; a negative number is a hanging indent.
    m_form->Ind_lineEdit_FirstLine->setValue((m_firstLine - m_left) * h, true);
    // The loaded values are the first good ones, so that a check that fails before one has passed
    // has something to put back.
    m_goodValues[kLeft] = m_left * h;
    m_goodValues[kRight] = m_right * h;
    m_goodValues[kFirstLine] = (m_firstLine - m_left) * h;
}

void CLuDlgNoteParagraph::loadLineTabs()
{
    int first = 0;
    int last = 0;
    getLimits(first, last);
    // The list becomes the union of the stops of all lines concerned. `addTabItem` skips a
    // position already shown, so the first line that has it decides its kind.
    for (int index = first; index <= last; ++index) {
        for (const CLuTabulation& tab : m_editor->lineAt(index)->tabPositions())
            addTabItem(tab);
    }
    // Taken from the list and not from the lines, so that duplicates are already gone and saving
    // compares like with like.
    m_loadedTabs = listedTabs();
    updateTabControls();
    // Each added stop made itself the current row; this goes back to the first one, whose position
    // and kind the controls then show.
    if (m_tabs->rowCount() > 0)
        m_form->listView->setCurrentIndex(m_tabs->index(0, 0));
}

void CLuDlgNoteParagraph::loadLineParaSpacing()
{
    const CLuNoteLine* line = firstLine();
    if (!line)
        return;
    // Unlike the indents, these are distances already, so neither loading nor saving applies the
    // text height.
    m_spaceBefore = line->spaceBefore();
    m_spaceAfter = line->spaceAfter();
    m_form->Spacing_lineEdit_Before->setValue(m_spaceBefore, true);
    m_form->Spacing_lineEdit_After->setValue(m_spaceAfter, true);
    m_goodValues[kBefore] = m_spaceBefore;
    m_goodValues[kAfter] = m_spaceAfter;
}

void CLuDlgNoteParagraph::loadLineSpacing()
{
    const CLuNoteLine* line = firstLine();
    if (!line)
        return;
    const double h = textHeight();
    const double factor = line->lineSpacingFactor();
    // The line keeps a factor in each case. For "At least" and "Exactly" the field shows a
    // distance: a factor of 1.2 at a height of 2.5 appears as 3.
    switch (line->lineSpacingType()) {
    case kLineSpacingAtLeast:
        m_lineSpacingIndex = kAtLeast;
        m_lineSpacingValue = h * factor;
        break;
    case kLineSpacingExactly:
        m_lineSpacingIndex = kExactly;
        m_lineSpacingValue = h * factor;
        break;
    case kLineSpacingMultiple:
        // Exactly 1.0, 1.5 and 2.0 have choices of their own; another factor, such as 1.25, is
        // shown as a multiple with its number.
        m_lineSpacingIndex = factor == 1.0   ? kSingle
                             : factor == 1.5 ? kOneAndHalf
                             : factor == 2.0 ? kDouble
                                             : kMultiple;
        m_lineSpacingValue = factor;
        break;
    // An unknown type is shown as single spacing.
    default:
        m_lineSpacingIndex = kSingle;
        m_lineSpacingValue = 1.0;
        break;
    }
    m_form->LineSpacing_comboBox_LineSpacing->setCurrentIndex(m_lineSpacingIndex);
    // Called directly, because the combo box sends no signal when the index is already the current
    // one, and the "At" field must be enabled or disabled in that case too.
    lineSpacingIndexChanged(m_lineSpacingIndex);
    // Must follow the call above, which fills the field with a starting value and would overwrite
    // the loaded one.
    m_form->LineSpacing_lineEdit_At->setValue(m_lineSpacingValue, true);
    m_goodValues[kAt] = m_lineSpacingValue;
}

void CLuDlgNoteParagraph::lineSpacingIndexChanged(int index)
{
    CLuQtUnitLineEdit* at = m_form->LineSpacing_lineEdit_At;
    const bool valued = index == kAtLeast || index == kExactly || index == kMultiple;
    at->setEnabled(valued);
    // A new choice starts at one text height, as a factor of 1.0 or as the distance itself, which
    // lies within the limits. The fixed choices leave the number alone and only disable the field.
    if (valued)
        at->setValue(index == kMultiple ? 1.0 : textHeight(), true);
    m_lineSpacingChanged = true;
}

// Tab stops

CLuTabulationArray CLuDlgNoteParagraph::listedTabs() const
{
    CLuTabulationArray tabs;
    for (int row = 0; row < m_tabs->rowCount(); ++row) {
        const QStandardItem* item = m_tabs->item(row);
        // Read from the data roles and not from the item's text, which is rounded.
        tabs.append({item->data(kPositionRole).toDouble(), item->data(kKindRole).toInt()});
    }
    return tabs;
}

bool CLuDlgNoteParagraph::checkDuplicate(double position)
{
    // The list shows positions rounded, so two stops that show the same text are one.
    const std::optional<double> shown = parseDistance(distance(position));
    for (int row = 0; row < m_tabs->rowCount(); ++row) {
        const std::optional<double> listed = parseDistance(m_tabs->item(row)->text());
        // If two decimals are shown, 2.501 and 2.504 both read back as 2.50 and count as one stop.
        // A text that cannot be read matches nothing.
        if (listed && shown && std::abs(*listed - *shown) <= kSameShownPosition)
            return true;
    }
    return false;
}

void CLuDlgNoteParagraph::addTabItem(const CLuTabulation& tab)
{
    if (checkDuplicate(tab.position))
        return;
    auto* item = new QStandardItem(distance(tab.position));
    if (const char* icon = iconOf(tab.kind))
        item->setIcon(QIcon(icon));
    // Both values must be set before the row becomes current below, because that leads to
    // `selectionChanged`, which reads the kind.
    item->setData(tab.kind, kKindRole);
    item->setData(tab.position, kPositionRole);
    // The model owns the item from here on.
    m_tabs->appendRow(item);
    m_form->listView->setCurrentIndex(item->index());
}

void CLuDlgNoteParagraph::updateTabControls()
{
    const bool empty = m_tabs->rowCount() == 0;
    // With no stop left, the entry controls return to a start: left, position 0 and the decimal
    // style of the system's locale. A decimal point, or a sign not tested here, leaves the style
    // as it was.
    if (empty) {
        m_form->Tabs_radioButton_Left->setChecked(true);
        m_form->Tabs_lineEdit_TabStop->setText(distance(0));
        const QChar point = QLocale::system().decimalPoint();
        if (point == ' ')
            m_form->Tabs_comboBox_DecimalTabStyle->setCurrentIndex(kSpace);
        else if (point == ',')
            m_form->Tabs_comboBox_DecimalTabStyle->setCurrentIndex(kComma);
    }
    m_form->listView->setEnabled(!empty);
    // The style matters for decimal stops only; `tabClicked` keeps this up to date when the user
    // changes the kind.
    m_form->Tabs_comboBox_DecimalTabStyle->setEnabled(!empty && m_form->Tabs_radioButton_Decimal->isChecked());
    m_form->pushButton_6->setEnabled(!empty);
    m_form->pushButton_5->setEnabled(!empty);
}

void CLuDlgNoteParagraph::addTabs(bool)
{
    const std::optional<double> position = parseDistance(m_form->Tabs_lineEdit_TabStop->text());
    // A text that cannot be read, or a position already listed, adds nothing and shows no message.
    if (position && !checkDuplicate(*position)) {
        int kind = CLuTabulation::kLeft;
        if (m_form->Tabs_radioButton_Centre->isChecked())
            kind = CLuTabulation::kCenter;
        else if (m_form->Tabs_radioButton_Right->isChecked())
            kind = CLuTabulation::kRight;
        else if (m_form->Tabs_radioButton_Decimal->isChecked())
            kind = CLuTabulation::kDecimalPoint + m_form->Tabs_comboBox_DecimalTabStyle->currentIndex();
        addTabItem({*position, kind});
    }
    updateTabControls();
}

void CLuDlgNoteParagraph::deleteTabs(bool)
{
    QItemSelectionModel* selection = m_form->listView->selectionModel();
    // Removing a row shifts the ones after it, so the selection is asked again on each turn
    // instead of walking a list of old indexes.
    while (selection->hasSelection() && !selection->selectedIndexes().isEmpty())
        m_tabs->removeRow(selection->selectedIndexes().first().row());
    updateTabControls();
    if (m_tabs->rowCount() > 0) {
        // The first remaining stop is shown; with none left, the position field is made ready for
        // typing a new one.
        m_form->listView->setCurrentIndex(m_tabs->index(0, 0));
    } else {
        m_form->Tabs_lineEdit_TabStop->selectAll();
        m_form->Tabs_lineEdit_TabStop->setFocus();
    }
}

void CLuDlgNoteParagraph::deleteAllTabs(bool)
{
    m_tabs->clear();
    updateTabControls();
    // `updateTabControls` has just put 0 into the field; selected, it is replaced by the first key
    // typed.
    m_form->Tabs_lineEdit_TabStop->selectAll();
    m_form->Tabs_lineEdit_TabStop->setFocus();
}

void CLuDlgNoteParagraph::handleSelectionChanged(const QItemSelection& selected)
{
    // Only newly selected items arrive here, so a change that merely deselects leaves the controls
    // as they are. When several are added at once, the first one is shown.
    if (!selected.indexes().isEmpty())
        selectionChanged(selected.indexes().first());
}

void CLuDlgNoteParagraph::selectionChanged(const QModelIndex& index)
{
    const QStandardItem* item = index.isValid() ? m_tabs->itemFromIndex(index) : nullptr;
    if (!item)
        return;
    // The controls only show the stop and serve as input for `addTabs`; changing them does not
    // alter the listed item.
    m_form->Tabs_lineEdit_TabStop->setText(item->text());
    const int kind = item->data(kKindRole).toInt();
    QComboBox* style = m_form->Tabs_comboBox_DecimalTabStyle;
    if (kind == CLuTabulation::kLeft || kind == CLuTabulation::kCenter || kind == CLuTabulation::kRight) {
        // The style box is closed for these kinds but keeps its last choice.
        style->setEnabled(false);
        QRadioButton* radio = kind == CLuTabulation::kLeft     ? m_form->Tabs_radioButton_Left
                              : kind == CLuTabulation::kCenter ? m_form->Tabs_radioButton_Centre
                                                               : m_form->Tabs_radioButton_Right;
        radio->setChecked(true);
        return;
    }
    style->setEnabled(true);
    m_form->Tabs_radioButton_Decimal->setChecked(true);
    style->setCurrentIndex(kind == CLuTabulation::kDecimalPoint   ? kPeriod
                           : kind == CLuTabulation::kDecimalComma ? kComma
                                                                  : kSpace);
}

void CLuDlgNoteParagraph::tabClicked(bool)
{
    m_form->Tabs_comboBox_DecimalTabStyle->setEnabled(!m_form->Tabs_radioButton_Left->isChecked() &&
                                                      !m_form->Tabs_radioButton_Centre->isChecked() &&
                                                      !m_form->Tabs_radioButton_Right->isChecked());
}

// Checks

bool CLuDlgNoteParagraph::lineSpacingValidation()
{
    const double value = valueOf(m_form->LineSpacing_lineEdit_At);
    const double h = textHeight();
    // By index, so that a translated list is checked as well.
    switch (m_form->LineSpacing_comboBox_LineSpacing->currentIndex()) {
    case kMultiple:
        return within(value, kSmallestFactor, kLargestFactor);
    case kAtLeast:
    // At a text height of 2.5 the distance must lie between 0.625 and 10.
    case kExactly:
        return within(value, kSmallestFactor * h, kLargestFactor * h);
    // These carry their own factor, so whatever the disabled "At" field holds is not checked.
    case kSingle:
    case kOneAndHalf:
    case kDouble:
        return true;
    // Reached when the box has no current entry, which gives the index -1.
    default:
        return false;
    }
}

bool CLuDlgNoteParagraph::lineParaSpacingValidation()
{
    const double h = textHeight();
    const auto valid = [h](double value) {
        // Zero is allowed apart from the range and means no extra space: at a height of 2.5, 0 and
        // 0.625 pass while 0.5 fails.
        return value == 0 || within(value, kSmallestFactor * h, kLargestFactor * h);
    };
    return valid(valueOf(m_form->Spacing_lineEdit_After)) && valid(valueOf(m_form->Spacing_lineEdit_Before));
}

bool CLuDlgNoteParagraph::indentationValidation(bool& firstLineError, CLuString& message)
{
    firstLineError = false;
    const double h = textHeight();
    const double left = valueOf(m_form->Ind_lineEdit_Left);
    const double right = valueOf(m_form->Ind_lineEdit_Right);
    const double firstLine = valueOf(m_form->Ind_lineEdit_FirstLine);
    // The error flag stays false here, which makes `validateControls` name the range instead of
    // the first line.
    if (left < 0 || right < 0 || right > kLargestIndent * h || left > kLargestIndent * h)
        return false;
    // The first line is relative to the left indent and may hang back to 0 but not past it: with a
    // left of 5, -5 passes and -6 fails.
    if (left + firstLine < 0) {
        firstLineError = true;
        message = tr("Please specify First Line with respect to Left Indents and with in the boundary limit");
        return false;
    }
    return true;
}

void CLuDlgNoteParagraph::warn(const QString& message)
{
    // In a check started by `onOk` this stays off after the box closes. The next focus event then
    // puts the last good values back instead of checking, and turns it on again. In a check
    // started by focus, `eventFilter` does both as soon as this returns.
    m_validateOnFocus = false;
    CLuDlgNoteMessageBox box(QMessageBox::Warning, tr("Paragraph Options"), message, QMessageBox::Ok, QMessageBox::Ok,
                             this, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box.exec();
}

bool CLuDlgNoteParagraph::validateControls()
{
    const double s = m_editor && m_editor->m_styles.size() > 0 ? m_editor->getDefaultOdGiTextStyle().textSize() : 0;
    const QString range = tr("Please specify a value within the range of %1 and %2.");
    const QString spacingRange = range.arg(distance(kSmallestFactor * s), distance(kLargestFactor * s));
    // The checks stop at the first failure, so one message is shown at a time.
    if (!lineSpacingValidation()) {
        // A multiple is a plain factor, so its limits are given as numbers and not as distances in
        // the drawing's units.
        warn(m_form->LineSpacing_comboBox_LineSpacing->currentIndex() == kMultiple
                 ? tr("Please specify a value within the range of 0.25000 and 4.0000.")
                 : spacingRange);
        return false;
    }
    if (!lineParaSpacingValidation()) {
        warn(spacingRange);
        return false;
    }
    bool firstLineError = false;
    CLuString message;
    if (!indentationValidation(firstLineError, message)) {
        warn(firstLineError ? QString(message) : range.arg(distance(0), distance(kLargestIndent * textHeight())));
        return false;
    }
    return true;
}

// Call this only after `validateControls` has passed, since whatever the fields hold becomes what
// a later failure restores.
void CLuDlgNoteParagraph::rememberGoodValues()
{
    const auto all = fields();
    for (int field = 0; field < kFieldCount; ++field)
        m_goodValues[field] = valueOf(all[field]);
}

// All six fields go back, not only the wrong one. The spacing choice, the alignment and the tab
// list stay as the user left them.
void CLuDlgNoteParagraph::restoreGoodValues()
{
    const auto all = fields();
    for (int field = 0; field < kFieldCount; ++field)
        all[field]->setValue(m_goodValues[field], true);
}

bool CLuDlgNoteParagraph::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && !m_validating) {
        // The message box of a failed check moves the focus too: that must not check again.
        m_validating = true;
        // The check covers all fields and not just the one that lost the focus. With the flag off
        // it is skipped, and the values are restored once.
        if (m_validateOnFocus && validateControls()) {
            rememberGoodValues();
        } else {
            restoreGoodValues();
            m_validateOnFocus = true;
        }
        m_validating = false;
    }
    // The event goes on in every case, so the control still gets its focus.
    return CLuDialog::eventFilter(watched, event);
}

// Saving

void CLuDlgNoteParagraph::onOk()
{
    // Keeps the focus changes around a warning from starting a second check through `eventFilter`.
    m_validating = true;
    const bool valid = validateControls();
    m_validating = false;
    // The dialog stays open, and nothing has been written yet.
    if (!valid)
        return;
    saveSettings();
    accept();
}

void CLuDlgNoteParagraph::OnCancel()
{
    // There is nothing to undo, because the editor's lines are changed only in `saveSettings`.
    reject();
}

void CLuDlgNoteParagraph::saveSettings()
{
    if (!m_editor)
        return;
    saveSettingLineAlignment();
    saveSettingLineSpacing();
    saveSettingsLineParaSpacing();
    const double h = textHeight();
    // The indents as they were loaded, turned into drawing units, go to the editor before
    // `saveSettingLineIndent` sets the new ones. The order is right, left, then the first line
    // relative to the left.
    m_editor->keepIndentsBefore(m_right * h, m_left * h, (m_firstLine - m_left) * h);
    saveSettingLineIndent();
    saveSettingsLineTabs();
}

void CLuDlgNoteParagraph::saveSettingLineAlignment()
{
    const int alignment = m_form->lineParaCenter->isChecked()    ? CLuNoteLine::kCenter
                          : m_form->lineParaRight->isChecked()   ? CLuNoteLine::kRight
                          : m_form->lineParaJustify->isChecked() ? CLuNoteLine::kJustified
                          : m_form->lineParaLeft->isChecked()    ? CLuNoteLine::kLeft
                                                                 : CLuNoteLine::kNotSet;
    // Passed on whether or not it changed; with `lineParaNone` checked, as after loading a mixed
    // selection, the value is `kNotSet`.
    m_editor->setLineParaAlignment(alignment, true, -1);
}

void CLuDlgNoteParagraph::saveSettingLineSpacing()
{
    const int index = m_form->LineSpacing_comboBox_LineSpacing->currentIndex();
    const bool valued = index == kAtLeast || index == kExactly || index == kMultiple;
    const double at = valueOf(m_form->LineSpacing_lineEdit_At);
    // A new value in "At" counts as much as a new choice.
    if (!m_lineSpacingChanged && !(valued && std::abs(at - m_lineSpacingValue) > 1e-12))
        return;
    double value = 0;
    if (valued) {
        value = at;
    } else {
        // The fixed choices take their factor from the text of the entry; a text that cannot be
        // read as a number counts as 1.0.
        value = parseDistance(m_form->LineSpacing_comboBox_LineSpacing->currentText()).value_or(1.0);
    }
    // The reverse of `loadLineSpacing`: 3 at a height of 2.5 is passed as the factor 1.2. The test
    // for a height above 0 avoids a division by zero.
    const double h = textHeight();
    if (index == kExactly)
        m_editor->setLineSpacing(kLineSpacingExactly, h > 0 ? value / h : value, true);
    else if (index == kAtLeast)
        m_editor->setLineSpacing(kLineSpacingAtLeast, h > 0 ? value / h : value, true);
    else
        m_editor->setLineSpacing(kLineSpacingMultiple, value, true);
}

void CLuDlgNoteParagraph::saveSettingsLineParaSpacing()
{
    m_editor->setLineParaSpacing(valueOf(m_form->Spacing_lineEdit_Before), valueOf(m_form->Spacing_lineEdit_After),
                                 true);
}

void CLuDlgNoteParagraph::saveSettingLineIndent()
{
    const double left = valueOf(m_form->Ind_lineEdit_Left);
    // Adds back the left indent that loading took off: 10 and 5 in the fields give 15, and 10 with
    // -4 gives 6.
    m_editor->setLineIndent(left + valueOf(m_form->Ind_lineEdit_FirstLine), true);
    m_editor->setLineLeftMargin(left, true);
    m_editor->setLineRightMargin(valueOf(m_form->Ind_lineEdit_Right), true);
}

void CLuDlgNoteParagraph::saveSettingsLineTabs()
{
    // With an undo record, and only when the list changed, so that an untouched list leaves each paragraph its own.
    const CLuTabulationArray tabs = listedTabs();
    // The list may join stops from several paragraphs and is passed as a whole, so one added or
    // deleted stop is enough to send all of them.
    if (tabs != m_loadedTabs)
        m_editor->setLineTab(tabs, true);
}
