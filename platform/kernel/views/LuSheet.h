#pragma once

#include "sdk/database/layouts/OdDbPlotSettings.h"
#include "sdk/geometry/OdGeExtents3d.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/runtime/OdArray.h"

#include <optional>

class OdDbLayout;

/// Where the paper of a layout lies, in the units of its block.
struct CLuSheet {
    /// A layout with no paper size has its limits as the paper.
    static CLuSheet Of(const OdDbLayout& layout);
    /// Settings that belong to no layout and name no paper size are given the usual sheet of their paper units:
    /// 420 x 297 millimetres, or 11 x 8.5 inches.
    static CLuSheet Of(const OdDbPlotSettings& settings);

    OdGeExtents3d paper;
    OdGeExtents3d printableArea;
    double unitsPerMillimetre = 1;
};

/// The corners of the paper and of its printable area, counter-clockwise from the lower left one, so that 0 and 2
/// are opposite; in the units of the layout's block.
void GetPaperProperties(const OdDbPlotSettings* settings, OdGePoint3dArray& paper, OdGePoint3dArray& printable);
