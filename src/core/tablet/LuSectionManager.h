#pragma once

#include "kernel/ui/LuUITabletMenu.h"

#include <QRect>

#include <memory>
#include <vector>

/// Where a menu lies on the tablet.
struct TBSECTIONINFO {
    /// Not owned.
    CLuUITabletMenu* menu = nullptr;
    QRect area;
};

/// The sections of a digitiser tablet, and the menu item under a point of it.
class CLuSectionManager {
public:
    /// Takes ownership.
    void AddSection(TBSECTIONINFO* section) { m_sections.emplace_back(section); }
    /// Deletes the section, if it is one of these.
    void RemoveSection(TBSECTIONINFO* section);
    void ClearAll() { m_sections.clear(); }
    /// Whether the menu has a section, which is then given that area.
    bool SectionExist(CLuUITabletMenu* menu, int left, int bottom, int right, int top);

    /// Null when there is none. With `fire` its command is run.
    const CLuUITabletMenu::Item* GetItemFromTBPoints(const QPoint& point, bool fire);
    /// Runs a macro without the "^" characters that it begins with.
    void FireCommand(const CLuString& command);

private:
    std::vector<std::unique_ptr<TBSECTIONINFO>> m_sections;
};
