#pragma once

#include "notes/LuNoteCursor.h"
#include "notes/LuNoteEditModes.h"
#include "notes/LuNoteEditorSettings.h"
#include "notes/LuNoteFrame.h"
#include "notes/LuNoteInsertion.h"
#include "notes/LuNoteLayoutSwitches.h"
#include "notes/LuNoteLine.h"
#include "notes/LuNoteMarker.h"
#include "notes/LuNoteTableCell.h"
#include "notes/LuNoteUndoRecord.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/OdDbHandle.h"

#include <QCursor>
#include <QPointer>

#include <QElapsedTimer>
#include <QPoint>
#include <array>
#include <functional>
#include <map>

#include <optional>
#include <set>
#include <span>
#include <vector>

class CLuDatabase;
class CLuDlgNoteFindReplace;
class CLuDocument;
class CLuTrackerContext;
class ILuNoteEditorHost;
class OdDbMText;
class OdDbText;
class OdFont;
class QEvent;
class QContextMenuEvent;
class QKeyEvent;
class QMouseEvent;
class QTextStream;
class QPoint;
class QWidget;

/// Keeps every glyph that was taken out of a line alive while editing lasts, for the editors of the process.
extern CLuNoteGlyphArray m_TmpGlyphs;

/// A word that the spell check found.
struct CLuMisspeltWord {
    /// Cleared by "Ignore All".
    bool flagged = true;
};

/// The outline of a tab stop's marker on the ruler as last drawn, kept for hit tests; all zero when it was not drawn.
struct tabsRect {
    std::array<OdGePoint3d, 9> points{};
    int tabIndex = -1;

    bool operator==(const tabsRect&) const = default;
};

/// The angle brought into [0, 2 pi). The second argument is not used.
double normAngle(double angle, double);

/// Whether the glyph separates words for the spell check and the word lookup: a tab, toggle, stack, field,
/// placeholder or list prefix, a text without a letter or digit of the spelling language, or a "%%" symbol code.
bool isSpecialGlyphForSpellCheck(int glyphType, const QString& text, int spellOption, int language);

/// The in-place editor of one text while it is edited in the drawing view: an MText, a single-line Text, a
/// dimension's text, a multiline attribute definition or one table cell. It owns the model of that text (lines of
/// glyphs and a caret), its styles, selection, geometry, settings and undo history; its tracker, the tool bars and the
/// note dialogs read and change its members directly.
///
/// The editor points to its entity, database and tracker without owning them.
class CLuNoteEditor : public OdGiDrawable {
    ODRX_DECLARE_MEMBERS(CLuNoteEditor);

    /// What is edited.
    enum Mode : int {
        kSingleLineText = 0,
        kMText = 1,
        kDimensionText = 2,
        kTableCell = 3,
        kMultilineAttribute = 4,
        kPathMText = 5,
        kSingleLineTextRun = 7, ///< A further single-line text of a run: stored as kSingleLineText.
    };
    /// The nine MText attachments from top left to bottom right; single-line text adds those from 10 on.
    enum Attachment : int {
        kNoAttachment = 0,
        kTopLeft = 1,
        kTopCenter = 2,
        kTopRight = 3,
        kMiddleLeft = 4,
        kMiddleCenter = 5,
        kMiddleRight = 6,
        kBottomLeft = 7,
        kBottomCenter = 8,
        kBottomRight = 9,
        kBaseLeft = 10,
        kBaseCenter = 11,
        kBaseRight = 12,
        kMiddle = 13,
        kAligned = 14,
        kFit = 15,
    };
    /// The formatting actions, for the tool bars, drawGlyphs and the glyph undo record.
    enum Format : int {
        kBold = 1,
        kItalic = 2,
        kUnderline = 3,
        kOverline = 4,
        kTextHeight = 5,
        kColor = 6,
        kFont = 7,
        kWidthFactor = 9,
        kTracking = 10,
        kOblique = 11,
        kUpperCase = 12,
        kLowerCase = 13,
        kTextStyle = 14,
        kCharset = 16,
        kListBulleted = 17,
        kListNone = 21,
        kBreakToSpace = 22,
        kRemoveCharacterFormatting = 23,
        kRemoveParagraphFormatting = 24,
        kRemoveAllFormatting = 25,
        kStrikeThrough = 26,
    };
    /// The languages whose letters the spelling check takes as parts of a word, by language identifier.
    enum SpellLanguage : int {
        kGerman = 1031,
        kEnglishUS = 1033,
        kFrench = 1036,
        kItalian = 1040,
        kSwedish = 1053,
        kSpanish = 3082,
    };

    /// Reads the stack alignment and the database of the active document. Draws nothing and opens nothing.
    CLuNoteEditor();
    ~CLuNoteEditor() override;

    /// Registers the glyph, line and caret classes; the editor's own class is registered apart.
    static void createRxInit();
    static void createRxUninit();

    // Settings

    void restoreSettings();
    void saveSettings();
    static CLuString GetGroupName() { return "editor_data/"; }
    _editorSettings settings() const;
    void applySettings(const _editorSettings& settings);
    // The switches of the menus and the tool bars. Only the editor changes its settings; each of these changes one
    // and keeps it in the preferences.
    void toggleSpellCheck();
    void toggleAutoCaps();
    /// The tool bar of this kind of text. True when it is shown now.
    bool toggleToolbar();
    void toggleOpaqueBackground();
    /// True when the ruler is shown now.
    bool toggleRuler();
    void setSelectionColor(const OdCmColor& color);
    void setSpellOption(int options);
    /// Puts in a spelling suggestion as it is spelt: AutoCaps is off meanwhile and back as it was also where that
    /// fails.
    void putInAsSpelt(const QString& text);

    // Styles: entry 0 is the default style, entry 1 the style that new text takes

    /// Both throw OdError_InvalidIndex when the array is too short.
    OdGiTextStyle getDefaultOdGiTextStyle() const { return m_styles[0]; }
    OdGiTextStyle getCurrentOdGiTextStyle() const { return m_styles[1]; }
    /// The style and the colour that the text typed next takes; the tool bars and the tracker change them here.
    /// The style throws OdError_InvalidIndex as the getters do.
    void setTypingStyle(const OdGiTextStyle& style) { m_styles[1] = style; }
    void setTypingColor(const OdCmColor& color) { m_currentColor = color; }
    /// The size of the default style, which a height chosen for the whole note changes. Nothing without styles.
    void setDefaultTextSize(double size)
    {
        if (!m_styles.empty())
            m_styles[0].setTextSize(size);
    }
    /// The note's own height, which the lines take at every layout, and the height the editor shows.
    void takeNoteHeight(double height)
    {
        m_textHeight = height;
        setEditorActualHeight(height);
    }
    /// Heights chosen in the edit are written relative to the note's, also in a note read with absolute ones.
    void writeHeightsRelative() { m_relativeHeights = true; }
    /// The turn of the text, as drawn and as kept.
    void setRotation(double rotation) { m_rotation = m_actualRotation = rotation; }
    void setAttachment(int attachment) { m_attachment = attachment; }
    /// Where a stack stands against the text beside it, as the stack dialog chose it.
    void setStackAlignment(int alignment) { m_stackAlignment = alignment; }
    /// Whether the text laid out last holds right-to-left characters.
    void setRightToLeftCharset(bool rightToLeft) { m_rtlCharset = rightToLeft; }
    /// The paragraph's indents and tabs as they were before a change, which the change's undo record keeps.
    void keepIndentsBefore(double right, double left, double firstLine)
    {
        m_oldRightMargin = right;
        m_oldLeftMargin = left;
        m_oldIndent = firstLine;
    }
    void keepTabsBefore(const CLuTabulationArray& tabs) { m_oldTabs = tabs; }
    /// The note's height before and after a height chosen for its whole text, which the glyph records of that change
    /// keep so that undo and redo give the note the height it had; the next formatting lets it go.
    void keepWholeNoteHeight(const MainMTextStruct::NoteHeight& height) { m_wholeNoteHeight = height; }
    /// Throws OdError_InvalidIndex outside the array.
    OdGiTextStyle styleAt(int index) const { return m_styles[index]; }
    /// Builds the default and the current style from the entity, at that height.
    void fillGiTextStyle(double height);

    // Simple accessors

