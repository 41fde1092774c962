/*
 * Offers the modes of the edited grip as menu entries and carries the picked one back to the
 * tracker. GetMenuContext pairs each mode name with its id, and CreateItem keeps the id as decimal
 * text in the item's parameter, which OnCommand parses again. The mode is applied before any
 * answer is sent, and the tracker hears last that the menu was used.
 */
#include "trackers/grips/modes/LuMultiModesGripUIContext.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "trackers/grips/modes/LuMultiModesGripTracker.h"

#include <QCoreApplication>

namespace {

/// Of LUNITS.
constexpr int kDecimalUnits = 2;

} // namespace

CLuUIMenuElement* CLuMultiModesGripUIContext::GetMenuContext(const CLuString&, const OdArray<OdDbObjectId>&)
{
    std::vector<CLuString> names;
    OdArray<unsigned> ids;
    CLuUIManager* menus = GetLuSystemServices()->GetUIManager();
    if (!menus || !m_tracker->GetModeNames(names, &ids))
        return nullptr;
    CLuUIMenuElement* menu = menus->CreateMenuElement(0, {}, {}, {});
    menu->SetText(QCoreApplication::translate("CLuMultiModesGripUIContext", "Grip options"));
    // The two lists run in parallel: the name at an index belongs to the id at the same index.
    for (std::size_t index = 0; index < names.size(); ++index)
        menu->GetChildren().Append(CreateItem(names[index], QString::number(ids[static_cast<int>(index)])));
    return menu;
}

CLuUIMenuElement* CLuMultiModesGripUIContext::CreateItem(const CLuString& name, const CLuString& id)
{
    CLuUIManager* menus = GetLuSystemServices()->GetUIManager();
    CLuUIItemDefinition* definition = menus->CreateItemDefinition(menus->NewItemId(), this);
    definition->SetText(name);
    definition->SetParameter(id);
    CLuUIMenuElement* entry = menus->CreateMenuElement(0, {}, {}, {});
    entry->SetItemDefinition(definition);
    entry->SetText(name);
    return entry;
}

void CLuMultiModesGripUIContext::OnCommand(const CLuUIItemDefinition* definition)
{
    if (!definition)
        return;
    bool isNumber = false;
    // The parameter "12" gives mode 12; text that is no decimal number clears isNumber, and the
    // pick is ignored.
    const unsigned mode = QString(definition->GetParameter()).toUInt(&isNumber, 10);
    if (!isNumber)
        return;
    // The keep mode changes no mode, yet the steps below still run for it.
    if (mode != CLuMultiModesGripTracker::kKeepKeywordsMode)
        m_tracker->ApplyMode(mode);
    CLuSystemServices* services = GetLuSystemServices();
    if (m_tracker->GetGripTrackerMode() != CLuGripTracker::kStretch)
        services->SendAnswer("_STRETCH");
    if (CLuMultiModesGripTracker::IsImmediateAction(m_tracker->GetActiveGrips())) {
        // The grip edit's request gets a point at once, so that the mode completes without a drag.
        CLuString point = "0,0";
        if (const CLuDocument* document = ACTIVE_DOCUMENT())
            document->GetUserIO()->GetUnitsFormatter()->FormatPoint2d(point, OdGePoint2d::kOrigin, false, kDecimalUnits,
                                                                      CLuUnitsFormatter::kDrawingSetting, u',');
        // Only the bare pair is sent: "(0.00,0.00)" becomes "0.00,0.00", and the fallback "0,0"
        // passes unchanged.
        point.remove('(').remove(')');
        services->SendAnswer(point);
    }
    m_tracker->SetContextMenuUsed();
}
