/*
 * Fills the note toolbar's symbol menu and types the picked character into the active note editor.
 * Symbol entries carry their character code as action data, and one shared slot reads it back
 * through the signal's sender. When the current shape font lacks the glyph, that one character
 * goes in under a fallback font, and the earlier typing style is put back afterwards. The
 * non-breaking space and the character map have slots of their own, without that font check.
 */
#include "notes/toolbars/LuDlgNoteToolbar.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "notes/LuNoteEditorTracker.h"
#include "notes/dialogs/LuDlgCharMap.h"
#include "notes/dialogs/LuMTextParser.h"
#include "sdk/text/OdFont.h"

#include <QCursor>
#include <QMenu>
#include <QToolButton>

#include <optional>

namespace {

constexpr char16_t kNonBreakingSpace = 0x00A0;
/// What a symbol that a shape font lacks is typed in.
constexpr const char* kSymbolFallbackFont = "TIMES NEW ROMAN";
constexpr int kSymbolFallbackPitchAndFamily = 0x22;

} // namespace

void CLuDlgNoteToolbar::setupSpecialCharsMenu()
{
    m_pSpecialCharsMenu = new QMenu(this);
    m_pSpecialCharsMenu->setObjectName("NoteContextMenus");
    ui.btnSpecialChars->setMenu(m_pSpecialCharsMenu);
    connect(ui.btnSpecialChars, &QToolButton::clicked, this, &CLuDlgNoteToolbar::popupSpecialMenu);
    setupSpecialCharsMenu(m_pSpecialCharsMenu, nullptr, false);
}

// The result is the context menu as passed in, except that attaching without one gives null before
// an entry is added. With no parser, nothing is added or attached. Entries are appended without
// clearing, so a second call on the same menu would double them.
QMenu* CLuDlgNoteToolbar::setupSpecialCharsMenu(QMenu* menu, QMenu* contextMenu, bool attach)
{
    if (!menu)
        return contextMenu;
    if (attach && !contextMenu)
        return nullptr;
    const CLuMTextParser* parser = CLuMTextParser::getInstance();
    if (!parser)
        return contextMenu;
    const auto symbol = [this, menu](const QString& name, const QString& shown, int code) {
        // The two-argument arg() fills both markers in one pass, so a percent sequence inside a
        // name is not taken for a marker. Qt draws the part after the tab in the shortcut column.
        QAction* action = menu->addAction(QString("%1\t%2").arg(name, shown));
        action->setData(QVariant::fromValue(static_cast<unsigned>(code)));
        connect(action, &QAction::triggered, this, &CLuDlgNoteToolbar::insertSpecialChar);
    };
    for (const CLuMTextSpecialChar& special : parser->m_specialChars)
        symbol(special.name, special.mtextCode, special.code);
    // The submenu is added by pointer, so the entries appended below still show up in the context
    // menu.
    if (attach)
        contextMenu->addMenu(menu);
    menu->addSeparator();
    for (const CLuMTextSpecialChar& special : parser->m_symbolChars)
        symbol(special.name, CLuMTextParser::toUnicodeHex(special.code), special.code);
    menu->addSeparator();
    QAction* space = menu->addAction(tr("Non-breaking space"));
    space->setShortcut(QKeySequence(tr("Ctrl+Shift+Space"), QKeySequence::NativeText));
    connect(space, &QAction::triggered, this, &CLuDlgNoteToolbar::insertNonBreakingSpace);
    menu->addSeparator();
    connect(menu->addAction(tr("Others...")), &QAction::triggered, this, &CLuDlgNoteToolbar::othersSpecialChars);
    return contextMenu;
}

void CLuDlgNoteToolbar::popupSpecialMenu()
{
    if (m_pSpecialCharsMenu)
        m_pSpecialCharsMenu->popup(QCursor::pos());
}

void CLuDlgNoteToolbar::insertSpecialChar()
{
    // sender() is set only while a signal is calling this slot; a direct call gets null and
    // inserts nothing.
    const auto* action = qobject_cast<const QAction*>(sender());
    CLuNoteEditor* active = activeEditor();
    if (!action || !active || active->m_styles.size() < 2)
        return;
    const char16_t character = static_cast<char16_t>(action->data().toUInt());
    const OdDbDatabase* drawing = database();
    // The caret shows the inserted glyph's format afterwards; the note's own is put back for what is typed next.
    const OdGiTextStyle working = m_textStyle;
    std::optional<OdGiTextStyle> fallback;
    if (working.isShxFont()) {
        // The style record is loaded into a copy for the glyph test, so the style restored at the
        // end stays as it was.
        OdGiTextStyle loaded = working;
        loaded.loadStyleRec(drawing);
        if (!active->hasCharacter(character, loaded.getFont())) {
            fallback = working;
            fallback->setFont(kSymbolFallbackFont, false, false, 0, kSymbolFallbackPitchAndFamily);
            fallback->loadStyleRec(drawing);
            active->setTypingStyle(*fallback);
        }
    }
    // Replacing a selection takes the current style from the text around it, so the fallback is handed over too.
    active->insert({QString(QChar(character)), CLuNoteGlyph::kCharacter, fallback ? &*fallback : nullptr});
    active->setTypingStyle(working);
    updateControls(working);
}

void CLuDlgNoteToolbar::insertNonBreakingSpace()
{
    if (CLuNoteEditor* active = activeEditor())
        active->insert({QString(QChar(kNonBreakingSpace))});
}

void CLuDlgNoteToolbar::othersSpecialChars()
{
    // The character map of this application stands for the system's character viewer.
    auto* map = new CLuDlgCharMap(this, currentFontName());
    // No pointer to the map is kept here, so it has to delete itself when closed.
    map->setAttribute(Qt::WA_DeleteOnClose);
    map->show();
    map->raise();
}
