#include "controls/LuDrawingComboBox.h"

CLuDrawingComboBox::CLuDrawingComboBox(QWidget* parent, CLuDatabase* database, bool currentSetting)
    : CLuQtComboBox(parent), CLuUIControl(database, currentSetting)
{}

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