    void setTextStyle(OdDbObjectId style) { m_textStyleId = style; }
    void setTextHeight(double height) { m_textHeight = m_height = height; }
    void setBaseHeight(double height) { m_baseHeight = height; }
    double baseHeight() const { return m_baseHeight; }
    void setNormal(const OdGeVector3d& normal, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);
    void setVerticalSupport(bool vertical) { m_vertical = vertical; }
    bool getVerticalSupport() const { return m_vertical; }
    /// A note set vertically: its lines run down, their glyphs hang on an axis down the middle of each line, and the
    /// lines follow each other across. A vertical single-line text is laid out as text across, turned.
    bool isVerticalNote() const { return m_vertical && m_mode != kSingleLineText; }
    /// The attachment by which the lines are laid out. A vertical note's lines run down and follow each other
    /// across, so its row places them along their length and its column across them: the other way round.
    int layoutAttachment() const;
    /// How wide the text stands: as the frame it was opened with, the width it was given, or its widest line, which
    /// is what a note of no width aligns its paragraphs within, as the drawing sets them.
    double textWidth() const;
    /// Up from text that runs along `direction`. A backwards single-line text runs against the way it reads but
    /// keeps its up, since the drawing mirrors it where it stands.
    OdGeVector3d upAlong(const OdGeVector3d& direction) const;
    void setEditorIndex(int index) { m_editorIndex = index; }
    int getEditorIndex() const { return m_editorIndex; }
    void SetIsComingFromReplaceAll(bool on) { m_comingFromReplaceAll = on; }
    void SetIsReplaceAll(bool on) { m_replaceAll = on; }
    bool getWysiwyg() const { return m_settings.wysiwyg; }
    void setWysiwyg(bool on)
    {
        m_settings.wysiwyg = on;
        forgetDrawnLines();
    }
    /// The frame as it now stands is the one the box grows from, as when the note was opened.
    void keepFrameAsOpened() { m_frame.keepAsOpened(); }
    void setEntityInsPt(const OdGePoint3d& point) { m_entityInsertionPoint = point; }
    OdGePoint3d getEntityInsPt() const { return m_entityInsertionPoint; }
    void setFromDlgFind() { m_fromFindDialog = true; }
    void setEditorHasStack(bool on) { m_hasStack = on; }
    bool isEditorHasStack() const { return m_hasStack; }
    void setDirty(bool dirty) { m_dirty = dirty; }
    void setInternalSelection(bool on) { m_internalSelection = on; }
    void calculateEditorBoundary() {}
    /// Whether the font has the character; true for a font that cannot be asked.
    bool hasCharacter(wchar_t character, const OdFont* font) const;
    /// This is the editor of its tracker that receives the events; true without a tracker.
    bool isActive() const;

    // Lines and the caret

    int lineCount() const { return m_lines.size(); }
    /// Clamped: the first for a negative index, the last past the end; null only without lines.
    CLuNoteLine* lineAt(int index) const;
    CLuNoteMarker* getMarker() const { return m_marker; }
    /// A new, empty line of this editor.
    CLuNoteLinePtr createLine() const;
    /// Whether a selection of at least one glyph exists.
    bool hasSelection() const;
    void clearSelection();

    // Measuring and layout

    /// Measures a glyph that stands at `glyphIndex` in `line`, which is at `lineIndex`. The natural pass leaves
    /// justification and the line's text height alone.
    void createExtent(CLuNoteGlyph* glyph, CLuNoteLine* line, int glyphIndex, bool naturalOnly, int lineIndex);
    /// How wide a tab of `line` is when it begins `x` from the paragraph's left edge, by the drawing's rule: up to its
    /// stop, less what of the text after it (from `firstFollowing`) comes to stand before the stop. `margin` is the
    /// line's left margin; the default stops lie `unit` times their distance apart.
    double tabWidthFrom(const CLuNoteLine& line, int firstFollowing, double x, double margin, double unit) const;
    /// Gives every line its insertion point and lays it out.
    void regenerateEditor();
    /// Joins the wrapped lines of each paragraph into one line.
    void UnwrapLine(bool keepCaret);
    /// Wraps every paragraph to the editor's width, then lays the editor out and places the caret.
    void recalculateLines();
    /// Cuts the caret line in two: at a typed paragraph break, or where wrapping breaks it. `flag` goes on to
    /// insertText and setMarkerPosition.
    void insertLine(bool wrap, bool flag = false);
    /// Moves the glyphs after `splitGlyph` of line `lineIndex` - 1 to the front of line `lineIndex`, and restacks
    /// the lines below.
    void regenerateLines(int splitGlyph, int lineIndex);
    /// A digest of what every line's layout reads of the editor, which a line keeps to tell whether it must be laid
    /// out again.
    std::uint64_t lineLayoutDigest() const;
    /// Makes the caret's paragraph a list when the text before the caret is a list's first label: "12.", "b.",
    /// "B." or, alone on the line, "*.". The label goes, and one Undo takes the list away. False when it is none.
    bool makeTypedList();
    /// Numbers the lines of numbered and lettered lists.
    void regenerateBullets(CLuNoteLine* = nullptr);
    /// Places the caret before that glyph of that line, and takes the style there as the current one.
    void setMarkerPosition(int lineIndex, int glyphIndex, bool updateToolbar = true, bool listMenuOnly = false,
                           bool noStyleUpdate = false);
    /// Places the caret after the last glyph, as setMarkerPosition does; nothing without a line.
    void setMarkerAtEnd();
    /// While Shift is held, the selection it makes goes on from the caret once text has gone from under its anchor,
    /// whose line may be gone with it.
    void anchorShiftAtCaret();
    /// Sets the caret to the line and glyph, or to the nearest place within the lines, without drawing it there.
    void moveCaretWithinLines(int line, int glyph);
    /// Selects from one position to another; the ends need not be in order.
    void SetSel(int startGlyph, int startLine, int endGlyph, int endLine);
    void GetSel(int& startGlyph, int& startLine, int& endGlyph, int& endLine) const;
    /// The ends of the selection in the order of the text, without changing how it is kept.
    struct SelectionRange {
        int startGlyph = 0;
        int startLine = 0;
        int endGlyph = 0;
        int endLine = 0;
    };
    SelectionRange selectionInOrder() const;
    /// Lays the editor out once, when the outermost batch ends, however often the changes inside ask for it. With
    /// `keepJoined`, the paragraphs are also wrapped only then, so that positions in the joined text hold through
    /// the batch however many changes ask for a wrap.
    class LayoutBatch {
    public:
        explicit LayoutBatch(CLuNoteEditor& editor, bool keepJoined = false)
            : m_editor(editor), m_keepJoined(keepJoined)
        {
            m_editor.m_layout.openBatch(m_keepJoined);
        }
        LayoutBatch(const LayoutBatch&) = delete;
        LayoutBatch& operator=(const LayoutBatch&) = delete;
        ~LayoutBatch();

    private:
        CLuNoteEditor& m_editor;
        bool m_keepJoined;
    };
    /// Has the active view drawn again, once for all the changes of one event.
    void update() const;
    /// Recomputes the box that fits the text now, its actual width and height, and the editor rectangle.
    void updateView() const;

    // Inserting: one glyph for each call, at the caret

    /// The road of one glyph: what it replaces, the glyph made, the recognisers, its place in the line, the layout
    /// and the record for Undo.
    void insert(const CLuNoteInsertion& request);
    /// The source of the work that runs, for what it puts in along the way (a paragraph end, a run of text, a
    /// placeholder's characters): the text being read, a glyph coming back, a drop, a paste, or typing.
    CLuNoteInsertion::Source runningSource() const;
    /// The glyph's contents again, in its style and colour.
    void insertText(int position, CLuNoteGlyph* glyph, bool dashedUnderline);

    // Undo records. Nothing is recorded while Undo or Redo runs.

    bool hasUndo() const { return !m_undoStack.empty(); }
    bool hasRedo() const { return !m_redoStack.empty(); }
    void createUndoRecord(int code, CLuNoteGlyph* glyph, OdGiTextStyle previousStyle, OdCmColor previousColor,
                          int lineIndex, int glyphIndex, CLuString previousText);
    void createLineUndoRecord(int code, CLuNoteGlyph* glyph, OdGiTextStyle previousStyle, OdCmColor previousColor,
                              int lineIndex, int glyphIndex, double previousAlignment, double previousIndent,
                              double previousLeft, double previousRight, CLuNoteLine* line,
                              CLuTabulationArray previousTabs, CLuTabulationArray newTabs);
    void createParagraphLineSpacingUndoRecord(LineSpacing newType, LineSpacing previousType, int firstLine,
                                              int lastLine, double newValue, double previousValue);
    void createParagraphLineTabsUndoRecord(CLuTabulationArray newTabs, CLuTabulationArray previousTabs, int firstLine,
                                           int lastLine);
    /// The glyph of the newest glyph-and-paragraph record ended its paragraph before the change made it a space.
    void recordedGlyphEndedParagraph();
    /// Gives the caret's paragraph, or the selected ones, these tab stops, with an undo record.
    void setLineTab(const CLuTabulationArray& tabs, bool layOut);
    void createParagraphLineSpacingBeforeAfterUndoRecord(double newBefore, double previousBefore, double newAfter,
                                                         double previousAfter, int firstLine, int lastLine);
    void createBulletsUndoRecord(int newType, int startLine, int endLine, int previousType, bool typed,
                                 int selStartLine, int selEndLine, int selStartGlyph, int selEndGlyph);
    void createAlignmentUndoRecord(int newJustification, double rotation, double widthFactor);
    void createBackgroundMaskUndoRecord(bool previousOn, bool previousUseBackground, double previousOffset,
                                        OdCmColor previousColor);
    /// The style and colour for new text, before they change while nothing is selected.
    void createPropertyUndoRecord(OdGiTextStyle newStyle, OdCmColor newColor);
    void createStackTextPropertiesUndoRecord(CLuNoteGlyph* previousGlyph, CLuNoteGlyph* newGlyph, int lineIndex,
                                             int glyphIndex, int previousStackAlignment, int newStackAlignment);
    void createTextRotationUndoRecord(double newRotation);
    /// Turns a single-line Text, with an undo record.
    void updateSimpleNoteAngle(double angle);
    /// The end of a width drag: the width at the press and the defined width now, in a group of their own.
    void createWidthUndoRecord();
    /// One deletion record for each glyph of a selection over several lines, from its end back to its start.
    void InsertEntryInUndoRedo(int type);

