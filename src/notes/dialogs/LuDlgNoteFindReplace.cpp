/*
 * Searches and replaces in the editor's lines of glyphs, keeping its place in `m_current` and the
 * place where the search began in `m_start`. Find, Replace and Replace All join the wrapped lines
 * for the time they work, because both places count glyphs in whole paragraphs. `findNext` selects
 * a match and moves `m_current` behind it; Replace sets the starting place, lets the find select
 * the match through `updateReplace`, and then replaces whatever is selected. `m_replaceArmed`
 * carries a Replace over from one click to the next, and `initsettings` drops it whenever the
 * text, the caret or the end of a search makes the old place stale.
 */
#include "notes/dialogs/LuDlgNoteFindReplace.h"

#include "notes/LuNoteEditor.h"
#include "notes/dialogs/LuDlgNoteMessageBox.h"
#include "notes/dialogs/LuNoteTextSearch.h"

#include "ui_LuDlgNoteFindReplace.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

// Written when a find or replace is started and read when the dialog is shown, so text that was
// typed but never searched for is gone at the next showing.
bool CLuDlgNoteFindReplace::s_bMatchCase = false;
bool CLuDlgNoteFindReplace::s_bWholeWord = false;
CLuString CLuDlgNoteFindReplace::s_stFindWhat;
CLuString CLuDlgNoteFindReplace::s_stReplaceWith;

namespace {

/// Joins the editor's wrapped lines for as long as it lives, and wraps them again.
class JoinedLines {
public:
    explicit JoinedLines(CLuNoteEditor& editor) : m_editor(editor) { m_editor.UnwrapLine(false); }
    // A copy's end would wrap the lines while the other object still counts on them being joined.
    JoinedLines(const JoinedLines&) = delete;
    JoinedLines& operator=(const JoinedLines&) = delete;
    ~JoinedLines() { m_editor.recalculateLines(); }

private:
    CLuNoteEditor& m_editor;
};

// The end glyph is the one behind the last selected: a selection of glyphs 4, 5 and 6 runs from 4
// to 7.
struct Selection {
    int startLine = 0;
    int startGlyph = 0;
    int endLine = 0;
    int endGlyph = 0;
};

/// The editor's selection with its ends in order; none without one.
std::optional<Selection> orderedSelection(const CLuNoteEditor& editor)
{
    if (!editor.hasSelection())
        return std::nullopt;
    Selection selection;
    editor.GetSel(selection.startGlyph, selection.startLine, selection.endGlyph, selection.endLine);
    if (selection.startLine > selection.endLine ||
        (selection.startLine == selection.endLine && selection.startGlyph > selection.endGlyph)) {
        std::swap(selection.startLine, selection.endLine);
        std::swap(selection.startGlyph, selection.endGlyph);
    }
    return selection;
}

/// Where a caret of the wrapped lines stands once each paragraph is one line: the paragraph, and the glyph in it.
std::pair<int, int> joinedPosition(const CLuNoteEditor& editor, int lineIndex, int glyphIndex)
{
    int paragraph = 0;
    int before = 0;
    // Only the lines before the caret's are counted, and a caret line past the end is held to the
    // last line.
    const int last = std::min(lineIndex, editor.lineCount() - 1);
    for (int index = 0; index < last; ++index) {
        const CLuNoteLine& line = *editor.lineAt(index);
        // A line that does not end in a line break runs on into the next one. With two such lines
        // of 10 and 8 glyphs, a caret at glyph 3 of the third line stands at paragraph 0, glyph
        // 21; if the second ends in a break, it stands at paragraph 1, glyph 3. A line without
        // glyphs counts as a paragraph of its own.
        const bool continues = line.glyphCount() > 0 && !line.glyphAt(line.glyphCount() - 1)->m_isLineBreak;
        if (continues) {
            before += line.glyphCount();
        } else {
            ++paragraph;
            before = 0;
        }
    }
    return {paragraph, before + glyphIndex};
}

bool isListPrefix(const CLuNoteLine& line)
{
    return line.glyphCount() > 0 && line.glyphAt(0)->glyphType() == CLuNoteGlyph::kListPrefix;
}

} // namespace

