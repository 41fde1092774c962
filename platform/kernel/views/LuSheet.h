#pragma once

#include "sdk/geometry/OdGeExtents3d.h"

class OdDbLayout;

/// Where the paper of a layout lies, in the units of its block.
struct CLuSheet {
    /// A layout with no paper size has its limits as the paper.
    static CLuSheet Of(const OdDbLayout& layout);

    OdGeExtents3d paper;
    OdGeExtents3d printableArea;
    double unitsPerMillimetre = 1;
};
