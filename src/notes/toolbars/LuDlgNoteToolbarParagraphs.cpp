/*
 * Builds the tool bar's drop-down menus for justification, paragraph alignment, line spacing and
 * lists, and applies their choices to the active editor. Each setup method replaces its menu, and
 * the refresh methods later find the entries by position, so the order of insertion is part of the
 * contract. A click changes the editor's lines, brings the check marks back in line with them and
 * records the change for undo or marks the note as dirty. List changes also shift the caret and
 * the selection, because a list label takes up a glyph at the start of its paragraph. Without an
 * active editor the click handlers here do nothing.
 */
#include "notes/toolbars/LuDlgNoteToolbar.h"

#include "notes/LuNoteEditorTracker.h"
#include "notes/dialogs/LuDlgNoteParagraph.h"

#include <QCursor>
#include <QMenu>
#include <QToolButton>

namespace {

// All menus built here share this object name, so it cannot tell one from another.
constexpr const char* kMenuName = "NoteContextMenus";
/// A new list's first tab stop stands this many text heights in.
constexpr double kListTabInHeights = 3.0;
/// Space added before or after a paragraph, in heights of the default style.
constexpr double kParagraphSpaceInHeights = 1.5;

/// The justification menu's entries, in the order of the attachments they set, with the tracker's slot of each.
constexpr std::pair<const char*, void (CLuNoteEditorTracker::*)()> kAttachments[] = {
    {QT_TRANSLATE_NOOP("CLuDlgNoteToolbar", "Top Left"), &CLuNoteEditorTracker::updateTLAlignment},
    {QT_TRANSLATE_NOOP("CLuDlgNoteToolbar", "Top Center"), &CLuNoteEditorTracker::updateTCAlignment},
    {QT_TRANSLATE_NOOP("CLuDlgNoteToolbar", "Top Right"), &CLuNoteEditorTracker::updateTRAlignment},
    {QT_TRANSLATE_NOOP("CLuDlgNoteToolbar", "Middle Left"), &CLuNoteEditorTracker::updateMLAlignment},
    {QT_TRANSLATE_NOOP("CLuDlgNoteToolbar", "Middle Center"), &CLuNoteEditorTracker::updateMCAlignment},
    {QT_TRANSLATE_NOOP("CLuDlgNoteToolbar", "Middle Right"), &CLuNoteEditorTracker::updateMRAlignment},
    {QT_TRANSLATE_NOOP("CLuDlgNoteToolbar", "Bottom Left"), &CLuNoteEditorTracker::updateBLAlignment},
    {QT_TRANSLATE_NOOP("CLuDlgNoteToolbar", "Bottom Center"), &CLuNoteEditorTracker::updateBCAlignment},
    {QT_TRANSLATE_NOOP("CLuDlgNoteToolbar", "Bottom Right"), &CLuNoteEditorTracker::updateBRAlignment},
};

// The values match the first five entries of the line spacing menu by index. All of them are exact
// in binary, which lets UpdateParagraphButton compare with ==.
constexpr double kSpacingFactors[] = {1.0, 1.5, 2.0, 2.5, 3.0};

/// Replaces the button's menu by a new, empty one.
QMenu* freshMenu(QMenu*& held, QWidget* owner, QToolButton* button)
{
    // The held pointer is a reference to the tool bar's member, so the member follows the new
    // menu. Deleting the old menu also destroys the actions it created, so no QAction pointer may
    // be kept across a rebuild. On the first call the pointer is null and the delete does nothing.
    delete held;
    held = new QMenu(owner);
    held->setObjectName(kMenuName);
    // QToolButton does not take ownership of a menu; the owner widget passed above does.
    button->setMenu(held);
    return held;
}

// popup returns at once instead of waiting for a choice, and the result arrives through the
// actions' signals. A menu that has not been set up yet is ignored.
void popUp(QMenu* menu)
{
    if (menu)
        menu->popup(QCursor::pos());
}

/// Whether the line begins a paragraph: the first line, or one after a paragraph's end.
bool beginsParagraph(const CLuNoteEditor& editor, int index)
{
    if (index <= 0)
        return true;
    const CLuNoteLine* previous = editor.lineAt(index - 1);
    return previous->glyphCount() > 0 && previous->glyphAt(previous->glyphCount() - 1)->m_isLineBreak;
}

bool startsWithLabel(const CLuNoteLine& line)
{
    // The glyph type is tested as a bit mask, so a label is recognised even when other type bits
    // are set.
    return line.glyphCount() > 0 && (line.glyphAt(0)->glyphType() & CLuNoteGlyph::kListPrefix);
}

} // namespace

