#include "notes/dialogs/LuDlgCharMap.h"

#include "notes/clipboard/LuNoteClipboard.h"
#include "notes/dialogs/CharacterWidget.h"

#include "ui_LuDlgCharMap.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTextCursor>

namespace {

/// The characters that would start a format code or a group in note text.
QString escapedForNote(const QString& text)
{
    QString escaped;
    for (const QChar c : text) {
        if (c == '\\' || c == '{' || c == '}')
            escaped += '\\';
        escaped += c;
    }
    return escaped;
}

/// The keys that keep their own meaning in the collected characters.
bool isEditingKey(int key)
{
    switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return false;
    }
}

} // namespace

CLuDlgCharMap::CLuDlgCharMap(QWidget* parent, const QString& startFont)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_form(std::make_unique<Ui_LuDlgCharMap>())
{
    m_form->setupUi(this);
    QTextEdit* field = m_form->textEdit;
    field->setAcceptRichText(true);
    field->setAcceptDrops(false);
    field->setFixedHeight(40);
    field->setTabChangesFocus(true);
    field->setLineWrapMode(QTextEdit::NoWrap);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_form->copyButton->setEnabled(false);

    m_pCharacterWidget = new CharacterWidget(this);
    m_form->scrollArea->setWidget(m_pCharacterWidget);

    connect(m_form->fontComboBox, qOverload<int>(&QComboBox::currentIndexChanged), m_pCharacterWidget,
            [this](int index) { m_pCharacterWidget->updateFont(m_form->fontComboBox->itemText(index)); });
    connect(m_pCharacterWidget, &CharacterWidget::characterSelected, this, &CLuDlgCharMap::updateInsertedCharacter);
    connect(m_form->copyButton, &QPushButton::clicked, this, &CLuDlgCharMap::updateClipboard);
    connect(field, &QTextEdit::textChanged, this, &CLuDlgCharMap::textEditTextChanged);
    connect(this, &CLuDlgCharMap::updateCopyPaste, this, &CLuDlgCharMap::updateClipboard);
    m_pClipboard = QGuiApplication::clipboard();
    m_pCharacterWidget->updateFontMerging(false);
    setStartToken();

    QComboBox* fonts = m_form->fontComboBox;
    const int start = startFont.isEmpty() ? -1 : fonts->findData(startFont, Qt::EditRole, Qt::MatchFixedString);
    // Without the tool bar's font the grid still shows one of the list.
    const int chosen = start >= 0 ? start : fonts->count() > 0 ? 0 : -1;
    if (fonts->currentIndex() == chosen)
        m_pCharacterWidget->updateFont(fonts->currentText());
    else
        fonts->setCurrentIndex(chosen);

    for (QObject* watched : std::initializer_list<QObject*>{m_form->copyButton, field, fonts, m_pCharacterWidget})
        watched->installEventFilter(this);
}

CLuDlgCharMap::~CLuDlgCharMap() = default;

void CLuDlgCharMap::updateInsertedCharacter(const QString& character)
{
    insertCharacter(character);
}

void CLuDlgCharMap::insertCharacter(const QString& character)
{
    QTextEdit* field = m_form->textEdit;
    QTextCursor cursor = field->textCursor();
    QTextCharFormat format = cursor.charFormat();
    format.setFontFamily(m_form->fontComboBox->currentFontName());
    cursor.mergeCharFormat(format);
    field->mergeCurrentCharFormat(format);
    cursor.insertText(character, format);
    field->setTextCursor(cursor);
}

void CLuDlgCharMap::setStartToken()
{
    m_strClipboardData = "{";
}

void CLuDlgCharMap::setFontChange()
{
    m_strClipboardData += "\\f";
}

void CLuDlgCharMap::setFontProperties(int)
{
    m_strClipboardData += "|b0|i0|c0|p0;";
}

void CLuDlgCharMap::setEndToken()
{
    m_strClipboardData += "}";
}

void CLuDlgCharMap::textEditTextChanged()
{
    m_form->copyButton->setEnabled(!m_form->textEdit->toPlainText().isEmpty());
}

void CLuDlgCharMap::updateClipboard()
{
    setStartToken();
    QTextCursor cursor = m_form->textEdit->textCursor();
    cursor.movePosition(QTextCursor::StartOfLine);
    QTextCursor walker(cursor);
    QTextCharFormat format = walker.charFormat();
    while (!walker.atEnd()) {
        setFontChange();
        walker.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
        format = walker.charFormat();
        m_strClipboardData += format.fontFamily();
        setFontProperties(0);
        // A backslash or a brace is text here, not the start of a code or a group.
        m_strClipboardData += escapedForNote(walker.selectedText());
        walker.clearSelection();
    }
    // The font of the text pasted after the characters comes back; no paragraph ends with them, so that they go in
    // where the caret stands and the paragraph stays whole.
    setFontChange();
    m_strClipboardData += format.fontFamily();
    setFontProperties(0);
    setEndToken();
    LuNoteClipboard::publish(m_strClipboardData, m_form->textEdit->toPlainText(), {});
    accept();
}

void CLuDlgCharMap::copyPastebtnClicked()
{
    emit updateCopyPaste();
}

void CLuDlgCharMap::updateScroll(int x, int y)
{
    m_form->scrollArea->ensureVisible(x, y, 50, 50);
}

bool CLuDlgCharMap::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return CLuDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        return true;
    if (watched->objectName().compare("textEdit", Qt::CaseInsensitive) == 0 && !isEditingKey(key->key())) {
        // A control key such as Ctrl+C has a text too, which is no character to collect. A character beyond the
        // first plane comes as a pair of halves and is judged whole.
        if (const QVector<uint> typed = key->text().toUcs4(); !typed.isEmpty() && QChar::isPrint(typed.front()))
            insertCharacter(key->text());
        return true;
    }
    return CLuDialog::eventFilter(watched, event);
}
