#pragma once

#include "sdk/database/OdDbGripData.h"
#include "sdk/runtime/OdRxObject.h"

/// The menu that a hot grip shows in place of an edit. It is made through its run-time class, "CLuGripMenu".
class CLuGripMenu : public OdRxObject {
    ODRX_DECLARE_MEMBERS(CLuGripMenu);

public:
    void SetMenu(const OdDbGripData::Menu& menu) { m_menu = menu; }
    const OdDbGripData::Menu& GetMenu() const { return m_menu; }
    /// Shows it at a global point until the user chooses; the number of the chosen item, counted from 1, or 0.
    int Show(int x, int y) const;

private:
    OdDbGripData::Menu m_menu;
};
