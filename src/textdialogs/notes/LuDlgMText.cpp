/*
 * Edits the text of a note in a QTextEdit and puts it back into the note only when the user saves.
 * One shared CLuMTextParser links the two: the constructor creates it from the note and loads the
 * edit with it, writeBack writes the edited document through it, and closing the dialog destroys
 * it. Loading, inserting fields and saving thus all need that instance to be alive. Text edits
 * stay in the edit until then, but a changed text style or height can already be on the note, so
 * the cancelling paths put the opening values back.
 */
#include "textdialogs/notes/LuDlgMText.h"

#include "ui_LuDlgMText.h"

#include "fields/LuDlgField.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "notes/dialogs/LuMTextFieldHandler.h"
#include "notes/dialogs/LuMTextParser.h"
#include "notes/dialogs/LuRichTextFormat.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTextDocument>

double CLuDlgMText::s_MaxFontPointSize = 500.0;

namespace {

// Stands in for a field that evaluates to nothing, which would otherwise leave no visible trace in
// the text.
const QString kNoFieldValue = QStringLiteral("----");

/// Loading a note is neither an undo step nor a change of the document.
void readUndoably(CLuMTextParser& parser, QTextEdit& edit)
{
    // Turning undo off also empties the undo stack, so the first undo cannot take the loaded text
    // away. The modified flag is cleared last because reading itself sets it, and writeBack relies
    // on it to tell whether there is anything to write.
    QTextDocument& document = *edit.document();
    document.setUndoRedoEnabled(false);
    parser.read(&edit);
    document.setUndoRedoEnabled(true);
    document.setModified(false);
}

} // namespace

