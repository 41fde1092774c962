#pragma once

#include "kernel/fields/LuSheetSetInterface.h"

namespace workbench {

/// The workbench's sheet-set manager, as the field dialog sees it: a drawing opens the sheet set that it belongs to,
/// and the trees show that set's sheets and views as its file lists them.
class SheetSets : public CLuSheetSetInterface {
public:
    /// The module whose presence offers sheet-set fields.
    static constexpr const char* kModuleName = "LuSheetGroupManager";

    std::vector<CLuString> GetOpenedSheetSetPaths() const override;
    Properties GetCustomProperties(OdDbDatabase* database, bool ofSheetSet) const override;
    Trees buildNavigationTrees(const CLuString& path, CLuString& name, OdDbDatabase* database) override;
};

} // namespace workbench
