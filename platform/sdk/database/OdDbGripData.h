#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/geometry/OdGePoint3d.h"

#include <functional>
#include <optional>

class OdDbDimData;
class OdGiViewportDraw;
class OdGiWorldDraw;

namespace OdDbGripOperations {

enum DrawType : int { kWarmGrip = 0, kHoverGrip = 1, kHotGrip = 2, kDragImageGrip = 3 };

enum GripStatus : int { kGripStart = 0, kGripEnd = 1 };

/// What a callback is told about the grip's company.
enum ContextFlags : int { kSharedGrip = 1, kMultiHotGrip = 2 };

} // namespace OdDbGripOperations

/// A grip with behaviour of its own. Each callback is optional.
class OdDbGripData {
public:
    enum Flags : unsigned {
        kSkipWhenShared = 0x1,
        kDisableModeKeywords = 0x4,
        kDrawAtDragImageGripPoint = 0x8,
        kTriggerGrip = 0x10, ///< Acts when clicked instead of becoming hot.
        kMapGripHotToRtClk = 0x40,
    };

    /// What a right click on a hot grip offers. The callback gets the number of the chosen item, counted from 1.
    struct Menu {
        OdString name;
        OdStringArray items;
        std::function<void(int item)> callback;
    };

    using DrawType = OdDbGripOperations::DrawType;
    using DimensionFunction =
        std::function<void(OdDbGripData*, OdDbObjectId entity, double scale, OdArray<OdDbDimData*>& dimensions)>;

    OdGePoint3d gripPoint;
    /// Stands in for the grip point in drawing and as the base point of an edit.
    std::optional<OdGePoint3d> alternateBasePoint;
    /// Tells the entity which of its grips is moved. Not owned.
    void* appData = nullptr;
    unsigned flags = 0;

    std::function<bool(OdDbGripData*, OdGiWorldDraw*, OdDbObjectId entity, DrawType, const OdGePoint3d* dragPoint,
                       double gripSize)>
        worldDraw;
    std::function<void(OdDbGripData*, OdGiViewportDraw*, OdDbObjectId entity, DrawType, const OdGePoint3d* dragPoint,
                       int gripSize)>
        viewportDraw;
    /// May refuse with eGripOpFailure, or ask for fresh grips with eGripOpGetNewGripPoints.
    std::function<OdResult(OdDbGripData*, OdDbObjectId entity, int contextFlags)> hotGrip;
    std::function<OdResult(OdDbGripData*, OdDbObjectId entity, int contextFlags)> hover;
    std::function<OdString(OdDbGripData*)> toolTip;
    DimensionFunction hoverDimensions;
    DimensionFunction hotGripDimensions;
    std::function<void(OdDbGripData*, OdDbObjectId entity, OdDbGripOperations::GripStatus)> operationStatus;
    std::function<OdResult(const OdArray<OdDbGripData*>& hotGrips, const OdDbObjectIdArray& entities, Menu& menu)>
        rightClick;

    bool hasFlag(Flags flag) const { return flags & flag; }
};

using OdDbGripDataPtr = OdSharedPtr<OdDbGripData>;
