#include "kernel/views/LuSheet.h"

#include "sdk/database/layouts/OdDbLayout.h"

namespace {

constexpr double kMillimetresPerInch = 25.4;

/// `limits` are those of a layout, which stand in for a missing paper and tell a wrong paper unit.
CLuSheet sheetOf(const OdDbPlotSettings::PageSetup& setup, const std::optional<OdGeExtents3d>& limits)
{
    const double plotScale = setup.scaleDrawingUnits / setup.scalePaperUnits;
    double units = (std::isnormal(plotScale) ? std::abs(plotScale) : 1) /
                   (setup.paperUnits == OdDbPlotSettings::kInches ? kMillimetresPerInch : 1);
    if (!(setup.paperWidth > 0 && setup.paperHeight > 0)) {
        if (limits)
            return {*limits, *limits, units};
        OdDbPlotSettings::PageSetup usual = setup;
        const bool inches = setup.paperUnits == OdDbPlotSettings::kInches;
        usual.paperWidth = inches ? 11 * kMillimetresPerInch : 420;
        usual.paperHeight = inches ? 8.5 * kMillimetresPerInch : 297;
        return sheetOf(usual, std::nullopt);
    }

    // Left, bottom, right and top, as the turned paper is seen.
    std::array margins{setup.leftMargin, setup.bottomMargin, setup.rightMargin, setup.topMargin};
    const int quarterTurns = setup.rotation & 3;
    std::rotate(margins.begin(), margins.begin() + quarterTurns, margins.end());
    const OdGeVector3d size = quarterTurns % 2 ? OdGeVector3d(setup.paperHeight, setup.paperWidth, 0)
                                               : OdGeVector3d(setup.paperWidth, setup.paperHeight, 0);

    // Some programs store the wrong paper units. Limits that have the paper's shape tell its true scale.
    constexpr double kSameShape = 0.01;
    if (limits) {
        const OdGeVector3d extent = limits->maxPoint() - limits->minPoint();
        if (std::abs(extent.x / size.x - extent.y / size.y) < kSameShape * extent.x / size.x)
            units = extent.x / size.x;
    }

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

} // namespace

CLuSheet CLuSheet::Of(const OdDbLayout& layout)
{
    return sheetOf(layout.pageSetup(), OdGeExtents3d(OdGePoint3d(layout.getLIMMIN()), OdGePoint3d(layout.getLIMMAX())));
}

CLuSheet CLuSheet::Of(const OdDbPlotSettings& settings)
{
    // Settings may live on the stack, so they are not held by a smart pointer here.
    if (settings.isKindOf(OdDbLayout::desc()))
        return Of(static_cast<const OdDbLayout&>(settings));
    return sheetOf(settings.pageSetup(), std::nullopt);
}

void GetPaperProperties(const OdDbPlotSettings* settings, OdGePoint3dArray& paper, OdGePoint3dArray& printable)
{
    paper.clear();
    printable.clear();
    if (!settings)
        return;
    const CLuSheet sheet = CLuSheet::Of(*settings);
    paper = cornersOf(sheet.paper);
    printable = cornersOf(sheet.printableArea);
}
