#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbObjectId.h"
#include "sdk/geometry/OdGePoint3d.h"

#include <functional>
#include <vector>

class CLuCommandContext;
class CLuUserIO;
class OdDbBlockTableRecord;

namespace workbench {

/// The dialogue of FILLET and CHAMFER: two picked curves, or with the option Polyline one polyline. Trim and the
/// command's own options change a setting and lead back to the first pick.
struct CornerCommand {
    struct Option {
        const char* keyword = "";
        std::function<void()> ask;
    };

    std::vector<Option> options;
    /// The command's own settings, for the line above the first prompt: "Radius = 2.0000".
    std::function<QString()> settings;
    /// These two do the work. The block receives new entities and is open for write.
    std::function<void(OdDbBlockTableRecord* block, const OdDbObjectIdArray& ids, const OdGePoint3dArray& picks)> pair;
    std::function<void(OdDbBlockTableRecord* block, OdDbObjectId id)> polyline;

    /// Returns a LuResult.
    int run(CLuCommandContext& context) const;
};

/// A radius or a distance, which may be zero. Enter keeps the current one.
double askSize(CLuUserIO& io, const CLuString& prompt, double current);
/// In the drawing's units.
QString sizeText(const CLuUserIO& io, double size);

} // namespace workbench
