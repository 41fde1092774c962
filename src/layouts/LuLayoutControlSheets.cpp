// Making a sheet ready to be shown: its page setup, its first viewports and its dimensions.

#include "layouts/LuLayoutControl.h"

#include "layouts/LuLayoutRequests.h"

#include "core/editing/LuViewportLayers.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuLayouts.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuSheet.h"
#include "kernel/views/LuViewportSnapShot.h"
#include "printing/LuPlotMedia.h"
#include "sdk/database/annotation/OdDbAnnotationScale.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/layouts/OdDbLayoutSetup.h"
#include "sdk/database/layouts/OdDbPlotSettingsValidator.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbViewportTable.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/geometry/OdGeBoundBlock3d.h"
#include "sdk/geometry/OdGeLengthUnits.h"
#include "sdk/runtime/OdRxClass.h"

using namespace LuLayoutRequests;

namespace {

constexpr double kNoPaper = 1e-10;
constexpr double kOverallViewportMargin = 1.05;
constexpr double kModelViewportShare = 0.8;
const QString kNoDevice = QStringLiteral("none_device");

/// Where the host keeps the two page setup choices for new sheets.
constexpr char kPreferences[] = "Layouts";
constexpr char kDefaultStyleTableKey[] = "DefaultPrintStyleTable";
constexpr char kPageSetupForNewLayoutsKey[] = "PageSetupForNewLayouts";

bool isEmpty(const OdDbBlockTableRecord& block)
{
    return block.newIterator()->done();
}

/// The device a sheet without paper keeps: its own when it is one of ours, else the fallback.
QString deviceFor(const QString& stored)
{
    const std::span<const QString> devices = LuPlotDevices::Names();
    const QString& fallback = devices.front();
    if (stored.isEmpty() || stored.compare(fallback, Qt::CaseInsensitive) == 0 || stored == kNoDevice ||
        std::ranges::find(devices, stored) == devices.end())
        return fallback;
    return stored;
}

/// A page setup for a sheet that has no paper, through the validator: the device, its media, the units and the turn.
/// True when the media the sheet names is the device's, so that only its size was missing and nothing is chosen.
bool setUpPage(OdDbLayout& layout, bool metric)
{
    const QString defaultTable =
        GetLuSystemServices()->GetPreferences()->ReadString(kPreferences, kDefaultStyleTableKey);
    if (!defaultTable.isEmpty()) {
        OdDbPlotSettings::PageSetup setup = layout.pageSetup();
        setup.styleSheet = defaultTable;
        layout.setPageSetup(setup);
    }

    const OdDbPlotSettingsValidator& validator = LuPlotDevices::Validator();
    const OdString storedMedia = layout.getCanonicalMediaName();
    if (validator.setPlotCfgName(&layout, deviceFor(layout.getPlotCfgName())) != eOk)
        validator.setPlotCfgName(&layout, LuPlotDevices::Names().front());
    if (validator.setCanonicalMediaName(&layout, storedMedia) == eOk)
        return true;
    const auto units = metric ? OdDbPlotSettings::kMillimeters : OdDbPlotSettings::kInches;
    const CLuSheet::PaperSize usual = metric ? CLuSheet::kUsualMetricPaper : CLuSheet::kUsualImperialPaper;
    validator.setClosestMediaName(&layout, usual.width, usual.height, units, false);
    validator.setPlotPaperUnits(&layout, units);
    const OdDbPlotSettings::PageSetup& setup = layout.pageSetup();
    if (setup.paperHeight > setup.paperWidth)
        validator.setPlotRotation(&layout, OdDbPlotSettings::k90degrees);
    else if (setup.paperWidth > setup.paperHeight)
        validator.setPlotRotation(&layout, OdDbPlotSettings::k0degrees);
    return false;
}

/// A sheet given its paper here takes that paper as its limits, so that limits it had from the drawing, which may
/// have the paper's shape, do not pass for the same paper at another scale.
void limitToPaper(OdDbLayout& layout)
{
    const auto [min, max] = CLuSheet::Of(layout.pageSetup()).PaperLimits();
    layout.setLimits(min, max);
}

void startPageSetupCommand(const CLuDatabase& database, bool printConfigurations)
{
    CLuDocument* document = ACTIVE_DOCUMENT();
    if (!GetLuSystemServices()->GetPreferences()->ReadInt(kPreferences, kPageSetupForNewLayoutsKey) || !document ||
        document->GetDatabase() != &database)
        return;
    GetLuSystemServices()->RunCommandTyped(
        nullptr, OdResBuf::kRtString, printConfigurations ? L"_PRINTCONFIGURATION" : L"_PAGELAYOUT", OdResBuf::kRtNone);
}

/// Fits the overall viewport to the paper and returns the box of what it shows, in the world.
OdGeExtents3d fitOverallViewport(OdDbLayout& layout)
{
    const OdGeExtents3d unitBox(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 1, 0));
    const auto viewport = layout.overallVportId().openAs<OdDbViewport>(OdDb::kForWrite);
    if (!viewport)
        return unitBox;
    const auto* view = viewport->queryX<OdAbstractViewPE>();

