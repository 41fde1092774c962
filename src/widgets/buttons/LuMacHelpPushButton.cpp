/*
 * Paints one of two pictures, chosen by whether the button is down, in place of the style's push
 * button.
 */
#include "widgets/buttons/LuMacHelpPushButton.h"

#include <QPainter>

namespace {

constexpr const char* kPicture = ":/images/macHelpBtn.png";
constexpr const char* kPressedPicture = ":/images/macHelpPressBtn.png";

} // namespace

CLuMacHelpPushButton::CLuMacHelpPushButton(QWidget* parent) : QPushButton(parent)
{
    setAccessibleName(tr("Help"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize CLuMacHelpPushButton::sizeHint() const
{
    return QPixmap(kPicture).size();
}

void CLuMacHelpPushButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The unpressed picture sets the rectangle for both states, so a press does not change the
    // size.
    QIcon(isDown() ? kPressedPicture : kPicture).paint(&painter, {QPoint(), sizeHint()});
}
