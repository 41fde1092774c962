#pragma once

#include "kernel/trackers/LuEditTracker.h"
#include "notes/ILuNoteEditorHost.h"
#include "notes/LuNoteEditor.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/geometry/OdGePlane.h"

#include <QCursor>
#include <QKeySequence>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class CLuDlgToolbar;
class CLuDocument;
class CTextEdit;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QInputMethodEvent;
class CLuEntityLeftOut;
class OdDbText;
class QKeyEvent;
class QAction;
class QContextMenuEvent;
class QMenu;
class QMouseEvent;

/// Edits texts in place in the drawing view: a single-line text, a note, a dimension's text, a table cell or a
/// multiline attribute. The host command builds it for one entity and an edit mode and runs it through
/// `CLuUserIO::GetEdit`, which hands it every event of the application; it ends with the one result that the command
/// collects: LuResult::kNormal accepted, kCancel cancelled, and `OdResBuf::kRtPoint3d` accepted with a table's next
/// cell to come. It holds one editor for each text being edited; index 0 is the main one.
///
/// A note, a dimension's text and a table cell are edited with the note tool bar, the configurable mode with its
/// twin, a single-line text with the single-line tool bar and a multiline attribute with the attribute tool bar; the
/// tracker owns the tool bar and shows it above the text.
class CLuNoteEditorTracker : public QWidget, public CLuEditTracker, public ILuNoteEditorHost {
    Q_OBJECT

public:
    /// Edit modes, as the host gives them. 7 is edited as 0; above 8 as 1.
    enum Mode : int {
        kSingleLineText = 0,
        kMText = 1,
        kDimensionText = 2,
        kTableCell = 3,
        kMultilineAttribute = 4,
        kSingleLineTextRun = 7,
        kConfigurableMText = 8,
    };

    /// The plane is not used: the editors take the working plane of the active document. Throws OdError when the
    /// entity cannot be edited in that mode.
    CLuNoteEditorTracker(OdDbEntityPtr& entity, int mode, const OdGePlane& plane, bool useLastToolbarPosition,
                         int helpId);
    ~CLuNoteEditorTracker() override;
    CLuNoteEditorTracker(const CLuNoteEditorTracker&) = delete;
    CLuNoteEditorTracker& operator=(const CLuNoteEditorTracker&) = delete;

    // The editors. An index outside them throws OdError_InvalidIndex.

    void appendEditor(int mode, int index, OdDbEntityPtr entity);
    void setActiveEditor(int index);
    /// A further single-line text, where the last press outside the new text was: only while a new text is edited
    /// and the single-line text setting says so. The text is the tracker's until the command takes it.
    bool createNextEditor();
    /// The further single-line texts that hold text, in the order they were made: an accepted edit adds them to the
    /// drawing.
    std::vector<OdDbEntityPtr> continuationTexts() const;
    /// Whether a single-line text that the editor wrote holds anything: a string, or fields. A line with a field is
    /// written as the field's text, and the string stays empty until the field is evaluated.
    static bool holdsText(const OdDbText& text);
    void pressedOutsideNewText(const OdGePoint3d& point) override;
    /// Only among single-line texts; false, with nothing changed, when there is no such editor.
    bool activateEditor(SNoteEditorActivationMode mode, const QPoint& point = {}) override;
    CLuNoteEditor* getActiveEditor() const;
    CLuNoteEditor* getMainEditor() const { return editorAt(0); }
    CLuNoteEditor* editorAt(int index) const;
    int editorCount() const override { return m_editors.size(); }
    /// The first editor whose frame holds the view-widget pixel, else the active one.
    int getEditorIndexAtPoint(const QPoint& point) const;
    /// While a field dialog of the editor has an object picked in the drawing, the tracker is among the pick's
    /// trackers in its field mode: it still draws the text, and leaves the cursor to the pick.
    void setFieldMode(bool on) { m_fieldMode = on; }
    bool isFieldMode() const { return m_fieldMode; }

    // Ending the edit

    /// Accepts: every editor's text goes back into its entity. Refused while an input method composes.
    void close() override;
    /// Cancels.
    void reject();
    /// Accepts and goes on: a table's next cell, or for single-line text the next text.
    void recur() override;
    /// Writes every editor's text into its entity.
    void createNote();
    /// Whether the editors' text has been written into their entities. A single-line text is kept by Escape and by
    /// closing its tool bar, though the edit then reports cancel first.
    bool hasCommitted() const { return m_committed; }
    /// Asks whether to keep changed text, and ends the edit accordingly; unchanged text is cancelled at once.
    void alertMessageBox();
    bool isInputUpdated(bool* handled, OdResBufPtr& result) override;
    static CLuString GetGroupName() { return "editor_data/"; }
    /// The selection colour that the colour picker's text names: "ByLayer", "ByBlock", "red,green,blue" or an index
    /// of at most three digits; any other text keeps the current one.
    static OdCmColor selectionColorFromText(const QString& text, const OdCmColor& current);

