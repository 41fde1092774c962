/*
 * Creates a tool button as a child of a line edit and computes its position from the edit's
 * current size, so placing has to be repeated after a resize.
 */
#include "widgets/edits/LuEmbeddedButton.h"

#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

QToolButton* createEmbeddedButton(QLineEdit& edit, const QString& iconPath, int padding)
{
    auto* button = new QToolButton(&edit);
    button->setIcon(QIcon(iconPath));
    button->setIconSize(QPixmap(iconPath).size());
    button->setCursor(Qt::ArrowCursor);
    button->setStyleSheet(QString("QToolButton { border: none; padding: %1px; }").arg(padding));
    return button;
}

void placeEmbeddedButton(const QLineEdit& edit, QToolButton& button)
{
    const QSize size = button.sizeHint();
    const int frame = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    // An edit of 200 by 24 with a frame of 2 and a button of 20 by 16 gives x = 200 - 1 - 2 - 20 =
    // 177 and y = 4.
    button.move(edit.width() - 1 - frame - size.width(), (edit.height() - size.height()) / 2);
}
