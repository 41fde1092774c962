/*
 * Swallows some keys and hands the rest to the base list. A swallowed event stays accepted, so Qt
 * does not pass it on to the parent.
 */
#include "widgets/units/LuQtAngleUnitListWidget.h"

#include "widgets/units/LuQtUnitListWidgetItemDelegate.h"

#include <QKeyEvent>

namespace {

bool movesToAnotherRow(int key)
{
    // The range covers Home, End, the four arrows, PageUp and PageDown.
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || (key >= Qt::Key_Home && key <= Qt::Key_PageDown);
}

} // namespace

void CLuQtAngleUnitListWidget::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const auto* delegate = qobject_cast<CLuQtUnitListWidgetItemDelegate*>(itemDelegate());
    const bool editing = delegate && delegate->isEditorOpen();
    if (key != Qt::Key_Return && key != Qt::Key_Enter && !(editing && movesToAnotherRow(key)))
        CLuQtUnitListWidget::keyPressEvent(event);
}