// Justification

void CLuDlgNoteToolbar::setupAlignmentMenu()
{
    QMenu* menu = freshMenu(m_pAlignmentMenu, this, ui.btnAlignment);
    const CLuNoteEditor* active = activeEditor();
    // Attachments count from 1 and the table from 0: attachment 5 is kAttachments[4], Middle
    // Center. The table's order therefore fixes the numbers.
    for (int attachment = 1; attachment <= int(std::size(kAttachments)); ++attachment) {
        const auto& [text, slot] = kAttachments[attachment - 1];
        QAction* action = menu->addAction(tr(text));
        action->setCheckable(true);
        action->setChecked(active && active->m_attachment == attachment);
        // Without a tracker the entries still appear but are connected to nothing.
        if (m_pTracker)
            connect(action, &QAction::triggered, m_pTracker, slot);
    }
}

void CLuDlgNoteToolbar::refreshAlignmentMenu()
{
    if (!m_pAlignmentMenu)
        return;
    const QList<QAction*> actions = m_pAlignmentMenu->actions();
    const CLuNoteEditor* active = activeEditor();
    const int attachment = active ? active->m_attachment : 0;
    // An attachment outside the menu's range falls back to the first entry: 9 checks index 8,
    // while 0, which also stands for no editor, checks index 0, Top Left.
    const int checked = attachment >= 1 && attachment <= actions.size() ? attachment - 1 : 0;
    for (int index = 0; index < actions.size(); ++index)
        actions[index]->setChecked(index == checked);
}

void CLuDlgNoteToolbar::popupAlignmentMenu()
{
    popUp(m_pAlignmentMenu);
}

// Paragraph alignment

void CLuDlgNoteToolbar::setupParaAlignmentMenu()
{
    QMenu* menu = freshMenu(m_pParaAlignmentMenu, this, ui.btnParaAlignment);
    const std::pair<const char*, void (CLuDlgNoteToolbar::*)()> entries[] = {
        {QT_TR_NOOP("Left"), &CLuDlgNoteToolbar::clicked_alignLeft},
        {QT_TR_NOOP("Center"), &CLuDlgNoteToolbar::clicked_alignCenter},
        {QT_TR_NOOP("Right"), &CLuDlgNoteToolbar::clicked_alignRight},
        {QT_TR_NOOP("Justify"), &CLuDlgNoteToolbar::clicked_alignJustify},
    };
    // The entries stand for alignments 1 to 4 in this order, the same numbers that the
    // clicked_align slots pass on.
    for (int index = 0; index < int(std::size(entries)); ++index) {
        QAction* action = menu->addAction(tr(entries[index].first));
        action->setCheckable(true);
        action->setChecked(m_nParaAlignment == index + 1);
        connect(action, &QAction::triggered, this, entries[index].second);
    }
}

void CLuDlgNoteToolbar::popupParaAlignmentMenu()
{
    popUp(m_pParaAlignmentMenu);
}

void CLuDlgNoteToolbar::setParaAlignment(int alignment)
{
    CLuNoteEditor* active = activeEditor();
    if (!active)
        return;
    // The member is set before updateAlignmentButtons runs, since that method reads it whenever
    // nothing is selected.
    m_nParaAlignment = alignment;
    active->setLineParaAlignment(alignment, true, -1);
    updateAlignmentButtons();
    active->markNewUndoRecord();
    active->setDirty(true);
}

