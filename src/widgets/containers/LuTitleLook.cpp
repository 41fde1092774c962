#include "widgets/containers/LuTitleLook.h"

#include <QVariant>
#include <QWidget>

void giveTitleLook(QWidget& widget, const char* styleClass)
{
    QFont font = widget.font();
    // A font that was sized in pixels has no point size.
    font.setPointSize((font.pointSize() > 0 ? font.pointSize() : widget.fontInfo().pointSize()) + 1);
    font.setWeight(QFont::Bold);
    widget.setFont(font);
    widget.setProperty("styleclass", styleClass);
}