    // Undo groups. A group opens with the selection before the change and closes with the one after it.

    /// Closes the current group. Nothing while Undo, Redo, a paste or a mouse selection runs.
    void markNewUndoRecord();
    void IncrementUndoGroupNum();
    /// Replaces the selection records on top of the undo stack by the two of a group boundary.
    void SaveSelectioninUndo(bool caretOnly);
    /// The number of records in the group on top of the redo or undo stack, whose number becomes the current one.
    int GetGroupPosForUndoRedo(bool redo);

    // Undo and redo of one group

    void Undo();
    void Redo();
    /// Moves the box for a new width so that its left edge, centre or right edge stays, by the attachment.
    void updateEditorWidth(double previousWidth, double newWidth);
    /// Whether the selection covers the whole text.
    bool isSelectAll() const;

    // Deleting

    /// Deletes the selection; without one and with `oneGlyph`, the glyph before (`backward`) or after the caret.
    /// Backspace on an empty paragraph with paragraph formatting takes the formatting away first when
    /// `resetEmptyParagraph`. Gives the caret's glyph index.
    int deleteSelection(bool oneGlyph, bool backward, bool resetEmptyParagraph);

    // Paragraph settings, on the selected paragraphs or the caret's. Indents and margins in drawing units.

    /// Records and sets the alignment in a group of its own.
    void setLineParaAlignment(int alignment, bool layOut, int = 0);
    /// Each records one undo record for every paragraph, with that paragraph's value before the change.
    void setLineIndent(double value, bool layOut);
    void setLineLeftMargin(double value, bool layOut);
    void setLineRightMargin(double value, bool layOut);
    /// Keeps the paragraphs' values as they are, for the records of a ruler drag that changes them as it goes.
    void rememberParagraphsBeforeDrag();
    /// A paragraph's format as a change that records nothing of its own found it.
    using ParagraphFormat = MainMTextStruct::ParagraphFormat;
    ParagraphFormat paragraphFormat(int lineIndex) const;
    /// Records what changed in the paragraph since it had that format, so that Undo gives the format back.
    void recordParagraphChange(int lineIndex, const ParagraphFormat& before);
    /// Gives the paragraph that format again.
    void applyParagraphFormat(int lineIndex, const ParagraphFormat& format);
    /// Without undo records and without wrapping: their callers do both.
    void setIndent(double value);
    void setLeftMargin(double value);
    void setRightMargin(double value);
    void setTabArray(const CLuTabulationArray& tabs);
    void clearTab(bool all);
    void setTab(int kind, double position);
    /// Moves the stop while a drag goes on: no wrapping.
    void modifyTab(int index, double position);
    void removeDuplicateTabs(int index, double position);
    void deleteTab(int index);
    /// Whether a paragraph of the selection, or the caret's, has a tab stop at the position.
    bool checkDuplicate(double position) const;
    void setLineSpacing(int type, double factor, bool layOut);
    /// A negative value keeps each paragraph's own.
    void setLineParaSpacing(double before, double after, bool layOut);
    /// Joins the selected paragraphs into one, their breaks turned into spaces, and selects it.
    void onCombineParagraph();
    /// Selects the paragraph that holds the line.
    void selectLine(int lineIndex);
    void setEditorActualHeight(double height);
    void setToolbarKillFocusEventCalled(bool on) { m_toolbarKillFocus = on; }
    bool toolbarKillFocusEventCalled() const { return m_toolbarKillFocus; }

    // Character formatting of the selection, line by line, in a group of its own

    /// Gives the selected glyphs the property of the style that the code names.
    void drawLines(OdGiTextStyle style, int code);
    /// Applies a formatting code to the selected glyphs or their lines.
    void drawLines(int code);
    /// The character set of the typing style: its font's, or for a shape font its descriptor's.
    int updateCharset() const;
    /// Makes the typing style use the character set (its low byte), and gives it to the selection.
    void applyCharset(int charset);
    /// Makes the style the text style of the whole note: every glyph takes it, keeping its own underline, overline
    /// and strike-through; the editor is built again when the style turns the text between horizontal and vertical.
    void updateStyleName(OdGiTextStyle style);
    /// Makes the caret's paragraph, or the selected ones, a list of that kind (none for kNoList), each with an undo
    /// record; `automatic` says that typing started it. Single-line text has no lists.
    void setList(int listKind, bool automatic);
    /// Gives the whole single-line Text the property of the style, and that style to new text.
    void updateSimpleNote(OdGiTextStyle style, int code);

    // Words

    /// The run around `pos` on the caret line that a double click selects, as [start, end); an end of 0 runs on to
    /// the next line. False when a glyph it looks at is missing.
    bool doubleClickSel(wchar_t ch, int pos, int* start, int* end, bool forward);

    // Binding the editor to the edited entity, and its frame

    /// Links the editor to its tracker and drawing for the mode (7 is single-line text; modes the editor does not
    /// know are edited as MText), reads the xdata that ties the text to its owner and resets the state of an edit.
    /// The MText modes throw OdError_NotThatKindOfClass for an entity that is no MText. A table cell throws OdError
    /// with a message for the user when its table cannot be edited; the edit must then be refused.
    /// Without a database the editor serves the active drawing.
    void initialize(ILuNoteEditorHost* tracker, OdDbEntityPtr& entity, int mode, CLuDatabase* database = nullptr);
    /// The drawing whose database the editor serves; the active one where that database is none's.
    CLuDocument* document() const;
    /// The open drawing that holds the database; the active one where none does.
    static CLuDocument* documentHolding(const OdDbDatabase* database);
    /// Takes from the entity what the editor needs before its text is read: style, heights, mask, dimension
    /// placeholders, axes, attachment, location and frame; makes the first line and the caret. Given a style, as a
    /// change of text style does, the text style, the vertical flag and the lines stay.
    void createEditor(OdDbEntityPtr entity, const OdGiTextStyle* style = nullptr);
    /// The axes for a new rotation of a single-line text, or after WYSIWYG was switched.
    void setEditorActualRotation(double angle);
    /// Orients the editor by the entity and the view (along the entity, or flat in the working plane) and computes
    /// its frame. Single-line text uses the editor's own entity.
    void generateBoundary(OdDbEntityPtr entity, bool updateCaret, bool useEditorAttachment, bool keepYAxis);
    /// The frame, its size, the wrap width and the location for the attachment; a single-line text also gets the
    /// text modes of the attachment and its first line's start.
    void calculateBoundaryRect(int attachment, OdDbEntityPtr entity);
    /// Orients the editor again after the WYSIWYG display changed, and lays it out.
    void updateWYSIWYG(bool on);
    /// Fills the MText that stands in for the edited table cell: its text, style, size, colour and location, and the
    /// editor's mask from the cell's background. Throws OdError with a message for the user when the cell's table
    /// cannot be opened for write.
    void initCellText(OdSmartPtr<OdDbMText> mtext);
    /// A new MText holding the text of that cell, for a host that has only the table. Throws OdError with a message
    /// for the user when the id names no table.
    OdSmartPtr<OdDbMText> tableCellToMtext(OdDbObjectId tableId, int row, int column);

    // View and lifecycle

    void setPreviousCursor();
    void setCustomCursor(const QCursor& cursor);
    /// Gives the active viewport back the 3D wireframe that the edit switched off.
    void setPreviousRenderMode();
    void destroy();
    void loadCustomDictionaryItems();
    /// The result is being written into the entity: from now on the editor does not draw itself.
    void markClosing() { m_closing = true; }
    /// Marks the editor closing and writes its text into the entity.
    void writeResult();
    /// A single-line text of a run that wrote its result and is edited on draws itself again.
    void resumeDrawing() { m_closing = false; }
    bool isClosing() const { return m_closing; }

    // Spelling. Only the editor changes what it found misspelt; the tracker's menu asks through these.

    /// The words are checked again at the next layout.
    void checkSpellingAgain() { m_spellRefresh = true; }
    /// The reported word is no longer marked anywhere in the text.
    void ignoreReportedWordEverywhere();
    /// The user's dictionary changed: its words are read again and every word is checked again now.
    void reloadCustomDictionary();

