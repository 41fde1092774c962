#include "notes/LuNoteEditorTracker.h"
#include "notes/toolbars/LuDlgToolbar.h"

#include "core/host/LuCustomEvent.h"
#include "kernel/core/LuEvent.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

namespace {

bool nameHasAny(const QObject* object, std::initializer_list<const char*> parts)
{
    const QString name = object->objectName();
    return std::ranges::any_of(parts, [&name](const char* part) { return name.contains(QLatin1String(part)); });
}

/// The editor's own dialogs, menus and tool bar boxes, by the name of the object or of the widget that holds it.
bool belongsToEditorWindow(const QObject* watched)
{
    if (nameHasAny(watched, {"heightComboBox",
                             "edit_borderOffsetFactor",
                             "obliqueSpinBox",
                             "trackSpinBox",
                             "widthSpinBox",
                             "lineEditHeight",
                             "lineEditAngle",
                             "lineEditFindWhat",
                             "lineEditReplaceWith",
                             "NoteFindReplaceDialog",
                             "CLuDlgNoteBackgroundMask",
                             "CLuDlgNoteMessageBox",
                             "qt_msgbox_buttonbox",
                             "qt_edit_menu",
                             "NoteContextMenus",
                             "QComboBoxPrivateContainerClass",
                             "CLuDlgFieldOpFilename",
                             "CLuDlgField",
                             "LuDlgNoteStack",
                             "LuDlgCharMap",
                             "CLuQtColorPicker",
                             "CLuDynamicInputBox",
                             "LuDlgSpellOption",
                             "LuDlgDictionarySetting",
                             "LuDlgNoteParagraph"}))
        return true;
    if (nameHasAny(watched, {"QWidget"}) || watched->inherits("CLuDlgNoteMessageBox"))
        return true;
    for (const QObject* parent = watched->parent(); parent; parent = parent->parent()) {
        if (nameHasAny(parent, {"fontComboBox", "textStylecomboBox", "colorComboBox", "heightComboBox",
                                "obliqueSpinBox", "trackSpinBox", "widthSpinBox", "NoteFindReplaceDialog",
                                "CLuDlgNoteBackgroundMask", "CLuDlgNoteMessageBox", "CLuDlgField",
                                "qt_msgbox_buttonbox", "CLuQtColorPicker", "CLuDlgFieldOpFilename", "LuDlgNoteStack",
                                "LuDlgCharMap", "LuDlgNoteParagraph", "LuDlgSpellOption", "LuDlgDictionarySetting"}))
            return true;
    }
    return false;
}

bool isOrLiesIn(const QObject* watched, const QWidget* window)
{
    if (!window)
        return false;
    if (watched == window->windowHandle())
        return true;
    for (const QObject* object = watched; object; object = object->parent()) {
        if (object == window)
            return true;
    }
    return false;
}

/// Whether the object is, or lies in, the modal window that an action of the editor opened over it, such as the file
/// dialog of a text import, or a popup of that window, such as the list of names that completes what is typed: what
/// is typed there is for that window, not for the note.
bool belongsToModalWindow(const QObject* watched)
{
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && (isOrLiesIn(watched, modal) || isOrLiesIn(watched, QApplication::activePopupWidget()));
}

constexpr const char* kContextMenuName = "NoteContextMenus";

/// The editor's context menus: built anew per request, children of the tracker while they are open.
QList<QMenu*> contextMenusOf(const QObject& owner)
{
    return owner.findChildren<QMenu*>(kContextMenuName);
}

/// Whether the key only edits the text, so that the note is laid out once for it however many changes it makes.
/// Keys that end the edit, move on to another cell or text, or open a dialog see the layout as each change leaves it.
bool laysOutOnce(const CLuNoteEditor& editor, const QKeyEvent& event)
{
    if (editor.m_mode == CLuNoteEditor::kSingleLineText || editor.m_mode == CLuNoteEditor::kTableCell)
        return false;
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int key = event.key();
    return key != Qt::Key_Escape && !(key >= Qt::Key_F1 && key <= Qt::Key_F35);
}

} // namespace

bool CLuNoteEditorTracker::toolbarControlsFocussed() const
{
    return m_toolbar && m_toolbar->getToolbarControlsFocussed();
}