void CLuDlgNoteToolbar::clicked_alignLeft()
{
    setParaAlignment(1);
}

void CLuDlgNoteToolbar::clicked_alignCenter()
{
    setParaAlignment(2);
}

void CLuDlgNoteToolbar::clicked_alignRight()
{
    setParaAlignment(3);
}

void CLuDlgNoteToolbar::clicked_alignJustify()
{
    setParaAlignment(4);
}

// Checks the entry for the current alignment. A selection is judged by its own lines, otherwise
// the alignment last set through the tool bar counts.
void CLuDlgNoteToolbar::updateAlignmentButtons()
{
    if (!m_pParaAlignmentMenu)
        return;
    int alignment = m_nParaAlignment;
    if (const CLuNoteEditor* active = activeEditor(); active && active->hasSelection()) {
        const CLuNoteEditor::SelectionRange range = active->selectionInOrder();
        alignment = active->lineAt(range.startLine)->lineParaAlignment();
        for (int index = range.startLine + 1; index <= range.endLine && index < active->lineCount(); ++index) {
            // 0 stands for a mixed selection. Lines aligned 1, 1 and 3 give 0, which equals no
            // index + 1 below, so all entries end up unchecked.
            if (active->lineAt(index)->lineParaAlignment() != alignment)
                alignment = 0;
        }
    }
    const QList<QAction*> actions = m_pParaAlignmentMenu->actions();
    for (int index = 0; index < actions.size(); ++index)
        actions[index]->setChecked(index + 1 == alignment);
}

// Line spacing

void CLuDlgNoteToolbar::setupParagraphMenu()
{
    // The finished menu holds nine actions: the five factors at 0 to 4, the options at 5, a
    // separator at 6 and the two space entries at 7 and 8. UpdateParagraphButton and
    // toggleParagraphSpace count on the factors being first and the space entries being last.
    QMenu* menu = freshMenu(m_pParagraphMenu, this, ui.btnLineSpacing);
    const std::array<void (CLuDlgNoteToolbar::*)(), 5> factorSlots{
        &CLuDlgNoteToolbar::clicked_multipleLineSpace1_0, &CLuDlgNoteToolbar::clicked_multipleLineSpace1_5,
        &CLuDlgNoteToolbar::clicked_multipleLineSpace2_0, &CLuDlgNoteToolbar::clicked_multipleLineSpace2_5,
        &CLuDlgNoteToolbar::clicked_multipleLineSpace3_0};
    // The label comes from kSpacingFactors and the effect from factorSlots, so both lists need the
    // same order and length.
    for (int index = 0; index < int(factorSlots.size()); ++index) {
        QAction* action = menu->addAction(QString::number(kSpacingFactors[index], 'f', 1));
        action->setCheckable(true);
        action->setChecked(true);
        connect(action, &QAction::triggered, this, factorSlots[index]);
    }
    connect(menu->addAction(tr("Paragraph Options...")), &QAction::triggered, this,
            &CLuDlgNoteToolbar::clicked_paragraph);
    menu->addSeparator();
    connect(menu->addAction(loadIcon("Add_space_before"), tr("Add Space Before Paragraph")), &QAction::triggered, this,
            &CLuDlgNoteToolbar::clicked_AddRemoveSpaceBefore);
    connect(menu->addAction(loadIcon("add_space_after"), tr("Add Space After Paragraph")), &QAction::triggered, this,
            &CLuDlgNoteToolbar::clicked_AddRemoveSpaceAfter);
}

void CLuDlgNoteToolbar::popupParagraphMenu()
{
    popUp(m_pParagraphMenu);
}

