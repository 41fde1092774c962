// The sheet-set manager: its module tells the field dialog to offer sheet-set fields, and its interface gives them
// the sheet sets that the open drawings belong to.

#include "workbench/host/SheetSets.h"
#include "sdk/runtime/OdRxDynamicLinker.h"
#include "workbench/host/Feature.h"

namespace workbench {
namespace {

struct InstalledSheetSets {
    InstalledSheetSets()
    {
        odrxDynamicLinker()->registerModule(SheetSets::kModuleName, [] { return odNew<OdRxObject>(); });
        odrxDynamicLinker()->loadModule(SheetSets::kModuleName);
        CLuSheetSetInterface::Install(&sheetSets);
    }
    InstalledSheetSets(const InstalledSheetSets&) = delete;
    InstalledSheetSets& operator=(const InstalledSheetSets&) = delete;
    ~InstalledSheetSets()
    {
        CLuSheetSetInterface::Install(nullptr);
        odrxDynamicLinker()->registerModule(SheetSets::kModuleName, {});
    }

    SheetSets sheetSets;
};

const Feature sheetSets({.start = []() -> Feature::Held { return std::make_shared<InstalledSheetSets>(); }});

} // namespace
} // namespace workbench