CLuDlgNoteFindReplace::CLuDlgNoteFindReplace(QWidget* parent, CLuNoteEditor* editor)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_form(std::make_unique<Ui_NoteFindReplaceDialog>()), m_editor(editor), m_matchCase(s_bMatchCase),
      m_wholeWord(s_bWholeWord)
{
    m_form->setupUi(this);
    for (QPushButton* button : {m_form->findPushButton, m_form->replacePushButton, m_form->replaceAllPushButton})
        button->setEnabled(false);
    connect(m_form->findPushButton, &QPushButton::clicked, this, &CLuDlgNoteFindReplace::clicked_find);
    connect(m_form->replacePushButton, &QPushButton::clicked, this, &CLuDlgNoteFindReplace::clicked_replace);
    connect(m_form->replaceAllPushButton, &QPushButton::clicked, this, &CLuDlgNoteFindReplace::clicked_replaceAll);
    connect(m_form->closePushButton, &QPushButton::clicked, this, &CLuDlgNoteFindReplace::clicked_close);
    connect(m_form->lineEditFindWhat, &QLineEdit::textChanged, this, &CLuDlgNoteFindReplace::findTextChanged);
    connect(m_form->lineEditReplaceWith, &QLineEdit::textChanged, this, &CLuDlgNoteFindReplace::replaceTextChanged);
    connect(m_form->matchCaseCheckBox, &QCheckBox::stateChanged, this, &CLuDlgNoteFindReplace::check_matchCase);
    connect(m_form->wholeWorldCheckBox, &QCheckBox::stateChanged, this, &CLuDlgNoteFindReplace::check_wholeWords);
    // `replace` goes on with what the find has selected, so the find must have finished when the
    // emit returns.
    connect(this, &CLuDlgNoteFindReplace::updateReplace, this, &CLuDlgNoteFindReplace::clicked_find,
            Qt::DirectConnection);
    m_form->lineEditFindWhat->installEventFilter(this);
    m_form->lineEditReplaceWith->installEventFilter(this);
    setWindowFlags(windowFlags() | Qt::Tool);
}

CLuDlgNoteFindReplace::~CLuDlgNoteFindReplace() = default;

void CLuDlgNoteFindReplace::showSearch()
{
    // The order matters: the last search is filled in first, so that a selected word can take its
    // place, and the buttons are set last, because `initControls` fills the fields with their
    // signals blocked.
    findBtnTxtChanged(true);
    initControls();
    updateFindEditCtrl();
    updateControls();
    show();
    raise();
    activateWindow();
}

void CLuDlgNoteFindReplace::findBtnTxtChanged(bool first)
{
    // The caption is also state: `clicked_find` compares it to tell a new search, which starts at
    // the caret, from one that goes on.
    m_form->findPushButton->setText(first ? tr("&Find") : tr("&Find Next"));
}

void CLuDlgNoteFindReplace::initControls()
{
    m_wrapped = m_restarted = m_replaceArmed = false;
    // Setting the fields must not run their slots, which would recount the caret's place for each
    // of them.
    const QSignalBlocker matchCase(m_form->matchCaseCheckBox);
    const QSignalBlocker wholeWord(m_form->wholeWorldCheckBox);
    const QSignalBlocker find(m_form->lineEditFindWhat);
    const QSignalBlocker replacement(m_form->lineEditReplaceWith);
    m_form->matchCaseCheckBox->setChecked(s_bMatchCase);
    m_form->wholeWorldCheckBox->setChecked(s_bWholeWord);
    m_matchCase = s_bMatchCase;
    m_wholeWord = s_bWholeWord;
    m_form->lineEditFindWhat->setText(s_stFindWhat);
    m_form->lineEditReplaceWith->setText(s_stReplaceWith);
}

void CLuDlgNoteFindReplace::updateFindEditCtrl()
{
    const std::optional<Selection> selection = orderedSelection(*m_editor);
    if (!selection || selection->startLine != selection->endLine)
        return;
    const CLuNoteLine* line = m_editor->lineAt(selection->startLine);
    if (!line)
        return;
    QString text = LuNoteTextSearch::convertSymbols(line->getSelectionText(selection->startGlyph, selection->endGlyph));
    // A word selected together with the blank behind it still counts as a word: "wall " gives
    // "wall", while "two words" is refused below and leaves the last search in the field.
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    if (text.isEmpty() || (text.size() > 1 && text.contains(' ')))
        return;
    m_form->lineEditFindWhat->setText(text);
    m_form->lineEditFindWhat->selectAll();
}

void CLuDlgNoteFindReplace::updateControls()
{
    const bool any = !m_form->lineEditFindWhat->text().isEmpty();
    for (QPushButton* button : {m_form->findPushButton, m_form->replacePushButton, m_form->replaceAllPushButton})
        button->setEnabled(any);
}

