#pragma once

#include "kernel/core/LuString.h"
#include "kernel/ui/LuDialog.h"

#include <memory>

class CLuNoteEditor;
class CLuNoteLine;
class Ui_NoteFindReplaceDialog;

/// The modeless "Find and Replace" of a note being edited in place. It searches the editor's glyphs, not a string,
/// so that fields, stacks, tabs, list prefixes, the placeholder of dimension text and special symbols are each
/// taken for what they show; a match is selected in the editor with the caret behind it.
///
/// Positions are lines and glyphs of the text with each paragraph as one line: every operation joins the editor's
/// wrapped lines first and wraps them again before it returns. A search goes on from the caret, past the end to the
/// top, and ends where it began. The last search and its options are shared by all the dialogs of the process.
///
/// Each editor owns one; the tracker shows it (`showSearch`).
class CLuDlgNoteFindReplace : public CLuDialog {
    Q_OBJECT

public:
    CLuDlgNoteFindReplace(QWidget* parent, CLuNoteEditor* editor);
    ~CLuDlgNoteFindReplace() override;

    /// Shows the dialog with the last search, the selected word as the text to find, and raises it.
    void showSearch();

    void findBtnTxtChanged(bool first);
    void initControls();
    /// Takes the selection into the find field: one character, or a word without blanks, of one line.
    void updateFindEditCtrl();
    void updateControls();
    void updateStaticVaribles();
    /// The next search starts at the caret. The editor calls it when the user moves the caret.
    void initsettings();
    /// The user chose a selection, from which the next search starts.
    void hasSelFromDClickOrMouseOrKey(bool fromUser) { m_userSelection = fromUser; }

    void replace();
    void replaceAtSelected();
    void replaceAll();
    /// Starts again at the caret and says that the search has ended.
    void searchFinishedMsg();
    /// The first paragraph of copied text that holds several, which is all a field of one line can search for;
    /// false when the clipboard holds one line or none, which the field pastes as it always does.
    bool getClipboardData(CLuString& text) const;

    static bool s_bMatchCase;
    static bool s_bWholeWord;
    static CLuString s_stFindWhat;
    static CLuString s_stReplaceWith;

signals:
    void updateReplace();

public slots:
    void clicked_find();
    void clicked_replace();
    void clicked_replaceAll();
    void clicked_close();
    void check_matchCase(int state);
    void check_wholeWords(int state);
    void findTextChanged(const QString&);
    void replaceTextChanged(const QString&);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Position {
        int line = -1;
        int glyph = -1;

        bool operator==(const Position&) const = default;
    };

    /// Resets the search without touching the lines' wrapping.
    void resetPositions();
    /// The glyph before which the search in the current line stops.
    int cMaxGlyph(const CLuNoteLine& line) const;
    /// The search itself; the lines are joined while it runs.
    void findNext();
    /// Puts the replacement in place of the selection; its length as the search counts it.
    int insertReplacement(int startGlyph, int line);
    void inform(const QString& text);

    std::unique_ptr<Ui_NoteFindReplaceDialog> m_form;
    CLuNoteEditor* m_editor = nullptr;
    bool m_matchCase = false;
    bool m_wholeWord = false;
    bool m_wrapped = false;
    bool m_restarted = false;
    bool m_replaceArmed = false;
    bool m_userSelection = false;
    Position m_start;
    Position m_current;
};