// The note must not be null, since its style and height are read right away. A null document is
// tolerated for the database pointer, which then stays null.
CLuDlgMText::CLuDlgMText(const OdSmartPtr<CLuDocument>& document, CLuUserIO* userIO, const OdSmartPtr<OdDbMText>& mtext,
                         unsigned int, QWidget* parent, bool forTable)
    : CLuDialog(parent, false, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui_CLuDlgMText>()), m_pDb(document ? document->GetDatabase() : nullptr), m_pUserIO(userIO),
      m_pMText(mtext), m_bForTable(forTable)
{
    m_ui->setupUi(this);
    // The drawing's units give the box their own step; the height steps by the form's tenth whatever they are.
    const double heightStep = m_ui->textHeightEdit->singleStep();
    m_ui->textHeightEdit->setContext(userIO);
    m_ui->textHeightEdit->setSingleStep(heightStep);
    m_pDocument = document.get();
    // This is how eventFilter gets to see the keys before the edit does.
    m_ui->textEdit->installEventFilter(this);
    // Taken before any control can alter the note, as these are the values restoreOpenedStyle
    // returns to.
    m_opened = {mtext->textStyle(), mtext->textHeight()};

    // The instance has to exist before the next line, which dereferences it without a check.
    CLuMTextParser::createInstance(mtext, document);
    readUndoably(*CLuMTextParser::getInstance(), *m_ui->textEdit);
    setupSpecialCharsMenu();

    // Selected before the box is connected further down, so that showing the note's own style does
    // not count as a choice by the user.
    m_ui->textStylecomboBox->setCurrentValue(mtext->textStyle());
    m_pTextStyle = m_ui->textStylecomboBox->getTextStyleTableRecord();

    connect(m_ui->textEdit, &QTextEdit::currentCharFormatChanged, this, &CLuDlgMText::currentCharFormatChanged);
    m_ui->textEdit->setFocus(Qt::OtherFocusReason);
    m_charFormat = m_ui->textEdit->currentCharFormat();
    // Called by hand, since the signal reports only later changes and the panel must match the
    // format at the cursor from the start.
    currentCharFormatChanged(m_charFormat);

    // A drawing colour kept in the format is preferred, because the foreground is only a screen
    // colour and has to be converted back.
    const QVariant color = m_charFormat.property(LuRichText::kColor);
    m_ui->colorComboBox->setColor(color.canConvert<OdCmColor>()
                                      ? color.value<OdCmColor>()
                                      : CLuMTextParser::toCmColor(m_charFormat.foreground().color()),
                                  mtext->layerId());

    Ui_CLuDlgMText& ui = *m_ui;
    connect(ui.textStylecomboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &CLuDlgMText::textStyle);
    connect(ui.btnTextBold, &QToolButton::clicked, this, &CLuDlgMText::textBold);
    connect(ui.btnTextItalic, &QToolButton::clicked, this, &CLuDlgMText::textItalic);
    connect(ui.btnTextUnderline, &QToolButton::clicked, this, &CLuDlgMText::textUnderline);
    connect(ui.btnTextOverline, &QToolButton::clicked, this, &CLuDlgMText::textOverline);
    connect(ui.btnAlignLeft, &QToolButton::clicked, this, &CLuDlgMText::textAlignLeft);
    connect(ui.btnAlignCenterHor, &QToolButton::clicked, this, &CLuDlgMText::textAlignCenterHor);
    connect(ui.btnAlignRight, &QToolButton::clicked, this, &CLuDlgMText::textAlignRight);
    connect(ui.btnAlignTop, &QToolButton::clicked, this, &CLuDlgMText::textAlignTop);
    connect(ui.btnAlignCenterVer, &QToolButton::clicked, this, &CLuDlgMText::textAlignCenterVer);
    connect(ui.btnAlignBottom, &QToolButton::clicked, this, &CLuDlgMText::textAlignBottom);
    connect(ui.btnToUppercase, &QToolButton::clicked, this, &CLuDlgMText::textToUppercase);
    connect(ui.btnToLowercase, &QToolButton::clicked, this, &CLuDlgMText::textToLowercase);
    connect(ui.textEdit, &QTextEdit::copyAvailable, ui.btnToUppercase, &QWidget::setEnabled);
    connect(ui.textEdit, &QTextEdit::copyAvailable, ui.btnToLowercase, &QWidget::setEnabled);
    connect(ui.btnUndo, &QToolButton::clicked, ui.textEdit, &QTextEdit::undo);
    connect(ui.btnRedo, &QToolButton::clicked, ui.textEdit, &QTextEdit::redo);
    QTextDocument* text = ui.textEdit->document();
    connect(text, &QTextDocument::undoAvailable, ui.btnUndo, &QWidget::setEnabled);
    connect(text, &QTextDocument::redoAvailable, ui.btnRedo, &QWidget::setEnabled);
    // The signals tell only of changes, so the present state is set here; the same holds for cut
    // and copy below.
    ui.btnUndo->setEnabled(text->isUndoAvailable());
    ui.btnRedo->setEnabled(text->isRedoAvailable());
    connect(ui.btnCut, &QToolButton::clicked, ui.textEdit, &QTextEdit::cut);
    connect(ui.btnCopy, &QToolButton::clicked, ui.textEdit, &QTextEdit::copy);
    connect(ui.btnPaste, &QToolButton::clicked, this, &CLuDlgMText::doPaste);
    connect(ui.textEdit, &QTextEdit::copyAvailable, ui.btnCut, &QWidget::setEnabled);
    connect(ui.textEdit, &QTextEdit::copyAvailable, ui.btnCopy, &QWidget::setEnabled);
    const bool selected = ui.textEdit->textCursor().hasSelection();
    ui.btnCut->setEnabled(selected);
    ui.btnCopy->setEnabled(selected);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &CLuDlgMText::clipboardDataChanged);
    connect(ui.btnNumberedList, &QToolButton::clicked, this, &CLuDlgMText::newNumberedList);
    connect(ui.btnLowercaseAlphaList, &QToolButton::clicked, this, &CLuDlgMText::newLowercaseAlphaList);
    connect(ui.btnUppercaseAlphaList, &QToolButton::clicked, this, &CLuDlgMText::newUppercaseAlphaList);
    connect(ui.buttonBox, &QDialogButtonBox::rejected, this, &CLuDlgMText::closeDialog);
    connect(ui.buttonBox, &QDialogButtonBox::accepted, this, &CLuDlgMText::saveAndClose);
    // Catches the ways out that do not destroy the parser themselves, such as reject. After saving
    // or cancelling by button it runs as well, so the parser's destruction is then asked for
    // twice.
    connect(this, &QDialog::finished, this, &CLuDlgMText::cleanup);
    connect(ui.textEdit, &QTextEdit::textChanged, this, &CLuDlgMText::textChanged);
    if (QPushButton* help = ui.buttonBox->button(QDialogButtonBox::Help))
        connect(help, &QPushButton::clicked, this, &CLuDlgMText::Help);
    checkScaleFactor();
    connect(ui.btnAddField, &QToolButton::clicked, this, &CLuDlgMText::insertField);
}

