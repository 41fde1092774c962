#include "kernel/commands/LuCommand.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/views/LuSheet.h"
#include "printing/LuPlotMedia.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/layouts/OdDbPlotSettingsValidator.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

#include <QRegularExpression>
#include <optional>

namespace workbench {
namespace {

/// Tells of a refused value; the setting keeps what it had.
bool accepted(CLuUserIO& io, OdResult result, const QString& what)
{
    if (result == eOk)
        return true;
    io.PrintMessage(QString("%1 cannot be set.").arg(what).toHtmlEscaped());
    return false;
}

/// The paper of settings alone, as if they belonged to no layout.
CLuSheet paperAlone(const OdDbPlotSettings::PageSetup& setup)
{
    OdDbPlotSettings settings;
    settings.setPageSetup(setup);
    return CLuSheet::Of(settings);
}

/// When the layout's limits are its paper, how many times larger than the paper alone they are (limits of the
/// paper's shape may tell that its units are stored wrong); nothing for limits of the drafter's own.
std::optional<double> limitsOnPaper(const OdDbLayout& layout)
{
    const OdDbPlotSettings::PageSetup setup = layout.pageSetup();
    if (!(setup.paperWidth > 0 && setup.paperHeight > 0))
        return std::nullopt;
    const CLuSheet sheet = CLuSheet::Of(layout);
    const OdGeVector3d size = sheet.paper.maxPoint() - sheet.paper.minPoint();
    const OdGeTol tolerance(1e-6 * std::max(size.x, size.y));
    const auto flat = [](const OdGePoint3d& point) { return OdGePoint2d(point.x, point.y); };
    if (!flat(sheet.paper.minPoint()).isEqualTo(layout.getLIMMIN(), tolerance) ||
        !flat(sheet.paper.maxPoint()).isEqualTo(layout.getLIMMAX(), tolerance))
        return std::nullopt;
    return sheet.unitsPerMillimetre / paperAlone(setup).unitsPerMillimetre;
}

/// Limits that were the old paper become the new one, at the same scale, so that a change of paper neither
/// rescales the sheet nor leaves it the old paper's size.
void putLimitsOnPaper(OdDbLayout& layout, double scale)
{
    const OdGeExtents3d paper = paperAlone(layout.pageSetup()).paper;
    layout.setLimits(OdGePoint2d(paper.minPoint().x, paper.minPoint().y) * scale,
                     OdGePoint2d(paper.maxPoint().x, paper.maxPoint().y) * scale);
}

bool askDeviceAndMedia(CLuUserIO& io, const OdDbPlotSettingsValidator& validator, OdDbLayout& layout)
{
    const std::optional<double> limits = limitsOnPaper(layout);
    CLuString device;
    unlessCancelled(io.GetString(false, "Device [None/PDF]", layout.getPlotCfgName(), &device));
    for (const QString& name : LuPlotDevices::Names()) {
        if (name.compare(device.trimmed(), Qt::CaseInsensitive) == 0)
            device = name;
    }
    if (!accepted(io, validator.setPlotCfgName(&layout, device), QString("The device \"%1\"").arg(device)))
        return false;
    CLuString media;
    unlessCancelled(io.GetString(true, "Media", layout.getCanonicalMediaName(), &media));
    if (!accepted(io, validator.setCanonicalMediaName(&layout, media.trimmed()),
                  QString("The media \"%1\"").arg(media.trimmed())))
        return false;
    if (limits)
        putLimitsOnPaper(layout, *limits);
    return true;
}

bool askRotation(CLuUserIO& io, const OdDbPlotSettingsValidator& validator, OdDbLayout& layout)
{
    constexpr int kQuarter = 90;
    const int current = layout.plotRotation() * kQuarter;
    int degrees = current;
    unlessCancelled(io.GetInt("Specify rotation in degrees (0, 90, 180 or 270)", &current, &degrees));
    const bool quarters = degrees % kQuarter == 0;
    return accepted(
        io,
        quarters ? validator.setPlotRotation(&layout, static_cast<OdDbPlotSettings::PlotRotation>(degrees / kQuarter))
                 : eInvalidInput,
        QString("A rotation of %1 degrees").arg(degrees));
}

bool askArea(CLuUserIO& io, const OdDbPlotSettingsValidator& validator, OdDbLayout& layout)
{
    static const std::pair<const char*, OdDbPlotSettings::PlotType> kAreas[] = {
        {"_Layout", OdDbPlotSettings::kLayout},
        {"_Extents", OdDbPlotSettings::kExtents},
        {"_Display", OdDbPlotSettings::kDisplay},
        {"_Window", OdDbPlotSettings::kWindow},
        {"_View", OdDbPlotSettings::kView}};
    CLuString area;
    io.SetKeywords(0, {"Layout", "Extents", "Display", "Window", "View"});
    unlessCancelled(io.GetKeyword("Specify what to print", "Layout", &area));
    if (area == "_Window") {
        const OdGePoint3d first = askPoint(io, "Specify first corner of window");
        const OdGePoint3d second = askOtherPoint(io, "Specify opposite corner", first);
        if (!accepted(io, validator.setPlotWindowArea(&layout, first.x, first.y, second.x, second.y), "The window"))
            return false;
    } else if (area == "_View") {
        const CLuString view = askText(io, "Specify name of view");
        if (!accepted(io, validator.setPlotViewName(&layout, view), QString("The view \"%1\"").arg(view)))
            return false;
    }
    const auto type = std::ranges::find(kAreas, QString(area), [](const auto& row) { return QString(row.first); });
    return accepted(io, type == std::end(kAreas) ? eInvalidInput : validator.setPlotType(&layout, type->second),
                    "The area");
}

/// "Fit", or paper units over drawing units as "1:2", "2=1" or one number.
bool askScale(CLuUserIO& io, const OdDbPlotSettingsValidator& validator, OdDbLayout& layout)
{
    CLuString scale;
    unlessCancelled(io.GetString(false, "Specify scale as paper:drawing units or [Fit]", "1:1", &scale));
    if (QString("fit").startsWith(scale.trimmed().toLower()) && !scale.trimmed().isEmpty()) {
        return accepted(io, validator.setUseStandardScale(&layout, true), "Fitting") &&
               accepted(io, validator.setStdScaleType(&layout, OdDbPlotSettings::kScaleToFit), "Fitting");
    }
    static const QRegularExpression kRatio(R"(^\s*([0-9.eE+]+)\s*(?:[:=]\s*([0-9.eE+]+))?\s*$)");
    const QRegularExpressionMatch ratio = kRatio.match(scale);
    bool paperRead = false;
    bool drawingRead = true;
    const double paper = ratio.captured(1).toDouble(&paperRead);
    const double drawing = ratio.captured(2).isEmpty() ? 1 : ratio.captured(2).toDouble(&drawingRead);
    const OdResult result = ratio.hasMatch() && paperRead && drawingRead
                                ? validator.setCustomPrintScale(&layout, paper, drawing)
                                : eInvalidInput;
    return accepted(io, result, QString("The scale \"%1\"").arg(scale)) &&
           accepted(io, validator.setUseStandardScale(&layout, false), "The scale");
}

/// The page setup of the current sheet, asked on the command line: device, media, rotation, area, scale and
/// whether it is centred. A refused answer ends it, and what it had set is taken back.
int pageLayout(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    const OdDbLayoutPtr layout = context.GetDatabase()->currentLayoutId().openAs<OdDbLayout>(OdDb::kForWrite);
    if (!layout) {
        io.PrintMessage("The drawing has no current sheet.");
        return LuResult::kError;
    }
    const OdDbPlotSettingsValidator& validator = LuPlotDevices::Validator();
    if (!askDeviceAndMedia(io, validator, *layout) || !askRotation(io, validator, *layout) ||
        !askArea(io, validator, *layout) || !askScale(io, validator, *layout))
        throw CLuCommandFailure();

    CLuString centred;
    io.SetKeywords(0, {"Yes", "No"});
    unlessCancelled(io.GetKeyword("Centre the print on the paper?", "No", &centred));
    validator.setPlotCentered(layout.get(), centred == "_Yes");
    io.PrintMessage(QString("Sheet \"%1\" prints on %2.")
                        .arg(layout->getLayoutName(), layout->getCanonicalMediaName())
                        .toHtmlEscaped());
    return LuResult::kNormal;
}

const CommandGroup group("Print", {
                                      {"PAGELAYOUT", "Page Setup...",
                                       "Chooses the device, paper, rotation, area and scale that the current sheet "
                                       "prints with",
                                       pageLayout},
                                  });

} // namespace
} // namespace workbench