    OdGeExtents3d shown = unitBox;
    if (OdGeBoundBlock3d eyeBox; view->viewExtents(viewport.get(), eyeBox)) {
        shown = eyeBox;
        shown.transformBy(view->camera(viewport.get()).eyeToWorld());
        layout.setEXTMIN(shown.minPoint());
        layout.setEXTMAX(shown.maxPoint());
    }

    OdDbPlotSettings::PageSetup setup = layout.pageSetup();
    const double toMillimetres = setup.paperUnits == OdDbPlotSettings::kInches ? -kMillimetresPerInch : -1;
    setup.paperImageOrigin = OdGePoint2d(shown.minPoint().x, shown.minPoint().y) * toMillimetres;
    layout.setPageSetup(setup);

    OdGePoint3dArray paper;
    OdGePoint3dArray printable;
    CLuLayoutControl::LayoutPaper(layout.objectId(), paper, printable);
    OdGeExtents3d sheet;
    for (const OdGePoint3d& corner : paper)
        sheet.addPoint(corner);
    if (sheet.isValidExtents()) {
        sheet.transformBy(view->camera(viewport.get()).worldToEye());
        const OdGeBoundBlock3d eyeSheet(sheet);
        view->zoomExtents(viewport.get(), &eyeSheet, OdAbstractViewPE::kZoomMargin);
    }
    return shown;
}

bool isMetric(const OdDbDatabase& database)
{
    return database.get(OdVar::MEASUREMENT) == OdDb::kMetric;
}

/// The model is marked as such and prints what is displayed, since it has no sheet; a sheet is marked as no model.
void keepKind(OdDbLayout& layout, bool model)
{
    OdDbPlotSettings::PageSetup setup = layout.pageSetup();
    bool changed = false;
    if (model != bool(setup.options & OdDbPlotSettings::kModelType)) {
        setup.options ^= OdDbPlotSettings::kModelType;
        changed = true;
    }
    if (model && setup.type == OdDbPlotSettings::kLayout) {
        setup.type = OdDbPlotSettings::kDisplay;
        changed = true;
    }
    if (changed)
        layout.setPageSetup(setup);
}

/// Paper chosen here is new to the sheet, which then takes it as its limits and may be given the page setup
/// command; a sheet that named its media keeps its limits and is asked nothing.
void givePaper(CLuDatabase& database, OdDbLayout& layout, bool noPageSetupCommand, bool printConfigurations)
{
    if (setUpPage(layout, isMetric(database)))
        return;
    limitToPaper(layout);
    if (!noPageSetupCommand)
        startPageSetupCommand(database, printConfigurations);
}

/// The viewports of a sheet that has nothing yet; the viewport on the model, if one is made, is returned.
OdDbObjectId firstViewports(CLuDatabase& database, OdDbLayout& layout)
{
    const OdDbObjectId created = CLuLayoutControl::CreatePaperViewports(&layout, !CLuLayoutControl::m_createDefaultVP);
    if (const auto viewport = created.openAs<OdDbViewport>(OdDb::kForWrite)) {
        if (CLuLayoutControl::m_createDefaultVP)
            freezeLayersInViewport(&database, viewport);
        TakeModelUcs(database, *viewport);
    }
    return created;
}

/// A sheet that has something on it but had no paper prints all of it, fitted to the paper.
void printExtentsToFit(OdDbLayout& layout)
{
    OdDbPlotSettings::PageSetup setup = layout.pageSetup();
    setup.type = OdDbPlotSettings::kExtents;
    setup.stdScaleType = OdDbPlotSettings::kScaleToFit;
    setup.options |= OdDbPlotSettings::kUseStandardScale;
    layout.setPageSetup(setup);
}

} // namespace

void CLuLayoutControl::LayoutPaper(OdDbObjectId layoutId, OdGePoint3dArray& paper, OdGePoint3dArray& printable)
{
    const auto layout = layoutId.openAs<OdDbLayout>();
    if (!g_layout_func || !layout) {
        GetPaperProperties(layout.get(), paper, printable);
        return;
    }
    // The host's settings belong to no layout: read with the layout's limits, as the sheet is shown, they give the
    // paper it is drawn on, the paper that prints when they name another.
    const auto settings = OdDbPlotSettings::createObject();
    LayoutSettings(layoutId, settings.get());
    GetPaperProperties(CLuSheet::Of(*layout, settings->pageSetup()), paper, printable);
}

