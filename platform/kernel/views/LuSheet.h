#pragma once

#include "sdk/database/layouts/OdDbPlotSettings.h"
#include "sdk/geometry/OdGeExtents3d.h"
#include "sdk/geometry/OdGePoint2d.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/runtime/OdArray.h"

#include <functional>
#include <optional>
#include <utility>

class OdDbLayout;

/// Where the paper of a layout lies, in the units of its block.
struct CLuSheet {
    struct PaperSize {
        double width;
        double height;
    };
    /// The paper a sheet is given when it has none, lying: ISO A3 in millimetres, or ANSI A in inches.
    static constexpr PaperSize kUsualMetricPaper{420, 297};
    static constexpr PaperSize kUsualImperialPaper{11, 8.5};

    /// A layout with no paper size has its limits as the paper.
    static CLuSheet Of(const OdDbLayout& layout);
    /// Settings that belong to no layout and name no paper size are given the usual sheet of their paper units:
    /// `kUsualMetricPaper` or `kUsualImperialPaper`.
    static CLuSheet Of(const OdDbPlotSettings& settings);
    /// The paper of a page setup alone, as if it belonged to no layout.
    static CLuSheet Of(const OdDbPlotSettings::PageSetup& setup);
    /// A layout printed with a page setup that may name other paper than its own (a print configuration's, or one
    /// being chosen): when the layout's limits are its own paper, the other paper at the scale at which they hold
    /// it, so that the sheet neither grows nor shrinks; otherwise the setup read with the layout's limits.
    static CLuSheet Of(const OdDbLayout& layout, const OdDbPlotSettings::PageSetup& setup);
    /// The page setup a layout prints with when it is not its own, as a print configuration gives it; none when the
    /// layout prints with its own.
    using PrintSetupSource = std::function<std::optional<OdDbPlotSettings::PageSetup>(const OdDbLayout&)>;
    /// Installed by whoever keeps the print configurations; empty while every sheet prints with its own settings.
    static void SetPrintSetupSource(PrintSetupSource source);
    /// The paper a layout prints on, which is the paper it is shown on.
    static CLuSheet Printed(const OdDbLayout& layout);
    /// When a layout's limits are its paper: how many times the paper of its page setup alone they are.
    static std::optional<double> LimitsScale(const OdDbLayout& layout);

    /// The same sheet, `factor` times larger about the origin.
    CLuSheet Scaled(double factor) const;
    /// The paper as limits: its lower left and upper right corners.
    std::pair<OdGePoint2d, OdGePoint2d> PaperLimits() const;

    OdGeExtents3d paper;
    OdGeExtents3d printableArea;
    double unitsPerMillimetre = 1;
};

/// The corners of the paper and of its printable area, counter-clockwise from the lower left one, so that 0 and 2
/// are opposite; in the units of the layout's block.
void GetPaperProperties(const OdDbPlotSettings* settings, OdGePoint3dArray& paper, OdGePoint3dArray& printable);
/// The same for a sheet.
void GetPaperProperties(const CLuSheet& sheet, OdGePoint3dArray& paper, OdGePoint3dArray& printable);
