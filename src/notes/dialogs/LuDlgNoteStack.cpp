/*
 * Edits one stack glyph or the AutoStack defaults, depending on how the constructor is called. The
 * constructor loads the saved settings, fills both pages and only then connects the signals. From
 * there the slots change just the widgets, m_settings and m_stackType, and redraw the preview.
 * autoStackOk is the one place that writes to the glyph, the editor, the preferences and the
 * remembered static values. Those statics outlive the dialog, and initStackProperties reads them
 * back when the properties are next opened.
 */
#include "notes/dialogs/LuDlgNoteStack.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "notes/LuNoteEditor.h"
#include "notes/LuNoteGlyph.h"
#include "notes/LuStackText.h"
#include "notes/dialogs/LuDlgNoteMessageBox.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/entities/text/OdDbMText.h"
#include "widgets/previews/LuPreviewWidget.h"

#include "ui_LuDlgNoteStack.h"

#include <QGridLayout>
#include <QLocale>
#include <QStyle>

// autoStackOk writes these five and initStackProperties reads them. The scale is kept as the text
// of the size box, not as a number.
CLuString CLuDlgNoteStack::s_szNumerator;
CLuString CLuDlgNoteStack::s_szDenominator;
CLuString CLuDlgNoteStack::s_scale;
int CLuDlgNoteStack::s_position = -1;
int CLuDlgNoteStack::s_type = 64;

namespace {

constexpr int kPropertiesId = 1;
constexpr int kAutoStackId = 0;
constexpr int kPropertiesPage = 0;
constexpr int kAutoStackPage = 1;
constexpr int kNoType = 64;
constexpr double kSmallestPercent = 25;
constexpr double kLargestPercent = 125;
constexpr double kPreviewHeight = 2.5;

// The stack alignment as the note writes it, by the position box's index.
constexpr int kAlignmentOfIndex[] = {2, 1, 0};

QChar decimalPoint()
{
    return QLocale::system().decimalPoint();
}

// Backslash is in the set as well, so that a typed backslash is not read as the start of an
// escape.
bool escapes(QChar c)
{
    return c == '\\' || c == '/' || c == '#' || c == '^' || c == '~' || c == ';';
}

} // namespace