void CLuDlgNoteFindReplace::updateStaticVaribles()
{
    s_stFindWhat = m_form->lineEditFindWhat->text();
    s_stReplaceWith = m_form->lineEditReplaceWith->text();
    s_bMatchCase = m_matchCase;
    s_bWholeWord = m_wholeWord;
}

void CLuDlgNoteFindReplace::resetPositions()
{
    m_wrapped = m_restarted = m_replaceArmed = false;
    // Takes the caret's line and glyph as they are, so the lines must already be joined.
    m_start = m_current = {m_editor->m_cursor.line(), m_editor->m_cursor.glyph()};
}

void CLuDlgNoteFindReplace::initsettings()
{
    // The caret's place in the joined text is counted, not made by joining the lines: the editor calls this at
    // every caret key.
    m_wrapped = m_restarted = m_replaceArmed = false;
    // This also holds while the lines are joined: each line before the caret's then ends its own
    // paragraph, so the count gives the caret's own line and glyph.
    const auto [paragraph, glyph] = joinedPosition(*m_editor, m_editor->m_cursor.line(), m_editor->m_cursor.glyph());
    m_start = m_current = {paragraph, glyph};
}

int CLuDlgNoteFindReplace::cMaxGlyph(const CLuNoteLine& line) const
{
    // After the wrap the starting line is searched only up to the start. With a start at glyph 7,
    // the first pass covers that line from 7 to its end and the second covers 0 to 7.
    return m_wrapped && m_current.line == m_start.line ? m_start.glyph : line.glyphCount();
}

void CLuDlgNoteFindReplace::clicked_find()
{
    const JoinedLines joined(*m_editor);
    updateStaticVaribles();
    const bool fresh = m_form->findPushButton->text().compare(tr("&Find"), Qt::CaseInsensitive) == 0;
    // An armed Replace has put `m_current` at the selection's start, which a reset to the caret
    // would lose. A negative line means that no place has been set yet, so the caret is taken in
    // any case.
    if ((fresh && !m_replaceArmed) || m_current.line < 0) {
        resetPositions();
        findBtnTxtChanged(false);
    }
    findNext();
}

void CLuDlgNoteFindReplace::findNext()
{
    const QString what = LuNoteTextSearch::convertSymbols(m_form->lineEditFindWhat->text());
    if (what.isEmpty())
        return;
    const LuNoteTextSearch::Options options{m_matchCase, m_wholeWord};
    const int count = m_editor->lineCount();
    // Text taken away since the search stopped, by an Undo for one, may have taken the line it stopped in, or the one
    // it began in: it goes on from the caret then, which stands in the text, and never selects past the lines.
    if (std::max(m_current.line, m_start.line) >= count) {
        m_wrapped = m_restarted = false;
        m_start = m_current = {m_editor->m_cursor.line(), m_editor->m_cursor.glyph()};
    }
    // Each turn looks at one line, and a search passes every line at most twice.
    for (int turn = 0; turn <= 2 * count + 1; ++turn) {
        if (m_wrapped) {
            // The jump to the top is made once; without `m_restarted` each later turn would go
            // back to the first line.
            if (!m_restarted) {
                m_current = {0, 0};
                m_restarted = true;
            }
            if (m_current.line > m_start.line || (m_current.line == m_start.line && m_current.glyph >= m_start.glyph))
                break;
        }
        // A selection made by the user is stepped over: the search starts behind it and, after the
        // wrap, ends before it, so the selected text itself is not reported. The flag is used up
        // here, or the next find would move the start again.
        if (m_userSelection) {
            if (const std::optional<Selection> selection = orderedSelection(*m_editor)) {
                m_start = {selection->startLine, selection->startGlyph};
                m_current = {selection->endLine, selection->endGlyph};
            }
            m_userSelection = false;
        }
        // Lines without glyphs, the empty last one of a note that ends in a paragraph break among them, are passed.
        if (const CLuNoteLine* line = m_editor->lineAt(m_current.line); line && line->glyphCount() > 0) {
            // The search starts behind a list prefix, so that a match, and with it a replacement,
            // cannot include it.
            if (m_current.glyph == 0 && isListPrefix(*line))
                m_current.glyph = 1;
            if (const auto match =
                    LuNoteTextSearch::findInLine(*line, m_current.glyph, cMaxGlyph(*line), what, options)) {
                m_editor->SetSel(match->first, m_current.line, match->end, m_current.line);
                m_editor->setMarkerPosition(m_current.line, match->end, true, false, false);
                m_editor->setInternalSelection(true);
                // The next find goes on behind this match, so matches do not overlap: after "aa"
                // at glyph 0 of "aaaa", the search continues at glyph 2.
                m_current.glyph = match->end;
                return;
            }
        }
        // The first time at the last line only sets the flag, and the next turn jumps to the top.
        // The second time, the whole text has been seen.
        if (m_current.line + 1 >= count) {
            if (m_wrapped)
                break;
            m_wrapped = true;
            continue;
        }
        ++m_current.line;
        m_current.glyph = 0;
    }
    searchFinishedMsg();
}