CLuDlgMText::~CLuDlgMText()
{
    m_pTextStyle.release();
    m_pMText.release();
    m_pDb.release();
}

// The parser's own scale wins when it is positive. Otherwise the note's text height is taken to
// show at 20 points: a height of 2.5 gives 20 / 2.5 = 8 points per unit, and a zero or missing
// height counts as 1 and gives 20.
double CLuDlgMText::pointsPerUnit() const
{
    if (const CLuMTextParser* parser = CLuMTextParser::getInstance(); parser && parser->m_heightScale > 0)
        return parser->m_heightScale;
    const double height = m_pMText ? m_pMText->textHeight() : 0.0;
    return 20.0 / (height > 0 ? height : 1.0);
}

// Unique connections make a repeated call harmless: no slot is run twice for one signal. That
// matters for currentCharFormatChanged, which the constructor has already connected.
void CLuDlgMText::connectSignals()
{
    connect(m_ui->textEdit, &QTextEdit::currentCharFormatChanged, this, &CLuDlgMText::currentCharFormatChanged,
            Qt::UniqueConnection);
    connect(m_ui->fontComboBox, &QComboBox::textActivated, this, &CLuDlgMText::textFamily, Qt::UniqueConnection);
    connect(m_ui->textHeightEdit, &CLuQtUnitSpinBox::luValueChanged, this, &CLuDlgMText::textHeight,
            Qt::UniqueConnection);
    connect(m_ui->colorComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &CLuDlgMText::textColor,
            Qt::UniqueConnection);
}

// While these are cut, the height and colour boxes can be set from code without the change being
// applied to the text. The panel also stops following the cursor until connectSignals is called.
void CLuDlgMText::disconnectSignals()
{
    disconnect(m_ui->fontComboBox, &QComboBox::textActivated, this, &CLuDlgMText::textFamily);
    disconnect(m_ui->textHeightEdit, &CLuQtUnitSpinBox::luValueChanged, this, &CLuDlgMText::textHeight);
    disconnect(m_ui->colorComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &CLuDlgMText::textColor);
    disconnect(m_ui->textEdit, &QTextEdit::currentCharFormatChanged, this, &CLuDlgMText::currentCharFormatChanged);
}

// The clipboard

void CLuDlgMText::doPaste()
{
    m_ui->textEdit->paste();
}

void CLuDlgMText::clipboardDataChanged()
{
    // The clipboard may have no data at all, and an image without text leaves the button disabled
    // too.
    const QMimeData* data = QApplication::clipboard()->mimeData();
    m_ui->btnPaste->setEnabled(data && data->hasText() && !data->text().isEmpty());
}

void CLuDlgMText::textChanged() {}

// Fields

void CLuDlgMText::insertField()
{
    // Declared outside the block because the field dialog is destroyed at its end; the clone taken
    // there is what lives on.
    OdDbFieldPtr field;
    {
        CLuDlgField dialog(nullptr, nullptr, CLuDlgField::eModeNormal);
        // A pick in the drawing, for an object or for table cells, brings the field dialog back, as in the note
        // editor; this dialog steps aside meanwhile.
        const auto aside = [this](bool picking) { picking ? BeginEditorCommand() : CompleteEditorCommand(); };
        if (CLuDlgField::execWithPicks(dialog, aside) != QDialog::Accepted || !dialog.getField())
            return;
        field = OdDbField::cast(dialog.getField()->clone());
    }
    if (!field)
        return;
    QString shown = field->getFieldCode(OdDbField::kEvaluatedText);
    if (shown.isEmpty())
        shown = kNoFieldValue;

    // The count starts after the fields the note already has and is read from the parser only
    // once. With two child fields the first insertion gets index 2 and the next one 3.
    if (!m_nextFieldIndex) {
        const CLuMTextParser* parser = CLuMTextParser::getInstance();
        m_nextFieldIndex = parser && parser->m_textField ? parser->m_textField->childCount() : 0;
    }
    // Each inserted field needs an object type of its own, because the layout keeps one handler
    // per type and this handler holds the text of a single field.
    const int type = LuRichText::kFieldObject + *m_nextFieldIndex;
    auto* handler = new CLuMTextFieldHandler(m_ui->textEdit);
    handler->setContents(shown, m_ui->textEdit->currentCharFormat());
    // Registered before the character is inserted, so that the layout can already measure and draw
    // it.
    m_ui->textEdit->document()->documentLayout()->registerHandler(type, handler);

    QTextCharFormat format;
    if (CLuMTextParser* parser = CLuMTextParser::getInstance())
        format = parser->m_baseStyle.getCharFormat();
    // Set after the base style is copied in, which replaces the whole format and would wipe out
    // the type and the field.
    format.setObjectType(type);
    format.setProperty(LuRichText::kField, QVariant::fromValue(field));
    // The field takes up a single placeholder character that carries it in its format. Selected
    // text is replaced by it.
    m_ui->textEdit->textCursor().insertText(QString(QChar::ObjectReplacementCharacter), format);
    ++*m_nextFieldIndex;
    m_ui->textEdit->setFocus(Qt::OtherFocusReason);
}