    // The events

    using QWidget::eventFilter;
    bool eventFilter(QObject* watched, QEvent* event, bool* handled, OdResBufPtr& result) override;
    /// Whether the object belongs to one of the editor's dialogs, menus or tool bar boxes, which keep their keys.
    bool eventFiltered(const QObject* watched) const;
    bool isContextMenuOpened(const QObject* watched) const;
    /// Swallows the keys that would tear an input method's composition apart.
    bool processKeys(const QKeyEvent* event) const;

    // Text dropped onto the editor: plain text goes in at the caret; rich text alone gives the one character it
    // shows first, in the font and size that it names.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    /// The hidden text edit that holds an input method's composition; the tracker owns it.
    CTextEdit* hiddenTextEdit() const { return m_textEdit.get(); }
    /// The next input-method event goes through the hidden text edit, as the text edit says after each of its own.
    void setForwardInputMethod(bool forward) { m_forwardInputMethod = forward; }

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;
    void DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;

    // The context menu and the tool bars' More menu, built anew at each request and children of the tracker.
    // Their entries call the tracker's slots by name; an entry whose slot does not exist yet does what its key does,
    // or says that it is not available.

    /// The four flags of the More menu, in order: find, AutoCAPS, character set, show tool bar.
    enum MoreMenuEntry : int { kFindEntry = 0, kAutoCapsEntry = 1, kCharacterSetEntry = 2, kShowToolbarEntry = 3 };
    /// Shows the context menu at the cursor. Always true.
    bool editorMenu(QContextMenuEvent* event);
    void showEditorMenu() override;
    /// Shows the More menu at the cursor. Always true.
    bool toolBarMoreMenu();
    /// Copies the four flags, in the order of MoreMenuEntry.
    void setToolBarMoreMenuConfig(bool* flags);
    QMenu* buildContextMenu();
    QMenu* buildMoreMenu();
    /// Each a new menu; the argument is not read.
    QMenu* paragraphAlignmentMenu(QMenu* menu);
    QMenu* characterMenu(QMenu* menu);
    QMenu* editorSettingsMenu(QMenu* menu);
    /// Which stack entries a selection offers.
    enum class StackEntries { None, Stack, Unstack };
    static StackEntries stackEntriesFor(const CLuNoteEditor& editor, int mode);

    // The settings kept in the preferences

    _editorSettings restoreSettings() override;
    void saveSettings(const _editorSettings& settings) override;
    void parseHeightComboHistory(const CLuString& history);
    const _editorSettings& settings() const { return m_settings; }

    // What the editors ask of their host

    /// The drawing lays no text out right to left, so neither does the editor: it shows what the drawing will draw.
    bool isHebrewSupportEnabled() const override { return false; }
    void setPreviousCursor(const QCursor& cursor) override { m_previousCursor = cursor; }
    void setPreviousRenderMode(int mode) override { m_previousRenderMode = mode; }
    int previousRenderMode() const override { return m_previousRenderMode; }
    void setRecursiveEdit(bool recursive) override { m_recursiveEdit = recursive; }
    bool isRecursiveEdit() const { return m_recursiveEdit; }
    void updateControl(const OdGiTextStyle& style) override { emit updateToolbarItems(style); }
    void updateColor(const OdCmColor& color) override { emit updateToolbarItems(color); }
    void updateBullets(int listType) override { emit updateToolbarItems(listType); }
    void updateAlignment(int attachment, double rotation, double widthFactor) override;
    ILuNoteToolbar* toolbar() override;
    /// The formatting tool bar; null in the modes that have none.
    CLuDlgToolbar* formattingToolbar() const { return m_toolbar.get(); }
    /// The drawing of the text edited, which a command may edit while another drawing is the active one; its tool bar
    /// serves this drawing too.
    CLuDocument* document() const { return m_document; }
    OdDbEntityPtr trackedEntity() const override { return m_entity; }
    bool isActiveEditor(const CLuNoteEditor* editor) const override { return editor && editor == getActiveEditor(); }
    CLuTracker* screenTracker() override { return this; }
    std::vector<std::unique_ptr<CLuTracker>> panTrackers() override;
    void hideDynamicInput(bool hide) override;
    /// No spelling checker is built: the check never runs.
    QTimer* spellCheckTimer() override { return nullptr; }
    int runStackDialog(CLuNoteEditor& editor, CLuNoteGlyph* glyph, bool properties) override;
    int runBackgroundMaskDialog(bool& maskOn, bool& useBackground, double& offset, OdCmColor& color) override;
    int runFieldDialog(OdDbFieldPtr& field, bool existing, int dialogMode) override;
    void runAction(CLuNoteEditorAction action) override;
    int compositionIndex() const override { return m_compositionStart; }
    void setCompositionIndex(int index) override { m_compositionStart = index; }
    bool isAltHeld() const override { return m_altHeld; }
    int helpId() const { return m_helpId; }
    /// The mode that the editors run in, after the attribute setting has had its say.
    int mode() const { return m_mode; }

