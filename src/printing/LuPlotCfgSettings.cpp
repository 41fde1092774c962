#include "printing/LuPlotCfgMap.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/tables/OdDbSymbolTable.h"

#include <algorithm>
#include <cstdint>

namespace {

using Config = CLuPlotCfgMap::PrintConfig;
using Setup = OdDbPlotSettings::PageSetup;

bool turnedAQuarter(int rotation)
{
    return rotation == OdDbPlotSettings::k90degrees || rotation == OdDbPlotSettings::k270degrees;
}

Config recordOf(const Setup& setup, bool printToFile, int copies)
{
    const auto has = [&](int option) { return (setup.options & option) != 0; };
    Config config;
    config.m_modelType = has(OdDbPlotSettings::kModelType);
    config.m_printerName = setup.device;
    config.m_paperName = setup.mediaName;
    config.m_paperUnits = setup.paperUnits;
    config.m_paperWidth = setup.paperWidth;
    config.m_paperHeight = setup.paperHeight;
    config.m_leftMargin = setup.leftMargin;
    config.m_bottomMargin = setup.bottomMargin;
    config.m_rightMargin = setup.rightMargin;
    config.m_topMargin = setup.topMargin;
    config.m_useStdScale = has(OdDbPlotSettings::kUseStandardScale);
    config.m_stdScaleType = setup.stdScaleType;
    config.m_scaleFactor = setup.stdScale;
    config.m_numerator = setup.scalePaperUnits;
    config.m_denominator = setup.scaleDrawingUnits;
    config.m_scaleLineweights = has(OdDbPlotSettings::kScaleLineweights);
    config.m_plotType = setup.type;
    config.m_viewName = setup.viewName;
    config.m_xMin = setup.windowMin.x;
    config.m_yMin = setup.windowMin.y;
    config.m_xMax = setup.windowMax.x;
    config.m_yMax = setup.windowMax.y;
    config.m_styleTable = setup.styleSheet;
    config.m_shadeStyle = setup.shadePlot;
    config.m_shadeQuality = setup.shadePlotResLevel;
    config.m_customDPI = setup.shadePlotCustomDPI;
    config.m_rotation = setup.rotation;
    config.m_centered = has(OdDbPlotSettings::kPlotCentered);
    // Applying a configuration turned a quarter exchanges the two, so they are stored exchanged: what was saved
    // comes back as it was.
    const bool exchanged = turnedAQuarter(setup.rotation);
    config.m_originX = exchanged ? setup.plotOrigin.y : setup.plotOrigin.x;
    config.m_originY = exchanged ? setup.plotOrigin.x : setup.plotOrigin.y;
    config.m_paperImageOrigin = setup.paperImageOrigin;
    config.m_usePrintStyles = has(OdDbPlotSettings::kPlotPlotStyles);
    config.m_displayPrintStyles = has(OdDbPlotSettings::kShowPlotStyles);
    config.m_useLineWeights = has(OdDbPlotSettings::kPrintLineweights);
    config.m_printSheetLast = has(OdDbPlotSettings::kDrawViewportsFirst);
    config.m_hideGeometry = has(OdDbPlotSettings::kPlotHidden);
    config.m_printToFile = printToFile;
    config.m_numberOfCopies = copies;
    return config;
}

/// The view of that name in the drawing, not erased; empty for none.
OdString existingView(OdDbDatabase* database, const OdString& name)
{
    if (name.isEmpty())
        return {};
    const auto views = database->getViewTableId().openAs<OdDbSymbolTable>();
    return views && views->has(name) ? name : OdString();
}

Setup appliedTo(Setup setup, const Config& config, OdDbDatabase* database)
{
    const auto set = [&](int option, bool on) {
        setup.options = on ? setup.options | option : setup.options & ~option;
    };
    set(OdDbPlotSettings::kModelType, config.m_modelType);
    setup.device = config.m_printerName;
    setup.paperUnits = static_cast<OdDbPlotSettings::PlotPaperUnits>(config.m_paperUnits);
    setup.mediaName = config.m_paperName;
    // The paper is taken as stored, so a configuration made on another machine prints on the same sheet.
    setup.paperWidth = config.m_paperWidth;
    setup.paperHeight = config.m_paperHeight;
    setup.topMargin = config.m_topMargin;
    setup.rightMargin = config.m_rightMargin;
    setup.bottomMargin = config.m_bottomMargin;
    setup.leftMargin = config.m_leftMargin;
    setup.stdScaleType = static_cast<OdDbPlotSettings::StdScaleType>(config.m_stdScaleType);
    setup.stdScale = config.m_scaleFactor;
    setup.scalePaperUnits = config.m_numerator;
    setup.scaleDrawingUnits = config.m_denominator;
    set(OdDbPlotSettings::kUseStandardScale, config.m_useStdScale);
    set(OdDbPlotSettings::kScaleLineweights, config.m_scaleLineweights);
    setup.type = static_cast<OdDbPlotSettings::PlotType>(config.m_plotType);
    setup.viewName = existingView(database, config.m_viewName);
    setup.windowMin = OdGePoint2d(std::min(config.m_xMin, config.m_xMax), std::min(config.m_yMin, config.m_yMax));
    setup.windowMax = OdGePoint2d(std::max(config.m_xMin, config.m_xMax), std::max(config.m_yMin, config.m_yMax));
    setup.styleSheet = config.m_styleTable;
    setup.shadePlot = static_cast<OdDbPlotSettings::ShadePlotType>(config.m_shadeStyle);
    setup.shadePlotResLevel = static_cast<OdDbPlotSettings::ShadePlotResLevel>(config.m_shadeQuality);
    if (config.m_shadeQuality == OdDbPlotSettings::kCustom)
        setup.shadePlotCustomDPI = static_cast<std::int16_t>(config.m_customDPI);
    setup.rotation = static_cast<OdDbPlotSettings::PlotRotation>(config.m_rotation);
    set(OdDbPlotSettings::kPlotCentered, config.m_centered);
    setup.plotOrigin = turnedAQuarter(config.m_rotation) ? OdGePoint2d(config.m_originY, config.m_originX)
                                                         : OdGePoint2d(config.m_originX, config.m_originY);
    setup.paperImageOrigin = config.m_paperImageOrigin;
    set(OdDbPlotSettings::kPlotPlotStyles, config.m_usePrintStyles);
    set(OdDbPlotSettings::kShowPlotStyles, config.m_displayPrintStyles);
    set(OdDbPlotSettings::kPrintLineweights, config.m_useLineWeights);
    set(OdDbPlotSettings::kDrawViewportsFirst, config.m_printSheetLast);
    set(OdDbPlotSettings::kPlotHidden, config.m_hideGeometry);
    return setup;
}

} // namespace