void CLuDlgNoteToolbar::UpdateParagraphButton()
{
    const CLuNoteEditor* active = activeEditor();
    if (!m_pParagraphMenu || !active || active->lineCount() == 0)
        return;
    const QList<QAction*> actions = m_pParagraphMenu->actions();
    for (QAction* action : actions)
        action->setChecked(false);

    // An empty factor means that no single value fits, and the five entries then stay unchecked.
    std::optional<double> factor;
    int reference = active->m_cursor.line();
    if (!active->hasSelection()) {
        const CLuNoteLine* line = active->lineAt(active->m_cursor.line());
        // For a lone caret, a line without a spacing type counts as 1.0. Any type other than these
        // two leaves the factor empty.
        if (line->lineSpacingType() == kLineSpacingMultiple)
            factor = line->lineSpacingFactor();
        else if (line->lineSpacingType() == kLineSpacingNone)
            factor = 1.0;
    } else {
        const CLuNoteEditor::SelectionRange range = active->selectionInOrder();
        reference = range.startLine;
        if (active->lineAt(range.startLine)->lineSpacingType() == kLineSpacingMultiple) {
            factor = active->lineAt(range.startLine)->lineSpacingFactor();
            for (int index = range.startLine + 1; index <= range.endLine && index < active->lineCount(); ++index) {
                // Comparing neighbours is enough to find a difference: 1.5, 1.5, 2.0 fails at the
                // third line and clears the factor.
                if (active->lineAt(index)->lineSpacingFactor() != active->lineAt(index - 1)->lineSpacingFactor())
                    factor.reset();
            }
        }
    }
    // A factor that the menu does not offer, such as 1.2, matches none of the entries.
    for (int index = 0; factor && index < int(std::size(kSpacingFactors)) && index < actions.size(); ++index)
        actions[index]->setChecked(kSpacingFactors[index] == *factor);

    if (actions.size() < 2)
        return;
    // The caret's line, or the first line of a selection, decides for both space entries, even if
    // later lines differ.
    const CLuNoteLine* line = active->lineAt(reference);
    QAction* before = actions[actions.size() - 2];
    QAction* after = actions.last();
    const bool addBefore = line->spaceBefore() == 0;
    before->setText(addBefore ? tr("Add Space Before Paragraph") : tr("Remove Space Before Paragraph"));
    before->setIcon(loadIcon(addBefore ? "Add_space_before" : "remove_space_before"));
    // The flag stored in the action tells toggleParagraphSpace what the next click does: true adds
    // space, false removes it. Text, icon and flag must change together.
    before->setData(addBefore);
    const bool addAfter = line->spaceAfter() == 0;
    after->setText(addAfter ? tr("Add Space After Paragraph") : tr("Remove Space After Paragraph"));
    after->setIcon(loadIcon(addAfter ? "add_space_after" : "remove_space_after"));
    after->setData(addAfter);
}

void CLuDlgNoteToolbar::setLineSpacingFactor(double factor)
{
    CLuNoteEditor* active = activeEditor();
    if (!active)
        return;
    active->setLineSpacing(kLineSpacingMultiple, factor, true);
    UpdateParagraphButton();
    active->markNewUndoRecord();
    active->setDirty(true);
}

void CLuDlgNoteToolbar::clicked_multipleLineSpace1_0()
{
    setLineSpacingFactor(1.0);
}

void CLuDlgNoteToolbar::clicked_multipleLineSpace1_5()
{
    setLineSpacingFactor(1.5);
}

void CLuDlgNoteToolbar::clicked_multipleLineSpace2_0()
{
    setLineSpacingFactor(2.0);
}

void CLuDlgNoteToolbar::clicked_multipleLineSpace2_5()
{
    setLineSpacingFactor(2.5);
}

void CLuDlgNoteToolbar::clicked_multipleLineSpace3_0()
{
    setLineSpacingFactor(3.0);
}