    /// What the tracker reaches of the layers above it, which the host installs: showing the document's dynamic
    /// input again after the edit, and the trackers of a pan in the middle of it, which pans the view of the document
    /// given.
    struct Services {
        std::function<void(CLuDocument*, bool visible)> showDynamicInput;
        std::function<std::vector<std::unique_ptr<CLuTracker>>(CLuDocument*)> panTrackers;
    };
    static void SetServices(Services services);

public slots:
    /// A shortcut of the application's menus, which edits the text instead of the drawing while the editor is open.
    void executeShortcut(QKeySequence keySequence);
    /// Inserts the text of a plain or rich text file that the user chooses at the caret; says why when it cannot.
    void updateImportText();

    // What the tool bars ask: each change goes to the active editor with its undo records, and the tool bar is shown
    // the caret's format afterwards.

    /// One property of the style, named by its formatting code, for the selection or else for new text.
    void updateStyles(OdGiTextStyle style, int code);
    /// A formatting code that needs no style: colour, case, removing formatting.
    void updateStyles(int code);
    /// The whole note takes the text style.
    void updateStyleName(OdGiTextStyle style);
    /// A single-line text changes as a whole: the property goes to every glyph, and the selection stays.
    void updateStyleSimpleNote(OdGiTextStyle style, int code);
    void updateStyleSimpleNote(int code);
    /// The single-line text turns to the angle, in radians, with an undo record.
    void updateSimpleNoteAngle(double angle);

    // The editing actions of the menus and keys: each has one implementation, here or in the tool bar.

    void onParagraphAlignment_Left() { emit paragraphAlignment_Left(); }
    void onParagraphAlignment_Center() { emit paragraphAlignment_Center(); }
    void onParagraphAlignment_Right() { emit paragraphAlignment_Right(); }
    void onParagraphAlignment_Justify() { emit paragraphAlignment_Justify(); }
    void onCombineParagraph();
    void onRemoveCharacterFormatting();
    void onRemoveParagraphFormatting();
    void onRemoveAllFormatting();
    void updateWysiwyg();
    void updateBold() { emit bold(); }
    void updateItalic() { emit italic(); }
    void updateOverline() { emit overline(); }
    void updateUnderline() { emit underline(); }
    void updateRuler();
    void updateSelectAll();
    void updateSpellCheck();
    void updateUndo() { emit undo(); }
    void updateRedo() { emit redo(); }
    void updateCut() { emit cut(); }
    void updateCopy() { emit copy(); }
    void updatePaste() { emit paste(); }
    /// Pastes in the default style and the note's colour.
    void updatePasteWithoutCharFormat();
    void updatePasteWithoutParaFormat();
    void updatePasteWithoutAnyFormat();
    /// Through the tool bar when there is one, which knows the field mode of its editor; else at the caret.
    void updateInsertField();
    void updateEditField();
    void updateUpperCase() { emit uppercase(); }
    void updateLowerCase() { emit lowercase(); }
    void updateParagraph() { emit paragraph(); }
    void updateAutoCaps();
    /// Shows or hides the formatting tool bar, and keeps the choice.
    void updateToolbar();
    void updateBackground();
    void updateFindReplace();
    void OnHelp() { emit help(); }
    void OnCancel() { alertMessageBox(); }
    /// Chooses the colour in which the selection is shown.
    void updateTextColor();
    void OnBackgroundMask();
    void OnUnstack();
    void StackProperties();
    void Stack();
    void slot_StartSpellError();
    void slot_spellSetting();
    void slot_IgnoreAll();
    void slot_addToDictionary();
    /// Replaces the word that the spell check reported by the text.
    void slot_suggestion(const QString& text);