bool CLuNoteEditorTracker::eventFiltered(const QObject* watched) const
{
    return watched && (belongsToEditorWindow(watched) || belongsToModalWindow(watched));
}

bool CLuNoteEditorTracker::isContextMenuOpened(const QObject* watched) const
{
    bool inMenu = false;
    for (const QObject* object = watched; object && !inMenu; object = object->parent())
        inMenu = object->objectName().contains(QLatin1String(kContextMenuName));
    if (!inMenu)
        return false;
    const QWidget* under = QApplication::widgetAt(QCursor::pos());
    return !under || !under->objectName().contains(QLatin1String(kContextMenuName));
}

bool CLuNoteEditorTracker::isContextMenuShown() const
{
    const QList<QMenu*> menus = contextMenusOf(*this);
    return std::ranges::any_of(menus, [](const QMenu* menu) { return menu->isVisible(); });
}

bool CLuNoteEditorTracker::hideOpenContextMenu()
{
    for (QMenu* menu : contextMenusOf(*this)) {
        if (menu->isVisible()) {
            menu->hide();
            return true;
        }
    }
    return false;
}

bool CLuNoteEditorTracker::processKeys(const QKeyEvent* event) const
{
    if (m_editors.empty() || getActiveEditor()->lineCount() == 0 || !getActiveEditor()->isAnyGlyphOpenInPreEdit())
        return false;
    switch (event->key()) {
    case Qt::Key_Insert:
    case Qt::Key_Pause:
    case Qt::Key_Print:
    case Qt::Key_SysReq:
    case Qt::Key_Clear:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_F1:
    case Qt::Key_F2:
    case Qt::Key_F3:
    case Qt::Key_F4:
    case Qt::Key_F11:
    case Qt::Key_F12:
    case Qt::Key_Menu:
        return true;
    default:
        return event->modifiers() == Qt::AltModifier;
    }
}

bool CLuNoteEditorTracker::eventFilter(QObject* watched, QEvent* event, bool* handled, OdResBufPtr& result)
{
    if (m_editors.empty())
        return false;
    CLuNoteEditor& editor = *getActiveEditor();
    followShift(editor, *event);
    switch (static_cast<int>(event->type())) {
    case QEvent::Timer:
        editor.timerEvent(event);
        return false;
    case QEvent::MouseButtonPress:
        return mousePressed(watched, static_cast<QMouseEvent*>(event), handled, result);
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        // The view follows the pointer still, unless a drag on the ruler takes it.
        const QWidget* view = m_document ? m_document->GetViewWidget() : nullptr;
        if (watched != view || eventFiltered(watched))
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The view makes no context menu events of its own: the right button's release asks for the editor's.
        if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::RightButton) {
            QContextMenuEvent menu(QContextMenuEvent::Mouse, mouse->pos(), mouse->globalPos(), mouse->modifiers());
            return editor.handleContextMenuEvent(&menu);
        }
        const bool used =
            event->type() == QEvent::MouseMove ? editor.mouseMoveEvent(mouse) : editor.mouseReleaseEvent(mouse);
        if (used)
            isInputUpdated(handled, result);
        return used;
    }
    case QEvent::KeyPress:
        return keyPressed(watched, static_cast<QKeyEvent*>(event), handled, result);
    case QEvent::KeyRelease: {
        // A key let go in a box of the tool bar is the box's, like the press before it.
        if (toolbarControlsFocussed() || eventFiltered(watched))
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Alt)
            m_altHeld = false;
        editor.keyReleaseEvent(key);
        return true;
    }
    case QEvent::Close:
        return closeRequested(watched, event, handled, result);
    case QEvent::ContextMenu:
        return contextMenuRequested(watched, event);
    case QEvent::DragEnter:
        dragEnterEvent(static_cast<QDragEnterEvent*>(event));
        return false;
    case QEvent::DragMove:
        dragMoveEvent(static_cast<QDragMoveEvent*>(event));
        return false;
    case QEvent::Drop:
        dropEvent(static_cast<QDropEvent*>(event));
        return false;
    case QEvent::InputMethod:
        return inputMethodReceived(watched, static_cast<QInputMethodEvent*>(event));
    case QEvent::MouseButtonDblClick: {
        if (m_toolbar && m_toolbar->isParentOf(watched))
            return false;
        if (isComposing())
            return true;
        const QWidget* view = m_document ? m_document->GetViewWidget() : nullptr;
        if (watched != view)
            return false;
        editor.mouseDblClickEvent(static_cast<QMouseEvent*>(event));
        return true;
    }
    case QEvent::NonClientAreaMouseButtonDblClick:
        return true;
    case LuEvent::kCommandLineToken:
        // A line typed or queued on the command line takes over: the edit gives way, and the line stays queued for
        // the command.
        if (!m_document || m_document->GetInputQueue()->GetSize() == 0)
            return false;
        result = OdResBuf::newRb(LuResult::kCancel);
        *handled = true;
        return true;
    case LuEvent::kCommitEdit:
        // A posted one is the notice to the host of an edit left without a question, which may arrive while the
        // next edit runs: it ends none.
        if (dynamic_cast<const CLuCustomEvent*>(event))
            return false;
        // Input has ended from outside: the drawing was left or closed, or another command was chosen. What is being
        // composed is text the user meant, as when the focus leaves any text field.
        commitComposition();
        close();
        isInputUpdated(handled, result);
        return true;
    default:
        return false;
    }
}

