#pragma once

#include "printing/LuPlotMedia.h"
#include "sdk/database/layouts/OdDbPlotSettings.h"

#include <QRectF>
#include <QTransform>

#include <optional>

class OdDbLayout;

/// Where the plotted part of a drawing lands on a sheet, and at what scale. All of it is plain geometry.
///
/// The plot is seen upright in its own frame, which has its origin in the lower left corner, y upwards and
/// millimetres. A quarter turn puts that frame on the sheet turned counter-clockwise.
struct CLuPlotPage {
    /// As the media is named, width first.
    QSizeF sheetSize;
    int quarterTurns = 0;
    /// The part of the sheet the device prints on, in the plot's frame.
    QRectF printableArea;
    /// What is plotted, in the units of the plotted block.
    QRectF plotArea;
    double millimetresPerUnit = 1;
    /// Where the lower left corner of the plotted area lands, in the plot's frame.
    QPointF plotOrigin;

    /// The sheet as the plot is seen.
    QSizeF plotFrameSize() const;
    /// From the plot's frame to the sheet, both in millimetres with y upwards.
    QTransform plotFrameToSheet() const;
    /// The plotted area on the sheet, in millimetres in the plot's frame.
    QRectF plottedRectangle() const;
};

/// What a page is computed from, as the plot settings of a layout give it, with the plotted area already found.
struct CLuPlotRequest {
    const CLuPlotMedia* media = nullptr;
    int quarterTurns = 0;
    QRectF plotArea;
    /// None to fit the printable area.
    std::optional<double> millimetresPerUnit;
    bool centered = false;
    /// From the printable area's lower left corner, in millimetres.
    QPointF offset;
    /// The plotted area's lower left corner lands in the sheet's own corner, as a sheet is drawn on its paper.
    bool fromSheetCorner = false;
};

namespace LuPlotPages {

/// Fails with a message for what cannot be printed: no media, an empty area, a scale that is no positive number.
struct Outcome {
    std::optional<CLuPlotPage> page;
    QString error;
};

Outcome Compute(const CLuPlotRequest& request);

/// Reads plot settings for a layout: device, media, area, scale, rotation and origin. A sheet is placed as it is
/// drawn on the layout's own paper.
Outcome PageOf(const OdDbLayout& layout, const OdDbPlotSettings::PageSetup& setup);

} // namespace LuPlotPages
