#include "dialogs/printstyles/LuCheckMarkItem.h"

CLuCheckMarkItem::~CLuCheckMarkItem() = default;

bool CLuCheckMarkItem::operator<(const QTableWidgetItem& other) const
{
    return data(Qt::UserRole).toInt() < other.data(Qt::UserRole).toInt();
}
