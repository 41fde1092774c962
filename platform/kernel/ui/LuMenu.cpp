/*
 * Turns on the tool tips that a plain QMenu leaves off.
 */
#include "kernel/ui/LuMenu.h"

CLuMenu::CLuMenu(QWidget* parent) : QMenu(parent)
{
    setToolTipsVisible(true);
}
