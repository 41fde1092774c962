/*
 * Two proxy styles that change one drawing step each for a button with a menu and pass the other
 * elements to the base style. The first replaces the whole push button drawing, the second just
 * the down arrow.
 */
#include "files/feed/LuRemindMeButtonStyles.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionButton>

void CRemindMeButtonStyleMac::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                          const QWidget* widget) const
{
    if (element != CE_PushButton) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    if (!button)
        return;
    // A copy, as the caller's option is const. Without its features the base style no longer sees
    // a menu and draws a plain button.
    QStyleOptionButton plain = *button;
    plain.features = QStyleOptionButton::None;
    QProxyStyle::drawControl(element, &plain, painter, widget);
    if (plain.state & State_Raised) {
        const QRect whole = plain.rect;
        // For a button whose right edge is 99 the arrow spans 79 to 84. It is drawn only in the
        // raised state.
        plain.rect.setLeft(whole.right() - 20);
        plain.rect.setRight(whole.right() - 15);
        plain.rect.setBottom(whole.bottom() - 5);
        QProxyStyle::drawPrimitive(PE_IndicatorArrowUp, &plain, painter, widget);
    }
}

void CRemindMeButtonStyleWin::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                            const QWidget* widget) const
{
    if (element != PE_IndicatorArrowDown) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // A rectangle from 0 to 19 both ways gives x 14 and y 9, so the corners are (11, 8), (14, 12)
    // and (17, 8).
    const QRect& rect = option->rect;
    const int x = rect.right() - 5;
    const int y = (rect.top() + rect.bottom()) / 2;
    QPainterPath triangle;
    triangle.setFillRule(Qt::OddEvenFill);
    triangle.moveTo(x - 3, y - 1);
    triangle.lineTo(x, y + 3);
    triangle.lineTo(x + 3, y - 1);
    triangle.closeSubpath();
    // The brush takes the pen's colour before the next line replaces that pen.
    painter->setBrush(QBrush(painter->pen().color(), Qt::SolidPattern));
    painter->setPen(Qt::NoPen);
    painter->drawPath(triangle);
}
