#include "printing/LuPlotCfgMap.h"

#include "printing/LuPlotMedia.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/layouts/OdDbPlotSettingsValidator.h"
#include "sdk/database/tables/OdDbSymbolTable.h"

#include <algorithm>
#include <cstdint>

namespace {

using Config = CLuPlotCfgMap::PrintConfig;
using Setup = OdDbPlotSettings::PageSetup;

/// Applying a configuration turned a quarter exchanges the origin's two values, so they are stored exchanged: what
/// was saved comes back as it was. The exchange is its own inverse.
OdGePoint2d exchangedForTurn(int rotation, double x, double y)
{
    const bool quarter = rotation == OdDbPlotSettings::k90degrees || rotation == OdDbPlotSettings::k270degrees;
    return quarter ? OdGePoint2d(y, x) : OdGePoint2d(x, y);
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
    const OdGePoint2d origin = exchangedForTurn(setup.rotation, setup.plotOrigin.x, setup.plotOrigin.y);
    config.m_originX = origin.x;
    config.m_originY = origin.y;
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

/// What the validator has no setter for, and the device, media and paper, which are taken as stored: a configuration
/// made on another machine prints on the same sheet, whether or not this one has the device.
Setup withStoredPaper(Setup setup, const Config& config)
{
    const auto set = [&](int option, bool on) {
        setup.options = on ? setup.options | option : setup.options & ~option;
    };
    set(OdDbPlotSettings::kModelType, config.m_modelType);
    setup.device = config.m_printerName;
    setup.mediaName = config.m_paperName;
    setup.paperWidth = config.m_paperWidth;
    setup.paperHeight = config.m_paperHeight;
    setup.topMargin = config.m_topMargin;
    setup.rightMargin = config.m_rightMargin;
    setup.bottomMargin = config.m_bottomMargin;
    setup.leftMargin = config.m_leftMargin;
    set(OdDbPlotSettings::kScaleLineweights, config.m_scaleLineweights);
    setup.styleSheet = config.m_styleTable;
    setup.shadePlot = static_cast<OdDbPlotSettings::ShadePlotType>(config.m_shadeStyle);
    setup.shadePlotResLevel = static_cast<OdDbPlotSettings::ShadePlotResLevel>(config.m_shadeQuality);
    if (config.m_shadeQuality == OdDbPlotSettings::kCustom)
        setup.shadePlotCustomDPI = static_cast<std::int16_t>(config.m_customDPI);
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
    settings->setPageSetup(withStoredPaper(settings->pageSetup(), config));

    // The rest through the validator, which checks each value; one it refuses leaves what the settings had.
    const OdDbPlotSettingsValidator& validator = LuPlotDevices::Validator();
    OdDbPlotSettings* target = settings.get();
    validator.setPlotPaperUnits(target, static_cast<OdDbPlotSettings::PlotPaperUnits>(config.m_paperUnits));
    validator.setStdScaleType(target, static_cast<OdDbPlotSettings::StdScaleType>(config.m_stdScaleType));
    validator.setStdScale(target, config.m_scaleFactor);
    validator.setCustomPrintScale(target, config.m_numerator, config.m_denominator);
    validator.setUseStandardScale(target, config.m_useStdScale);
    validator.setPlotType(target, static_cast<OdDbPlotSettings::PlotType>(config.m_plotType));
    // A view that the drawing does not have prints none.
    if (validator.setPlotViewName(target, config.m_viewName) != eOk)
        validator.setPlotViewName(target, {});
    validator.setPlotWindowArea(target, config.m_xMin, config.m_yMin, config.m_xMax, config.m_yMax);
    validator.setPlotRotation(target, static_cast<OdDbPlotSettings::PlotRotation>(config.m_rotation));
    validator.setPlotCentered(target, config.m_centered);
    const OdGePoint2d origin = exchangedForTurn(config.m_rotation, config.m_originX, config.m_originY);
    validator.setPlotOrigin(target, origin.x, origin.y);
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

std::optional<OdDbPlotSettings::PageSetup> CLuPlotCfgMap::PrintSetupOf(const OdDbLayout& layout)
{
    CLuPlotCfgMap& store = *Instance();
    if (store.getConfigName(layout.getLayoutName()).isEmpty())
        return std::nullopt;
    const OdSmartPtr<OdDbPlotSettings> settings = store.getLayoutSettings(layout.objectId());
    if (!settings || settings.get() == &layout)
        return std::nullopt;
    return settings->pageSetup();
}
