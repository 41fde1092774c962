#include "kernel/views/LuSheet.h"

#include "sdk/database/layouts/OdDbLayout.h"

CLuSheet CLuSheet::Of(const OdDbLayout& layout)
{
    constexpr double kMillimetresPerInch = 25.4;
    const OdDbPlotSettings::PageSetup& setup = layout.pageSetup();
    const double plotScale = setup.scaleDrawingUnits / setup.scalePaperUnits;
    double units = (std::isnormal(plotScale) ? std::abs(plotScale) : 1) /
                   (setup.paperUnits == OdDbPlotSettings::kInches ? kMillimetresPerInch : 1);
    if (!(setup.paperWidth > 0 && setup.paperHeight > 0)) {
        const OdGeExtents3d limits(OdGePoint3d(layout.getLIMMIN()), OdGePoint3d(layout.getLIMMAX()));
        return {limits, limits, units};
    }

    // Left, bottom, right and top, as the turned paper is seen.
    std::array margins{setup.leftMargin, setup.bottomMargin, setup.rightMargin, setup.topMargin};
    const int quarterTurns = setup.rotation & 3;
    std::rotate(margins.begin(), margins.begin() + quarterTurns, margins.end());
    const OdGeVector3d size = quarterTurns % 2 ? OdGeVector3d(setup.paperHeight, setup.paperWidth, 0)
                                               : OdGeVector3d(setup.paperWidth, setup.paperHeight, 0);

    // Some programs store the wrong paper units. Limits that have the paper's shape tell its true scale.
    constexpr double kSameShape = 0.01;
    const OdGeVector2d limits = layout.getLIMMAX() - layout.getLIMMIN();
    if (std::abs(limits.x / size.x - limits.y / size.y) < kSameShape * limits.x / size.x)
        units = limits.x / size.x;

    const OdGePoint3d printableMin = OdGePoint3d(setup.plotOrigin) * -units;
    const OdGePoint3d paperMin = printableMin - OdGeVector3d(margins[0], margins[1], 0) * units;
    const OdGePoint3d paperMax = paperMin + size * units;
    return {{paperMin, paperMax}, {printableMin, paperMax - OdGeVector3d(margins[2], margins[3], 0) * units}, units};
}