// Serves both space entries and takes the direction from the flag that UpdateParagraphButton left
// in the action. That method has to run first, because an action without data reads as false,
// which means remove.
void CLuDlgNoteToolbar::toggleParagraphSpace(bool before)
{
    CLuNoteEditor* active = activeEditor();
    if (!active || !m_pParagraphMenu || m_pParagraphMenu->actions().size() < 2)
        return;
    const QList<QAction*> actions = m_pParagraphMenu->actions();
    const bool add = actions[actions.size() - (before ? 2 : 1)]->data().toBool();
    // With a text size of 2.5 the added space is 1.5 * 2.5 = 3.75; removing sets it to 0.
    const double space = add ? kParagraphSpaceInHeights * active->getDefaultOdGiTextStyle().textSize() : 0.0;
    // A negative value keeps the other side as it is.
    if (before)
        active->setLineParaSpacing(space, -1, true);
    else
        active->setLineParaSpacing(-1, space, true);
    // Reads the lines again, so that the entry just used switches between adding and removing.
    UpdateParagraphButton();
    active->markNewUndoRecord();
    active->setDirty(true);
}

void CLuDlgNoteToolbar::clicked_AddRemoveSpaceBefore()
{
    toggleParagraphSpace(true);
}

void CLuDlgNoteToolbar::clicked_AddRemoveSpaceAfter()
{
    toggleParagraphSpace(false);
}

void CLuDlgNoteToolbar::clicked_paragraph()
{
    if (CLuNoteEditor* active = activeEditor()) {
        // The dialog is modal and lives on the stack, so it is gone when exec returns and this
        // block ends.
        CLuDlgNoteParagraph dialog(this, active);
        dialog.exec();
    }
}

// Lists

QMenu* CLuDlgNoteToolbar::setupBulletMenu(QMenu* parent, bool)
{
    // One menu serves both the button and, if a parent is given, a submenu of that parent.
    // Rebuilding it deletes the former menu, which also takes it out of the parent.
    QMenu* menu = freshMenu(m_pBulletMenu, this, ui.btnNumberedList);
    if (parent) {
        menu->setTitle(tr("Bullets and lists"));
        parent->addMenu(menu);
    }
    const auto entry = [this, menu](const QString& text, void (CLuDlgNoteToolbar::*slot)()) {
        QAction* action = menu->addAction(text);
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, slot);
    };
    // Separators count as actions, so the positions are Off 0, Uppercase 2, Lowercase 3, Numbered
    // 5 and Bulleted 6. refreshBulletMenu has these numbers built in.
    entry(tr("Off"), &CLuDlgNoteToolbar::updateOff);
    menu->addSeparator();
    entry(tr("Uppercase"), &CLuDlgNoteToolbar::updateUpper);
    entry(tr("Lowercase"), &CLuDlgNoteToolbar::updateLower);
    menu->addSeparator();
    entry(tr("Numbered"), &CLuDlgNoteToolbar::clicked_numbered);
    entry(tr("Bulleted"), &CLuDlgNoteToolbar::clicked_bulleted);
    refreshBulletMenu();
    return menu;
}

void CLuDlgNoteToolbar::popupBulletMenu()
{
    popUp(m_pBulletMenu);
}

int CLuDlgNoteToolbar::getBaseLine() const
{
    const CLuNoteEditor* active = activeEditor();
    if (!active || active->lineCount() == 0)
        return 0;
    int line = std::clamp(active->m_cursor.line(), 0, active->lineCount() - 1);
    while (line > 0 && !beginsParagraph(*active, line))
        --line;
    return line;
}

// Sets the four list flags from the first line of the caret's paragraph, so at most one of them is
// true afterwards. With no editor or no lines all four are cleared.
void CLuDlgNoteToolbar::readListKind()
{
    const CLuNoteEditor* active = activeEditor();
    const int kind =
        active && active->lineCount() > 0 ? active->lineAt(getBaseLine())->m_listType : CLuNoteLine::kNoList;
    m_bUppercase = kind == CLuNoteLine::kUpperLetters;
    m_bLowercase = kind == CLuNoteLine::kLowerLetters;
    m_bNumbered = kind == CLuNoteLine::kNumbered;
    m_bBulleted = kind == CLuNoteLine::kBulleted;
}