void CLuNoteEditorTracker::followShift(CLuNoteEditor& editor, const QEvent& event)
{
    // Whatever a key or a click is for, the tool bar's boxes and the editor's dialogs among them, it tells whether
    // Shift is held: a release of Shift that one of them took leaves the editor's selection by Shift behind. Shift's
    // own press and release are left out, as they may tell the state before them.
    switch (event.type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto& key = static_cast<const QKeyEvent&>(event);
        if (key.key() != Qt::Key_Shift)
            editor.followShift(key.modifiers(), false);
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
        editor.followShift(static_cast<const QMouseEvent&>(event).modifiers(), false);
        break;
    default:
        break;
    }
}

bool CLuNoteEditorTracker::mousePressed(QObject* watched, QMouseEvent* event, bool* handled, OdResBufPtr& result)
{
    // Presses in the editor's menus, dialogs and tool bar are theirs.
    if (eventFiltered(watched) || (m_toolbar && m_toolbar->isParentOf(watched)))
        return false;
    if (!isContextMenuOpened(watched) && event->button() == Qt::LeftButton && hideOpenContextMenu())
        return true;
    if (isComposing() && event->button() != Qt::MiddleButton)
        return true;
    const QWidget* view = m_document ? m_document->GetViewWidget() : nullptr;
    if (watched != view)
        return false;
    // The editor's context menu follows; the view's own is not for the text.
    if (event->button() == Qt::RightButton) {
        getActiveEditor()->mousePressEvent(event);
        return true;
    }
    if (getActiveEditor()->mousePressEvent(event)) {
        isInputUpdated(handled, result);
        return true;
    }
    return false;
}

bool CLuNoteEditorTracker::keyPressed(QObject* watched, QKeyEvent* event, bool* handled, OdResBufPtr& result)
{
    if (processKeys(event))
        return true;
    if (event->key() == Qt::Key_Escape) {
        if (eventFiltered(watched))
            return false;
        if (hideOpenContextMenu())
            return true;
        // Escape in a box of a note's tool bar leaves the box alone and the edit going; a single-line Text's bar
        // ends the edit as the drawing would, and its boxes give the keys back.
        if (!toolbarControlsFocussed()) {
            alertMessageBox();
        } else if (getActiveEditor()->m_mode == CLuNoteEditor::kSingleLineText) {
            alertMessageBox();
            m_toolbar->setToolbarControlsFocussed(false);
        }
    }
    if (toolbarControlsFocussed() || eventFiltered(watched)) {
        isInputUpdated(handled, result);
        return false;
    }
    if (isContextMenuShown())
        return event->key() != Qt::Key_Up && event->key() != Qt::Key_Down;

    CLuNoteEditor& editor = *getActiveEditor();
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        m_compositionStart = -1;
    } else if (m_compositionStart >= 0) {
        if (event->key() != Qt::Key_Control)
            editor.UnwrapLine(false);
        editor.SetSel(m_compositionStart, editor.m_cursor.line(), editor.m_cursor.glyph(), editor.m_cursor.line());
        if (editor.isValidSelection())
            editor.deleteSelection(false, false, false);
        else
            editor.clearSelection();
        m_compositionStart = -1;
    }
    if (event->key() == Qt::Key_Alt)
        m_altHeld = true;
    bool used = false;
    if (laysOutOnce(editor, *event)) {
        // Declared first, so that it holds while the batch lays the note out as it ends.
        const CLuNoteEditor::KeyScope lines(editor);
        const CLuNoteEditor::LayoutBatch batch(editor);
        used = editor.keyPressEvent(event);
    } else {
        used = editor.keyPressEvent(event);
    }
    if (used)
        isInputUpdated(handled, result);
    return true;
}