CLuDlgNoteStack::CLuDlgNoteStack(QWidget* toolbar, CLuNoteEditor* editor, CLuNoteGlyph* glyph, bool properties)
    : CLuDialog(toolbar, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_form(std::make_unique<Ui_LuDlgNoteStack>()), m_editor(editor), m_toolbar(toolbar), m_glyph(glyph)
{
    m_form->setupUi(this);
    // The group makes the two mode buttons exclusive, so checking one in a slot unchecks the
    // other.
    m_modeGroup.addButton(m_form->NoteStackProperties, kPropertiesId);
    m_modeGroup.addButton(m_form->NoteAutoStack, kAutoStackId);

    // The two kinds of stack sit one check box's indicator in from the choices above them, not halfway across.
    auto* autostack = static_cast<QGridLayout*>(m_form->autostack->layout());
    autostack->setColumnMinimumWidth(0, style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                                            style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing));
    autostack->setColumnStretch(1, 1);

    // The preview must exist before initStackProperties runs below, because that ends by drawing
    // into it. The frame becomes its parent and deletes it.
    m_preview = new CLuPreviewWidget;
    m_preview->resize(m_form->stackPropPreviewFrame->size());
    m_preview->setParent(m_form->stackPropPreviewFrame);
    setWindowTitle(tr("Stack Dialog"));

    initSettings();
    m_form->autoStackOnCheckBox->setChecked(m_settings.enabled);
    m_form->autoStackRemoveBlankCheckBox->setChecked(m_settings.removeBlank);
    m_form->autoStackRemoveBlankCheckBox->setEnabled(m_settings.enabled);
    m_form->autoStackDisplayCheckbox->setChecked(m_settings.showDialog);
    m_form->autoStackDiagonalFrac->setChecked(m_settings.diagonal);
    m_form->autoStackHorizontalFrac->setChecked(!m_settings.diagonal);

    // Both conditions are needed: a call for the properties with a null glyph opens the AutoStack
    // defaults instead.
    if (properties && glyph) {
        initStackProperties(glyph);
        m_form->NoteStackProperties->setChecked(true);
        m_form->stackedWidget->setCurrentIndex(kPropertiesPage);
        setWindowTitle(tr("Stack Properties"));
    } else {
        m_form->NoteAutoStack->setChecked(true);
        for (QWidget* hidden :
             {static_cast<QWidget*>(m_form->NoteStackProperties), static_cast<QWidget*>(m_form->NoteAutoStack),
              static_cast<QWidget*>(m_form->label_mode), static_cast<QWidget*>(m_form->line_mode)})
            hidden->hide();
        m_form->stackedWidget->setCurrentIndex(kAutoStackPage);
        // A stack is as large as its largest page, and this mode never shows the properties.
        m_form->properties->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        setWindowTitle(tr("AutoStack Defaults"));
        adjustSize();
    }

    // Connected last, so that filling the widgets above runs no slot. The radio buttons use
    // clicked, which setChecked does not emit, so the slots can call setChecked without being
    // called again.
    connect(m_form->NoteStackProperties, &QRadioButton::clicked, this, &CLuDlgNoteStack::stackPropCheckBox);
    connect(m_form->NoteAutoStack, &QRadioButton::clicked, this, &CLuDlgNoteStack::autoStackCheckBox);
    connect(m_form->autoStackDisplayCheckbox, &QCheckBox::stateChanged, this, &CLuDlgNoteStack::autoStackUseSetting);
    connect(m_form->autoStackDiagonalFrac, &QRadioButton::clicked, this, &CLuDlgNoteStack::autoStackDiagonalFrac);
    connect(m_form->autoStackHorizontalFrac, &QRadioButton::clicked, this, &CLuDlgNoteStack::autoStackHorizontalFrac);
    connect(m_form->autoStackOnCheckBox, &QCheckBox::toggled, this, &CLuDlgNoteStack::autoStackOnCheckbox);
    connect(m_form->autoStackRemoveBlankCheckBox, &QCheckBox::toggled, this, &CLuDlgNoteStack::autoStackRemoveBlank);
    CLuQtDialogButtonBox* buttons = m_form->stackOkCancelHelp_buttonBox;
    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &CLuDlgNoteStack::autoStackOk);
    connect(buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &CLuDlgNoteStack::autoStackCancel);
    // The help button is optional in the form. Ok and Cancel are used without a test, so the form
    // has to keep both.
    if (QPushButton* help = buttons->button(QDialogButtonBox::Help))
        connect(help, &QPushButton::clicked, this, &CLuDialog::Help);
    connect(m_form->stackPropHorizontalFrac, &QRadioButton::clicked, this, &CLuDlgNoteStack::stackPropHorizontalFrac);
    connect(m_form->stackPropDiagonalFrac, &QRadioButton::clicked, this, &CLuDlgNoteStack::stackPropDiagonalFrac);
    connect(m_form->stackPropToleranceFrac, &QRadioButton::clicked, this, &CLuDlgNoteStack::stackPropToleranceFrac);
    connect(m_form->stackPropDecimalFrac, &QRadioButton::clicked, this, &CLuDlgNoteStack::stackPropDecimalFrac);
    connect(m_form->stackPropAlignComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CLuDlgNoteStack::stackPropAlignChange);
    connect(m_form->stackPropNumeratorEdit, &QLineEdit::textChanged, this, &CLuDlgNoteStack::onTextChanged);
    connect(m_form->stackPropDenominatorEdit, &QLineEdit::textChanged, this, &CLuDlgNoteStack::onTextChanged);
}

CLuDlgNoteStack::~CLuDlgNoteStack() = default;

int CLuDlgNoteStack::run(QWidget* parent, CLuNoteEditor& editor, CLuNoteGlyph* glyph, bool properties)
{
    CLuDlgNoteStack dialog(parent, &editor, glyph, properties);
    return dialog.exec() == QDialog::Accepted ? 1 : 0;
}

int CLuDlgNoteStack::GetHelpId() const
{
    constexpr int kPropertiesTopic = 1993;
    constexpr int kAutoStackTopic = 1992;
    return m_form->stackedWidget->currentIndex() == kPropertiesPage ? kPropertiesTopic : kAutoStackTopic;
}