void CLuLayoutControl::LayoutSettings(OdDbObjectId layoutId, OdDbPlotSettings* settings)
{
    if (!settings)
        return;
    if (g_layout_func) {
        OdDbObjectId id = layoutId;
        g_layout_func(&id, settings);
        return;
    }
    // Without the host's settings, the layout's own page setup tells the paper.
    if (const auto layout = layoutId.openAs<OdDbLayout>())
        settings->copyFrom(layout.get());
}

OdDbObjectId CLuLayoutControl::FixEmptyLayout(const CLuString& layoutName, CLuDatabase* database,
                                              bool noPageSetupCommand, int* result)
{
    const OdDbLayoutPtr layout = LuLayouts::Find(*database, layoutName).openAs<OdDbLayout>(OdDb::kForWrite);
    if (!layout)
        return {};
    if (result)
        *result = LuResult::kNormal;

    const bool model = layout->getBlockTableRecordId() == database->getModelSpaceId();
    keepKind(*layout, model);
    const auto block = layout->getBlockTableRecordId().openAs<OdDbBlockTableRecord>();
    const bool empty = !block || isEmpty(*block);
    const bool noOverallViewport = !model && !empty && !layout->overallVportId();

    // Only a sheet without paper is set up here; one that has paper keeps all it has.
    const OdDbPlotSettings::PageSetup& setup = layout->pageSetup();
    const bool setUpHere = !(std::abs(setup.paperWidth) > kNoPaper && std::abs(setup.paperHeight) > kNoPaper);
    if (setUpHere && !model)
        givePaper(*database, *layout, noPageSetupCommand, m_hasPrintConfigurations);
    else if (setUpHere)
        setUpPage(*layout, isMetric(*database));

    OdDbObjectId created;
    if (!model) {
        if (empty) {
            created = firstViewports(*database, *layout);
        } else if (noOverallViewport && !CreatePaperViewports(layout.get(), true)) {
            if (result)
                *result = LuResult::kError;
            return {};
        }
        const auto active = layout->activeViewportId().openObject();
        if (!active || !CLuViewportSnapShot::IsViewSettingsValid(active.get()))
            layout->setActiveViewportId(layout->overallVportId());
    }

    if (setUpHere) {
        FixDimensionForLayout(layout->objectId(), true);
        if (!model && !empty)
            printExtentsToFit(*layout);
        fitOverallViewport(*layout);
    }
    return created;
}

OdDbObjectId CLuLayoutControl::CreatePaperViewports(OdDbLayout* layout, bool single)
{
    layout->assertWriteEnabled();
    OdDbDatabase* database = layout->database();
    OdDbObjectId made;
    for (int pass = 0; pass < (single ? 1 : 2); ++pass) {
        made = {};
        const auto block = layout->getBlockTableRecordId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite);
        if (!block)
            continue;
        if (block->getLayoutId() != layout->objectId()) {
            Echo(Tr("\nDatabase seems to be inconsistent. Try running CHECK command."));
            return {};
        }
        OdGePoint3dArray paper;
        OdGePoint3dArray printable;
        LayoutPaper(layout->objectId(), paper, printable);
        if (paper.size() < 3 || printable.size() < 3)
            continue;

        const auto viewport = OdDbViewport::createObject();
        viewport->setDatabaseDefaults(database);
        if (!layout->overallVportId())
            odDbGiveFirstSheetView(*viewport, *database);
        made = block->appendOdDbEntity(viewport);
        const OdGePoint3d centre = printable[0] + (printable[2] - printable[0]) * 0.5;
        OdGeVector3d size = printable[2] - printable[0];
        if (made == layout->overallVportId()) {
            size = (paper[2] - paper[0]) * kOverallViewportMargin;
        } else {
            // A drawing whose scale list lacks its current scale leaves the viewport showing the drawing's.
            if (const OdDbAnnotationScalePtr scale = database->cannoscale())
                viewport->setAnnotationScale(scale.get());
            size *= kModelViewportShare;
        }
        viewport->setCenterPoint(centre);
        viewport->setViewCenter(OdGePoint2d(centre.x, centre.y));
        viewport->setWidth(size.x);
        viewport->setHeight(size.y);
        if (size.y > 0)
            viewport->setViewHeight(size.y);
    }
    return made;
}

void CLuLayoutControl::FixDimensionForLayout(const OdDbObjectId& layoutId, bool only3PointAngular)
{
    const auto layout = layoutId.openAs<OdDbLayout>();
    const auto block = layout ? layout->getBlockTableRecordId().openAs<OdDbBlockTableRecord>() : nullptr;
    if (!block)
        return;
    for (const OdDbObjectId id : block->entityIds()) {
        const OdRxClass* kind = only3PointAngular ? OdDb3PointAngularDimension::desc() : OdDbDimension::desc();
        if (!id.objectClass()->isDerivedFrom(kind))
            continue;
        if (const auto dimension = id.openAs<OdDbDimension>(OdDb::kForWrite))
            dimension->recomputeDimBlock(true);
    }
}
