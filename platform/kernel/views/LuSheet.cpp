/*
 * Works out where a layout's paper and its printable part lie in drawing units, and how many of
 * those units make a millimetre. Each route ends in `sheetOf`, which reads a page setup and, where
 * there is a layout, checks it against the layout's limits. For a layout with a page setup not its
 * own, `LimitsScale` first finds how far the limits correct the layout's own unit, and the other
 * setup's sheet is scaled alike. The only shared state is the print setup source, which `Printed`
 * asks first.
 */
#include "kernel/views/LuSheet.h"

#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/geometry/OdGeLengthUnits.h"

namespace {

/// `limits` are those of a layout, which stand in for a missing paper and tell a wrong paper unit.
CLuSheet sheetOf(const OdDbPlotSettings::PageSetup& setup, const std::optional<OdGeExtents3d>& limits)
{
    const double plotScale = setup.scaleDrawingUnits / setup.scalePaperUnits;
    // Drawing units for a millimetre: at 1:1 in inches, 1 / 25.4, about 0.0394. A scale that is
    // zero, infinite or not a number counts as 1, and a negative one loses its sign.
    double units = (std::isnormal(plotScale) ? std::abs(plotScale) : 1) /
                   (setup.paperUnits == OdDbPlotSettings::kInches ? kMillimetresPerInch : 1);
    // Negated so that a size that is not a number counts as missing too.
    if (!(setup.paperWidth > 0 && setup.paperHeight > 0)) {
        if (limits)
            return {*limits, *limits, units};
        OdDbPlotSettings::PageSetup usual = setup;
        const bool inches = setup.paperUnits == OdDbPlotSettings::kInches;
        const double toMillimetres = inches ? kMillimetresPerInch : 1;
        const CLuSheet::PaperSize paper = inches ? CLuSheet::kUsualImperialPaper : CLuSheet::kUsualMetricPaper;
        usual.paperWidth = paper.width * toMillimetres;
        usual.paperHeight = paper.height * toMillimetres;
        return sheetOf(usual, std::nullopt);
    }

    // Left, bottom, right and top, as the turned paper is seen.
    std::array margins{setup.leftMargin, setup.bottomMargin, setup.rightMargin, setup.topMargin};
    const int quarterTurns = setup.rotation & 3;
    // One quarter turn makes left, bottom, right, top into bottom, right, top, left: the old
    // bottom margin is then seen on the left. An odd number of turns also swaps width and height.
    std::rotate(margins.begin(), margins.begin() + quarterTurns, margins.end());
    const OdGeVector3d size = quarterTurns % 2 ? OdGeVector3d(setup.paperHeight, setup.paperWidth, 0)
                                               : OdGeVector3d(setup.paperWidth, setup.paperHeight, 0);

    // Some programs store the wrong paper units. Limits that have the paper's shape tell its true scale.
    constexpr double kSameShape = 0.01;
    if (limits) {
        const OdGeVector3d extent = limits->maxPoint() - limits->minPoint();
        // Paper of 297 by 210 with limits of 11.69 by 8.27 gives 0.03936 and 0.03938, well within
        // a hundredth, so the unit becomes 0.03936 whatever the setup says. Limits without width
        // fail the strict comparison and change nothing.
        if (std::abs(extent.x / size.x - extent.y / size.y) < kSameShape * extent.x / size.x)
            units = extent.x / size.x;
    }

    // The layout's origin lies the plot origin in from the printable corner: 10 and 5 millimetres
    // at one unit each put that corner at (-10, -5), and the margins put the paper's further out.
    const OdGePoint3d printableMin = OdGePoint3d(setup.plotOrigin) * -units;
    const OdGePoint3d paperMin = printableMin - OdGeVector3d(margins[0], margins[1], 0) * units;
    const OdGePoint3d paperMax = paperMin + size * units;
    return {{paperMin, paperMax}, {printableMin, paperMax - OdGeVector3d(margins[2], margins[3], 0) * units}, units};
}

OdGePoint3dArray cornersOf(const OdGeExtents3d& box)
{
    const OdGePoint3d& min = box.minPoint();
    const OdGePoint3d& max = box.maxPoint();
    return {min, OdGePoint3d(max.x, min.y, min.z), max, OdGePoint3d(min.x, max.y, min.z)};
}

CLuSheet::PrintSetupSource& printSetupSource()
{
    // Built at the first call, so a source can be set even while other statics are still being
    // initialised.
    static CLuSheet::PrintSetupSource source;
    return source;
}

} // namespace

