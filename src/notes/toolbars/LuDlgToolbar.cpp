/*
 * Gives the in-place editor's tool bars their common behaviour: a place near the edited text,
 * dragging, icons, undo and clipboard commands, and key handling. For placing, `adjustToolbar`
 * gets the screen areas to avoid from `areasOfTheEdit`, lets `placement` choose a point and stores
 * it as the last position. The commands go to the tracker's active editor and do nothing when
 * there is none. `filterKeysAndClosing` passes key presses to the virtual `keyPressed`, with the
 * control signals disconnected for the duration of the call.
 */
#include "notes/toolbars/LuDlgToolbar.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuView.h"
#include "notes/LuNoteEditor.h"
#include "notes/LuNoteEditorAxes.h"
#include "notes/LuNoteEditorTracker.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/geometry/OdGeExtents3d.h"

#include <QAbstractButton>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <limits>

// Static, so that the position outlives a single tool bar: one bar leaves it behind and the next
// can open there.
int CLuDlgToolbar::s_lastPostionX = 0;
int CLuDlgToolbar::s_lastPostionY = 0;

namespace {

// Pixels left free between the bar's outer edge and the text, used below the text as well as above
// it.
constexpr int kGapAboveText = 21;
constexpr int kTopWhenOutside = 15;

/// Names of the objects that belong to a tool bar, its popups or the editor's dialogs, matched anywhere in a name
/// without regard to case.
constexpr const char* kMemberNames[] = {
    "CLuDlgNoteBackgroundMask",
    "LuDlgSpellOption",
    "LuDlgDictionarySetting",
    "NoteToolbar",
    "MultiLineToolbar",
    "SimpleNoteToolbar",
    "NoteContextMenus",
    "QComboBoxPrivateContainerClass",
    "CLuQtColorPicker",
    "CLuDlgField",
    "CLuDlgNoteMessageBox",
    "qt_msgbox_buttonbox",
    "CLuDlgFieldOpFilename",
    "CLuDlgNoteFindReplace",
    "heightComboBox",
    "trackSpinBox",
    "obliqueSpinBox",
    "widthSpinBox",
    "LuDlgNoteStack",
    "NoteFindReplaceDialog",
    "qt_edit_menu",
    "LuDlgNoteParagraph",
    "QWidget",
};

// A part of the name is enough, so a name such as `myHeightComboBoxPopup` counts through
// `heightComboBox`. An empty name matches nothing.
bool namesMember(const QString& name)
{
    return std::ranges::any_of(
        kMemberNames, [&name](const char* part) { return name.contains(QLatin1String(part), Qt::CaseInsensitive); });
}

QWidget* mainWindow()
{
    return GetLuSystemServices()->GetMainWindow();
}

} // namespace

CLuDlgToolbar::CLuDlgToolbar(CLuNoteEditorTracker* tracker, int dialogId)
    : CLuDialog(mainWindow(), true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_pTracker(tracker), m_nDialogId(dialogId)
{
    // With a document open the context help button is dropped, and the customise hint makes the
    // listed title bar hints count instead of the default ones.
    if (ACTIVE_DOCUMENT())
        setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::CustomizeWindowHint);
    // The keyboard stays with the drawing, where the text is typed (see the tracker's showToolbar).
    setAttribute(Qt::WA_ShowWithoutActivating);
}

// Also keeps the place to which the user dragged the bar, which the dragging itself does not
// store.
CLuDlgToolbar::~CLuDlgToolbar()
{
    setLastPosition(pos());
}

void CLuDlgToolbar::setLastPosition(const QPoint& position)
{
    s_lastPostionX = position.x();
    s_lastPostionY = position.y();
}

// Goes straight to QDialog, so a filter that the direct base class may have is passed over.
bool CLuDlgToolbar::eventFilter(QObject* watched, QEvent* event)
{
    return QDialog::eventFilter(watched, event);
}

// Remembers how far the cursor is from the bar's corner. Pressed at (500, 300) with the bar at
// (450, 280), the offset is (50, 20); a cursor moved to (600, 350) then puts the bar at (550,
// 330).
void CLuDlgToolbar::mousePressEvent(QMouseEvent*)
{
    m_bDragging = true;
    m_dragOffset = QCursor::pos() - pos();
}

