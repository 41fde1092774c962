#include "notes/toolbars/LuDlgToolbar.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuView.h"
#include "notes/LuNoteEditorTracker.h"

#include <QAbstractButton>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <limits>

int CLuDlgToolbar::s_lastPostionX = 0;
int CLuDlgToolbar::s_lastPostionY = 0;

namespace {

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

bool namesMember(const QString& name)
{
    return std::ranges::any_of(
        kMemberNames, [&name](const char* part) { return name.contains(QLatin1String(part), Qt::CaseInsensitive); });
}

/// A dark theme reports the interface style from which the dark drawings are used.
constexpr int kDarkInterfaceStyle = 2;

QWidget* mainWindow()
{
    return GetLuSystemServices()->GetMainWindow();
}

} // namespace

CLuDlgToolbar::CLuDlgToolbar(CLuNoteEditorTracker* tracker, int dialogId)
    : CLuDialog(mainWindow(), true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_pTracker(tracker), m_nDialogId(dialogId)
{
    if (ACTIVE_DOCUMENT())
        setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::CustomizeWindowHint);
    // The keyboard stays with the drawing, where the text is typed (see the tracker's showToolbar).
    setAttribute(Qt::WA_ShowWithoutActivating);
}

CLuDlgToolbar::~CLuDlgToolbar()
{
    setLastPosition(pos());
}

void CLuDlgToolbar::setLastPosition(const QPoint& position)
{
    s_lastPostionX = position.x();
    s_lastPostionY = position.y();
}

bool CLuDlgToolbar::eventFilter(QObject* watched, QEvent* event)
{
    return QDialog::eventFilter(watched, event);
}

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

QPoint CLuDlgToolbar::placement(const QRect& mainFrame, const QSize& toolbar, int highestCorner)
{
    // Centred on the window wherever it stands on the desktop, not only for a window at the left edge.
    const int x = mainFrame.left() + (mainFrame.width() - toolbar.width()) / 2;
    int y = highestCorner - kGapAboveText - (toolbar.height() - 1);
    if (y < 0 || y >= mainFrame.height())
        y = kTopWhenOutside;
    return {x, y};
}

void CLuDlgToolbar::adjustToolbar(double toolbarWidth, bool useLastPosition)
{
    if (useLastPosition) {
        move(lastPosition());
        return;
    }
    const CLuDocument* document = ACTIVE_DOCUMENT();
    const CLuView* view = document ? document->GetActiveView() : nullptr;
    const QWidget* viewWidget = document ? document->GetViewWidget() : nullptr;
    const QWidget* main = mainWindow();
    CLuNoteEditor* editor = m_pTracker && m_pTracker->editorCount() > 0 ? m_pTracker->getActiveEditor() : nullptr;
    if (!view || !viewWidget || !main || !editor) {
        move(lastPosition());
        return;
    }
    int highest = std::numeric_limits<int>::max();
    for (int corner = 0; corner < 4; ++corner) {
        const QPointF pixel = view->WorldToScreen(editor->m_frame[corner]);
        highest = std::min(highest, viewWidget->mapToGlobal(pixel.toPoint()).y());
    }
    const QRect frame = main->frameGeometry();
    const QPoint at = placement(QRect(frame.topLeft(), main->size()), QSize(int(toolbarWidth), height()), highest);
    setLastPosition(at);
    move(at);
}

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

QIcon CLuDlgToolbar::loadIcon(int uiStyle, const QString& name)
{
    static const QString darkFolder = QStringLiteral(":/images/mtext/svg_icons/dark/");
    static const QString lightFolder = QStringLiteral(":/images/mtext/");
    QIcon icon;
    if (uiStyle >= kDarkInterfaceStyle && GetLuSystemServices()->IsDarkTheme())
        icon.addFile(darkFolder + name + ".svg", {}, QIcon::Normal, QIcon::Off);
    else
        icon.addFile(lightFolder + name + ".png", {}, QIcon::Normal, QIcon::Off);
    return icon;
}

QIcon CLuDlgToolbar::loadIcon(const QString& name)
{
    return loadIcon(GetLuSystemServices()->IsDarkTheme() ? kDarkInterfaceStyle : 0, name);
}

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
    if (m_pTracker->mode() != CLuNoteEditorTracker::kConfigurableMText) {
        bool all[] = {true, true, true, true};
        m_pTracker->setToolBarMoreMenuConfig(all);
    }
    m_pTracker->toolBarMoreMenu();
}

CLuNoteEditor* CLuDlgToolbar::activeEditor() const
{
    return m_pTracker && m_pTracker->editorCount() > 0 ? m_pTracker->getActiveEditor() : nullptr;
}

bool CLuDlgToolbar::mayAccept() const
{
    const CLuNoteEditor* editor = activeEditor();
    if (!editor || editor->isAnyGlyphOpenInPreEdit())
        return false;
    const CLuDocument* document = ACTIVE_DOCUMENT();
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

bool CLuDlgToolbar::filterKeysAndClosing(QObject* watched, QEvent* event, bool overValueBox)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        disconnectSignals();
        const bool consumed = keyPressed(watched, static_cast<QKeyEvent*>(event));
        connectSignals();
        return consumed;
    }
    case QEvent::Close:
        event->ignore();
        return true;
    case QEvent::Wheel:
        if (overValueBox) {
            connectSignals();
            setFocus(Qt::OtherFocusReason);
        }
        return false;
    default:
        return false;
    }
}