void CLuDlgNoteToolbar::refreshBulletMenu()
{
    if (!m_pBulletMenu || m_pBulletMenu->actions().isEmpty())
        return;
    const QList<QAction*> actions = m_pBulletMenu->actions();
    for (QAction* action : actions)
        action->setChecked(false);
    readListKind();
    const int checked = m_bUppercase ? 2 : m_bLowercase ? 3 : m_bNumbered ? 5 : m_bBulleted ? 6 : 0;
    if (checked < actions.size())
        actions[checked]->setChecked(true);
}

// This query and the ones below ask the line itself, because the flags only hold what the last
// readListKind or click left in them.
bool CLuDlgNoteToolbar::numbered() const
{
    return activeEditor() && activeEditor()->lineAt(getBaseLine())->m_listType == CLuNoteLine::kNumbered;
}

bool CLuDlgNoteToolbar::bulleted() const
{
    return activeEditor() && activeEditor()->lineAt(getBaseLine())->m_listType == CLuNoteLine::kBulleted;
}

bool CLuDlgNoteToolbar::alphaUpper() const
{
    return activeEditor() && activeEditor()->lineAt(getBaseLine())->m_listType == CLuNoteLine::kUpperLetters;
}

bool CLuDlgNoteToolbar::alphaLower() const
{
    return activeEditor() && activeEditor()->lineAt(getBaseLine())->m_listType == CLuNoteLine::kLowerLetters;
}

bool CLuDlgNoteToolbar::bolletMenuOff() const
{
    // A missing editor counts as no list here, whereas the four queries above answer false.
    return !activeEditor() || activeEditor()->lineAt(getBaseLine())->m_listType == CLuNoteLine::kNoList;
}

// Turns the caret's paragraph or the selection into a list of the given kind. The flag names the
// member that belongs to that kind, so the two arguments must match. The old state has to be
// gathered before setList changes the lines, and the caret and selection are corrected after it.
void CLuDlgNoteToolbar::setListKind(bool CLuDlgNoteToolbar::*flag, int kind)
{
    CLuNoteEditor* active = activeEditor();
    if (!active || active->lineCount() == 0)
        return;
    // The caret's paragraph decides, not what the menu showed when it was last built.
    readListKind();
    if (this->*flag) {
        // Qt has already toggled the check mark of the clicked entry, so it must be restored even
        // though the list stays as it is.
        refreshBulletMenu();
        return;
    }
    // This has to be read before the next line clears the flags. It tells later steps whether
    // labels are new or merely replaced.
    const bool hadList = m_bNumbered || m_bLowercase || m_bUppercase || m_bBulleted;
    m_bNumbered = m_bLowercase = m_bUppercase = m_bBulleted = false;
    this->*flag = true;

    const int oldKind = active->lineAt(active->m_cursor.line())->m_listType;
    active->UnwrapLine(false);
    // Records whether the selection's first line already had a label, which can no longer be seen
    // after setList. updateSelectionWithBullets uses it, and it is reset right after that call.
    m_selectionStartHadLabel =
        active->hasSelection() && startsWithLabel(*active->lineAt(active->selectionInOrder().startLine));
    active->setDirty(true);
    active->setList(kind, false);
    updateSelectionWithBullets(hadList);
    m_selectionStartHadLabel = false;
    // Only a paragraph that becomes a list for the first time needs the tab stop; a change of kind
    // keeps what is there.
    if (!hadList)
        addTabMarker();
    active->recalculateLines();
    // The position is saved because the caret is sent to the start of the text and back.
    const int line = active->m_cursor.line();
    int glyph = active->m_cursor.glyph();
    active->setMarkerPosition(0, 0, true, false, false);
    // A new label pushes the text one glyph to the right, and the caret follows: glyph 3 of 10
    // becomes 4. At glyph 10 of 10 it stays, as there is no further position on the line.
    if (!hadList && glyph < active->lineAt(line)->glyphCount())
        ++glyph;
    active->setMarkerPosition(line, glyph, true, false, false);
    // Runs with the kind that the caret's line had before the change, so that the following lines
    // of that kind can be converted too.
    updateBullets(oldKind, kind);
    refreshBulletMenu();
    active->IncrementUndoGroupNum();
    active->lineAt(active->m_cursor.line())->SetIsHavingExplicitBullet(true);
    active->regenerateEditor();
}