void CLuDlgToolbar::mouseMoveEvent(QMouseEvent*)
{
    if (m_bDragging)
        setProperty("pos", QCursor::pos() - m_dragOffset);
}

void CLuDlgToolbar::mouseReleaseEvent(QMouseEvent*)
{
    m_bDragging = false;
}

// Tries the areas in their order, above each one before below it, and takes the first point where
// the bar with its decoration stays inside the main window. The decoration is allowed for on both
// sides. For an area from 300 to 320, a bar 60 high and a decoration of 30, above gives 300 - 21 -
// 30 - 59 = 190 and below gives 320 + 21 + 30 = 371.
QPoint CLuDlgToolbar::placement(const QRect& mainFrame, const QSize& toolbar, int decoration,
                                std::span<const QRect> keepClear)
{
    // Centred on the window wherever it stands on the desktop, not only for a window at the left edge.
    const int x = mainFrame.left() + (mainFrame.width() - toolbar.width()) / 2;
    // A window manager puts the title bar of a window shown for the first time above or below the point it is moved
    // to, as its kind goes: the bar keeps its gap in either case.
    const auto fits = [&](int y) {
        return y - decoration >= mainFrame.top() && y + toolbar.height() + decoration - 1 <= mainFrame.bottom();
    };
    for (const QRect& area : keepClear) {
        if (const int above = area.top() - kGapAboveText - decoration - (toolbar.height() - 1); fits(above))
            return {x, above};
        if (const int below = area.bottom() + kGapAboveText + decoration; fits(below))
            return {x, below};
    }
    // No area leaves room on either side, so the bar goes near the top of the window, where it may
    // cover the text.
    return {x, mainFrame.top() + kTopWhenOutside};
}

namespace {

/// Pixels a drawing unit along the editor's axes, the larger of the two, as the ruler is drawn.
double pixelsPerUnit(const CLuView& view, const CLuNoteEditor& editor)
{
    // Subtracting the projected base point leaves only the projected direction, and its length
    // does not depend on how the text is turned: (30, 40) on the screen counts as 50 pixels.
    const OdGePoint3d& at = editor.m_frame.rectangle()[0];
    const QPointF origin = view.WorldToScreen(at);
    const QPointF along = view.WorldToScreen(at + editor.m_textDirection) - origin;
    const QPointF up = view.WorldToScreen(at + editor.m_yDirection) - origin;
    return std::max(std::hypot(along.x(), along.y()), std::hypot(up.x(), up.y()));
}

/// The corners of a table's box with the headers that the table editor draws round it while a cell is edited: a band
/// of column letters above and of row numbers beside it, each less than the table's smallest row or column.
std::array<OdGePoint3d, 8> tableWithHeaders(const OdDbTable& table)
{
    OdGeExtents3d box;
    table.getGeomExtents(box);
    // Starts at the largest double so that the first row or column replaces it. Rows of 0.5 and
    // 0.3 and a column of 2 give 0.3.
    double header = std::numeric_limits<double>::max();
    for (int row = 0; row < table.numRows(); ++row)
        header = std::min(header, table.rowHeight(row));
    for (int column = 0; column < table.numColumns(); ++column)
        header = std::min(header, table.columnWidth(column));
    // A table without rows and columns leaves the start value in place, and an empty box has
    // nothing to widen; neither is expanded.
    if (box.isValidExtents() && header < std::numeric_limits<double>::max())
        box.expandBy(OdGeVector3d(header, header, header));
    const OdGePoint3d& low = box.minPoint();
    const OdGePoint3d& high = box.maxPoint();
    // All eight corners are needed, because in a tilted view any of them may project to the
    // outline's edge.
    return {OdGePoint3d(low.x, low.y, low.z),   OdGePoint3d(high.x, low.y, low.z),  OdGePoint3d(low.x, high.y, low.z),
            OdGePoint3d(high.x, high.y, low.z), OdGePoint3d(low.x, low.y, high.z),  OdGePoint3d(high.x, low.y, high.z),
            OdGePoint3d(low.x, high.y, high.z), OdGePoint3d(high.x, high.y, high.z)};
}

} // namespace

