#pragma once

#include <QProxyStyle>

/// Draws the Remind me button without its own menu look and with a small up arrow at its right, as macOS shows it.
class CRemindMeButtonStyleMac : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
};

/// Draws the menu arrow of the Remind me button as a small solid triangle near its right edge.
class CRemindMeButtonStyleWin : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};
