#pragma once

#include "kernel/core/LuString.h"
#include "kernel/properties/LuVariant.h"
#include "properties/LuAdditionalSelection.h"
#include "sdk/database/OdDbDatabaseReactor.h"
#include "sdk/database/OdDbObjectId.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "tables/LuCellRange.h"
#include "tables/LuTableBorder.h"
#include "tables/LuTableCellBoundary.h"
#include "tables/LuTableCellGrip.h"
#include "trackers/highlight/LuHighlightSettings.h"

#include <QImage>
#include <QPointF>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CLuDocument;
class CLuHitTestInfo;
class CLuSelectionSet;
class CLuTableAutoFill;
class CLuTableEditorUI;
class CLuTrackerContext;
class CLuView;
class OdDbTable;
class QKeySequence;
class QPoint;
class QWidget;
struct OdGsDCPoint;

/// The in-place editor of one table of a document: the table, the range of its cells being edited, and what is
/// shown and asked while it is edited. An interactive editor is the one the user works with: it has a user
/// interface and offers the table to the properties palette. A passive one stands for a table that is only
/// selected, or that another part of the application named; it serves hit tests and queries.
///
/// The document's table-edit tracker makes, holds and releases the editors; an editor lives as long as a reference
/// to it does. It watches its drawing and rebuilds itself when its table changes.
class CLuTableEditor : public CLuAdditionalSelection,
                       public OdDbDatabaseReactor,
                       public CLuHighlightSettings::ICustomHighlightCallback {
    ODRX_DECLARE_MEMBERS(CLuTableEditor);

public:
    /// What lies under a point of the table or of its headers.
    enum HitType : std::int32_t {
        kHitNothing = 0,
        kHitRowHeader = 1,
        kHitColumnHeader = 2,
        kHitCell = 3,
        /// The header cell above the row numbers and left of the column letters: the whole table.
        kHitTableCorner = 4,
        /// Never found under a point: handed to the selection when an auto-fill drag ends.
        kHitFillDrag = 6,
    };

    /// A hit; the row and column are written only for the kinds they concern.
    struct TableHitTestInfo {
        std::int32_t m_hitType = kHitNothing;
        std::int32_t m_row = -1;
        std::int32_t m_column = -1;
    };

    /// Where an auto-fill drag goes, in the table's own rows and columns.
    enum DragDirection : std::int32_t { kDragRight = 0, kDragDown = 1, kDragLeft = 2, kDragUp = 3 };

    ~CLuTableEditor() override;

    // One count for all the bases: the palette's and the drawing's.
    void addRef() override;
    void release() override;

    /// An editor of the table for the active document, with the range as its cells. Throws OdError for an id that
    /// does not open, and eNotThatKindOfClass for one that is no table.
    static OdSmartPtr<CLuTableEditor> createObject(OdDbObjectId table, const CLuCellRange& range, bool interactive);

    // The edited range

    /// Makes the range the edited one and rebuilds all that shows it. A valid range that reaches beyond the table is
    /// kept, and nothing is shown for it.
    void SetEditCells(const CLuCellRange& range);
    void GetEditCells(CLuCellRange& range) const { range = m_editCells; }
    /// The headers as they are drawn; null while TABLEINDICATOR hides them.
    const CLuTableBorder* GetTableBorder() const { return m_pTableBorder.get(); }
    /// Whether the edited range is valid.
    bool isActive() const;
    OdDbObjectId GetTableId() const { return m_tableId; }
    CLuDocument* GetDocument() const { return m_pDocument; }
    bool IsInteractive() const { return m_bInteractive; }
    CLuTableEditorUI* GetTableEditorUI() const { return m_pEditorUI.get(); }
    /// The layer of the table, read afresh; false when the table or its layer does not open.
    bool IsOnLockedLayer() const;

    /// Grows the range until it cuts no merged block of the table; an invalid range stays as it is.
    void normalizeCellRange(CLuCellRange& range) const;
    /// The outline of the range in the world: five points, the last the first, the corner of a merged block where a
    /// corner cell lies in one.
    static OdGePoint3dArray getCellRangeExtents(const OdSmartPtr<OdDbTable>& table, const CLuCellRange& range);
    /// The range from the first cell, row by row, whose state has the bit 4 to the farthest row and column of any
    /// such cell; four -1 for none. Top and left come from the first cell alone.
    static CLuCellRange getLinkedCellRange(OdDbObjectId table);

    // The properties palette, the highlight and the drawing

    /// The selection set that holds the table, while the editor's document is the active one.
    CLuSelectionSet* Entities() const override;
    bool IsUpdateRequired() const override { return m_bUpdateRequired; }
    /// Whether the path ends at the edited table.
    bool HasCustomHighlight(const OdDbFullSubentPath& path) const override;
    void objectModified(const OdDbDatabase* database, const OdDbObject* object) override;
    /// A drawing is not expected to close under its editor.
    void goodbye(const OdDbDatabase* database) override;

    // State that others ask for without holding an editor

    /// Whether an editor of the document has a valid range; false for no document.
    static bool IsInTableEdit(CLuDocument* document);
    /// The editor that last took a valid range; null once it is gone.
    static CLuTableEditor* GetActiveEditor() { return m_pActiveEditor; }
    /// Whether the last key that reached the active editor was taken by it.
    static bool GetSkipLastKeyboardInput() { return m_bSkipLastKeyboardInput; }

    // Points and cells

    /// The cell under the point, seen in the active view: that one cell, even inside a merged block. False, leaving
    /// the range, when the point is on no cell.
    static bool SelectCellsByPoint(CLuDocument* document, OdGePoint3d point, OdSmartPtr<OdDbTable> table,
                                   CLuCellRange& range);
    /// Appends the tables of the current space that lie under the point, the one made last first; true when some
    /// were found.
    static bool SelectTablesByPoint(CLuDocument* document, OdGePoint3d point, OdDbObjectIdArray& ids);

    // Editing a cell's text

    /// Enters content editing for the current cell, when it holds text that may be edited on an unlocked layer.
    bool SetContentEditMode();
    bool IsContentEditMode() const { return m_bContentEditMode; }
    /// Opens the current cell's text in the note editor: LuResult::kNormal when the edit ended normally, else
    /// LuResult::kCancel, with the cell put back as it was before.
    int openCellForEditing(bool parserData);
    /// Keeps a copy of the table, in no drawing, as it is before its text is edited.
    void SaveTableBeforeCellEdit();
    OdSmartPtr<OdDbTable> getSavedTableBeforeCellEdit() const;
    void CleanSavedTableBeforeCellEdit();
    /// Ends table editing, as an Escape would, when the editor has a valid range.
    void Close();

    // Input

    /// Handles one event of the view; true when it is used up.
    bool EventFilter(CLuHitTestInfo* hit);
    /// Moves the edit cell by a navigation key, into `range` as well; false for another key.
    bool NavigateTableCells(int key, CLuString text, CLuCellRange& range);
    void ShowEditorContextMenu(QPoint globalPos);
    void ShowSequenceOptionContextMenu(QPoint globalPos);
    bool IsSequenceOptionMenuVisiable() const;
    /// Runs a shortcut of the host on the active editor; true when the keys were one.
    static bool ProcessShortcuts(const QKeySequence& keys);
    DragDirection GetDragDirection() const { return m_dragDirection; }
    void SetDragDirection(DragDirection direction) { m_dragDirection = direction; }
    bool IsSequenceDragging() const { return m_bSequenceDragging; }
    /// The cells that the next fill drag goes on from: those last selected with the mouse, or the last fill.
    const CLuCellRange& GetSequenceSourceCells() const { return m_sequenceSourceCells; }
    void SetSequenceSourceCells(const CLuCellRange& cells) { m_sequenceSourceCells = cells; }
    void setIsSequenceDragging(bool dragging) { m_bSequenceDragging = dragging; }
    /// Names the coming change of the drawing as one undo step, where no command has begun one.
    void NameUndoStep(const OdString& name) const;
    /// Set while the grip command runs, by the tracker.
    void SetTableGripCommand(bool running) { m_bTableGripCommand = running; }
    bool IsTableGripCommand() const { return m_bTableGripCommand; }

    // Selection and hit tests: what lies under a point, and which cells a click, a drag or a fill drag takes

    /// A cell before the headers, a row header before a column header; the record is written for a hit only.
    HitType HitTest(const OdGePoint3d& point, TableHitTestInfo& info);
    /// Turns a press and a release on what `type` names into a range grown to whole merged blocks; a release out of
    /// the table is moved onto its outline in `points`. Extending joins it to the edited cells. Always true.
    bool Select(HitType type, OdGePoint3d* points, bool extend, CLuCellRange& range);
    /// Grows the range by the cell or header under the point.
    void AddCellRange(CLuCellRange& range, OdGePoint3d point, bool extend);
    /// One row or column without the merged cells at its ends; nothing for an index the table has not.
    void SelectByRowOrColumn(int index, bool isRow, CLuCellRange& range);
    /// The point of the table's outline closest to the point.
    OdGePoint3d GetRangeOnClickingOutside(OdGePoint3d point);
    /// The cells that a fill drag from one point to another covers, and its direction; the edited cells follow it
    /// while it is within the table. Always true.
    bool getDraggingCellRangeFromPoints(OdGePoint3d from, OdGePoint3d to, CLuCellRange& range);
    /// Whether uniting the range with the four bounds changed it.
    bool UpdateRange(CLuCellRange& range, int top, int left, int bottom, int right);

    // Drawing: the headers, the frames of the edited and linked cells, the cell grips, the rubber band, the lock

    /// Appends the grips of a valid edited range, in the order of CLuTableCellGrip::Index.
    void getCellGripPoints(OdGePoint3dArray& points) const;
    /// Whether the fill grip is shown: a flag of the editor's preferences.
    static bool IsDragGripsEnabled();
    /// The first grip within the grip size of the cursor; false, leaving the index, for none.
    bool HitTestGrips(const CLuHitTestInfo* hit, int& index) const;
    bool isClickedOnGrip(CLuHitTestInfo* hit) const;
    static double squared_distance(const OdGsDCPoint& a, const OdGsDCPoint& b);
    /// The point of the first hovered grip.
    bool GetHoverCellGripPoint(OdGePoint3d& point) const;
    /// Hands the editor's drawables to the tracker context, or only the rubber band of a running drag.
    void Draw(CLuTrackerContext* ctx, bool bRubberBandOnly);
    /// Paints a lock beside the cursor over a locked or linked cell.
    void DrawCursorIcon(CLuTrackerContext* ctx, const CLuHitTestInfo* hit);

    // Checks: whether an operation may be offered for a range of a table. None changes the drawing; a range that is
    // not valid, or reaches beyond the table, is refused.

    static bool CanUnMerge(OdDbObjectId table, CLuCellRange range);
    /// 0 not at all, 1 across columns only, 2 across rows only, 3 both.
    static int CanMerge(OdDbObjectId table, CLuCellRange range);
    /// Not all of them, nor from a linked cell.
    static bool CanDeleteRows(OdDbObjectId table, CLuCellRange range);
    static bool CanDeleteColumns(OdDbObjectId table, CLuCellRange range);
    /// From a linked cell, only at the edge of the linked cells on that side.
    static bool CanInsertAbove(OdDbObjectId table, CLuCellRange range);
    static bool CanInsertBelow(OdDbObjectId table, CLuCellRange range);
    static bool CanInsertLeft(OdDbObjectId table, CLuCellRange range);
    static bool CanInsertRight(OdDbObjectId table, CLuCellRange range);
    /// Two columns or more; two rows or more.
    static bool CanColumnSizeEqually(OdDbObjectId table, CLuCellRange range);
    static bool CanRowSizeEqually(OdDbObjectId table, CLuCellRange range);
    /// Of the first cell, a text cell.
    static bool CanEditContent(OdDbObjectId table, CLuCellRange range);
    static bool CanEditFormat(OdDbObjectId table, CLuCellRange range);
    /// Whether the data type of a cell of the range may change: one whose content and format may be edited and that
    /// holds no field.
    static bool CanEditDatatype(OdDbObjectId table, CLuCellRange range);
    /// The letters of a column counted from 1: "A", "Z", "AA"; empty for 0 or less.
    static void CalcColTextFromColNo(int column, CLuString& letters);

    /// The same of a table at hand, which may be in no database.
    static bool CanEditDatatype(const OdSmartPtr<OdDbTable>& table, CLuCellRange range);
    /// One cell, or exactly one merged block.
    static bool CanSetFormula(OdDbObjectId table, CLuCellRange range, bool checkContent);
    /// Whether the clipboard holds the editor's own copy or plain text.
    static bool CanPaste();
    /// Whether a cell of the edited range holds a text, a field or a block.
    bool HasContentInTable() const;
    /// The range spanned by the cells under two points, written into `range` when both are on cells; the answer is
    /// always false.
    static bool SelectCellsByRect(CLuDocument* document, const OdGePoint3d& first, const OdGePoint3d& second,
                                  OdSmartPtr<OdDbTable> table, CLuCellRange& range);

    // Cell references and range texts

    /// Reads a reference such as "B3", or column letters alone (row -1), into a one-cell range; the text keeps its
    /// letters only. False, leaving the cell, for anything but one or two letters and a row number of at least 1.
    static bool getCellFromString(CLuString& reference, CLuCellRange& cell);
    /// Reads "A1:C4", "C4:A1", "A:C", "2:4" or "B" into a range completed from and kept inside the limits; the range
    /// stays as it was for a text that is none of these.
    static void ConvertStringToCellRange(const CLuString& text, CLuCellRange& range, const CLuCellRange& limits);
    /// The number that the text's last digits make ("Item 12" gives 12), 0 when it ends in none.
    static int rAtoI(CLuString text);

    // Rows, columns, merged blocks, sizes and contents of the edited cells. An interactive editor names each change
    // as one undo step; on a locked layer nothing happens. A change that the drawing refuses, a locked layer of
    // another table whose formulas follow for one, is taken back whole, and the user is told why.

    enum MergeStyle : std::int32_t { kMergeAll = 0, kMergeHorizontal = 1, kMergeVertical = 2 };
    /// As many rows as the edited cells have, one for a single merged block, above or below them as the user sees
    /// the table; the cells' formulas, and those of the tables that read them, follow. True when rows went in.
    bool InsertRows(bool above);
    /// Columns to the left or right; a title block next to them spans them too.
    bool InsertColumns(bool left);
    /// The edited rows or columns; false when they are all the table has.
    bool DeleteRows();
    bool DeleteColumns();
    /// The edited columns as wide as their average; the rows as high as the highest.
    void ColumnSizeEqually();
    void RowSizeEqually();
    /// The edited cells as one block, or one for each row or column, each keeping its first cell's content. Asks
    /// first when a cell holds something. False when they cannot be merged so, or the user declines.
    bool MergeCells(MergeStyle style);
    /// True when no edited cell holds anything, or the user agrees that only the first cell's content stays.
    bool ShowMergeMessage();
    /// `noUndoName` when the step is somebody else's to name.
    bool UnmergeCells(bool noUndoName);
    /// Empties every cell of the range but its first; the caller names the step and lays the table out.
    void DeleteCellContents(const CLuCellRange& range);
    /// Empties the edited cells whose contents are not locked; `withFormat` also forgets their own formatting where
    /// that is not locked.
    void DeleteAllContents(bool withFormat);

    // Copy, paste and auto-fill (CLuTableCellClipboard and CLuTableAutoFill do the work)

    /// Copies the edited cells to the clipboard and, with `cut`, empties them. False for a passive editor, or when
    /// the copy cannot be written; the clipboard and the cells are then as they were.
    bool Copy(bool cut);
    /// Pastes the clipboard at the edited cells as the undo step "PASTE CELLS". False, with no step left behind, for
    /// a passive editor, when there is nothing to paste, and when a lock or the user refused the paste.
    bool Paste();
    /// Ctrl with V pastes, with C copies, with X cuts; false for another key.
    bool RunClipboardKey(int key);
    /// Writes the text into every edited cell; false, at the first refusal, when a cell is locked or the user keeps
    /// its contents. The caller's transaction decides what becomes of the cells already written.
    bool pasteClipboardText(const CLuString& text);
    /// Whether a paste may write into the cell; asks once a paste, `asked` being its flag.
    static bool replaceCellContent(OdSmartPtr<OdDbTable> table, int row, int column, bool& asked);
    /// An information message; an empty title is the application's name.
    static void showMessage(CLuString text, CLuString title);

    /// Fills the cells of the target beyond the seed cells from them, as the option word asks. False when the table
    /// does not open for write or the drag direction is none of the four.
    bool populateCellSequence(const CLuCellRange& target);
    /// One (kind, step) per line of the seed cells across the drag.
    std::vector<std::pair<int, CLuVariant>> getSequenceDiff() const;
    /// The text of the k-th target of a seed line, counted from its base cell.
    CLuString GetCalculatedCellString(const int& row, const int& column, const int& lineIndex, const int& k,
                                      const std::vector<std::pair<int, CLuVariant>>& sequence) const;
    /// The base cell's formula moved k cells along the drag; empty without one.
    CLuString GetCalculatedFormula(const int& row, const int& column, const int& k) const;
    /// A single cell reference moved k cells along the drag; empty for a text that is none.
    CLuString GetCalculatedCellFormula(CLuString reference, const int& k) const;
    /// The kind of series that a cell holding the text continues as.
    int getCellType(const CLuString& text, const int& row, const int& column) const;
    /// Gives the target cell the source cell's formatting (with `all` the whole of it), keeping the target's locks.
    static void applyProperties(OdSmartPtr<OdDbTable> table, int sourceRow, int sourceColumn, int targetRow,
                                int targetColumn, bool all);
    /// The option word of the auto-fill option menu, the same for every editor: at first 5, "Fill Series".
    static int getCellSequenceOptionType();
    static void setCellSequenceOptionType(int options);

    // The borders of the edited cells
    /// Runs the Cell Format dialog on the edited cells, as one undo step. A table on a locked layer is left alone.
    void invokeCellFormatDlg();

protected:
    CLuTableEditor();

private:
    /// On the command line of the editor's document.
    void printMessage(const CLuString& text) const;
    void restoreCellFromSavedTable(int row, int column);
    /// Replaces the current cell's text by a typed one and opens it in the note editor, as one undo step.
    void typeIntoCell(const CLuString& text);
    bool canTypeIntoCell(const OdSmartPtr<OdDbTable>& table) const;
    /// Where the keys of the application go first: the command line, else the drawing area.
    QWidget* keyInputWidget() const;
    /// Where the tool bar goes, in global pixels: above the top-left corner of the extents (the table and its headers),
    /// or below them where the view has no room above.
    QPoint toolBarPosition(const OdGeExtents3d& extents) const;
    /// The linked cells of the table, found again only after the table changed.
    CLuCellRange linkedCells();
    /// Tells the main window of a change to this editor; only an interactive one does.
    void announce(int eventType);
    /// Has the editor's drawables drawn anew, after what they show changed.
    void redrawShown() const;
    /// Presses on grips, rubber bands over the cells and headers, and hovering over grips; none for other events.
    std::optional<bool> filterLeftButton(CLuHitTestInfo* hit);
    void letGoOfPressedGrip();
    /// Fills the cells that a fill drag covers from the cells it started from, which it then stands for.
    bool finishFillDrag(const OdGePoint3d& press, const OdGePoint3d& release, CLuCellRange& range);
    /// The part joined to the edited cells when extending a valid selection.
    CLuCellRange joinedToEditCells(const CLuCellRange& part, bool extend) const;
    /// Makes the headers, the frames and the grips for the edited range; the extents are where the tool bar goes.
    void rebuildDrawables(const OdSmartPtr<OdDbTable>& table, OdGeExtents3d& toolBarExtents);
    /// Grows the range by the blocks of the table that its edges cut, until none does.
    static void normalizeCellRange(const OdDbTable& table, CLuCellRange& range);
    /// Runs a change of the edited table as the structure edits do: quiet on a locked layer, as the named undo step
    /// of an interactive editor, hidden from the editor's own reactor, and taken back whole when the drawing refuses
    /// a part of it. False when the table does not open, or the change did nothing.
    bool changeTable(const OdString& undoName, const std::function<bool(OdDbTable&)>& change);

    /// The fill of the table from the seed cells along the drag, with the option word.
    CLuTableAutoFill autoFill(OdSmartPtr<OdDbTable> table) const;

    OdDbObjectId m_tableId;
    CLuCellRange m_editCells;
    /// The range whose values give the pattern of the next auto-fill.
    CLuCellRange m_sequenceSourceCells;
    std::unique_ptr<CLuTableEditorUI> m_pEditorUI;
    bool m_bUpdateRequired = true;
    bool m_bInteractive = false;
    /// A cell's text is open in the note editor: no outline, grips or cursor icon, no tool bar.
    bool m_bContentEditMode = false;
    /// The left button went down on the table and a rubber band follows the mouse.
    bool m_bRectSelecting = false;
    OdGePoint3d m_rectStartPoint;
    OdGePoint3d m_rectEndPoint;
    HitType m_rectStartHitType = kHitNothing;
    CLuDocument* m_pDocument = nullptr;
    /// Set while the editor changes its table or itself, so that it does not hear its own changes.
    bool m_bBusy = false;
    OdDbObjectId m_layerId;
    std::unique_ptr<CLuSelectionSet> m_pSelectionSet;
    std::unique_ptr<CLuHighlightSettings::SaveState> m_pHighlightState;
    bool m_bTableGripCommand = false;
    /// A cell grip pressed, whose drag begins once the mouse moves on from it, with the button held or after the
    /// click; a double click, or a press elsewhere, lets go of it.
    struct PressedGrip {
        int index = -1;
        QPointF pixel;
    };
    std::optional<PressedGrip> m_pressedGrip;
    OdSmartPtr<OdDbTable> m_pSavedTable;
    QImage m_contentLockedIcon;
    QImage m_formatLockedIcon;
    /// The headers, while TABLEINDICATOR shows them; made anew for each range, as are the frames and grips.
    OdSmartPtr<CLuTableBorder> m_pTableBorder;
    OdSmartPtr<CLuTableCellBoundary> m_pSelectionBoundary;
    /// Null when the table has no linked cells.
    OdSmartPtr<CLuTableCellBoundary> m_pLinkedBoundary;
    OdArray<OdSmartPtr<CLuTableCellGrip>> m_cellGrips;
    DragDirection m_dragDirection = kDragRight;
    /// Counts the changes of the table that the editor has heard of; what it keeps of the table is this new.
    std::uint64_t m_tableRevision = 0;
    struct KeptCells {
        std::uint64_t revision = ~std::uint64_t(0);
        CLuCellRange cells;
    };
    KeptCells m_linkedCells;
    struct KeptSize {
        std::uint64_t revision = ~std::uint64_t(0);
        double size = 0;
    };
    /// The unit of the frames' bands.
    KeptSize m_frameSize;
    /// The revision that the headers were worked out for.
    std::uint64_t m_borderRevision = ~std::uint64_t(0);
    bool m_bSequenceDragging = false;

    static std::map<int, bool> m_activeEditors;
    static CLuTableEditor* m_pActiveEditor;
    static bool m_bSkipLastKeyboardInput;
};
