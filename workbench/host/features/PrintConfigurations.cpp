// Sheets print with the named print configuration of their name, and new sheets are laid out on its paper.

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
    }
    InstalledConfigurations(const InstalledConfigurations&) = delete;
    InstalledConfigurations& operator=(const InstalledConfigurations&) = delete;
    ~InstalledConfigurations()
    {
        CLuLayoutControl::SetFeaturePrintConfigurations(false, nullptr);
        CLuPlotCfgMap::Destroy();
    }
};

const Feature
    printConfigurations({.start = []() -> Feature::Held { return std::make_shared<InstalledConfigurations>(); }});

} // namespace
} // namespace workbench
