// Sheets print with the named print configuration of their name, are shown on its paper, and new sheets are laid
// out on it.

#include "kernel/views/LuSheet.h"
#include "layouts/LuLayoutControl.h"
#include "printing/LuPlotCfgMap.h"
#include "workbench/host/Feature.h"

namespace workbench {
namespace {

/// The store itself is made on first use and ends, having written its map, when the last drawing closes.
struct InstalledConfigurations {
    InstalledConfigurations()
    {
        CLuLayoutControl::SetFeaturePrintConfigurations(true, &CLuPlotCfgMap::FillLayoutSettings);
        CLuSheet::SetPrintSetupSource(&CLuPlotCfgMap::PrintSetupOf);
    }
    InstalledConfigurations(const InstalledConfigurations&) = delete;
    InstalledConfigurations& operator=(const InstalledConfigurations&) = delete;
    ~InstalledConfigurations()
    {
        CLuSheet::SetPrintSetupSource({});
        CLuLayoutControl::SetFeaturePrintConfigurations(false, nullptr);
        CLuPlotCfgMap::Destroy();
    }
};

const Feature
    printConfigurations({.start = []() -> Feature::Held { return std::make_shared<InstalledConfigurations>(); }});

} // namespace
} // namespace workbench