    unsigned subSetAttributes(OdGiSubEntityTraits*) const override { return kDrawableNone; }
    /// Hands the view the editor, then each line as it last drew it unless it changed, then the caret when `caret`.
    /// A keystroke in a long note so records one line and the editor's own marks.
    void drawParts(CLuTrackerContext& context, bool caret) const;
    /// What every line draws may have changed: a format, the settings or the view's background.
    void forgetDrawnLines() const { m_linesRevision = nextNoteDrawRevision(); }
    /// The background, the selection and, unless drawn apart, the lines and the caret.
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    /// The frame and the marks of the defined width, fixed in pixels.
    void subViewportDraw(OdGiViewportDraw* draw) const override;
    /// The background mask, as far beyond the text as its offset factor says.
    void fillBackground(OdGiWorldDraw* draw, bool maskOn) const;
    /// Fills the selection under the text in the selection colour, one piece a line, or with right-to-left text one
    /// a fragment. The selection is in order.
    void drawSelection(OdGiWorldDraw* draw, int startGlyph, int startLine, int endGlyph, int endLine) const;
    void drawHebrewSelection(OdGiWorldDraw* draw, int startGlyph, int startLine, int endGlyph, int endLine) const;
    /// Whether the view-widget pixel lies in the frame as it was last drawn, or before any draw in the rectangle.
    bool isInFrame(const QPoint& pixel) const;
    /// The rectangle grown outwards by two pixels at every corner.
    void drawEditorRect(const OdGePoint3d* rectangle, double twoPixels, OdGiViewportDraw* draw) const;
    /// One dashed edge of a table cell's frame.
    void drawDottedEditorRect(const OdGePoint3d& from, const OdGePoint3d& to, double ppu, double length,
                              const OdGeVector3d& direction, unsigned colorIndex, OdGiViewportDraw* draw) const;
    /// Dashed lines down the text where its defined width ends, when the text is wider.
    void drawExtendedLinesEx(double ppu, OdGiViewportDraw* draw) const;

    // The ruler, in pixels at `ppu` pixels a drawing unit. Each shape it draws is kept for the mouse.

    enum RulerMarker : int { kFirstLineMarker = 0, kLeftMarker = 1, kRightMarker = 2 };
    enum TabShape : int { kLeftTab = 0, kCentreTab = 1, kRightTab = 2, kDecimalTab = 3 };
    /// What the tooltip of a ruler drag shows.
    enum RulerTip : int { kRightTip = 0, kFirstLineTip = 1, kLeftTip = 2, kColumnWidthTip = 3, kTabTip = 4 };
    /// A note or a multi-line attribute shows the ruler while the setting is on.
    bool showsRuler() const;
    /// Where the ruler stands at `ppu` pixels a drawing unit, though it may not yet have been drawn: the corners of
    /// its bar with the button and handle at its ends (top left, top right, bottom right, bottom left).
    std::array<OdGePoint3d, 4> rulerOutline(double ppu) const;
    /// The bar along the defined width, the tab kind button, the width handle, the strip with its ticks and the
    /// markers of the caret's paragraph.
    void drawRulerContainer(double ppu, OdGiViewportDraw* draw) const;
    /// The older ruler layout, which the view does not draw: a bar 20 pixels high along the defined width, stored as
    /// the ruler strip, with a white field and ticks at tenths of it, and a width handle with a diamond at each free
    /// end.
    void drawRulerArea(double ppu, OdGiViewportDraw* draw) const;
    /// The bar of the older layout from its bottom-left `base` to its bottom-right `end`, `height` high.
    void drawMainRuler(const OdGePoint3d& base, const OdGePoint3d& end, double height, OdGiViewportDraw* draw) const;
    /// The ticks of the older layout across its white field: a long one, `halfHeight` each way, at every tenth, and
    /// short ones half as long a quarter of a tenth apart.
    void drawRulerLines(double halfHeight, OdGiViewportDraw* draw) const;
    /// The handles of the older layout, `width` wide, against the bar's edge from `top` to `bottom`: right of it, left
    /// of it, and the left-extending box of a height handle.
    void drawRHorzStretchBox(const OdGePoint3d& top, const OdGePoint3d& bottom, double width,
                             OdGiViewportDraw* draw) const;
    void drawLHorzStretchBox(const OdGePoint3d& top, const OdGePoint3d& bottom, double width,
                             OdGiViewportDraw* draw) const;
    void drawHeightStretchBox(const OdGePoint3d& top, const OdGePoint3d& bottom, double width,
                              OdGiViewportDraw* draw) const;
    /// A filled black diamond in the middle of a box of four corners, its half-diagonals a fifth of the box's width.
    void drawDiamondRect(const OdGePoint3d* box, OdGiViewportDraw* draw) const;
    /// A white field with a black outline, inset from the box along its diagonals, or outset.
    void drawInvertRect(const OdGePoint3d* corners, double inset, OdGiViewportDraw* draw, bool outward) const;
    /// Moves the corners of a closed box of five by `distance` along its diagonals: inwards, or outwards with `grow`.
    /// Draws nothing.
    void drawReduceRect(OdGePoint3d* box, double distance, OdGiViewportDraw* draw, bool grow) const;
    /// The first-line indent, left or right margin marker of the caret's paragraph, and while it is dragged its
    /// guide and value.
    void drawIndentButton(OdGePoint3d* strip, OdGiViewportDraw* draw, int which) const;
    /// The caret paragraph's tab stops, and their outlines in order.
    void manageTabs(OdGePoint3d* strip, OdGiViewportDraw* draw) const;
    /// False, drawing nothing, for a tab stop outside the strip as the view shows it.
    bool drawTab(OdGePoint3d* strip, CLuTabulation tab, OdGePoint3d* outline, OdGiViewportDraw* draw) const;
    /// A tab marker of the shape centred on the anchor; its nine outline points go to `outline` unless null.
    void drawTabsGeometry(OdGePoint3d anchor, int shape, OdGePoint3d* outline, OdGiViewportDraw* draw) const;
    /// The marker of the kind that a click on the strip adds, in the middle of the tab kind button.
    void drawTabsInParagraph(OdGePoint3d* box, OdGiViewportDraw* draw) const;
    /// The width handle's double arrow and outline.
    void drawDragRectEx(OdGePoint3d* box, OdGiViewportDraw* draw, bool vertical) const;
    /// Whether the view pixel lies across the strip at a tab marker, and which.
    bool IsClickedOnTabs_ex(QPoint screen, int& index);
    /// Whether a tab stop of the caret's paragraph stands where the point falls on the strip's grid, and which.
    bool IsClickedOnTabs(OdGePoint3d point, int& index);
    /// The foot of the perpendicular from `p` on the line through `a` and `b`, and whether it lies beyond `a`
    /// towards `b`.
    bool getClickDirection(OdGePoint3d a, OdGePoint3d b, OdGePoint3d p, OdGePoint3d& foot) const;
    double getPerpendicularDistance(OdGePoint3d a, OdGePoint3d b, OdGePoint3d p) const;
    /// The value of a ruler drag, at the screen position, in black on pale yellow. Indents and margins are given in
    /// text heights.
    void showTooltip(double value, QPoint globalPosition, int kind) const;
    /// The text of that tooltip for a value in drawing units, in the units of the drawing; empty for an unknown
    /// kind.
    static QString rulerTooltipText(double value, int kind, const CLuDatabase* database);

    // The mouse on the ruler and the width handle, inside the editor's own mouse handlers

    /// Whether the ruler is shown and takes the mouse.
    bool rulerShown() const;
    /// Adds, moves or picks a tab stop, starts an indent, margin, tab or width drag, or cycles the tab kind.
    /// Whether the press was on the ruler or a handle.
    bool rulerPress(const QPoint& pixel, const OdGePoint3d& point);
    /// Whether a drag of the ruler or a handle took the move.
    bool rulerMove(const OdGePoint3d& point);
    /// Records what a drag changed; whether one ran.
    bool rulerRelease(const QPoint& pixel, const OdGePoint3d& point);
    /// The shape over the ruler's parts and the text, set on the view.
    void updateCursorView(const QPoint& pixel);
    /// The resize shape for text turned by that angle.
    static Qt::CursorShape resizeCursorFor(double angle);
    bool mouseMoveEvent(QMouseEvent* event);
    /// A right click where the view takes it opens the tracker's context menu. Always true.
    bool handleContextMenuEvent(QContextMenuEvent* event);
    /// The clipboard holds the editor's own record, plain text, rich text or addresses.
    static bool canPaste();
    bool mouseReleaseEvent(QMouseEvent* event);

    // The contents reader and writer, and the clipboard: defined with them