bool CLuPlotCfgMap::savePrintConfig(CLuString target, OdSmartPtr<OdDbPlotSettings> settings, bool printToFile,
                                    int copies)
{
    const PrintConfig config = recordOf(settings->pageSetup(), printToFile, copies);
    if (const auto known = m_configs.constFind(target);
        known != m_configs.cend() && known->m_modelType != config.m_modelType)
        clearSheetsOf(target);
    return savePrintConfig(target, config);
}

void CLuPlotCfgMap::initPlotSettings(OdSmartPtr<OdDbPlotSettings> settings, PrintConfig config)
{
    OdDbDatabase* database = settings->database();
    if (!database)
        return;
    if (!settings->isWriteEnabled())
        settings->upgradeOpen();
    settings->setPageSetup(appliedTo(settings->pageSetup(), config, database));
}

OdSmartPtr<OdDbPlotSettings> CLuPlotCfgMap::getLayoutSettings(OdDbObjectId layoutId)
{
    const OdDbObjectPtr object = layoutId.openObject(OdDb::kForRead);
    if (!object)
        return {};
    const OdSmartPtr<OdDbLayout> layout = object;
    const QString config = getConfigName(layout->getLayoutName());
    if (config.isEmpty())
        return layout;

    PrintConfig record;
    if (!getConfigSettings(config, &record)) {
        clearSheetsOf(config);
        return layout;
    }
    const auto copy = OdDbPlotSettings::createObject();
    copy->copyFrom(layout.get());
    initPlotSettings(copy, record);
    return copy;
}

void CLuPlotCfgMap::FillLayoutSettings(void* layoutId, void* settings)
{
    auto* filled = static_cast<OdDbPlotSettings*>(settings);
    if (!layoutId || !filled)
        return;
    if (const auto source = Instance()->getLayoutSettings(*static_cast<const OdDbObjectId*>(layoutId)))
        filled->copyFrom(source.get());
}
