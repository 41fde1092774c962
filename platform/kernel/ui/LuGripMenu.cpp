/*
 * Shows a grip's items as a pop-up menu and reads the chosen number back from the action's data.
 */
#include "kernel/ui/LuGripMenu.h"

#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMenu.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_MEMBERS(CLuGripMenu, OdRxObject);

int CLuGripMenu::Show(int x, int y) const
{
    CLuMenu menu(GetLuSystemServices()->GetMainWindow());
    if (!m_menu.name.isEmpty())
        menu.setTitle(m_menu.name);
    // Item 0 carries 1, which leaves 0 for a menu closed without a choice.
    for (int item = 0; item < m_menu.items.size(); ++item)
        menu.addAction(m_menu.items[item])->setData(item + 1);
    const QAction* chosen = menu.exec(QPoint(x, y));
    return chosen ? chosen->data().toInt() : 0;
}