void CLuDlgNoteFindReplace::searchFinishedMsg()
{
    // Besides moving the start to the caret, this disarms a pending Replace, on which
    // `replaceAtSelected` relies to do nothing after a find without a match.
    initsettings();
    inform(tr("Search finished."));
}

void CLuDlgNoteFindReplace::inform(const QString& text)
{
    CLuDlgNoteMessageBox box(QMessageBox::Information, tr("Find Replace"), text, QMessageBox::Ok, QMessageBox::Ok, this,
                             Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    box.exec();
    // Brings the dialog back to the front and makes it active after the message box has closed.
    raise();
    activateWindow();
}

void CLuDlgNoteFindReplace::clicked_replace()
{
    updateStaticVaribles();
    replace();
}

void CLuDlgNoteFindReplace::clicked_replaceAll()
{
    updateStaticVaribles();
    replaceAll();
}

void CLuDlgNoteFindReplace::clicked_close()
{
    // The dialog is only hidden and may be shown again, so no half-done search or armed Replace
    // may be left in it.
    initsettings();
    hide();
}

void CLuDlgNoteFindReplace::check_matchCase(int state)
{
    // Unlike a change of the text, a change of an option keeps the search's place; the next find
    // goes on from there with the new option.
    m_matchCase = state != 0;
}

void CLuDlgNoteFindReplace::check_wholeWords(int state)
{
    m_wholeWord = state != 0;
}

void CLuDlgNoteFindReplace::findTextChanged(const QString&)
{
    updateControls();
    // The old place and an armed Replace belong to the text before the change.
    initsettings();
}

void CLuDlgNoteFindReplace::replaceTextChanged(const QString&)
{
    initsettings();
}

void CLuDlgNoteFindReplace::replace()
{
    // Armed, the click replaces the selected match and finds the next. Otherwise it finds first:
    // with a selection it then replaces the match found, and without one it stops there, so the
    // user sees the match before the next click replaces it.
    if (m_replaceArmed) {
        replaceAtSelected();
        return;
    }
    const JoinedLines joined(*m_editor);
    const std::optional<Selection> selection = orderedSelection(*m_editor);
    // The search starts at the selection's start, not behind it, so that a selection which is
    // itself a match is found again and replaced. One that does not match is merely the starting
    // point.
    if (selection)
        m_current = {selection->startLine, selection->startGlyph};
    m_replaceArmed = true;
    // Otherwise `findNext` would step over the selection that is to be tested here.
    m_userSelection = false;
    emit updateReplace();
    // The find has wrapped the lines again, so `replaceAtSelected` joins them anew and reads the
    // selection afresh instead of using the one from above. If nothing was found, the find has
    // disarmed the Replace and nothing is changed.
    if (selection)
        replaceAtSelected();
}

int CLuDlgNoteFindReplace::insertReplacement(int startGlyph, int line)
{
    const QString typed = m_form->lineEditReplaceWith->text();
    // The match's place is one in the joined paragraphs, which must hold until the caret is put behind it.
    const CLuNoteEditor::LayoutBatch batch(*m_editor, true);
    // One character at a time, as typed, so that the editor folds "%%d" and its like into their symbol.
    for (int index = 0; index < typed.size(); ++index) {
        // The two halves of a surrogate pair form one character and go in together.
        const int length = typed[index].isHighSurrogate() && index + 1 < typed.size() ? 2 : 1;
        m_editor->insert({typed.mid(index, length)});
        index += length - 1;
    }
    // Counted after the symbols are folded: "a%%d" is typed as four characters but stands as two,
    // so a replacement at glyph 5 puts the caret at 7 and not at 9.
    const int length = int(LuNoteTextSearch::convertSymbols(typed).size());
    m_editor->setMarkerPosition(line, startGlyph + length, true, false, false);
    // With an empty replacement the loop has inserted nothing, so the matched text is still there
    // and has to be deleted explicitly.
    if (length == 0)
        m_editor->deleteSelection(false, false, false);
    return length;
}

void CLuDlgNoteFindReplace::replaceAtSelected()
{
    {
        const JoinedLines joined(*m_editor);
        const std::optional<Selection> selection = orderedSelection(*m_editor);
        if (!selection) {
            searchFinishedMsg();
            return;
        }
        if (!m_replaceArmed)
            return;
        const int length = insertReplacement(selection->startGlyph, selection->startLine);
        // Replacing glyphs 4 to 7 by five characters gives a shift of 4 - 7 + 5 = 2: `m_current`
        // moves from 7 to 9, behind the new text, and a start at 10 moves to 12. The replacement
        // itself is thus not searched next, even if it contains the text to find.
        const int shift = selection->startGlyph - selection->endGlyph + length;
        // A start behind the replaced text moves with it; one before it stays.
        if (m_start.line == m_current.line && m_start.glyph > selection->startGlyph)
            m_start.glyph += shift;
        m_current.glyph += shift;
    }
    // Emitted after the block, when the lines are wrapped again, since the find joins them for
    // itself.
    emit updateReplace();
}

void CLuDlgNoteFindReplace::replaceAll()
{
    const QString what = LuNoteTextSearch::convertSymbols(m_form->lineEditFindWhat->text());
    if (what.isEmpty())
        return;
    const LuNoteTextSearch::Options options{m_matchCase, m_wholeWord};
    int count = 0;
    {
        const JoinedLines joined(*m_editor);
        // Laid out and wrapped once, at the end, however many matches there are; until then the matches keep their
        // places in the joined paragraphs.
        const CLuNoteEditor::LayoutBatch batch(*m_editor, true);
        // Each deletion records the glyphs where it finds them.
        m_editor->m_dropLines.clear();
        m_current = {0, 0};
        for (int lineIndex = 0; lineIndex < m_editor->lineCount(); ++lineIndex) {
            const CLuNoteLine* line = m_editor->lineAt(lineIndex);
            if (!line || line->glyphCount() == 0)
                continue;
            // A line's matches are all collected before it is changed, so inserted text is not
            // searched again: replacing "a" by "aa" ends after one round.
            const auto matches = LuNoteTextSearch::findAllInLine(*line, isListPrefix(*line) ? 1 : 0, what, options);
            // From the last, so that the matches before it keep their places.
            for (auto match = matches.rbegin(); match != matches.rend(); ++match) {
                // False for the first replacement and true for those after it; both marks are
                // taken back after each one, so that they cover nothing but that replacement.
                m_editor->SetIsComingFromReplaceAll(count > 0);
                m_editor->SetIsReplaceAll(true);
                m_editor->SetSel(match->first, lineIndex, match->end, lineIndex);
                m_editor->setMarkerPosition(lineIndex, match->end, false, false, true);
                const int length = insertReplacement(match->first, lineIndex);
                m_current = {lineIndex, match->first + length};
                m_editor->SetIsComingFromReplaceAll(false);
                m_editor->SetIsReplaceAll(false);
                ++count;
            }
        }
    }
    // The block above has ended, so the note is wrapped and laid out again before a message box
    // opens over it.
    if (count == 0) {
        searchFinishedMsg();
        return;
    }
    inform(count == 1 ? tr("%1 occurrence replaced.").arg(count) : tr("%1 occurrences replaced.").arg(count));
}

bool CLuDlgNoteFindReplace::getClipboardData(CLuString& text) const
{
    text.clear();
    const QString copied = QApplication::clipboard()->text();
    // A paragraph break pasted into the field would be searched for, and no line holds one.
    for (int end = 0; end < copied.size(); ++end) {
        const QChar c = copied[end];
        if (c == '\n' || c == '\r' || c == QChar::ParagraphSeparator) {
            // "one\r\ntwo" gives "one"; text that starts with a break gives an empty string and
            // still counts as handled.
            text = copied.left(end);
            return true;
        }
    }
    return false;
}

bool CLuDlgNoteFindReplace::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    const bool ours = field && (field == m_form->lineEditFindWhat || field == m_form->lineEditReplaceWith);
    if (ours && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        CLuString text;
        if (key->key() == Qt::Key_V && key->modifiers().testFlag(Qt::ControlModifier) && getClipboardData(text)) {
            // The whole content of the field is replaced, not just its selection. Returning true
            // keeps the field's own paste from adding the full text.
            field->setText(text);
            return true;
        }
    }
    return CLuDialog::eventFilter(watched, event);
}