    /// The entity's contents read into the lines, and the lines written back to it: the reading mode is raised
    /// meanwhile, which lays nothing out and records nothing, and is down again also where either fails.
    void readEntityContents();
    void writeEntityContents();
    void parseTextString();
    void parseGlyphs(QString text, bool detectList, bool, bool dashedUnderline);
    void parseSimpleNoteString();
    void buildTextString();
    void buildSimpleNoteString();
    void buildOtherSimpleNoteString();
    QString toTextFormatString(OdGiTextStyle newStyle, OdGiTextStyle referenceStyle, OdCmColor newColor,
                               OdCmColor referenceColor);
    QString toTextFormatString(CLuNoteLine* line, CLuNoteLine* previous, bool& first);
    QString toTextPlainText(const OdGiTextStyle& style, const QString& text);
    CLuString getFontName(OdGiTextStyle style);
    bool isEqual(CLuTabulationArray a, CLuTabulationArray b);
    /// The characters up to the end character, which is read but not given; for "%", up to a "%" after ">".
    static QString getTagValue(QTextStream& stream, QChar end);
    bool IsBulletStart();
    /// Rebuilds the list prefix of the caret's paragraph and puts the caret after it.
    void RegenerateToCreateBullet();
    void removeDuplicateSplCharsSimpleNote(CLuString& text);
    /// Gives the Text the code of the line's fields as its "TEXT" field.
    void evaluateField(CLuNoteLine* line, OdDbEntity* entity);
    void UpdateTableText(int row, int column, bool addRow);
    bool isCurrentCelltype_Text(int row, int column);
    /// The ways Tab, Shift+Tab, Return and the arrow keys leave a table cell.
    enum class CellStep { Next, NextByArrow, Previous, Down, DownByReturn, Up };
    /// The cell a step from the current one leads to (the first cell of a merged range); none when the step finds
    /// no cell in its direction, and the editor stays.
    std::optional<std::pair<int, int>> cellStepTarget(CellStep step);
    /// Commits this cell and goes on in the cell the step leads to; false, changing nothing, when there is none.
    bool stepToCell(CellStep step);
    bool isSimpleFormula(OdDbFieldPtr field);
    void CopySelectedCharItems();
    void copyGlyphsToClipboard(CLuString plainText);
    void PasteClipBoardItems(CLuNotePasteOptions options = {});
    void pasteGlyphsFromClipboard(CLuString contents);
    void PasteAsSimpleText(QString text);
    /// Pastes the editor's own record, a table's text or rich text, whichever the clipboard offers first.
    bool GetFromClipboard();
    static bool IsTable(QString html);
    bool IsExcelTable();
    /// Inserts rich text at the caret in its look: the clipboard's with `useText` false, else the text's.
    void insertRemoteText(QString text, bool useText);
    /// Takes the selected glyphs out, each with its undo record, and leaves the caret where they began.
    void removeSelectedGlyphs();
    /// The layout leaves its work while a paste runs: this lays the pasted text out once, at its end.
    void layOutPastedText();

    // Typing: what the recognisers fold, word runs, hit tests, caret keys, fields and stacks

    bool checkKeyboardLayout() const;
    /// Moves the caret of single-line text on over the line toggles after an arrow key.
    void UpdateMarkerPosForSplGlyphs(int& glyph, int& lineIndex, int key);

    bool isValidSelection();
    void selectAll();
    void resetPreviousMarkerPos();

    bool getCurrentWord(const OdGePoint3d& point, CLuString& word, int& lineIndex, int& start, int& end);
    bool getLinePositionAtPoint(const OdGePoint3d& point, bool collapse);
    bool getLinePositionAtPoint_ex(const OdGePoint3d& point);
    bool clickedOnHasSelectionRect(const OdGePoint3d& point, int* lineIndex, int* glyphIndex);
    bool getcurrentWordIndex(const OdGePoint3d& point, int& lineIndex, int& glyphIndex);
    int getGlyphPositionAtPoint(const OdGePoint3d& point, int lineIndex, bool place);
    /// A click, double click or word key next to the caret: selects or opens a field or stack, or selects a word.
    bool notifySpecialObjectEvent(bool activate, const QPoint& point, bool toCaret, bool backward, bool forward,
                                  bool fromMousePress, bool fromKeyboard);
    bool isInsideSelection(const OdGePoint3d& point) const;
    /// Whether the pixel lies inside the polygon of the world points, as the view of the editor's drawing shows them.
    bool pointInRect(const OdGePoint3d* corners, const QPoint& point, int count = 5) const;
    /// Pans the view in real time while the editor stays open, until the user ends it with Escape or Enter.
    void startPAN();

    // The keys and presses of the tracker's active editor. Each answers whether it used the event.

    bool keyPressEvent(QKeyEvent* event);
    /// Says, while it lives, which lines the key may change, so that the layout that ends the key looks at those
    /// alone: the paragraphs of the caret and of the selection, the one before them, which a Backspace at their start
    /// or a word taken back may reach, and the one after them, which a Delete at their end joins.
    class KeyScope {
    public:
        explicit KeyScope(CLuNoteEditor& editor);
        KeyScope(const KeyScope&) = delete;
        KeyScope& operator=(const KeyScope&) = delete;
        ~KeyScope();

    private:
        CLuNoteEditor& m_editor;
    };
    /// The Ctrl and Shift combinations, asked first.
    bool keyCombination(QKeyEvent* event);
    bool keyReleaseEvent(QKeyEvent* event);
    /// Follows Shift as an input event other than Shift's own finds it. Shift let go where the editor does not hear
    /// it, in a box of the tool bar or another window, is held no longer once an event says so; with `ownEvent`, an
    /// event for the editor itself, Shift pressed there counts as pressed here, anchored at the caret.
    void followShift(Qt::KeyboardModifiers modifiers, bool ownEvent);
    /// Delete, by key or by the menus' shortcut: the glyph after the caret or the selection; at the end of a
    /// single-line text that another follows, the emptied text gives way to the next.
    void deleteForward();
    /// The caret's blink.
    bool timerEvent(QEvent* event);
    /// Where a mouse event happened, as every mouse handler reads it first: the pixel of the document's view widget
    /// under the pointer, and the world point there on the plane the text is edited on (the plane through the view's
    /// target facing the viewer when there is no entity). False when there is no view, or when the plane is seen edge
    /// on; the pixel is still set when there is a view widget.
    [[nodiscard]] bool getWCSPoint(QMouseEvent* event, QPoint& pixel, OdGePoint3d& point) const;
    /// The pixel of the view widget of the editor's drawing at a position on the screen, as every pointer and menu
    /// event is read: its global position means the same pixel whichever widget the event came to. None without a
    /// view widget.
    [[nodiscard]] std::optional<QPoint> viewPixelAt(const QPoint& globalPosition) const;
    /// A left press in the text places the caret.
    bool mousePressEvent(QMouseEvent* event);
    /// Selects the word under the pointer, or opens the stack or field there. Always true.
    bool mouseDblClickEvent(QMouseEvent* event);
    bool isAnyGlyphOpenInPreEdit() const;
    /// The text or its properties changed since the edit began, as the undo records tell.
    bool isModified() const;
    /// One press of Home, End, an arrow, Page Up or Page Down; Shift extends the selection.
    void shiftMarker(int key, bool control);

    void OnInsertField(int dialogMode);
    bool OnEditField();
    template <class TextPtr>
    bool functionMTextEdit(TextPtr entity);
    bool getFieldUnderCursor(OdDbFieldPtr textField, CLuNoteGlyph*& glyph, CLuNoteLine*& line);
    int getFieldIndex(OdDbFieldPtr parent, OdDbFieldPtr child);
    void Stack();
    void OnUnstack();
    void StackProperties(QWidget* widget);
    void OnStackProp(CLuNoteGlyph* glyph);
    void OnBackgroundMask(QWidget* parent);
    /// The editor's find dialog, which the tracker shows; made at the first call, with the main window as parent.
    CLuDlgNoteFindReplace* findReplaceDialog();
    /// The user moved the caret or chose a selection: the next search starts there.
    void caretMovedByUser();

    // Data. Where `initialize` sets a member again at the start of every edit, the comment says so.

    int m_spellLanguage = kEnglishUS;
    bool m_spellRefresh = false;
    std::map<CLuString, CLuMisspeltWord> m_misspeltWords;
    CLuString m_spellWord;
    /// Where the reported word stands: its line, its first glyph and the glyph after it; -1 while none is reported.
    int m_spellLine = -1;
    int m_spellFirstGlyph = -1;
    int m_spellEndGlyph = -1;
    std::set<CLuString> m_customWords;
    /// The attribute definition, table or dimension that the text belongs to.
    OdDbHandle m_ownerHandle;
    CLuDatabase* m_database = nullptr;
    /// Child fields of the "TEXT" field whose glyphs were removed.
    OdDbFieldArray m_removedFields;
    OdIntArray m_dropLines;
    /// The cell that a table cell's editor edits.
    CLuNoteTableCell m_cell;
    int m_rowCount = 0;
    int m_columnCount = 0;
    CLuNoteMarkerPtr m_marker;
    /// In display order; a wrapped paragraph takes several.
    CLuNoteLineArray m_lines;
    OdArray<OdGiTextStyle> m_styles;
    /// "<>" after `initialize`.
    CLuString m_measurementText;
    CLuString m_altMeasurementText;
    bool m_dualDiffLine = false;
    /// The caret and the selection; only it changes them.
    CLuNoteCursor m_cursor;
    int m_shiftAnchorGlyph = 0;
    int m_shiftAnchorLine = 0;
    // The mouse and ruler.
    bool m_mousePressed = false;
    bool m_doubleClicked = false;
    bool m_mouseSelecting = false;
    /// The left button went down in the text, and the pointer has moved since.
    bool m_textPressed = false;
    bool m_dragged = false;
    /// The press landed inside the selection: a drag from there moves or copies the selected text.
    bool m_dragSource = false;
    /// Since the last double click, and where it was in the view: a third press soon and near selects the paragraph.
    QElapsedTimer m_sinceDoubleClick;
    QPoint m_doubleClickPixel;
    bool m_rulerPressed = false;
    /// Any of the three indent drags: the layout leaves the frame alone meanwhile.
    bool m_rulerDragged = false;
    /// The first-line indent.
    bool m_indentDragged = false;
    bool m_leftMarginDragged = false;
    bool m_rightMarginDragged = false;
    bool m_tabDragged = false;
    bool m_leftHandleDragged = false;
    bool m_rightHandleDragged = false;
    bool m_widthChanged = false;
    bool m_tabKindPressed = false;
    bool m_caretPlacedByClick = false;
    /// The settings that the tracker keeps for every edit, as `applySettings` gave them and the switches above change
    /// them: nothing else writes them. Its mask offset is not read: the text's mask keeps its own, `m_maskOffset`.
    _editorSettings m_settings{.noteToolbar = false,
                               .simpleNoteToolbar = false,
                               .ruler = false,
                               .wysiwyg = false,
                               .opaqueBackground = false,
                               .autoCaps = false,
                               .spellCheck = false,
                               .maskOffset = 0,
                               .selectionColor = {},
                               .heightHistory = {},
                               .spellOption = 0};
    bool m_overwrite = false;
    /// The axes follow the entity rather than the screen.
    bool m_entityAligned = false;
    /// Where the box stands; each view pass fits it to the text again.
    mutable CLuNoteFrame m_frame;
    /// What fitting the box reads of the editor and its lines, as the last fit found it.
    struct FitInputs {
        CLuNoteFrame::Rectangle opened{};
        double minimumWidth = 0;
        double definedWidth = 0;
        double definedHeight = 0;
        double textHeight = 0;
        int attachment = 0;
        int mode = 0;
        OdGeVector3d along;
        OdGeVector3d up;
        int lines = 0;
        /// Every change to a line gives it a revision above all before, so this rises with each.
        std::uint64_t newestLine = 0;

