/*
 * Leaves rebuilding to the next paint and empties the list early only when the active document is
 * the one losing its drawing.
 */
#include "controls/LuDrawingComboBox.h"

#include "kernel/documents/LuDocument.h"

CLuDrawingComboBox::CLuDrawingComboBox(QWidget* parent, CLuDatabase* database, bool currentSetting)
    : CLuQtComboBox(parent), CLuUIControl(database, currentSetting)
{
    FollowChangesOnly();
}

void CLuDrawingComboBox::DatabaseDetached(CLuDocument* document, CLuDatabase* database)
{
    // Decided before the base call, so the answer cannot depend on what that call changes.
    const bool shown = document && document == ACTIVE_DOCUMENT();
    CLuUIControl::DatabaseDetached(document, database);
    if (!shown)
        return;
    // Emptying the list changes the current index, which must not pass for a choice.
    const CLuBlockedSignals blocked(this);
    clear();
}

void CLuDrawingComboBox::onSetFocus()
{
    if (QWidget* parent = parentWidget())
        parent->setFocus(Qt::NoFocusReason);
}

void CLuDrawingComboBox::paintEvent(QPaintEvent* event)
{
    if (!IsValid())
        Update();
    CLuQtComboBox::paintEvent(event);
}

void CLuDrawingComboBox::showEvent(QShowEvent* event)
{
    Invalidate();
    CLuQtComboBox::showEvent(event);
}
