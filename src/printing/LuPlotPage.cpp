/*
 * Computes where a layout's plotted area lands on the sheet and at what scale. PageOf reads the
 * page setup into a request: first the media, then the area, then the scale, which depends on how
 * the area was chosen. Compute then works on that request alone, without the drawing, and checks
 * it again. Failures travel as an Outcome with a message and no page. Rectangles here have y
 * upwards, so top() and topLeft() mean the lower edge and the lower left corner.
 */
#include "printing/LuPlotPage.h"

#include "kernel/views/LuSheet.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/geometry/OdGeLengthUnits.h"
#include "sdk/graphics/OdGiExtentsCalculator.h"

#include <QCoreApplication>

#include <cmath>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("CLuPlotPage", text);
}

LuPlotPages::Outcome failure(const QString& message)
{
    return {std::nullopt, message};
}

// Infinite and NaN values are refused as well as empty areas, since the scale is later found by
// dividing by the width and height.
bool isUsable(const QRectF& area)
{
    return std::isfinite(area.left()) && std::isfinite(area.top()) && std::isfinite(area.width()) &&
           std::isfinite(area.height()) && area.width() > 0 && area.height() > 0;
}

// The height is dropped, so the area is the extents seen from above. The minimum point becomes
// topLeft(), which keeps width and height positive for valid extents.
QRectF rectangleOf(const OdGeExtents3d& extents)
{
    return QRectF(QPointF(extents.minPoint().x, extents.minPoint().y),
                  QPointF(extents.maxPoint().x, extents.maxPoint().y));
}

/// What the camera of a view object shows, seen from above.
std::optional<QRectF> fieldOf(OdDbObjectId view)
{
    const OdDbObjectPtr object = view.openObject();
    // Viewports and named views are both read through this protocol, so one function serves
    // either. An object without it has no field to plot.
    const auto* protocol = object ? object->queryX<OdAbstractViewPE>() : nullptr;
    if (!protocol)
        return std::nullopt;
    const OdGiCamera camera = protocol->camera(object.get());
    const QPointF centre(camera.target.x, camera.target.y);
    const QSizeF size(camera.fieldWidth, camera.fieldHeight);
    // The field is centred on the camera's target: a target of (10, 5) with a field of 8 x 4 gives
    // x from 6 to 14 and y from 3 to 7.
    return QRectF(centre - QPointF(size.width() / 2, size.height() / 2), size);
}

std::optional<QRectF> extentsOf(const OdDbLayout& layout)
{
    const OdDbObjectPtr block = layout.getBlockTableRecordId().openObject();
    if (!block)
        return std::nullopt;
    // A block with nothing to draw has no valid extents. That comes back as no area, so that
    // areaOf can give it a message of its own.
    const OdGeExtents3d extents = OdGiExtentsCalculator::extentsOf(block.get(), layout.database());
    return extents.isValidExtents() ? std::optional(rectangleOf(extents)) : std::nullopt;
}

std::optional<QRectF> namedViewOf(const OdDbLayout& layout, const OdString& name)
{
    const auto views = layout.database()->getViewTableId().openAs<OdDbSymbolTable>();
    return views ? fieldOf(views->getAt(name)) : std::nullopt;
}

std::optional<QRectF> displayOf(const OdDbLayout& layout)
{
    // Model space is shown by the database's active viewport, a sheet by its own overall viewport.
    return fieldOf(layout.isModel() ? layout.database()->activeViewportId() : layout.overallVportId());
}

/// The plotted area in the units of the layout's block.
LuPlotPages::Outcome areaOf(const OdDbLayout& layout, const OdDbPlotSettings::PageSetup& setup, CLuPlotRequest& request)
{
    std::optional<QRectF> area;
    switch (setup.type) {
    case OdDbPlotSettings::kLayout:
        if (!layout.isModel()) {
            area = rectangleOf(CLuSheet::Of(layout, setup).paper);
            // Besides the area, this tells scaleOf to take the scale of the sheet's paper and
            // Compute to ignore centring and offset, unless the plot is scaled to fit.
            request.fromSheetCorner = true;
        } else {
            area = rectangleOf(layout.limits());
        }
        break;
    case OdDbPlotSettings::kLimits:
        area = rectangleOf(layout.limits());
        break;
    case OdDbPlotSettings::kExtents:
        area = extentsOf(layout);
        if (!area)
            return failure(tr("There is nothing to plot in the extents of the layout."));
        break;
    case OdDbPlotSettings::kDisplay:
        // A viewport without a camera leaves the area unset, which the check after the switch
        // reports as empty.
        area = displayOf(layout);
        break;
    case OdDbPlotSettings::kView:
        area = namedViewOf(layout, setup.viewName);
        if (!area)
            return failure(tr("The view \"%1\" to plot does not exist.").arg(setup.viewName));
        break;
    case OdDbPlotSettings::kWindow:
        // The window's corners may be stored in any order. Without normalizing, a negative width
        // or height would make the area count as empty.
        area = QRectF(QPointF(setup.windowMin.x, setup.windowMin.y), QPointF(setup.windowMax.x, setup.windowMax.y))
                   .normalized();
        break;
    }
    if (!area || !isUsable(*area))
        return failure(tr("The area to plot is empty."));
    request.plotArea = *area;
    // Success here is an outcome with neither page nor error, so the caller has to test the error
    // and not the page.
    return {};
}

