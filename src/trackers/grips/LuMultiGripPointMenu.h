#pragma once

#include "kernel/ui/LuMenu.h"

/// The pop-up of the modes of a grip. It closes when the cursor leaves the way from the grip to the menu, and tells
/// of a left press outside it, which would otherwise be lost.
class CLuMultiGripPointMenu : public CLuMenu {
    Q_OBJECT

public:
    /// The anchor is the global point beside the grip from which the cursor comes.
    CLuMultiGripPointMenu(const QPoint& anchor, QWidget* parent);
    ~CLuMultiGripPointMenu() override;

signals:
    void menuClosedByMouseLeftDown();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPoint m_anchor;
    /// The left button is down, pressed anywhere in the application while the menu is shown.
    bool m_leftPressed = false;
    bool m_watching = false;
};
