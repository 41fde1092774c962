#pragma once

#include "kernel/core/LuString.h"

#include <utility>
#include <vector>

class CLuFieldSheetSetTreeItem;
class OdDbDatabase;

/// The sheet sets that the application has open, as the field dialog offers them: a host with a sheet-set manager
/// installs one. The trees it builds are made of the field dialog's own items, which the kernel only passes on.
class CLuSheetSetInterface {
public:
    using Properties = std::vector<std::pair<CLuString, CLuString>>;
    using Trees = std::pair<CLuFieldSheetSetTreeItem*, CLuFieldSheetSetTreeItem*>;

    virtual ~CLuSheetSetInterface() = default;

    /// The files of the sheet sets that the open drawings belong to, each once.
    virtual std::vector<CLuString> GetOpenedSheetSetPaths() const = 0;
    /// The custom properties, name and value, of the sheet that the drawing is (`ofSheetSet` false) or of its sheet
    /// set; none when the drawing belongs to no sheet set.
    virtual Properties GetCustomProperties(OdDbDatabase* database, bool ofSheetSet) const = 0;
    /// Reads the sheet set at `path` (or, when it is empty, the one that the drawing belongs to) and builds its
    /// sheets tree and its views tree, whose sheet-set items it returns, made with `new`, for the caller to own.
    /// `name` receives the sheet set's name. Both null when the file cannot be read.
    virtual Trees buildNavigationTrees(const CLuString& path, CLuString& name, OdDbDatabase* database) = 0;

    /// The caller keeps ownership; null takes it away again.
    static void Install(CLuSheetSetInterface* sheetSets);
};

/// Null while no host has installed one.
CLuSheetSetInterface* GetLuSheetSetInterface();
