/*
 * Edits text in which each field is one replacement character carrying the field in its format.
 * setText splits a text object into plain runs and fields and inserts them at the cursor;
 * writeValueInto hands the document's content back to a text object. hitField finds the field
 * under the mouse, selects its mark and remembers it in m_currentField, so that the dialog's
 * result, inserted over the selection, replaces it. Pasted text is reduced to one line and
 * stripped of marks first.
 */
#include "widgets/edits/LuOneLineTextEdit.h"

#include "core/attributes/LuFieldHelper.h"
#include "sdk/entities/text/OdDbText.h"
#include "widgets/edits/LuFieldTextObjectInt.h"
#include "widgets/edits/LuOneLineFieldDialog.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOptionFrame>
#include <QTextDocumentFragment>

#include <optional>

namespace {

/// What a pick in the drawing tells the dialog that holds the edit, so that it steps out of the way.
constexpr int kParentStepsAside = 10;
constexpr int kLeastLineHeight = 14;
constexpr int kLineEditCharacters = 17;
constexpr int kLineEditMargin = 4;

QString menuText(const char* text)
{
    return QCoreApplication::translate("QTextEdit", text);
}

/// What a paste of the source brings in as plain text, each of its line breaks as one line feed, whichever
/// program wrote it: a return and line feed, a return alone, or the paragraphs of a rich text. None without text.
std::optional<QString> pastedText(const QMimeData& source, bool richText)
{
    QString text;
    if (richText && source.hasHtml())
        text = QTextDocumentFragment::fromHtml(source.html()).toPlainText();
    else if (source.hasText())
        text = source.text();
    else
        return std::nullopt;
    // The pair has to go first: replacing the lone return before it would turn one line break into
    // two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QChar lineBreak : {QChar('\r'), QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator)})
        text.replace(lineBreak, '\n');
    return text;
}

} // namespace

// A single-line edit gets no wrapping, no scroll bars and a fixed height, and starts out ignoring
// Return. The handler is registered in both modes, since fields can occur in either.
CLuOneLineTextEdit::CLuOneLineTextEdit(QWidget* parent, const bool& singleLine)
    : QTextEdit(parent), m_singleLine(singleLine), m_ignoreReturn(singleLine),
      m_fieldHandler(std::make_unique<CLuFieldTextObjectInt>())
{
    qRegisterMetaType<OdDbFieldPtr>("OdDbFieldPtr");
    if (m_singleLine) {
        setLineWrapMode(QTextEdit::NoWrap);
        setWordWrapMode(QTextOption::NoWrap);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Relies on m_singleLine being set already, because sizeHint chooses its formula by it.
        setFixedHeight(sizeHint().height());
    }
    setTabChangesFocus(true);
    document()->documentLayout()->registerHandler(CLuFieldTextObjectInt::kObjectType, m_fieldHandler.get());
    connect(this, &QTextEdit::textChanged, this, &CLuOneLineTextEdit::textChangedSlot);
}

// The handler is a member and dies before the base class, so it is taken out of the layout while
// both still exist.
CLuOneLineTextEdit::~CLuOneLineTextEdit()
{
    document()->documentLayout()->unregisterHandler(CLuFieldTextObjectInt::kObjectType, m_fieldHandler.get());
}

QSize CLuOneLineTextEdit::sizeHint() const
{
    if (!m_singleLine) {
        const QSizeF size = document()->size();
        return {static_cast<int>(size.width()), static_cast<int>(size.height())};
    }
    // The size of a line edit in the same font.
    const QFontMetrics metrics(font());
    const int height = std::max(metrics.height(), kLeastLineHeight);
    const int unit = metrics.horizontalAdvance(QLatin1Char('x'));
    // With an x 7 wide and a font 16 high this is 17 * 7 + 4 = 123 by 16 + 4 = 20, before the
    // style adds its frame.
    const QSize contents = QSize(kLineEditCharacters * unit + kLineEditMargin, height + kLineEditMargin)
                               .expandedTo(QApplication::globalStrut());
    QStyleOptionFrame option;
    option.initFrom(this);
    return style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, this);
}

void CLuOneLineTextEdit::InsertText(const QString& text, const QTextCharFormat* format)
{
    // textCursor returns a copy. Inserting through it replaces any selection, and setting it back
    // puts the visible cursor behind the new text.
    QTextCursor cursor = textCursor();
    if (format)
        cursor.insertText(text, *format);
    else
        cursor.insertText(text);
    setTextCursor(cursor);
}

