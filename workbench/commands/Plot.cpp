#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuView.h"
#include "printing/LuPlotCfgMap.h"
#include "printing/LuPlotPreview.h"
#include "printing/LuPlotter.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbSummaryInfo.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "trackers/overlays/LuPrintAreaTracker.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

#include <QDateTime>
#include <QFileInfo>

namespace workbench {
namespace {

constexpr const char* kPdfFilter = "PDF files (*.pdf)";

/// Null after a message when the drawing has no layout of that name.
OdDbObjectId askLayout(CLuCommandContext& context)
{
    OdDbDatabase* database = context.GetDatabase();
    const OdDbObjectId current = database->currentLayoutId();
    const auto currentLayout = current.openAs<OdDbLayout>();
    CLuString name;
    unlessCancelled(context.GetUserIO()->GetString(true, "Layout to plot",
                                                   currentLayout ? currentLayout->getLayoutName() : OdString(), &name));
    const auto layouts = database->getLayoutDictionaryId().openAs<OdDbDictionary>();
    const OdDbObjectId layout = layouts ? layouts->getAt(name.trimmed()) : OdDbObjectId();
    if (!layout.openAs<OdDbLayout>())
        context.GetUserIO()->PrintMessage(QString("There is no layout \"%1\".").arg(name).toHtmlEscaped());
    return layout.openAs<OdDbLayout>() ? layout : OdDbObjectId();
}

/// One of the devices, as the settings name it when Enter takes it.
std::optional<QString> askDevice(CLuCommandContext& context, const OdDbPlotSettings& settings)
{
    const QString stored = settings.getPlotCfgName();
    const bool known = !LuPlotDevices::MediaOf(stored).empty();
    CLuString device;
    unlessCancelled(
        context.GetUserIO()->GetString(false, "Device [None/PDF]", known ? stored : LuPlotDevices::kPdf, &device));
    for (const QString& name : LuPlotDevices::Names())
        if (name.compare(device, Qt::CaseInsensitive) == 0)
            return name;
    context.GetUserIO()->PrintMessage(QString("There is no device \"%1\".").arg(device).toHtmlEscaped());
    return std::nullopt;
}

/// What Enter takes: the settings' own media where the device has it, else the device's nearest to their paper; none
/// for settings without a paper size.
const CLuPlotMedia* usualMedia(const OdDbPlotSettings& settings, const QString& device)
{
    if (const CLuPlotMedia* stored = LuPlotDevices::FindMedia(device, settings.getCanonicalMediaName()))
        return stored;
    constexpr double kMillimetresPerInch = 25.4;
    const OdDbPlotSettings::PageSetup& setup = settings.pageSetup();
    const double unit = setup.paperUnits == OdDbPlotSettings::kInches ? kMillimetresPerInch : 1;
    const QSizeF paper(setup.paperWidth * unit, setup.paperHeight * unit);
    return paper.isEmpty() ? nullptr : LuPlotDevices::ClosestMedia(device, paper);
}

const CLuPlotMedia* askMedia(CLuCommandContext& context, const OdDbPlotSettings& settings, const QString& device)
{
    const CLuPlotMedia* stored = usualMedia(settings, device);
    CLuString name;
    unlessCancelled(context.GetUserIO()->GetString(true, "Media", stored ? stored->canonicalName : QString(), &name));
    const CLuPlotMedia* media = LuPlotDevices::FindMedia(device, name.trimmed());
    if (!media)
        context.GetUserIO()->PrintMessage(
            QString("The device \"%1\" has no media \"%2\".").arg(device, name).toHtmlEscaped());
    return media;
}

/// The settings with another device and media; the layout keeps its own.
OdDbPlotSettings::PageSetup withMedia(const OdDbPlotSettings& settings, const QString& device,
                                      const CLuPlotMedia& media)
{
    OdDbPlotSettings::PageSetup setup = settings.pageSetup();
    LuPlotDevices::ApplyMedia(setup, device, media);
    return setup;
}

/// Writes the page with the drawing stamped as plotted now, so that its fields show it. The drawing keeps the stamp
/// only when the page was written, and is no more modified by it than by saving.
QString plotAndNote(CLuDatabase& database, const OdDbLayout& layout, const OdDbPlotSettings::PageSetup& setup,
                    const QString& path)
{
    const bool wasModified = database.IsModified();
    database.startTransaction();
    QString error;
    try {
        OdDbSummaryInfo summary = oddbGetSummaryInfo(&database);
        summary.plotDate = OdDbDate(QDateTime::currentDateTime());
        oddbPutSummaryInfo(&database, summary);
        database.EvaluateFields(OdDbField::kOnPlot);
        error = CLuPlotter::WritePdf(layout, setup, path);
    } catch (...) {
        database.abortTransaction();
        throw;
    }
    if (!error.isEmpty()) {
        database.abortTransaction();
        return error;
    }
    database.endTransaction();
    if (!wasModified)
        database.undoHistory().markSaved();
    return {};
}

/// While the plot is set up, the window it prints is shown in the view with everything else shaded, when the layout
/// is the one on screen. The view comes back as it was.
std::unique_ptr<CLuPrintAreaTracker> showPrintedWindow(CLuCommandContext& context, OdDbObjectId layoutId,
                                                       const OdDbPlotSettings& settings)
{
    CLuDocument* document = context.GetDocument();
    const CLuView* view = document ? document->GetActiveView() : nullptr;
    if (settings.plotType() != OdDbPlotSettings::kWindow || !view || view->IsFloatingView() ||
        context.GetDatabase()->currentLayoutId() != layoutId)
        return nullptr;
    const OdDbPlotSettings::PageSetup& setup = settings.pageSetup();
    const OdGeMatrix3d toView = CLuView::WorldToView(view->GetViewportId());
    auto tracker = std::make_unique<CLuPrintAreaTracker>(document, true);
    tracker->setIfModelSpace((setup.options & OdDbPlotSettings::kModelType) != 0);
    tracker->setMoveToWindow(true);
    tracker->setWindowData(toView * OdGePoint3d(setup.windowMin.x, setup.windowMin.y, 0),
                           toView * OdGePoint3d(setup.windowMax.x, setup.windowMax.y, 0));
    return tracker;
}

int plot(CLuCommandContext& context)
{
    const OdDbObjectId layoutId = askLayout(context);
    if (!layoutId)
        return LuResult::kError;
    // A sheet mapped to a print configuration prints with it; the layout keeps its own settings.
    const OdSmartPtr<OdDbPlotSettings> settings = CLuPlotCfgMap::Instance()->getLayoutSettings(layoutId);
    const auto printedWindow = showPrintedWindow(context, layoutId, *settings);
    const auto device = askDevice(context, *settings);
    if (!device)
        return LuResult::kError;
    const CLuPlotMedia* media = askMedia(context, *settings, *device);
    if (!media)
        return LuResult::kError;
    if (*device == LuPlotDevices::kNone) {
        context.GetUserIO()->PrintMessage("The device None prints nothing.");
        return LuResult::kNormal;
    }

    CLuString path;
    const int result = context.GetUserIO()->GetFileName("PDF file", {}, &path, CLuUserIO::kSaveFile, kPdfFilter, "pdf");
    if (result != LuResult::kNormal || path.isEmpty())
        return LuResult::kCancel;
    const QString error = plotAndNote(*context.GetDatabase(), *layoutId.openAs<OdDbLayout>(),
                                      withMedia(*settings, *device, *media), path);
    if (!error.isEmpty()) {
        context.GetUserIO()->PrintMessage(error.toHtmlEscaped());
        return LuResult::kError;
    }
    context.GetUserIO()->PrintMessage(QString("Plotted to %1.").arg(QFileInfo(path).fileName()).toHtmlEscaped());
    return LuResult::kNormal;
}

/// A window of its own, which stays open beside the drawing until it is closed.
int preview(CLuCommandContext& context)
{
    const OdDbObjectId layoutId = askLayout(context);
    if (!layoutId)
        return LuResult::kError;
    auto* window = new CLuPlotPreview(layoutId, GetLuSystemServices()->GetMainWindow());
    window->setWindowFlag(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(QString("Preview of %1").arg(layoutId.openAs<OdDbLayout>()->getLayoutName()));
    window->show();
    return LuResult::kNormal;
}

constexpr int kFlags = CLuCommand::kNoUndoStep | CLuCommand::kKeepsSelection;

const CommandGroup group("Print",
                         {
                             {"PLOT", "Plot...", "Prints a layout to a PDF file", plot, kFlags},
                             {"PREVIEW", "Preview", "Shows the page that plotting a layout prints", preview, kFlags},
                         });

} // namespace
} // namespace workbench