// Millimetres on paper for one drawing unit, or none to fit. Scale to fit is tested first and so
// wins for a sheet too.
std::optional<double> scaleOf(const OdDbLayout& layout, const OdDbPlotSettings::PageSetup& setup, bool fromSheetCorner)
{
    const bool standard = setup.options & OdDbPlotSettings::kUseStandardScale;
    if (standard && setup.stdScaleType == OdDbPlotSettings::kScaleToFit)
        return std::nullopt;
    // A sheet is printed at the scale at which it is drawn on its paper.
    if (fromSheetCorner)
        return 1 / CLuSheet::Of(layout, setup).unitsPerMillimetre;
    const bool inches = setup.paperUnits == OdDbPlotSettings::kInches ||
                        (standard && OdDbPlotSettings::isInchesToTheFoot(setup.stdScaleType));
    // One inch for four units gives 1 / 4 * 25.4 = 6.35 mm per unit. Zero drawing units give
    // infinity or NaN here, which Compute turns into a message.
    return (standard ? setup.stdScale : setup.scalePaperUnits / setup.scaleDrawingUnits) *
           (inches ? kMillimetresPerInch : 1);
}

} // namespace

QSizeF CLuPlotPage::plotFrameSize() const
{
    return quarterTurns % 2 ? sheetSize.transposed() : sheetSize;
}

// For a sheet of 210 x 297 turned once, the frame is 297 x 210. Its origin lands at (210, 0), the
// sheet's lower right corner, and its x axis runs up the sheet's right edge. The translations
// bring the turned frame back onto the sheet, and they use the frame's size, not the sheet's.
QTransform CLuPlotPage::plotFrameToSheet() const
{
    const QSizeF frame = plotFrameSize();
    switch (quarterTurns & 3) {
    case 1:
        return QTransform(0, 1, -1, 0, frame.height(), 0);
    case 2:
        return QTransform(-1, 0, 0, -1, frame.width(), frame.height());
    case 3:
        return QTransform(0, -1, 1, 0, 0, frame.width());
    default:
        return {};
    }
}

QRectF CLuPlotPage::plottedRectangle() const
{
    return QRectF(plotOrigin, plotArea.size() * millimetresPerUnit);
}

LuPlotPages::Outcome LuPlotPages::Compute(const CLuPlotRequest& request)
{
    if (!request.media)
        return failure(tr("The device has no such media."));
    if (!isUsable(request.plotArea))
        return failure(tr("The area to plot is empty."));

    CLuPlotPage page;
    page.sheetSize = request.media->size;
    page.quarterTurns = request.quarterTurns & 3;
    page.plotArea = request.plotArea;
    // The media gives this area in the sheet's coordinates, so it is brought back into the plot's
    // frame. The sheet size and the turns must be set before, as the transform is made from them.
    // For ISO A4 standing, 200 x 287 becomes 287 x 200 after one turn.
    page.printableArea = page.plotFrameToSheet().inverted().mapRect(request.media->printableArea());

    const QRectF& printable = page.printableArea;
    const QSizeF area = request.plotArea.size();
    // The smaller ratio lets both sides fit: 400 x 200 units on 200 x 287 mm give min(0.5, 1.435)
    // = 0.5.
    page.millimetresPerUnit = request.millimetresPerUnit.value_or(
        std::min(printable.width() / area.width(), printable.height() / area.height()));
    // Zero, infinity, NaN and values too small for full precision are not normal numbers, so they
    // are refused together.
    if (!std::isnormal(page.millimetresPerUnit) || page.millimetresPerUnit < 0)
        return failure(tr("The plot scale must be a positive number."));

    const QSizeF plotted = area * page.millimetresPerUnit;
    // A fitted plot is centred whatever the request says, since its scale was not given. The
    // corner case comes first, so a sheet at its own scale ignores both centring and offset.
    if (request.fromSheetCorner && request.millimetresPerUnit)
        page.plotOrigin = QPointF();
    else if (request.centered || !request.millimetresPerUnit)
        page.plotOrigin = printable.center() - QPointF(plotted.width() / 2, plotted.height() / 2);
    else
        page.plotOrigin = printable.topLeft() + request.offset;
    return {page, {}};
}

LuPlotPages::Outcome LuPlotPages::PageOf(const OdDbLayout& layout, const OdDbPlotSettings::PageSetup& setup)
{
    CLuPlotRequest request;
    request.media = LuPlotDevices::FindMedia(setup.device, setup.mediaName);
    // An unknown device has no media either, so it is tested first to name the device as the
    // cause.
    if (LuPlotDevices::MediaOf(setup.device).empty())
        return failure(tr("The device \"%1\" is not known.").arg(setup.device));
    if (!request.media)
        return failure(tr("The device \"%1\" has no media \"%2\".").arg(setup.device, setup.mediaName));

    // This fills in the plotted area and fromSheetCorner, and scaleOf below needs the latter.
    if (Outcome area = areaOf(layout, setup, request); !area.error.isEmpty())
        return area;
    request.quarterTurns = setup.rotation;
    request.millimetresPerUnit = scaleOf(layout, setup, request.fromSheetCorner);
    request.centered = setup.options & OdDbPlotSettings::kPlotCentered;
    // The origin is stored in paper units, while Compute expects millimetres: 0.5 inch becomes
    // 12.7.
    const double toMillimetres = setup.paperUnits == OdDbPlotSettings::kInches ? kMillimetresPerInch : 1;
    request.offset = QPointF(setup.plotOrigin.x, setup.plotOrigin.y) * toMillimetres;
    return Compute(request);
}