void CLuSheet::SetPrintSetupSource(PrintSetupSource source)
{
    printSetupSource() = std::move(source);
}

CLuSheet CLuSheet::Printed(const OdDbLayout& layout)
{
    if (const PrintSetupSource& source = printSetupSource()) {
        if (const std::optional<OdDbPlotSettings::PageSetup> setup = source(layout))
            return Of(layout, *setup);
    }
    return Of(layout);
}

CLuSheet CLuSheet::Of(const OdDbLayout& layout)
{
    return sheetOf(layout.pageSetup(), layout.limits());
}

CLuSheet CLuSheet::Of(const OdDbPlotSettings::PageSetup& setup)
{
    return sheetOf(setup, std::nullopt);
}

CLuSheet CLuSheet::Of(const OdDbLayout& layout, const OdDbPlotSettings::PageSetup& setup)
{
    // The other setup may name paper of another shape, which the limits could not confirm, so the
    // correction is taken from the layout's own setup.
    if (const std::optional<double> scale = LimitsScale(layout))
        return Of(setup).Scaled(*scale);
    return sheetOf(setup, layout.limits());
}

std::optional<double> CLuSheet::LimitsScale(const OdDbLayout& layout)
{
    const OdDbPlotSettings::PageSetup& setup = layout.pageSetup();
    if (!(setup.paperWidth > 0 && setup.paperHeight > 0))
        return std::nullopt;
    const CLuSheet sheet = Of(layout);
    const OdGeVector3d size = sheet.paper.maxPoint() - sheet.paper.minPoint();
    const OdGeTol tolerance(1e-6 * std::max(size.x, size.y));
    const OdGeExtents3d limits = layout.limits();
    if (!sheet.paper.minPoint().isEqualTo(limits.minPoint(), tolerance) ||
        !sheet.paper.maxPoint().isEqualTo(limits.maxPoint(), tolerance))
        return std::nullopt;
    // It is 1 where the limits bear out the setup's unit, and about 0.0394 where a 1:1 setup in
    // millimetres has limits in inches.
    return sheet.unitsPerMillimetre / Of(setup).unitsPerMillimetre;
}

CLuSheet CLuSheet::Scaled(double factor) const
{
    // Scaling about the origin suffices, as `sheetOf` makes both corners proportional to the unit
    // when it has no limits.
    const auto times = [factor](const OdGeExtents3d& box) {
        return OdGeExtents3d(box.minPoint() * factor, box.maxPoint() * factor);
    };
    return {times(paper), times(printableArea), unitsPerMillimetre * factor};
}

std::pair<OdGePoint2d, OdGePoint2d> CLuSheet::PaperLimits() const
{
    return {OdGePoint2d(paper.minPoint().x, paper.minPoint().y), OdGePoint2d(paper.maxPoint().x, paper.maxPoint().y)};
}

// The cast picks the overload for layouts, which heeds the limits; without it this one would call
// itself without end.
CLuSheet CLuSheet::Of(const OdDbPlotSettings& settings)
{
    // Settings may live on the stack, so they are not held by a smart pointer here.
    if (settings.isKindOf(OdDbLayout::desc()))
        return Of(static_cast<const OdDbLayout&>(settings));
    return sheetOf(settings.pageSetup(), std::nullopt);
}

void GetPaperProperties(const OdDbPlotSettings* settings, OdGePoint3dArray& paper, OdGePoint3dArray& printable)
{
    // Cleared first, so that null settings leave both arrays empty.
    paper.clear();
    printable.clear();
    if (!settings)
        return;
    GetPaperProperties(CLuSheet::Of(*settings), paper, printable);
}

void GetPaperProperties(const CLuSheet& sheet, OdGePoint3dArray& paper, OdGePoint3dArray& printable)
{
    paper = cornersOf(sheet.paper);
    printable = cornersOf(sheet.printableArea);
}