        bool operator==(const FitInputs&) const = default;
    };
    FitInputs fitInputs() const;
    mutable std::optional<FitInputs> m_fittedTo;
    // The ruler as last drawn: closed boxes of five points, top left first.
    /// The grey bar.
    mutable std::array<OdGePoint3d, 5> m_rulerRect{};
    /// The white strip along the defined width; its left end is position 0 of indents and tab stops.
    mutable std::array<OdGePoint3d, 5> m_rulerStrip{};
    mutable std::array<OdGePoint3d, 5> m_tabKindBox{};
    /// The width handle at the start of right-attached text, and the one at the end of any other; each inset, and
    /// as drawn.
    mutable std::array<OdGePoint3d, 5> m_leftStretchBox{};
    mutable std::array<OdGePoint3d, 5> m_rightStretchBox{};
    mutable std::array<OdGePoint3d, 5> m_rightStretchBoxCopy{};
    mutable std::array<OdGePoint3d, 5> m_leftStretchBoxCopy{};
    /// The white field of the older layout's bar, which its ticks cross.
    mutable std::array<OdGePoint3d, 5> m_rulerAreaField{};
    /// Of the first-line, left and right markers: a box round each, and its triangle.
    mutable std::array<std::array<OdGePoint3d, 5>, 3> m_indentMarkers{};
    mutable std::array<std::array<OdGePoint3d, 4>, 3> m_indentTriangles{};
    /// One for each tab stop of the caret's paragraph, in order.
    mutable OdArray<tabsRect> m_tabMarkers;
    /// The kind of tab stop that a click on the strip adds.
    int m_currentTabKind = kLeftTab;
    mutable QString m_lastTooltip;
    /// Of stacks: 0 bottom, 1 centre, 2 top.
    int m_stackAlignment = 1;
    bool m_hasStack = false;
    std::array<OdGePoint3d, 2> m_outlineScratch{};
    OdGePoint3d m_location;
    /// The wrap width.
    double m_width = 0;
    double m_height = 0;
    double m_dragStartValue = 0;
    /// Of the display, in radians.
    double m_rotation = 0;
    /// Of the entity.
    double m_actualRotation = 0;
    double m_definedWidth = 0;
    double m_definedHeight = 0;
    OdDbObjectId m_textStyleId;
    int m_attachment = kNoAttachment;
    /// The single-line text had a string when editing began.
    bool m_hasText = false;
    /// Whether the text is laid out as it changes, and the batches that put that off.
    CLuNoteLayoutSwitches m_layout;
    /// The reading, paste, drop or replay that runs, and the options of the next paste.
    CLuNoteEditModes m_modes;
    /// While the lines are placed, their digest of the editor, which nothing changes in the meantime.
    mutable std::optional<std::uint64_t> m_lineLayoutDigestOfPass;
    /// While a key is handled: the lines before this one, and those from the second line on, are as the last placing
    /// of the lines left them, and the layout that ends the key passes them by if they stand where they stood.
    int m_linesKeptByKey = 0;
    CLuNoteLinePtr m_untouchedByKey;
    /// What the last placing of the lines started from: the digest of the editor, the first line's origin, the normal.
    struct PlacingStart {
        std::uint64_t digest = 0;
        OdGePoint3d origin;
        OdGeVector3d normal;
        bool valid = false;
    };
    PlacingStart m_lastPlacing;
    /// Deletions record nothing: what they take back was typed just before and its records are gone already.
    bool m_suppressUndo = false;
    /// A glyph of an input method's composition was inserted, and may still be in the text.
    mutable bool m_preEditMayExist = false;
    bool m_deleting = false;
    bool m_lineBreakPending = false;
    double m_textHeight = 0;
    double m_lineSpacingFactor = 0;
    OdGeVector3d m_textDirection;
    OdGeVector3d m_entityDirection;
    double m_baseHeight = 0;
    QCursor m_previousCursor;
    int m_previousRenderMode = 0;
    bool m_shiftDown = false;
    int m_mode = kSingleLineText;
    /// In a table cell, the MText that holds the cell's text.
    OdDbEntity* m_entity = nullptr;
    /// The table of the edited cell, open for write.
    OdDbEntityPtr m_table;
    OdGeVector3d m_xDirection;
    OdGeVector3d m_normal;
    OdGeVector3d m_entityNormal;
    OdGeVector3d m_yDirection;
    ILuNoteEditorHost* m_tracker = nullptr;
    /// For new text.
    OdCmColor m_currentColor;
    OdCmColor m_entityColor;
    OdCmColor m_backgroundColor;
    OdDbObjectId m_layerId;
    OdCmColor m_maskColor = OdCmColor::fromIndex(1);
    bool m_maskOn = false;
    bool m_maskUseBackground = false;
    double m_maskOffset = 0;
    bool m_maskShown = false;
    bool m_dirty = false;
    /// The last line laid out holds right-to-left glyphs.
    bool m_rtlCharset = false;
    bool m_internalSelection = false;
    bool m_toolbarKillFocus = false;
    /// In the order of their glyphs.
    OdDbFieldArray m_fields;
    /// The field whose text is edited: the "TEXT" field of the entity or its owner, or a cell's formula.
    OdDbFieldPtr m_textField;
    bool m_comingFromReplaceAll = false;
    bool m_replaceAll = false;
    /// Text from the clipboard, or the text being dragged.
    CLuString m_clipboardText;
    int m_dropLine = -1;
    int m_dropGlyph = -1;
    /// Lines draw runs of like glyphs with one text each.
    bool m_runDrawing = false;
    /// The lines and the caret are handed to the view on their own.
    mutable bool m_drawingApart = false;
    /// The lines are handed to the view in runs of this many, each kept as one while none of its lines changes.
    static constexpr int kLinesInDrawingGroup = 32;
    mutable std::vector<CLuKeptDrawingGroup> m_lineDrawingGroups;
    /// Raised with what changes the drawing of every line; a line is drawn at the later of it and its own.
    mutable std::uint64_t m_linesRevision = 0;
    /// What the lines were last drawn against.
    mutable std::optional<std::pair<unsigned, bool>> m_drawnAgainst;
    /// Heights are written relative to the one before.
    bool m_relativeHeights = true;
    OdGePoint3d m_entityInsertionPoint;
    std::int64_t m_lastClickTime = 0;
    int m_clickCount = 0;
    double m_oldRightMargin = 0;
    double m_oldLeftMargin = 0;
    double m_oldIndent = 0;
    CLuTabulationArray m_oldTabs;
    std::optional<MainMTextStruct::NoteHeight> m_wholeNoteHeight;
    int m_editorIndex = 0;
    std::vector<MainMTextStruct> m_undoStack;
    std::vector<MainMTextStruct> m_redoStack;
    int m_undoGroup = 0;
    bool m_vertical = false;
    /// A single-line text drawn backwards, whose glyphs run against its x direction.
    bool m_backwards = false;
    /// Made when it is first asked for, deleted by `destroy`.
    QPointer<CLuDlgNoteFindReplace> m_findReplaceDialog;
    int m_tabDragIndex = 0;
    int m_tabDragState = 0;
    /// The cell's text was read as a formula.
    bool m_formulaCell = false;
    /// Indents and margins of the lines are kept in text heights, else in drawing units.
    bool m_indentsInTextHeights = true;
    /// Made for the find dialog, which keeps the display settings.
    bool m_fromFindDialog = false;
    /// The glyph that insertText put in last; not owned.
    const CLuNoteGlyph* m_lastInserted = nullptr;
    /// The glyph being typed, whose insertion is recorded for Undo, while the layout may fold it into a dimension's
    /// placeholder: the fold records it then, and what it changes after it.
    struct TypedGlyph {
        const CLuNoteGlyph* glyph = nullptr;
        bool replacedSelection = false;
        bool recorded = false;
    };
    TypedGlyph m_typed;
    /// A deletion is being recorded for Undo, which records too a placeholder that the layout folds after it.
    bool m_recordingDeletion = false;
    /// Lines that joining took out, which wrapping gives their glyphs back to, so that they keep their layout.
    CLuNoteLineArray m_spareLines;

private:
    /// The result is being written; the editor does not draw itself.
    bool m_closing = false;
    bool mayWrap(bool force) const;
    /// Turns the first pair of the two characters into a placeholder glyph showing the text.
    void mergePlaceholder(QChar open, QChar close, const CLuString& text, int type);
    /// Of the first `count` lines, from the first line's top to the last baseline.
    double blockHeight(int count) const;
    void placeLines(int count, double height);
    /// How the lines of a note set in columns were placed.
    struct PlacedColumns {
        std::size_t count = 1;
        /// From one column to the next, along the text.
        double step = 0;
        /// From the top of the columns to their deepest baseline.
        double depth = 0;
    };
    /// Places the lines from the origin of the first, and tells how they went through the columns.
    PlacedColumns placeLinesFrom(int count, const OdGePoint3d& firstOrigin);
    /// How many of the first lines stand as the last placing left them, among those that a key kept.
    int linesPlacedAsBefore(int count, const OdGePoint3d& firstOrigin, bool inColumns) const;
    /// Whether the line at `index`, the first that the key left alone after those it may change, and every line after
    /// it stand as the last placing left them.
    bool restPlacedAsBefore(int index, int count) const;
    /// Sets a line by its origin, its alignment and its margins.
    void placeLine(CLuNoteLine& line, int index);
    /// Where the line's glyphs start from its origin, by the attachment, its alignment and margins.
    void placeLineStart(CLuNoteLine& line, int index);
    void joinParagraphs(int& startLine, int& startGlyph, int& endLine, int& endGlyph);
    /// Where a position stands once the wrapped lines of each paragraph are joined, as joinParagraphs joins them,
    /// without joining them.
    void joinedPosition(int& line, int& glyph) const;
    /// The last line of the paragraph that begins at `first`.
    int paragraphEnd(int first) const;
    void joinParagraph(int first, int& startLine, int& startGlyph, int& endLine, int& endGlyph);
    /// Breaks the joined paragraph at `first` into lines that fit, and gives the index of its last line.
    int wrapParagraph(int first, int& startLine, int& startGlyph, int& endLine, int& endGlyph);
    /// Where a line that begins `start` from the paragraph's left edge breaks to fit in `room`.
    int breakIndex(const CLuNoteLine& line, double start, double room) const;
    double wrapRoom(const CLuNoteLine& line, int index) const;
    bool wrappedAsBefore(int first, int last) const;
    /// Joins the paragraphs after a change, or, inside a batch, leaves that to its end unless wrapping comes first.
    void unwrapAfterChange();
    void restoreCaret(bool selected, int startLine, int startGlyph, int endLine, int endGlyph);
    MainMTextStruct newRecord(int type, bool keepsCaret) const;
    void pushRecord(MainMTextStruct record);
    CLuNoteGlyphPtr snapshot(const CLuNoteGlyph& glyph) const;
    /// A snapshot of the glyph as it was in that style and colour, before a format change.
    CLuNoteGlyphPtr snapshotWithFormat(const CLuNoteGlyph& glyph, const OdGiTextStyle& style,
                                       const OdCmColor& color) const;
    /// Paragraph values before a ruler drag, by paragraph, in drawing units.
    struct ParagraphValues {
        double indent = 0;
        double left = 0;
        double right = 0;
        CLuTabulationArray tabs;
    };
    std::map<int, ParagraphValues> m_paragraphsBeforeDrag;
    /// The paragraphs that a paragraph setting changes: the selected ones, in order, or the caret's.
    std::pair<int, int> targetParagraphs() const;
    /// Puts the selection in document order, as it is kept.
    void orderSelection();
    /// Orders the selection, then changes each paragraph that a paragraph setting changes.
    void changeTargetParagraphs(const std::function<void(CLuNoteLine&)>& change);
    /// Changes the tab stops of those paragraphs between joining their lines and wrapping them again.
    void changeTabsAndRewrap(const std::function<void(CLuNoteLine&)>& change);
    ParagraphValues paragraphValues(int lineIndex) const;
    /// Sets the first-line indent, left or right margin (by its record type) of the paragraphs that a setting
    /// changes, with an undo record for each that holds its value from before.
    void setLineMargin(int type, double value, bool layOut);
    bool pushDeletionRecord(int type, CLuNoteGlyph& glyph, int lineIndex, int glyphIndex, bool fromCaret);
    void resetEmptyParagraphFormatting(CLuNoteLine& line);
    /// `startGlyph` follows the start line's prefix, which the line may lose or gain with the list it takes.
    void deleteAcrossLines(int startLine, int& startGlyph, int endLine, int endGlyph, OdGiTextStyle& restoreStyle,
                           OdCmColor& restoreColor, bool& restore);
    void deleteInLine(int lineIndex, int& startGlyph, int endGlyph, bool fromCaret, int recordType,
                      std::optional<std::pair<OdGiTextStyle, OdCmColor>>& restore);
    void restackFrom(int lineIndex);
    /// What the replay of one group carries from one record to the next.
    struct ReplayState;
    void applyToSelection(const std::function<void(CLuNoteLine&, int, int, int)>& apply, bool newGroup,
                          std::optional<double> lineTextSize);
    void replay(bool redo);
    void applyRecord(MainMTextStruct& record, bool redo, ReplayState& state);
    void applyGlyphProperties(const MainMTextStruct& record, bool redo, ReplayState& state);
    void applyLineAndGlyph(const MainMTextStruct& record, bool redo);
    void applyList(const MainMTextStruct& record, bool redo);
    void restoreRecordedSelection(const MainMTextStruct::Selection& selection);
    void takeStyleOf(const CLuNoteGlyph& snapshot);
    void collapseSelection();
    void deleteGlyphAfterCaret();
    void reinsert(const CLuNoteGlyph& snapshot, bool separator);
    void refreshToolbarAfterUndo();
    /// A list type that changed on the caret's paragraph also changes in the paragraphs after it that had it.
    void carryListChange(int from, int to);
    // Binding to the entity, and the frame.
    OdGePoint3d takeMText(const OdDbEntityPtr& entity, const OdGiTextStyle* style);
    void takeDimensionMeasurement(OdDbMText& mtext);
    OdGePoint3d takeSingleLineText(const OdDbEntityPtr& entity, const OdGiTextStyle* style);
    void orientSingleLineText(const OdDbText& text, double rotation);
    void orientMTextFrame(const OdDbEntityPtr& entity, bool updateCaret, bool useEditorAttachment);
    void orientSingleLineFrame(bool updateCaret, bool keepYAxis);
    void frameMText(int attachment, const OdDbEntityPtr& entity);
    void frameSingleLineText(int attachment, const OdDbEntityPtr& entity);
    /// Edits a single-line Text level in the screen's plane, turned for vertical text, rather than as it lies.
    void layFlatOnScreen();
    /// The single-line Text's frame: `width` wide along the x axis, rising `up` from `base` at its bottom left.
    void placeSingleLineFrame(const OdGePoint3d& base, const OdGeVector3d& up, double width);

