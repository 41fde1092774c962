#pragma once

#include "kernel/core/LuString.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/geometry/OdGeScale3d.h"

#include <array>

/// The parameters of the host's image transform helper, which alone gives them their meaning.
struct CLuCustomImageTransform {
    CLuString name;
    OdGePoint3d basePoint;
    OdGePoint3d position;
    OdGeScale3d scale{1, 1, 1};
    double rotation = 0;
    std::array<bool, 6> flags{true, true, true, false, false, false};
};

/// Defined and owned by the host; the library only keeps the pointer for it.
class CLuCustomImageTransformHelper;

extern CLuCustomImageTransformHelper* global_custom_image_transform_helper;
CLuCustomImageTransformHelper* GetCustomImageTransformHelper();
void SetCustomImageTransformHelper(CLuCustomImageTransformHelper* helper);