void CLuDlgNoteToolbar::clicked_numbered()
{
    setListKind(&CLuDlgNoteToolbar::m_bNumbered, CLuNoteLine::kNumbered);
}

void CLuDlgNoteToolbar::clicked_bulleted()
{
    setListKind(&CLuDlgNoteToolbar::m_bBulleted, CLuNoteLine::kBulleted);
}

void CLuDlgNoteToolbar::updateLower()
{
    setListKind(&CLuDlgNoteToolbar::m_bLowercase, CLuNoteLine::kLowerLetters);
}

void CLuDlgNoteToolbar::updateUpper()
{
    setListKind(&CLuDlgNoteToolbar::m_bUppercase, CLuNoteLine::kUpperLetters);
}

// The reverse of setListKind: the labels disappear, so caret and selection move left instead of
// right. No tab stops are taken away.
void CLuDlgNoteToolbar::updateOff()
{
    CLuNoteEditor* active = activeEditor();
    if (!active || active->lineCount() == 0)
        return;
    readListKind();
    if (!m_bNumbered && !m_bLowercase && !m_bUppercase && !m_bBulleted) {
        // There is no list to remove, but the click has toggled the check mark of Off, which is
        // put right here.
        refreshBulletMenu();
        return;
    }
    m_bNumbered = m_bLowercase = m_bUppercase = m_bBulleted = false;
    active->UnwrapLine(false);
    active->setDirty(true);
    active->setList(CLuNoteLine::kNoList, false);
    // The argument has no effect here for lines that are no longer in a list, since hadList is
    // consulted only for lines that are.
    updateSelectionWithBullets(false);
    active->recalculateLines();
    // The caret steps back over the removed label, from glyph 4 to 3. At glyph 0 there is nothing
    // to step back over.
    if (active->m_cursor.glyph() > 0)
        active->setMarkerPosition(active->m_cursor.line(), active->m_cursor.glyph() - 1, true, false, false);
    active->IncrementUndoGroupNum();
    active->lineAt(active->m_cursor.line())->SetIsHavingExplicitBullet(true);
    refreshBulletMenu();
}

// Carries a change of kind on to the lines below the caret, down to the end of the text. Lines
// without a list are skipped and do not stop the walk, so separate lists further down are reached
// as well.
void CLuDlgNoteToolbar::updateBullets(int oldKind, int newKind)
{
    CLuNoteEditor* active = activeEditor();
    if (!active)
        return;
    for (int index = std::max(active->m_cursor.line() + 1, 0); index < active->lineCount(); ++index) {
        CLuNoteLine& line = *active->lineAt(index);
        if (line.m_listType == CLuNoteLine::kNoList)
            continue;
        // Lines that already have the new kind give up their own counter. This is tested before
        // the conversion below, so a line converted here keeps its counter setting.
        if (line.m_listType == newKind)
            line.m_ownCounter = false;
        // From numbered to bulleted, later numbered lines become bulleted while lettered ones
        // stay. When the old kind is kNoList nothing matches, because such lines were skipped
        // above.
        if (newKind != CLuNoteLine::kNoList && line.m_listType == oldKind)
            line.setList(newKind, false);
    }
}