    // Typing
    enum class KeyOutcome { Done, Return };
    bool caretAtEnd() const;
    /// A last line that adds nothing to the mask: empty, or only a break.
    bool isEmptyTrailingLine(int index) const;
    /// The world axes, or for single-line text those of the working plane.
    std::pair<OdGeVector3d, OdGeVector3d> baseAxes() const;
    OdCmEntityColor frameColor() const;
    /// The glyph range of each selected line, up to the first line without glyphs; false when one ended it.
    bool forEachSelectedRange(int startGlyph, int startLine, int endGlyph, int endLine,
                              const std::function<void(const CLuNoteLine&, int, int)>& visit) const;
    void drawSelectionPieces(OdGiWorldDraw* draw, int startGlyph, int startLine, int endGlyph, int endLine,
                             bool byFragment) const;
    void drawDashes(const OdGePoint3d& from, const OdGePoint3d& to, const OdGeVector3d& direction, double length,
                    double ppu, OdGiViewportDraw* draw) const;
    static double rulerPixels(double pixels, double ppu);
    /// The ends of the ruler bar's bottom edge, along the defined width.
    std::pair<OdGePoint3d, OdGePoint3d> rulerFoot(double ppu) const;
    /// Up-left and up-right, turned with the text.
    std::pair<OdGeVector3d, OdGeVector3d> rulerDiagonals() const;
    void drawRulerGrey(OdGiViewportDraw* draw, std::span<const OdGePoint3d> box) const;
    std::pair<OdGePoint3d, OdGePoint3d> visibleTickRow(const OdGePoint3d& start, double length) const;
    void drawRulerTicks(double ppu, OdGiViewportDraw* draw) const;
    void showTooltipAt(double value, const OdGePoint3d& anchor, int kind) const;
    /// Where the point falls on the edge from `from` towards `to`, snapped to whole text heights; 0 before `from`.
    double snappedRulerPosition(const OdGePoint3d& from, const OdGePoint3d& to, const OdGePoint3d& point) const;
    /// The right margin for the point: the strip's length less its snapped place on the bottom edge, never below 0.
    double rightMarginAt(const OdGePoint3d& point) const;
    /// Gives the box a new first corner and width, keeping its height; the frame grows from there.
    void placeBox(const OdGePoint3d& first, double width);
    void stretchWidth(const OdGePoint3d& point);
    void endRulerDrags();
    /// Moves the caret for the key, and ends an input method's composition.
    void moveCaretByKey(int key, bool control);
    KeyOutcome moveCaretForKey(int key, bool control, const std::optional<std::array<int, 4>>& collapsed);
    void stepLeft(int lineIndex, int glyph);
    void stepRight(int lineIndex, int glyph);
    void moveVertically(int lineIndex, int glyph, int step);
    /// The line under the point; none when the frame or the lines are degenerate, -1 without lines.
    std::optional<int> lineAtPoint(const OdGePoint3d& point, bool fromFirstLine) const;
    /// How far below the frame's top edge the point lies, from the first line's top with `fromFirstLine`.
    std::optional<double> distanceBelowFrameTop(const OdGePoint3d& point, bool fromFirstLine) const;
    std::optional<int> glyphAtPoint(const OdGePoint3d& point, int lineIndex) const;
    /// How far along the line the point lies, and where its text starts; the glyph the point lies outside at.
    struct AlongLine {
        double distance = 0;
        double start = 0;
        std::optional<int> outside;
    };
    std::optional<AlongLine> alongLine(const OdGePoint3d& point, const CLuNoteLine& line, int lineIndex) const;
    std::array<OdGePoint3d, 4> specialObjectBox(const CLuNoteGlyph& glyph) const;
    bool isWordSeparator(const CLuNoteGlyph& glyph) const;
    /// Runs the field dialog on the glyph's own field and shows the new value.
    void editGlyphField(CLuNoteGlyph& glyph);
    /// The records of a fold: the typed glyph, then, in a new group, it and the glyphs it takes from the line.
    void recordFold(const CLuNoteGlyph& typed, int lineIndex, int glyphIndex, int firstRemoved, bool selection);
    /// Takes [from, to) out of the line, keeping the glyphs alive, and its width with them.
    void takeGlyphs(CLuNoteLine& line, int from, int to);
    /// Whether the text before the caret may end in `before` once the wrapped lines are joined.
    bool mayFollow(int lineIndex, int glyphIndex, const QString& before) const;
    void keepPlaceholdersUnique();
    // The recognisers of what is typed, each a step of the insertion.