bool CLuNoteEditorTracker::closeRequested(QObject* watched, QEvent* event, bool* handled, OdResBufPtr& result)
{
    if (isComposing())
        return true;
    if (watched == QCoreApplication::instance()) {
        event->ignore();
        return true;
    }
    if (nameHasAny(watched, {"SimpleNoteToolbar"})) {
        focusView();
        if (!m_closed) {
            close();
            m_closed = false;
            result = OdResBuf::newRb(LuResult::kCancel);
            *handled = true;
            if (m_document)
                m_document->GetInputContext()->HandOn(*static_cast<QCloseEvent*>(event));
        } else {
            isInputUpdated(handled, result);
        }
        return true;
    }
    if (nameHasAny(watched, {"NoteToolbar", "MultiLineToolbar"})) {
        focusView();
        if (!m_closed)
            alertMessageBox();
        isInputUpdated(handled, result);
        return true;
    }
    return false;
}

bool CLuNoteEditorTracker::contextMenuRequested(QObject* watched, QEvent* event)
{
    const QWidget* under = QApplication::widgetAt(QCursor::pos());
    if (under && under->objectName().contains(QLatin1String(kContextMenuName)))
        return true;
    if (under && !nameHasAny(under, {kContextMenuName, "OVERALL_WINDOW"})) {
        watched->event(event);
        return true;
    }
    if (watched != (m_document ? m_document->GetViewWidget() : nullptr))
        return false;
    return getActiveEditor()->handleContextMenuEvent(static_cast<QContextMenuEvent*>(event));
}

void CLuNoteEditorTracker::Update(CLuTrackerContext*, CLuHitTestInfo* hit)
{
    if (!hit)
        return;
    // The middle button pans the view inside the edit, which goes on afterwards where it was. The press is the pan's
    // alone: no other tracker starts a pan of its own with it.
    if (hit->IsPanRequested() && !m_editors.empty()) {
        hit->ClaimCursor();
        hit->Accept();
        getActiveEditor()->startPAN();
        return;
    }
    // The I-beam stands for the cursor while the edit runs.
    if (hit->IsMouseEvent() && !m_fieldMode && !hit->WasPressed(Qt::MiddleButton))
        hit->ClaimCursor();
}

void CLuNoteEditorTracker::DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const
{
    CLuDocument* document = context->GetDocument();
    QPainter* painter = context->GetPainter();
    const QWidget* widget = document ? document->GetViewWidget() : nullptr;
    CLuView* view = context->GetView();
    if (!painter || !widget || !view || view != document->GetActiveView() || m_fieldMode ||
        widget->cursor().shape() != Qt::BlankCursor)
        return;
    const QPointF at = view->WorldToScreen(context->GetInputPointManager()->GetCursorPoint());
    const QPainter::CompositionMode before = painter->compositionMode();
    painter->setPen(QPen(m_modelSpace ? Qt::white : Qt::black, 1));
    painter->setCompositionMode(m_modelSpace ? QPainter::CompositionMode_Xor : QPainter::CompositionMode_Source);
    for (const auto& [from, to] : m_iBeam)
        painter->drawLine(at + from, at + to);
    painter->setCompositionMode(before);
}

void CLuNoteEditorTracker::DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const
{
    if (!context->GetView() || context->GetView() != context->GetDocument()->GetActiveView())
        return;
    // An editor draws its lines and, while it is the active one, its caret.
    for (int index = 0; index < editorCount(); ++index) {
        CLuNoteEditor& editor = *m_editors[index];
        if (index == m_activeIndex && editor.m_mode == CLuNoteEditor::kSingleLineText)
            editor.resumeDrawing();
        editor.drawParts(*context, index == m_activeIndex);
    }
}