// Works character by character, so "1/2" becomes "1\/2" and an empty text stays empty. The preview
// and the glyph's text both pass through here, and the separator is added afterwards so that it
// stays unescaped.
CLuString CLuDlgNoteStack::escapeStackText(const CLuString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (escapes(c))
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

void CLuDlgNoteStack::initSettings()
{
    m_settings = CLuAutoStackSettings::load();
}

void CLuDlgNoteStack::saveSettings()
{
    // The editor is optional here, while the AutoStack settings are written in either case.
    if (m_editor) {
        m_editor->restoreSettings();
        m_editor->saveSettings();
    }
    m_settings.save();
}

int CLuDlgNoteStack::alignmentIndex() const
{
    const int alignment = m_editor ? m_editor->m_stackAlignment : 1;
    // The inverse of kAlignmentOfIndex: index 0 is stored as 2, and 2 comes back here as index 0.
    // An alignment other than 1 or 2 gives index 2, and without an editor the result is 1.
    return alignment == 2 ? 0 : alignment == 1 ? 1 : 2;
}

// Fills the properties page from the glyph and from the last confirmed values. Texts come from the
// glyph first, but a remembered position, size or kind takes precedence over the editor's or the
// glyph's own.
void CLuDlgNoteStack::initStackProperties(CLuNoteGlyph* glyph)
{
    m_percent = static_cast<int>(glyph->m_stackPercent);
    m_stackType = glyph->m_stackType;
    // The split depends on the kind, so m_stackType has to be the glyph's own at this point; the
    // remembered kind replaces it only further down.
    const auto [upper, lower] = LuStackText::split(glyph->textString(), m_stackType, LuStackText::Parts::Edited);
    {
        const QSignalBlocker numerator(m_form->stackPropNumeratorEdit);
        const QSignalBlocker denominator(m_form->stackPropDenominatorEdit);
        // The two sides are taken as a pair. A glyph with "1" above and nothing below shows an
        // empty lower box, not the remembered denominator.
        const bool own = !upper.isEmpty() || !lower.isEmpty();
        m_form->stackPropNumeratorEdit->setText(own ? upper : s_szNumerator);
        m_form->stackPropDenominatorEdit->setText(own ? lower : s_szDenominator);
    }

    const int position = s_position != -1 ? s_position : alignmentIndex();
    {
        const QSignalBlocker blocker(m_form->stackPropAlignComboBox);
        m_form->stackPropAlignComboBox->setCurrentIndex(position == 1 ? 1 : position == 0 ? 0 : 2);
    }

    QComboBox* scale = m_form->stackPropScaleComboBox;
    const QString size = !s_scale.isEmpty() ? QString(s_scale) : QString::number(m_percent);
    // The remembered size is looked up exactly as it was typed, so "80" and "80%" are different
    // entries here.
    const int found = scale->findText(size, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (found >= 0) {
        scale->setCurrentIndex(found);
    } else {
        // A size that is not in the list takes over the text of the first entry, so that the box
        // can show it.
        scale->setItemText(0, size);
        scale->setCurrentIndex(0);
    }

    if (s_type != kNoType)
        m_stackType = static_cast<wchar_t>(s_type);
    // A kind other than these three is shown as the horizontal fraction.
    QRadioButton* checked = m_stackType == L'#'   ? m_form->stackPropDiagonalFrac
                            : m_stackType == L'~' ? m_form->stackPropDecimalFrac
                            : m_stackType == L'^' ? m_form->stackPropToleranceFrac
                                                  : m_form->stackPropHorizontalFrac;
    checked->setChecked(true);
    // setChecked emits no clicked signal, so the first preview has to be asked for here.
    stackPreview(m_stackType);
}

// Builds a one-line note from the two edit boxes in a temporary database and shows that. It takes
// the kind as an argument and leaves m_stackType alone. Without an active drawing the preview
// stays as it is.
void CLuDlgNoteStack::stackPreview(wchar_t type)
{
    CLuDocument* document = ACTIVE_DOCUMENT();
    CLuDatabase* drawing = document ? document->GetDatabase() : nullptr;
    if (!drawing)
        return;
    OdDbObjectId style;
    // The id stays null without a glyph or when the table cannot be opened, and the text then
    // keeps the style it got from the database defaults.
    if (m_glyph) {
        if (const auto styles = drawing->getTextStyleTableId().openAs<OdDbSymbolTable>())
            style = styles->getAt(m_glyph->giTextStyle().styleName());
    }

    // The text goes into a database of its own, so that the user's drawing gains no entity from a
    // preview.
    const CLuDatabasePtr scratch = CLuDatabase::Create();
    scratch->disableUndoRecording(true);
    // Trailing blanks are dropped for the preview only; autoStackOk stores the text with them.
    const auto side = [](const QString& text) {
        QString escaped = escapeStackText(text);
        while (!escaped.isEmpty() && escaped.back().isSpace())
            escaped.chop(1);
        return escaped;
    };
    const QString upper = side(m_form->stackPropNumeratorEdit->text());
    const QString lower = side(m_form->stackPropDenominatorEdit->text());
    // With "1" and "2" the horizontal kind gives "\S1/2;". The decimal kind puts the system's
    // decimal point after the tilde, so "1" and "5" give "\S1~.5;" where that is a point. With an
    // empty lower side no separator is written, as in "\S1;".
    QString contents = "\\S" + upper;
    if (!lower.isEmpty()) {
        if (type == L'/' || type == L'#' || type == L'^')
            contents += QChar(static_cast<char16_t>(type)) + lower;
        else
            contents += QString("~") + decimalPoint() + lower;
    }
    contents += ";";

    const OdDbMTextPtr text = OdDbMText::createObject();
    text->setDatabaseDefaults(scratch);
    text->setContents(contents);
    text->setTextHeight(kPreviewHeight);
    text->setRotation(0);
    text->setAttachment(OdDbMText::kTopLeft);
    // A width of 0 turns off wrapping, so the preview stays on one line.
    text->setWidth(0);
    // The style is the active drawing's: a style of another drawing serves the text of this one.
    if (!style.isNull())
        text->setTextStyle(style);
    if (m_editor)
        text->setColor(m_editor->m_currentColor);
    scratch->AppendToActiveBlock(text);
    m_preview->CreatePreview(scratch, true, true, true);
}

void CLuDlgNoteStack::setStackType(wchar_t type)
{
    // The kind is stored as well as drawn, because onTextChanged redraws with the stored one.
    m_stackType = type;
    stackPreview(type);
}

// Confirms the mode whose button is checked. In the properties mode the size is checked before
// anything is stored, so a refused size leaves the glyph, the editor and the remembered values
// untouched and the dialog open.
void CLuDlgNoteStack::autoStackOk()
{
    // Only the settings are saved here, so edits on the properties page are dropped if the user
    // switched to the AutoStack page before pressing Ok.
    if (!m_form->NoteStackProperties->isChecked()) {
        saveSettings();
        accept();
        return;
    }
    const QString size = m_form->stackPropScaleComboBox->currentText();
    bool number = false;
    // The percent sign is optional: "70 %" loses the sign, is trimmed to "70" and reads as 70.
    const double percent = QString(size).remove(QChar('%')).trimmed().toDouble(&number);
    // Both limits are themselves accepted, so 25 and 125 pass and 24.9 does not.
    if (!number || percent < kSmallestPercent || percent > kLargestPercent) {
        CLuDlgNoteMessageBox box(QMessageBox::Warning, windowTitle(), tr("Please specify a value between 25 to 125."),
                                 QMessageBox::Ok, QMessageBox::Ok, this);
        box.exec();
        return;
    }
    // The fraction is cut off, not rounded: 70.9 goes to the glyph as 70, while s_scale keeps the
    // typed text.
    m_percent = static_cast<int>(percent);
    m_numerator = m_form->stackPropNumeratorEdit->text();
    m_denominator = m_form->stackPropDenominatorEdit->text();
    m_position = m_form->stackPropAlignComboBox->currentIndex();

    // With both sides empty the glyph keeps its text, and the editor and the preferences are not
    // written. Size, position and kind are still remembered, and the remembered texts stay those
    // of the earlier stack.
    if (m_numerator.isEmpty() && m_denominator.isEmpty()) {
        s_scale = size;
        s_position = m_position;
        s_type = m_stackType;
        accept();
        return;
    }
    s_szNumerator = m_numerator;
    s_szDenominator = m_denominator;
    s_position = m_position;
    s_scale = size;
    m_stackType = m_form->stackPropToleranceFrac->isChecked()  ? L'^'
                  : m_form->stackPropDiagonalFrac->isChecked() ? L'#'
                  : m_form->stackPropDecimalFrac->isChecked()  ? L'~'
                                                               : L'/';
    s_type = m_stackType;

    if (m_glyph) {
        const QChar point = decimalPoint();
        // The glyph takes the bare text, without the "\S" and ";" of the preview: "1/2", or "1~.5"
        // for the decimal kind with a point as separator.
        QString text = escapeStackText(m_numerator) + QChar(static_cast<char16_t>(m_stackType));
        if (m_stackType == L'~')
            text += point;
        text += escapeStackText(m_denominator);
        m_glyph->setTextString(text);
        m_glyph->setGlyphStackPercent(m_percent);
        m_glyph->setGlyphStackType(m_stackType);
        m_glyph->setDecimalSeperator(static_cast<wchar_t>(point.unicode()));
    }
    // The range test guards the table lookup, since a combo box with no selection reports -1.
    if (m_editor && m_position >= 0 && m_position < 3)
        m_editor->setStackAlignment(kAlignmentOfIndex[m_position]);
    saveSettings();
    accept();
}

// Warns that the alignment belongs to the whole note, not to one stack. Nothing is applied here;
// the editor gets the new alignment in autoStackOk.
void CLuDlgNoteStack::stackPropAlignChange(int)
{
    if (!m_editor)
        return;
    // Counting stops at two, as it only matters whether another stack would be affected. With one
    // stack or none there is no question.
    int stacks = 0;
    for (int line = 0; line < m_editor->lineCount() && stacks < 2; ++line) {
        const CLuNoteLine& each = *m_editor->lineAt(line);
        for (int glyph = 0; glyph < each.glyphCount() && stacks < 2; ++glyph) {
            if (each.glyphAt(glyph)->glyphType() == CLuNoteGlyph::kStack)
                ++stacks;
        }
    }
    if (stacks < 2)
        return;
    CLuDlgNoteMessageBox box(QMessageBox::Information, windowTitle(),
                             tr("Alignment change applies to all stacked texts in the Note."),
                             QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel, this);
    // Space on Cancel ends the box with 7, which is no Ok either.
    if (CLuDlgNoteMessageBox::isOk(box.exec()))
        return;
    // On refusal the box returns to the editor's current alignment. Without the blocker this
    // change would call the slot again and could repeat the question.
    const QSignalBlocker blocker(m_form->stackPropAlignComboBox);
    m_form->stackPropAlignComboBox->setCurrentIndex(alignmentIndex());
}

void CLuDlgNoteStack::stackPropCheckBox(bool)
{
    m_form->NoteStackProperties->setChecked(true);
    m_form->stackedWidget->setCurrentIndex(kPropertiesPage);
}

void CLuDlgNoteStack::autoStackCheckBox(bool)
{
    m_form->NoteAutoStack->setChecked(true);
    m_form->stackedWidget->setCurrentIndex(kAutoStackPage);
    // The blank option follows the AutoStack switch, so its state is brought up to date whenever
    // the page is shown.
    m_form->autoStackRemoveBlankCheckBox->setEnabled(m_settings.enabled);
}

void CLuDlgNoteStack::stackPropHorizontalFrac(bool checked)
{
    m_form->stackPropHorizontalFrac->setChecked(checked);
    setStackType(L'/');
}

void CLuDlgNoteStack::stackPropDiagonalFrac(bool checked)
{
    m_form->stackPropDiagonalFrac->setChecked(checked);
    setStackType(L'#');
}

void CLuDlgNoteStack::stackPropToleranceFrac(bool checked)
{
    m_form->stackPropToleranceFrac->setChecked(checked);
    setStackType(L'^');
}

void CLuDlgNoteStack::stackPropDecimalFrac(bool checked)
{
    m_form->stackPropDecimalFrac->setChecked(checked);
    setStackType(L'~');
}

void CLuDlgNoteStack::onTextChanged(const QString&)
{
    // Runs on each edit of either box and rebuilds the whole preview with the current kind.
    stackPreview(m_stackType);
}

void CLuDlgNoteStack::autoStackUseSetting(int state)
{
    // The argument is a Qt::CheckState, in which only unchecked is 0.
    m_settings.showDialog = state != 0;
}

void CLuDlgNoteStack::autoStackOnCheckbox(bool on)
{
    // Like the other AutoStack slots this changes the dialog's copy only; saveSettings writes it
    // out on Ok.
    m_settings.enabled = on;
    m_form->autoStackRemoveBlankCheckBox->setEnabled(on);
}

void CLuDlgNoteStack::autoStackRemoveBlank(bool on)
{
    m_settings.removeBlank = on;
}

void CLuDlgNoteStack::autoStackDiagonalFrac(bool checked)
{
    m_form->autoStackDiagonalFrac->setChecked(checked);
    // The value follows from which button was clicked, not from the argument.
    m_settings.diagonal = true;
}

void CLuDlgNoteStack::autoStackHorizontalFrac(bool checked)
{
    m_form->autoStackHorizontalFrac->setChecked(checked);
    m_settings.diagonal = false;
}

void CLuDlgNoteStack::autoStackCancel()
{
    // The changed settings go away with the dialog, and the glyph and the remembered values were
    // not touched.
    reject();
}