// Inserts one mark at the cursor or over the selection. Editing a field depends on the latter:
// hitField has selected the old mark, which the new one replaces.
void CLuOneLineTextEdit::insertSingleField(OdSmartPtr<OdDbField> field)
{
    QTextCharFormat format;
    format.setObjectType(CLuFieldTextObjectInt::kObjectType);
    format.setProperty(CLuFieldTextObjectInt::kFieldProperty, QVariant::fromValue(field));
    QTextCursor cursor = textCursor();
    cursor.insertText(QString(QChar::ObjectReplacementCharacter), format);
    setTextCursor(cursor);
}

// Adds to what the edit holds rather than clearing it. A null object, or one whose field cannot be
// fetched, adds nothing.
void CLuOneLineTextEdit::setText(OdSmartPtr<OdDbText> text)
{
    if (!text)
        return;
    if (!text->hasFields()) {
        InsertText(text->textString(), nullptr);
        return;
    }
    const OdDbFieldPtr field = text->getField("TEXT");
    if (!field)
        return;
    for (const SplittedText& run : GetSplittedText(field)) {
        if (run.field)
            insertSingleField(run.field);
        else
            InsertText(run.text, nullptr);
    }
}

void CLuOneLineTextEdit::writeValueInto(OdDbText& object, int line)
{
    QTextDocument& value = *document();
    // The line serves just as a range check; the whole document is written whichever valid line is
    // given.
    if (line < 0 || line >= value.blockCount())
        return;
    CLuFieldHelper::FieldsPerLine fields;
    std::vector<CLuString> shown;
    QStringList plain;
    CLuFieldHelper::getFieldsPerLine(&value, fields, shown, plain);
    if (fields.size() > 1 || plain.size() > 1) {
        OdDbFieldArray all;
        for (const OdDbFieldArray& ofLine : fields)
            all.append(ofLine);
        fields = {{0, all}};
        plain = QStringList{plain.join(' ')};
    }
    OdArray<OdDbText*> target{&object};
    CLuFieldHelper::setFieldsInTextObjects(fields, plain, target);
}

// Cuts the raw code at its child marks. A code made of "Area ", the mark of child 0 and " m2"
// gives three runs: the text "Area ", the child, and the text " m2". A null field gives none.
QList<CLuOneLineTextEdit::SplittedText> CLuOneLineTextEdit::GetSplittedText(OdSmartPtr<OdDbField> field)
{
    QList<SplittedText> runs;
    if (!field)
        return runs;
    // Each child stands at its own mark of the stored code, so children with equal codes keep their places.
    static const QRegularExpression kMark(R"(%<\\_FldIdx (\d+)>%)");
    const QString code = field->getFieldCode(OdDbField::kRawCode);
    int copied = 0;
    for (auto marks = kMark.globalMatch(code); marks.hasNext();) {
        const QRegularExpressionMatch mark = marks.next();
        const int index = mark.captured(1).toInt();
        const OdDbFieldPtr child = index < field->childCount() ? field->getChild(index) : OdDbFieldPtr();
        // A mark without a child is not consumed: copied stays put, so the mark's own characters
        // end up in the next text run.
        if (!child)
            continue;
        // Two marks side by side, or one at the very start, have no text between them and get no
        // empty run.
        if (mark.capturedStart() > copied)
            runs.append({code.mid(copied, mark.capturedStart() - copied), {}});
        runs.append({{}, child});
        copied = mark.capturedEnd();
    }
    // The text behind the last mark, or the whole code when no mark was found.
    if (copied < code.size())
        runs.append({code.mid(copied), {}});
    return runs;
}

void CLuOneLineTextEdit::textChangedSlot()
{
    emit textChangedSignal(this);
}

// Looks for a field mark at the point. On a hit it selects the mark and stores its field; on a
// miss the selection and m_currentField stay as they were.
bool CLuOneLineTextEdit::hitField(const QPoint& point)
{
    QTextCursor probe = cursorForPosition(point);
    if (point.x() > cursorRect().left())
        probe.movePosition(QTextCursor::NextCharacter);
    // A cursor's format is that of the character before it, so the probe must stand just behind a
    // mark to recognise it. If it finds no object there, it tries one character further.
    int type = probe.charFormat().objectType();
    if (type == 0) {
        probe.movePosition(QTextCursor::NextCharacter);
        type = probe.charFormat().objectType();
    }
    if (type != CLuFieldTextObjectInt::kObjectType)
        return false;
    const QVariant held = probe.charFormat().property(CLuFieldTextObjectInt::kFieldProperty);
    if (!held.canConvert<OdDbFieldPtr>() || !held.value<OdDbFieldPtr>())
        return false;
    // A probe at position 5 has read the character between 4 and 5, so start is 4 and the
    // selection runs from 4 to 5.
    const int start = std::max(probe.anchor() - 1, 0);
    QTextCursor field = textCursor();
    field.setPosition(start);
    field.setPosition(start + 1, QTextCursor::KeepAnchor);
    setTextCursor(field);
    m_currentField = held.value<OdDbFieldPtr>();
    return true;
}

void CLuOneLineTextEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The base class selects a word on a double click, so it goes first; a hit then narrows the
    // selection to the mark.
    QTextEdit::mouseDoubleClickEvent(event);
    if (hitField(event->localPos().toPoint()))
        editField();
}

void CLuOneLineTextEdit::wheelEvent(QWheelEvent* event)
{
    if (m_singleLine)
        event->ignore();
    else
        QTextEdit::wheelEvent(event);
}

void CLuOneLineTextEdit::keyPressEvent(QKeyEvent* event)
{
    if (ignoreReturn() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // Leaves Return to the parent, for instance to a dialog's default button, instead of
        // starting a new paragraph.
        event->ignore();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

void CLuOneLineTextEdit::focusInEvent(QFocusEvent* event)
{
    // Listeners hear of the focus before the base class has handled the event; focusOutEvent keeps
    // the same order.
    emit focusInEventSignal(this);
    QTextEdit::focusInEvent(event);
}

void CLuOneLineTextEdit::focusOutEvent(QFocusEvent* event)
{
    emit focusOutEventSignal(this);
    QTextEdit::focusOutEvent(event);
}

void CLuOneLineTextEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    if (!menu)
        return;
    menu->addSeparator();
    // Without a selection the hit test is skipped and the menu offers to insert a field.
    if (textCursor().hasSelection())
        hitField(event->pos());
    // A miss keeps the field last hit, so that it can be edited in place of another selection.
    if (m_currentField && textCursor().hasSelection())
        menu->addAction(menuText("Edit field..."), this, &CLuOneLineTextEdit::editField);
    else
        menu->addAction(menuText("Insert field..."), this, &CLuOneLineTextEdit::insertField);
    // Blocks until the menu closes, so the chosen action has run by the time the menu is given up
    // for deletion.
    menu->exec(event->globalPos());
    menu->deleteLater();
}

void CLuOneLineTextEdit::insertFromMimeData(const QMimeData* source)
{
    const std::optional<QString> pasted = source ? pastedText(*source, acceptRichText()) : std::nullopt;
    // Text without line breaks or marks takes the normal path and keeps its formatting; the rest
    // is rebuilt below as plain text.
    if (!pasted || (!pasted->contains('\n') && !pasted->contains(QChar::ObjectReplacementCharacter))) {
        QTextEdit::insertFromMimeData(source);
        return;
    }
    // Pasted text brings no line break: one at either end goes, the others become blanks. Nor does it bring the mark
    // of a field without the field, which would be written into the value as it stands.
    QString text = *pasted;
    text.remove(QChar::ObjectReplacementCharacter);
    // One break goes from each end, so "\nA\nB\n" becomes "A B", while a second leading break
    // would remain as a blank.
    if (text.startsWith('\n'))
        text.remove(0, 1);
    if (text.endsWith('\n'))
        text.chop(1);
    text.replace('\n', ' ');
    QMimeData changed;
    changed.setText(text);
    QTextEdit::insertFromMimeData(&changed);
}

void CLuOneLineTextEdit::insertField()
{
    runFieldDialog(nullptr);
}

void CLuOneLineTextEdit::editField()
{
    if (m_currentField)
        runFieldDialog(m_currentField.get());
}

// Shared by inserting, with a null field, and editing. During a pick the edit asks its
// surroundings by signal to step aside and to come back.
void CLuOneLineTextEdit::runFieldDialog(OdDbField* field)
{
    const OdDbFieldPtr built = RunFieldDialogForEdit(nullptr, field, [this](bool aside) {
        if (aside)
            emit setParentResult(kParentStepsAside);
        else
            emit showParentWidget();
    });
    // A cancelled dialog returns null and leaves the text untouched.
    if (built)
        insertSingleField(built);
    // The dialog took the focus; giving it back lets the user go on typing.
    setFocus(Qt::OtherFocusReason);
}
