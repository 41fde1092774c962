#include "kernel/commands/LuCommand.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/views/LuSheet.h"
#include "printing/LuPlotCfgMap.h"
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

/// Limits that were the old paper become the new one, at the same scale, so that a change of paper neither
/// rescales the sheet nor leaves it the old paper's size.
void putLimitsOnPaper(OdDbLayout& layout, double scale)
{
    const auto [min, max] = CLuSheet::Of(layout.pageSetup()).Scaled(scale).PaperLimits();
    layout.setLimits(min, max);
}

bool askDeviceAndMedia(CLuUserIO& io, const OdDbPlotSettingsValidator& validator, OdDbLayout& layout)
{
    const std::optional<double> limits = CLuSheet::LimitsScale(layout);
    // A device of another program, or none named, is offered as the one a sheet falls back to.
    const QString stored = layout.getPlotCfgName();
    const bool known = !LuPlotDevices::MediaOf(stored).empty();
    CLuString device;
    unlessCancelled(io.GetString(false, "Device [None/PDF]", known ? stored : LuPlotDevices::Names().front(), &device));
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

/// The standard scale a drafter names, as "1:50", "1/4\" = 1'-0\"" or "1/4\"=1'"; spaces round the sign and case do
/// not matter.
std::optional<OdDbPlotSettings::StdScaleType> standardScaleNamed(const QString& answer)
{
    const auto normal = [](const QString& name) {
        static const QRegularExpression kAroundSign(R"(\s*([:=])\s*)");
        return name.trimmed().replace(kAroundSign, R"(\1)").replace("'-0\"", "'").toLower();
    };
    const QString wanted = normal(answer);
    for (int type = OdDbPlotSettings::kScaleToFit + 1; OdDbPlotSettings::isStdScaleType(type); ++type) {
        const auto standard = static_cast<OdDbPlotSettings::StdScaleType>(type);
        if (normal(OdDbPlotSettings::stdScaleName(standard)) == wanted)
            return standard;
    }
    return std::nullopt;
}

/// "Fit", a standard scale by its name, or paper units over drawing units as "3:7", "2=1" or one number.
bool askScale(CLuUserIO& io, const OdDbPlotSettingsValidator& validator, OdDbLayout& layout)
{
    CLuString scale;
    // Spaces are allowed, so that a standard scale can be typed as it is named: 1/4" = 1'-0".
    unlessCancelled(
        io.GetString(true, "Specify scale as paper:drawing units, a standard scale or [Fit]", "1:1", &scale));
    if (QString("fit").startsWith(scale.trimmed().toLower()) && !scale.trimmed().isEmpty()) {
        return accepted(io, validator.setUseStandardScale(&layout, true), "Fitting") &&
               accepted(io, validator.setStdScaleType(&layout, OdDbPlotSettings::kScaleToFit), "Fitting");
    }
    if (const auto standard = standardScaleNamed(scale)) {
        const QString what = QString("The scale \"%1\"").arg(scale);
        return accepted(io, validator.setStdScaleType(&layout, *standard), what) &&
               accepted(io, validator.setUseStandardScale(&layout, true), what);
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
    // A sheet that prints with a print configuration keeps it: what is chosen here is the sheet's own setup.
    const QString sheet = layout->getLayoutName();
    const QString configuration = CLuPlotCfgMap::Instance()->getConfigName(sheet);
    if (!configuration.isEmpty()) {
        io.PrintMessage(QString("Sheet \"%1\" prints with the print configuration \"%2\". These are its own settings, "
                                "which it prints with after PRINTCONFIGURATION Own.")
                            .arg(sheet, configuration)
                            .toHtmlEscaped());
    }
    const OdDbPlotSettingsValidator& validator = LuPlotDevices::Validator();
    if (!askDeviceAndMedia(io, validator, *layout) || !askRotation(io, validator, *layout) ||
        !askArea(io, validator, *layout) || !askScale(io, validator, *layout))
        throw CLuCommandFailure();

    CLuString centred;
    io.SetKeywords(0, {"Yes", "No"});
    unlessCancelled(io.GetKeyword("Centre the print on the paper?", "No", &centred));
    validator.setPlotCentered(layout.get(), centred == "_Yes");
    const QString media = layout->getCanonicalMediaName();
    io.PrintMessage(
        (configuration.isEmpty()
             ? QString("Sheet \"%1\" prints on %2.").arg(sheet, media)
             : QString("Sheet \"%1\" prints with \"%2\"; its own settings are on %3.").arg(sheet, configuration, media))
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