// Shifts the selection so that it covers the same text after labels were added or removed. It must
// run after setList, since it looks at the new list types and glyph counts.
void CLuDlgNoteToolbar::updateSelectionWithBullets(bool hadList)
{
    CLuNoteEditor* active = activeEditor();
    if (!active || !active->hasSelection())
        return;
    int startGlyph = 0;
    int startLine = 0;
    int endGlyph = 0;
    int endLine = 0;
    active->GetSel(startGlyph, startLine, endGlyph, endLine);
    // Together with the + 1 at its uses, this moves a position one glyph right without passing the
    // line's end: on a line of 10 glyphs, 4 becomes 5 and 10 stays 10.
    const auto pullBack = [active](int glyph, int line) {
        return glyph == active->lineAt(line)->glyphCount() ? glyph - 1 : glyph;
    };
    if (endLine <= startLine) {
        // On a single line, a removed label turns a selection of 2 to 5 into 1 to 4, and a new one
        // turns it into 3 to 6. A label that only changed its kind moves nothing.
        if (active->lineAt(startLine)->m_listType == CLuNoteLine::kNoList) {
            --startGlyph;
            --endGlyph;
        } else if (!hadList) {
            endGlyph = pullBack(endGlyph, endLine) + 1;
            ++startGlyph;
        }
    } else if (beginsParagraph(*active, endLine)) {
        if (active->lineAt(endLine)->m_listType != CLuNoteLine::kNoList) {
            // A first paragraph that took a label as well as the last moves the start past it too.
            if (!hadList) {
                endGlyph = pullBack(endGlyph, endLine) + 1;
                if (!m_selectionStartHadLabel && startsWithLabel(*active->lineAt(startLine)))
                    ++startGlyph;
            }
        } else {
            --startGlyph;
            endGlyph = std::max(endGlyph, 1) - 1;
        }
    }
    // The start may have dropped to -1 when it stood at glyph 0, so both ends are held at 0 or
    // above.
    active->SetSel(std::max(startGlyph, 0), startLine, std::max(endGlyph, 0), endLine);
}

// Gives list lines a first tab stop, but leaves lines that already have stops untouched. With a
// text height of 2.5 the stop stands at 3.0 * 2.5 = 7.5.
void CLuDlgNoteToolbar::addTabMarker()
{
    CLuNoteEditor* active = activeEditor();
    if (!active)
        return;
    const CLuTabulation stop{kListTabInHeights * active->m_textHeight, 0};
    if (!active->hasSelection()) {
        CLuNoteLine& line = *active->lineAt(active->m_cursor.line());
        if (line.tabPositions().empty()) {
            // The old stops are kept for the undo record and so must be read before
            // setTabPositions.
            const CLuTabulationArray before = line.tabPositions();
            CLuTabulationArray after;
            after.append(stop);
            line.setTabPositions(after);
            active->createParagraphLineTabsUndoRecord(after, before, active->m_cursor.line(), active->m_cursor.line());
        }
        return;
    }
    const CLuNoteEditor::SelectionRange range = active->selectionInOrder();
    for (int index = range.startLine; index <= range.endLine && index < active->lineCount(); ++index) {
        CLuNoteLine& line = *active->lineAt(index);
        const CLuTabulationArray before = line.tabPositions();
        if (before.empty()) {
            CLuTabulationArray after;
            after.append(stop);
            line.setTabPositions(after);
        }
        // Each selected line gets a record of its own, including one whose stops did not change;
        // its old and new stops are then equal.
        active->createParagraphLineTabsUndoRecord(line.tabPositions(), before, index, index);
    }
}

// The stack button

void CLuDlgNoteToolbar::clicked_doStack()
{
    CLuNoteEditor* active = activeEditor();
    if (!active)
        return;
    // One button serves both directions, and m_bStackMode decides which of them a click performs.
    if (m_bStackMode)
        active->Stack();
    else
        active->OnUnstack();
    // The button works as a command and not as a state, so the check mark left by the click is
    // removed before the controls are refreshed.
    ui.btnStack->setChecked(false);
    active->setDirty(true);
    updateControls(m_textStyle);
}