    // The character sets of the typing style and the selection.
    void onCentralEurope() { applyCharset(238); }
    void onCyrille() { applyCharset(204); }
    void onHebrew() { applyCharset(177); }
    void onArabic() { applyCharset(178); }
    void onBaltic() { applyCharset(186); }
    void onGreek() { applyCharset(161); }
    void onTurkish() { applyCharset(162); }
    void onVietanamese() { applyCharset(163); }
    void onJapanese() { applyCharset(128); }
    void onKorean() { applyCharset(129); }
    void onCHINESE_GB2312() { applyCharset(134); }
    void onCHINESE_BIGS() { applyCharset(136); }
    void onWestern() { applyCharset(0); }
    void onThai() { applyCharset(222); }

    // The attachments of the justification menus, from top left to bottom right, then those of single-line text.
    void updateTLAlignment() { updateAlignment(CLuNoteEditor::kTopLeft, 0.0, 0.0); }
    void updateTCAlignment() { updateAlignment(CLuNoteEditor::kTopCenter, 0.0, 0.0); }
    void updateTRAlignment() { updateAlignment(CLuNoteEditor::kTopRight, 0.0, 0.0); }
    void updateMLAlignment() { updateAlignment(CLuNoteEditor::kMiddleLeft, 0.0, 0.0); }
    void updateMCAlignment() { updateAlignment(CLuNoteEditor::kMiddleCenter, 0.0, 0.0); }
    void updateMRAlignment() { updateAlignment(CLuNoteEditor::kMiddleRight, 0.0, 0.0); }
    void updateBLAlignment() { updateAlignment(CLuNoteEditor::kBottomLeft, 0.0, 0.0); }
    void updateBCAlignment() { updateAlignment(CLuNoteEditor::kBottomCenter, 0.0, 0.0); }
    void updateBRAlignment() { updateAlignment(CLuNoteEditor::kBottomRight, 0.0, 0.0); }
    void updateLeftAlignment() { updateAlignment(CLuNoteEditor::kBaseLeft, 0.0, 0.0); }
    void updateCenterAlignment() { updateAlignment(CLuNoteEditor::kBaseCenter, 0.0, 0.0); }
    void updateRightAlignment() { updateAlignment(CLuNoteEditor::kBaseRight, 0.0, 0.0); }
    void updateMiddleAlignment() { updateAlignment(CLuNoteEditor::kMiddle, 0.0, 0.0); }
    void updateAlignAlignment() { updateAlignment(CLuNoteEditor::kAligned, 0.0, 0.0); }
    void updateFitAlignment() { updateAlignment(CLuNoteEditor::kFit, 0.0, 0.0); }

signals:
    /// The edit has ended, kept, thrown away or gone on to the next cell; `isInputUpdated` tells which. The tool
    /// bar's keys or the answer to the question about changed text can end it while nothing waits on its events.
    void editEnded();

    void updateToolbarItems(OdGiTextStyle style);
    void updateToolbarItems(OdCmColor color);
    void updateToolbarItems(int listType);