// Keys and showing

bool CLuDlgMText::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        // Ctrl+Enter saves, while Enter alone or with another modifier starts a new line through
        // textReturnPressed. The event is swallowed in both cases, or the edit would add a line
        // break of its own.
        if (key->modifiers() & Qt::ControlModifier)
            saveAndClose();
        else
            textReturnPressed();
        return true;
    }
    if (key->key() == Qt::Key_V) {
        const bool taken = QDialog::eventFilter(watched, event);
        // This only schedules a repaint, which happens after the edit has handled the key and so
        // shows the pasted text. It is done for any V, with or without Ctrl.
        m_ui->textEdit->update(m_ui->textEdit->rect());
        return taken;
    }
    return QDialog::eventFilter(watched, event);
}

void CLuDlgMText::showEvent(QShowEvent* event)
{
    CLuDialog::showEvent(event);
    m_ui->textEdit->setFocus(Qt::OtherFocusReason);
}

// The ways out

bool CLuDlgMText::writeBack()
{
    QTextDocument* document = m_ui->textEdit->document();
    // An untouched text is not rewritten, and this counts as success so that the dialog can close.
    if (!document->isModified())
        return true;
    // The note takes the text at scale 1, whatever scale it is shown at. Shown at 2, it goes from
    // 2 to 1 for the writing, and back from 1 to 2 if that fails.
    rescaleText(m_dScaleFactor, 1.0);
    CLuMTextParser* parser = CLuMTextParser::getInstance();
    if (parser && !parser->write(document)) {
        // The text stays as it is shown, so that the next try scales it once again, and once only.
        rescaleText(1.0, m_dScaleFactor);
        return false;
    }
    return true;
}

void CLuDlgMText::saveAndClose()
{
    // On failure the dialog stays open with the text and the parser intact, so the user can try
    // again. The parser may go only after the writing, which needs it.
    if (!writeBack())
        return;
    CLuMTextParser::destroyInstance();
    done(QDialog::Accepted);
}

void CLuDlgMText::closeDialog()
{
    // Restored here as well because done does not pass through reject.
    restoreOpenedStyle();
    CLuMTextParser::destroyInstance();
    done(QDialog::Rejected);
}

// Escape comes this way rather than through closeDialog. The parser is left to cleanup, which runs
// when the dialog finishes.
void CLuDlgMText::reject()
{
    restoreOpenedStyle();
    CLuDialog::reject();
}

void CLuDlgMText::cleanup()
{
    CLuMTextParser::destroyInstance();
}

void CLuDlgMText::restoreOpenedStyle()
{
    // Comparing first avoids opening an unchanged note for writing, and makes a second call do
    // nothing. A note opened with height 2.5 and set to 5 in the dialog goes back to 2.5.
    if (!m_pMText || (m_pMText->textStyle() == m_opened.textStyle && m_pMText->textHeight() == m_opened.textHeight))
        return;
    if (!m_pMText->isWriteEnabled())
        m_pMText->upgradeOpen();
    m_pMText->setTextStyle(m_opened.textStyle);
    m_pMText->setTextHeight(m_opened.textHeight);
}
