#pragma once

#include "dyninput/headsup/LuQtLineTypeListWidgetBase.h"
#include "dyninput/headsup/LuQtLineWeightListWidgetBase.h"
#include "kernel/core/LuString.h"
#include "kernel/ui/LuDialog.h"

#include <QMenu>
#include <QPointer>

#include <memory>

class QListWidgetItem;
class QTimer;
class QToolButton;
class Ui_CLuHeadsUpDisplayDlg;

/// The heads-up tool bar: a frameless tool window of eight buttons beside the selection. Six run a command, two open
/// lists that set the linetype or lineweight of the selected objects. It hides itself when the cursor stays away for
/// the delay, at once when the cursor rests on another window while it counts down, and can be dragged by its
/// background. Its tracker creates, places and shows it.
class CLuHeadsUpDisplayDlg : public CLuDialog {
    Q_OBJECT
public:
    explicit CLuHeadsUpDisplayDlg(QWidget* parent);
    ~CLuHeadsUpDisplayDlg() override;

    /// Builds both popups anew.
    void updateList();
    /// Sends a command string to the command line; says so when its command is not there.
    void executeString(const CLuString& command);
    /// Icons and background by the theme.
    void UpdateIcons();
    bool isListVisible() const;
    void hidePopups();
    void startUpdateViewTimerStart(bool start);
    /// Whether the cursor is near: near stops the hide countdown, away starts it.
    void updateTimerStatus(bool near);

    CLuQtLineTypeListWidgetBase* linetypeList() const { return m_linetypeList; }
    CLuQtLineWeightListWidgetBase* lineweightList() const { return m_lineweightList; }
    bool isHideCountdownRunning() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

public slots:
    void slot_HandleTimerEvent();
    void slot_HandleViewUpdate();
    void slot_zoomToSelection();
    void slot_layerManager();
    void slot_entityToActiveLayer();
    void slot_changeEntityLayer();
    void slot_smartDimension();
    void slot_makeBlock();
    void slot_clickedList(QAction* pAction);
    void slot_hideListBox(QListWidgetItem* item);
    void slot_updateHoverEffect();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    /// Hides it at once, unless a list is open or nothing counts down.
    bool dismissIfAway();
    void startHideTimer();
    void installPopup(QMenu* menu, QWidget* list, QToolButton* button);

    std::unique_ptr<Ui_CLuHeadsUpDisplayDlg> ui;
    bool m_dismissPending = false;
    QPoint m_dragOffset;
    bool m_dragging = false;
    QPointer<QMenu> m_linetypeMenu;
    QPointer<QMenu> m_lineweightMenu;
    QTimer* m_hideTimer = nullptr;
    QTimer* m_viewTimer = nullptr;
    QPointer<CLuQtLineTypeListWidgetBase> m_linetypeList;
    QPointer<CLuQtLineWeightListWidgetBase> m_lineweightList;
};