    /// What a recogniser did with the glyph being inserted.
    enum class Recognition {
        /// Left it alone.
        Unchanged,
        /// Saw what it looks for and left the text as it stands: a line toggle outside single-line text, a number
        /// that AutoStack leaves unstacked.
        Taken,
        /// Changed its text, and the glyphs before it that it took in: undone in two steps.
        Folded,
    };
    /// Folds "%%" and a letter into one glyph, or switches a line toggle of single-line text.
    Recognition handleSpecialChars(CLuNoteGlyph* glyph, int& lineIndex, int& glyphIndex);
    /// Folds "\U+" and four hexadecimal digits into the one character.
    Recognition handleUnicodeChars(CLuNoteGlyph* glyph, int& lineIndex, int& glyphIndex);
    /// Turns the first "<>" of dimension text into its measurement placeholder. Always false.
    bool handleDimensionChars(CLuNoteGlyph* glyph, int& lineIndex, int& glyphIndex);
    /// Turns a typed "%<code>%" into a field glyph with a new, evaluated field.
    Recognition handleFieldChars(CLuNoteGlyph* glyph, int& lineIndex, int& glyphIndex);
    /// AutoStack: a number, a stack character and a number, closed by a typed space, become one stack.
    Recognition handleStackText(CLuNoteGlyph* glyph, int& lineIndex, int& glyphIndex);

    /// What the modes that run beside an insertion let it do, worked out once as it begins.
    struct InsertionRules {
        /// Undo or Redo replays the history: what goes in is recorded by no one.
        bool replaying = false;
        /// A paste runs, which lays its text out once, at its end.
        bool pasteRunning = false;
        /// The text being read in.
        bool reads = false;
        /// An input method's composition, recorded once it is committed.
        bool composition = false;
        /// Typing over the character after the caret.
        bool overwrites = false;
        /// AutoCaps may change the letter.
        bool capitalises = false;
        bool recognises = false;
        /// The glyph typed is recorded for Undo, also where the layout folds it into a dimension's placeholder.
        bool records = false;
    };
    /// What the recognisers made of the glyph being inserted.
    struct Recognised {
        /// Its text changed and took in glyphs before it: the insertion is undone in two steps.
        bool folded = false;
        /// The AutoStack recogniser made a stack of the number before the space that closed it.
        bool stacked = false;
    };
    /// Where the glyph went: its line, and its index there.
    struct Placed {
        int line = 0;
        int index = 0;
    };
    InsertionRules insertionRules(const CLuNoteInsertion& request) const;
    /// Takes out the selection, or in overwrite mode the character after the caret; whether it took any.
    bool replaceForInsertion(const CLuNoteInsertion& request, const InsertionRules& rules);
    /// The glyph of the request in the style and colour it takes, not yet in a line; null where the line refuses it.
    CLuNoteGlyphPtr makeGlyph(const CLuNoteInsertion& request, const InsertionRules& rules, CLuNoteLine& line);
    /// Lets the recognisers fold the glyph, about to go in before that glyph of the line, with what it follows.
    Recognised recognise(CLuNoteGlyph& glyph, const InsertionRules& rules, int lineIndex, int index);
    /// Measures the glyph and puts it in at the caret.
    Placed placeGlyph(const CLuNoteGlyphPtr& glyph, const InsertionRules& rules);
    /// Lays the paragraph out again and moves the caret after the glyph.
    void layOutInsertion(const CLuNoteGlyphPtr& glyph, const CLuNoteInsertion& request, const InsertionRules& rules,
                         const Placed& placed);
    /// Whether a dimension's text applies its rules to the insertion.
    bool followsDimensionRules(const CLuNoteInsertion& request, const InsertionRules& rules) const;
    void recordInsertionStep(const CLuNoteGlyph& glyph, const CLuNoteInsertion& request, const InsertionRules& rules,
                             bool recordedByLayout, bool replacedSelection, bool folded);
    /// Wraps the lines again and places the caret, over the space that closed a stack.
    void wrapAfterInsertion(const CLuNoteInsertion& request, const InsertionRules& rules, bool stacked);
    void scheduleSpellCheck(const InsertionRules& rules);
    void recordInsertion(const CLuNoteGlyph& glyph, bool replacedSelection, bool converted);
    /// Records the glyph being typed as inserted before that index of the line, unless it is recorded already.
    void recordTypedGlyphAt(const CLuNoteGlyph& glyph, int lineIndex, int index);
    /// After a press in the text, the selection runs to the point; false when the press was elsewhere.
    bool dragSelection(const OdGePoint3d& point);
    /// Whether the press comes within a double-click interval and the drag distance of the last double click.
    bool isTripleClick(const QPoint& pixel) const;
    /// Drops the selection dragged from it at the point: moved, or with `copy` copied; true after a move or when the
    /// point lies inside the selection, false when nothing was dropped or after a copy.
    bool onDropSelection(const OdGePoint3d& point, bool copy);
    /// The glyph position as a count of glyphs from the start of the text, and back; lines wrap anew after an edit,
    /// but the count stays where it was.
    int textOffsetOf(int lineIndex, int glyphIndex) const;
    std::pair<int, int> positionAtOffset(int offset) const;
    /// The press in the text ends: a click without a selection puts the caret there.
    void endTextPress(const OdGePoint3d& point, Qt::KeyboardModifiers modifiers);
    bool allSelected() const;
    /// Takes the typing records of the first glyphs of the line off the undo stack, when they are the records on
    /// top; false, with nothing taken, otherwise.
    bool takeTypedListLabel(int lineIndex, int glyphs);
    /// In dimension text, a capital X after a backslash breaks the line there; false when the key is typed.
    bool breakDimensionLine(const QKeyEvent& event);
    /// A right press: a stack, field or placeholder under it becomes the selection; otherwise nothing changes.
    void selectSpecialGlyphForMenu(const OdGePoint3d& point, const QPoint& pixel);
    /// Commits the edit, and hands the key or the press (at that pixel of the view) that did it on to the command
    /// that ran the edit; nothing is handed on while a composition holds the commit back.
    void closeHandingOn(const QKeyEvent& key);
    void closeHandingOn(const QMouseEvent& press, const QPoint& pixel);
};

using CLuNoteEditorPtr = OdSmartPtr<CLuNoteEditor>;

/// For an annotative entity whose text keeps its orientation on the sheet, replaces the five vectors with the axes of
/// the screen of its own drawing's view (the active drawing's where no open drawing holds it); leaves them alone for
/// any other entity.
void getUcsVectors(OdDbEntityPtr entity, OdGeVector3d& direction, OdGeVector3d& normal, OdGeVector3d& xAxis,
                   OdGeVector3d& yAxis, OdGeVector3d& zAxis);
