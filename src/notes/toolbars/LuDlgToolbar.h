#pragma once

#include "kernel/core/LuString.h"
#include "kernel/ui/LuDialog.h"
#include "kernel/ui/LuUIStyle.h"
#include "notes/ILuNoteToolbar.h"
#include "sdk/runtime/OdString.h"

#include <QIcon>
#include <QPoint>

#include <array>
#include <span>
#include <vector>

class CLuDatabase;
class CLuDocument;
class CLuNoteEditor;
class CLuNoteEditorTracker;
class QAbstractButton;
class QKeyEvent;
class QMouseEvent;

/// The base of the floating formatting tool bars that accompany a text edited in place: a tool window above the
/// application's main window that the user drags by any button, placed once beside the edited text or where the last
/// tool bar was, which tells the tracker whether a widget belongs to it or to one of its menus and dialogs. The
/// tracker owns the tool bar; the tool bar only points to it.
class CLuDlgToolbar : public CLuDialog, public ILuNoteToolbar {
    Q_OBJECT

public:
    CLuDlgToolbar(CLuNoteEditorTracker* tracker, int dialogId);
    /// Remembers where it stood, for the next tool bar placed with the last position.
    ~CLuDlgToolbar() override;
    CLuDlgToolbar(const CLuDlgToolbar&) = delete;
    CLuDlgToolbar& operator=(const CLuDlgToolbar&) = delete;

    int GetHelpId() const override { return m_nDialogId; }

    /// Whether the object, or a widget that holds it, is this tool bar, one of its menus or popups, or one of the
    /// editor's dialogs: presses there are theirs, not the editor's.
    virtual bool isParentOf(QObject* object);
    /// Puts the tool bar where it hides nothing of the active editor's text, its ruler or (for a cell) its table,
    /// centred on the main window, or where the last one was.
    void adjustToolbar(double toolbarWidth, bool useLastPosition);

    // What only some tool bars do: nothing here.

    void removeHeight(double) override {}
    void addHeight(double) override {}
    virtual void addHeight(const CLuString&) {}
    virtual OdString heightComboHistory() { return {}; }
    virtual void clearComboFocus() {}
    virtual void refreshAlignmentMenu() {}
    virtual void initControls(CLuDocument*) {}
    void connectSignals() override {}
    void disconnectSignals() override {}
    virtual void enableUndo(bool) {}
    virtual void enableRedo(bool) {}
    virtual bool isFontExist(const CLuString&) { return false; }
    QWidget* widget() override { return this; }

    /// The picture of that name, the dark drawing in a dark theme from the given interface style on.
    static QIcon loadIcon(CLuUIStyle::UIStyle style, const QString& name);
    static QIcon loadIcon(const QString& name);

    /// The position of the last tool bar closed or placed, shared by every kind of tool bar.
    static QPoint lastPosition() { return {s_lastPostionX, s_lastPostionY}; }
    static void setLastPosition(const QPoint& position);

    /// Where a tool bar of that size, with a title bar and borders as high as `decoration`, goes: centred on the main
    /// window's frame, 21 pixels above or else below the first of the areas that it can keep clear of inside the
    /// window, or at 15 from the window's top when it can keep clear of none. The areas come widest first: all that
    /// the edit shows, then the text itself.
    static QPoint placement(const QRect& mainFrame, const QSize& toolbar, int decoration,
                            std::span<const QRect> keepClear);

public slots:
    // The edit commands of every tool bar, on the tracker's active editor.
    void clicked_undo();
    void clicked_redo();
    void clicked_copy();
    void clicked_cut();
    void clicked_paste();

protected:
    /// The tracker's active editor; null while it has none.
    CLuNoteEditor* activeEditor() const;
    /// The drawing of the text edited, whose units the boxes show and whose styles the lists offer; the active one
    /// for a tool bar without a tracker.
    CLuDocument* document() const;
    /// The database of that drawing; null without one.
    CLuDatabase* database() const;
    /// Whether the edit may end now: no input method is composing in the editor and no request of the drawing waits.
    bool mayAccept() const;
    /// Opens the tracker's More menu with every entry allowed, except in the configurable mode, whose tool bar has
    /// chosen its entries already.
    void openMoreMenu();
    /// The pictures of the accept and help buttons, which are the application's own.
    static void setAcceptAndHelpIcons(QAbstractButton* accept, QAbstractButton* help);

    bool eventFilter(QObject* watched, QEvent* event) override;
    /// What a tool bar's filter does alike for every tool bar: a key goes to `keyPressed` with the controls cut off
    /// from their slots, and joined again after it; a close request is refused, since the tool bar ends with its
    /// text; the wheel over a value box joins the controls and takes the focus, and turns the value.
    bool filterKeysAndClosing(QObject* watched, QEvent* event, bool overValueBox);
    /// A key typed in one of the tool bar's controls; true when it is taken.
    virtual bool keyPressed(QObject*, QKeyEvent*) { return false; }
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

    CLuNoteEditorTracker* m_pTracker = nullptr;

private:
    /// On the screen, what the edit shows and the text itself (with its ruler), for `placement`.
    std::vector<QRect> areasOfTheEdit(const CLuNoteEditor& editor) const;

    QPoint m_dragOffset{-1, -1};
    bool m_bDragging = false;
    int m_nDialogId = 0;

    static int s_lastPostionX;
    static int s_lastPostionY;
};