// Returns the areas in order of preference: for a table cell the whole table first, then the text
// alone. An empty list means that nothing could be measured, and `adjustToolbar` then uses the
// last position.
std::vector<QRect> CLuDlgToolbar::areasOfTheEdit(const CLuNoteEditor& editor) const
{
    const CLuDocument* document = this->document();
    const CLuView* view = document ? document->GetActiveView() : nullptr;
    const QWidget* viewWidget = document ? document->GetViewWidget() : nullptr;
    if (!view || !viewWidget)
        return {};
    // Maps drawing points to desktop pixels, the coordinates in which the main window's frame is
    // given, and takes their upright bounding box, also for rotated text.
    const auto onScreen = [&](std::span<const OdGePoint3d> corners) {
        QPolygon outline;
        for (const OdGePoint3d& corner : corners)
            outline << viewWidget->mapToGlobal(view->WorldToScreenPixel(corner));
        return outline.boundingRect();
    };
    try {
        QRect text = onScreen(std::span(editor.m_frame.rectangle()).first(4));
        // The ruler is part of the area to keep clear only while it is shown.
        if (editor.showsRuler())
            text |= onScreen(editor.rulerOutline(pixelsPerUnit(*view, editor)));
        std::vector<QRect> areas;
        // A cell's bar keeps clear of the rows and columns about it, where the formulas it is given point.
        if (const OdDbTablePtr table =
                editor.m_mode == CLuNoteEditor::kTableCell ? OdDbTable::cast(editor.m_table) : OdDbTablePtr())
            areas.push_back(onScreen(tableWithHeaders(*table)) | text);
        // Comes second, so that a table too large to leave room still lets the bar stand clear of
        // the text itself.
        areas.push_back(text);
        return areas;
    } catch (const OdError&) {
        // A failed measurement costs only the automatic placing; the bar still gets a position.
        return {};
    }
}

// Moves the bar clear of the edited text, or to the last position if that is asked for or no area
// is known.
void CLuDlgToolbar::adjustToolbar(double toolbarWidth, bool useLastPosition)
{
    const QWidget* main = mainWindow();
    const CLuNoteEditor* editor = activeEditor();
    const std::vector<QRect> areas =
        !useLastPosition && main && editor ? areasOfTheEdit(*editor) : std::vector<QRect>();
    // A missing main window also ends here, as it leaves the list empty; the code below can use
    // `main` without a test.
    if (areas.empty()) {
        move(lastPosition());
        return;
    }
    // Until the bar has been shown, its title bar and borders are taken to be those of the main window.
    const int ownDecoration = frameGeometry().height() - height();
    const int decoration = ownDecoration > 0 ? ownDecoration : main->frameGeometry().height() - main->height();
    const QPoint at = placement(main->frameGeometry(), QSize(int(toolbarWidth), height()), decoration, areas);
    // Stored as well, so that a later call that asks for the last position returns to this point.
    setLastPosition(at);
    move(at);
}

// Answers more than parenthood: it climbs from the object through its parents and accepts the
// first whose name or class belongs to the editor's windows, even if this bar is not among them. A
// null object gives false.
bool CLuDlgToolbar::isParentOf(QObject* object)
{
    for (QObject* current = object; current; current = current->parent()) {
        if (namesMember(current->objectName()) || current->inherits("CLuDlgNoteMessageBox"))
            return true;
        if (current == this || current->inherits("CLuDlgNoteFindReplace"))
            return true;
    }
    return false;
}

// The dark icon needs both a dark style and a dark theme; otherwise the light one is used. The
// name `bold` leads to `bold.svg` in the dark folder or `bold.png` in the light one.
QIcon CLuDlgToolbar::loadIcon(CLuUIStyle::UIStyle style, const QString& name)
{
    static const QString darkFolder = QStringLiteral(":/images/mtext/svg_icons/dark/");
    static const QString lightFolder = QStringLiteral(":/images/mtext/");
    QIcon icon;
    if (style >= CLuUIStyle::kDark && GetLuSystemServices()->IsDarkTheme())
        icon.addFile(darkFolder + name + ".svg", {}, QIcon::Normal, QIcon::Off);
    else
        icon.addFile(lightFolder + name + ".png", {}, QIcon::Normal, QIcon::Off);
    return icon;
}

QIcon CLuDlgToolbar::loadIcon(const QString& name)
{
    return loadIcon(CLuUIStyle::Current(), name);
}

