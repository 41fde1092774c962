#include "widgets/combos/LuScaleComboBox.h"

#include <QAbstractItemView>

CLuScaleComboBox::~CLuScaleComboBox()
{
    // The owner may be half destroyed already, and must not hear of the list going.
    blockSignals(true);
    clear();
}

void CLuScaleComboBox::showPopup()
{
    view()->parentWidget()->setMaximumWidth(width());
    CLuQtComboBox::showPopup();
}