    // The editing actions that the note tool bar carries out.
    void ruler();
    void cut();
    void copy();
    void paste();
    void insert();
    void edit();
    void uppercase();
    void lowercase();
    void paragraph();
    void undo();
    void redo();
    void bold();
    void italic();
    void overline();
    void strikethrough();
    void underline();
    void paragraphAlignment_Left();
    void paragraphAlignment_Center();
    void paragraphAlignment_Right();
    void paragraphAlignment_Justify();
    void help();

private:
    /// Ends the edit as an answer to the question of `alertMessageBox` says: kept with Yes, thrown away with No;
    /// whether the answer was one of those two.
    bool endAsAnswered(int answer);
    /// Pastes into the active editor, leaving out what `options` names, for this paste alone.
    void pasteWith(CLuNotePasteOptions options);
    /// Tells the editor whether Shift is held, as any key or click the tracker sees says.
    static void followShift(CLuNoteEditor& editor, const QEvent& event);
    bool mousePressed(QObject* watched, QMouseEvent* event, bool* handled, OdResBufPtr& result);
    bool keyPressed(QObject* watched, QKeyEvent* event, bool* handled, OdResBufPtr& result);
    bool closeRequested(QObject* watched, QEvent* event, bool* handled, OdResBufPtr& result);
    bool contextMenuRequested(QObject* watched, QEvent* event);
    void createHiddenTextEdit();
    bool inputMethodReceived(QObject* watched, QInputMethodEvent* event);
    /// Copies the composition's committed text into the editor, and shows what is still composed as open glyphs.
    void applyComposition(CLuNoteEditor& editor, const QInputMethodEvent& event);
    /// Takes what is still composed as committed, as the input method would, and has the input method let it go.
    void commitComposition();
    /// The first context menu of the editor that is open, hidden; whether there was one.
    bool hideOpenContextMenu();
    bool isContextMenuShown() const;
    bool isComposing() const;
    void focusView() const;
    /// Whether a box of the tool bar holds the keys.
    bool toolbarControlsFocussed() const;
    /// A single-line Text leaving fit or align takes the turn, width and height it has off them.
    void leaveSingleLineAttachment(CLuNoteEditor& editor);
    /// A single-line Text put back on fit or align takes the turn and, on fit, the width factor that it had there.
    void returnToSingleLineAttachment(CLuNoteEditor& editor, int attachment, double rotation, double widthFactor);
    /// Gives a cancelled edit's single-line Text back what changing its attachment wrote into it.
    void restoreSingleLineText();
    /// Reads the entity's text into every editor, and puts the caret where the user picked the text, else at the
    /// start; a table cell opened without a pick keeps it after its text, and a single-line text after its own.
    void parseNote();
    /// The point at which the edited entity was picked, which only the first editor of an edit reads.
    std::optional<OdGePoint3d> takeEditPick() const;
    void applyCharset(int charset);
    /// Where the editor's dialogs open: on the tool bar, else on the main window.
    QWidget* dialogParent() const;
    /// Builds the tool bar of the mode, wires it and shows it above the text.
    void createToolbar(OdDbEntityPtr& entity, int helpId);
    void createAttributeToolbar(OdDbEntityPtr& entity, int helpId);
    void createSimpleNoteToolbar(OdDbEntityPtr& entity, int helpId);
    /// The context menu's symbol and list submenus, which the note tool bar builds; nothing without one.
    void addSymbolMenu(QMenu& menu);
    bool addBulletMenu(QMenu& menu);
    /// The tool bar follows the editor that became active: its text and its justification.
    void toolbarFollowsActiveEditor();
    /// Puts the tool bar above the text, and shows it unless the user hid it.
    void showToolbar();
    void hideToolbar();
    /// While the editor stands for the whole text, the drawing does not show it underneath.
    void leaveOutOfDrawing(const CLuNoteEditor& editor, const OdDbEntity& entity);
    QMenu* newMenu(const QString& title, const char* name);
    QAction* addMenuEntry(QMenu& menu, const QString& text, const char* slot, const QString& shortcut = {},
                          bool enabled = true);
    QAction* addCheckEntry(QMenu& menu, const QString& text, const char* slot, bool checked);
    void runMenuSlot(const char* slot, const QString& shortcut);
    void addFieldEntry(QMenu& menu);
    int currentCharacterSet() const;

    OdArray<CLuNoteEditorPtr> m_editors;
    OdArray<OdDbEntityPtr> m_continuations;
    std::optional<OdGePoint3d> m_nextTextPoint;
    OdDbEntityPtr m_entity;
    bool m_fieldMode = false;
    bool m_rejected = false;
    /// A single-line Text as it was before its attachment first changed in this edit, which writes into the Text;
    /// a cancelled edit gives it all back.
    struct CLuSingleLineTextBefore {
        OdDbEntityPtr text;
        int horizontalMode = 0;
        int verticalMode = 0;
        OdGePoint3d position;
        OdGePoint3d alignmentPoint;
        double rotation = 0;
        double widthFactor = 1;
        double height = 0;
    };
    std::optional<CLuSingleLineTextBefore> m_singleLineTextBefore;
    bool m_closed = false;
    bool m_recurred = false;
    bool m_committed = false;
    bool m_useLastToolbarPosition = false;
    int m_compositionStart = -1;
    bool m_forwardInputMethod = false;
    /// Counts the compositions taken into the editor, to tell whether a forwarded event came back to the tracker.
    int m_compositionsApplied = 0;
    std::unique_ptr<CTextEdit> m_textEdit;
    /// Three strokes, in pixels from the cursor.
    std::array<std::pair<QPointF, QPointF>, 3> m_iBeam{};
    bool m_modelSpace = true;
    CLuDocument* m_document = nullptr;
    QCursor m_previousCursor;
    int m_previousRenderMode = 0;
    int m_activeIndex = 0;
    bool m_altHeld = false;
    bool m_recursiveEdit = false;
    _editorSettings m_settings;
    int m_mode = kMText;
    int m_helpId = 0;
    std::unique_ptr<CLuDlgToolbar> m_toolbar;
    std::vector<std::unique_ptr<CLuEntityLeftOut>> m_leftOut;
    std::array<bool, 4> m_moreMenuFlags{true, true, true, true};
};