// Only the theme decides here, not the style as in `loadIcon`. Both buttons must exist, since
// neither pointer is tested.
void CLuDlgToolbar::setAcceptAndHelpIcons(QAbstractButton* accept, QAbstractButton* help)
{
    const bool dark = GetLuSystemServices()->IsDarkTheme();
    accept->setIcon(QIcon(dark ? ":/images/shared/svg_icons/dark/create_note.svg" : ":/images/shared/create_note.png"));
    help->setIcon(QIcon(dark ? ":/images/shared/svg_icons/dark/help.svg" : ":/images/shared/help.png"));
}

void CLuDlgToolbar::openMoreMenu()
{
    if (!m_pTracker)
        return;
    // Only the configurable mode keeps the menu set-up it was given; for the others all four
    // entries are switched on each time before the menu opens.
    if (m_pTracker->mode() != CLuNoteEditorTracker::kConfigurableMText) {
        bool all[] = {true, true, true, true};
        m_pTracker->setToolBarMoreMenuConfig(all);
    }
    m_pTracker->toolBarMoreMenu();
}

// The tracker is asked for its editor only when it has at least one. Callers have to expect null.
CLuNoteEditor* CLuDlgToolbar::activeEditor() const
{
    return m_pTracker && m_pTracker->editorCount() > 0 ? m_pTracker->getActiveEditor() : nullptr;
}

// The tracker's document goes first, since the active one may be another drawing; it is used only
// when the tracker names none.
CLuDocument* CLuDlgToolbar::document() const
{
    CLuDocument* edited = m_pTracker ? m_pTracker->document() : nullptr;
    return edited ? edited : ACTIVE_DOCUMENT();
}

CLuDatabase* CLuDlgToolbar::database() const
{
    const CLuDocument* document = this->document();
    return document ? document->GetDatabase() : nullptr;
}

// Refuses while an input method is still composing a glyph, or while the document's input is busy.
// A missing document or input object does not stand in the way.
bool CLuDlgToolbar::mayAccept() const
{
    const CLuNoteEditor* editor = activeEditor();
    if (!editor || editor->isAnyGlyphOpenInPreEdit())
        return false;
    const CLuDocument* document = this->document();
    return !(document && document->GetUserIO() && document->GetUserIO()->IsInputBusy());
}

void CLuDlgToolbar::clicked_undo()
{
    if (CLuNoteEditor* editor = activeEditor())
        editor->Undo();
}

void CLuDlgToolbar::clicked_redo()
{
    if (CLuNoteEditor* editor = activeEditor())
        editor->Redo();
}

void CLuDlgToolbar::clicked_copy()
{
    if (CLuNoteEditor* editor = activeEditor())
        editor->CopySelectedCharItems();
}

void CLuDlgToolbar::clicked_cut()
{
    if (CLuNoteEditor* editor = activeEditor()) {
        // The copy has to come first, because deleting takes away the selection that it reads.
        editor->CopySelectedCharItems();
        editor->deleteSelection(false, false, false);
        editor->setDirty(true);
    }
}

void CLuDlgToolbar::clicked_paste()
{
    if (CLuNoteEditor* editor = activeEditor()) {
        editor->PasteClipBoardItems();
        editor->setDirty(true);
    }
}

// Returns true when the event is used up and must not reach the watched object.
bool CLuDlgToolbar::filterKeysAndClosing(QObject* watched, QEvent* event, bool overValueBox)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        // A key may change values and move the focus, which would start the controls' own slots on
        // top of `keyPressed`; they are connected again whatever it returns.
        disconnectSignals();
        const bool consumed = keyPressed(watched, static_cast<QKeyEvent*>(event));
        connectSignals();
        return consumed;
    }
    case QEvent::Close:
        // Ignored and used up, so that a close request does not close the watched window by
        // itself.
        event->ignore();
        return true;
    case QEvent::Wheel:
        // The focus leaves the box before the wheel turn reaches it, because slots such as
        // `clicked_Oblique` do nothing while their box has the focus. False then lets the box
        // handle the turn.
        if (overValueBox) {
            connectSignals();
            setFocus(Qt::OtherFocusReason);
        }
        return false;
    default:
        return false;
    }
}
