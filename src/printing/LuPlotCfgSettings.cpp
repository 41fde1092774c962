/*
 * Converts between plot settings and PrintConfig records, and finds the settings a sheet prints
 * with. Saving reads the settings through recordOf; initPlotSettings is the way back, so a field
 * added to one belongs in the other too. The print-to-file flag and the number of copies are the
 * exception: the caller passes them in, and they are not applied to settings. getLayoutSettings
 * looks up the sheet's configuration in the store and applies it to a copy of the layout, and both
 * FillLayoutSettings and PrintSetupOf build on it.
 */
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
    // At 90 or 270 degrees the origin (5, 12) is stored as (12, 5), and applying it exchanges it
    // back to (5, 12). At other rotations it passes through unchanged.
    const bool quarter = rotation == OdDbPlotSettings::k90degrees || rotation == OdDbPlotSettings::k270degrees;
    return quarter ? OdGePoint2d(y, x) : OdGePoint2d(x, y);
}

Config recordOf(const OdDbPlotSettings& settings, bool printToFile, int copies)
{
    Config config;
    config.m_modelType = settings.modelType();
    config.m_printerName = settings.getPlotCfgName();
    config.m_paperName = settings.getCanonicalMediaName();
    config.m_paperUnits = settings.plotPaperUnits();
    settings.getPlotPaperSize(config.m_paperWidth, config.m_paperHeight);
    // The order here is left, bottom, right, top, unlike the order of the fields in PrintConfig.
    // All four are doubles, so the compiler would not notice a mix-up.
    settings.getPlotPaperMargins(config.m_leftMargin, config.m_bottomMargin, config.m_rightMargin, config.m_topMargin);
    config.m_useStdScale = settings.useStandardScale();
    config.m_stdScaleType = settings.stdScaleType();
    // Both the standard and the custom scale are recorded, whichever is in use; m_useStdScale
    // tells which one counts.
    settings.getStdScale(config.m_scaleFactor);
    settings.getCustomPrintScale(config.m_numerator, config.m_denominator);
    config.m_scaleLineweights = settings.scaleLineweights();
    config.m_plotType = settings.plotType();
    config.m_viewName = settings.getPlotViewName();
    settings.getPlotWindowArea(config.m_xMin, config.m_yMin, config.m_xMax, config.m_yMax);
    config.m_styleTable = settings.getCurrentStyleSheet();
    config.m_shadeStyle = settings.shadePlot();
    config.m_shadeQuality = settings.shadePlotResLevel();
    config.m_customDPI = settings.shadePlotCustomDPI();
    config.m_rotation = settings.plotRotation();
    config.m_centered = settings.plotCentered();
    double x = 0;
    double y = 0;
    settings.getPlotOrigin(x, y);
    // Needs m_rotation, so the rotation has to be read before this.
    const OdGePoint2d origin = exchangedForTurn(config.m_rotation, x, y);
    config.m_originX = origin.x;
    config.m_originY = origin.y;
    config.m_paperImageOrigin = settings.getPaperImageOrigin();
    config.m_usePrintStyles = settings.plotPlotStyles();
    config.m_displayPrintStyles = settings.showPlotStyles();
    config.m_useLineWeights = settings.printLineweights();
    // Two names for one setting: drawing the viewports first means that the sheet's own content
    // comes last.
    config.m_printSheetLast = settings.drawViewportsFirst();
    config.m_hideGeometry = settings.plotHidden();
    config.m_printToFile = printToFile;
    config.m_numberOfCopies = copies;
    return config;
}

/// The device, media, paper and style sheet are taken as stored, not through the validator: a configuration made on
/// another machine prints on the same sheet, whether or not this one has the device or the table.
void takeStoredPaper(OdDbPlotSettings& settings, const Config& config)
{
    // Starts from the current setup because setPageSetup takes a whole one; the fields not
    // assigned below keep their values.
    Setup setup = settings.pageSetup();
    setup.device = config.m_printerName;
    setup.mediaName = config.m_paperName;
    setup.paperWidth = config.m_paperWidth;
    setup.paperHeight = config.m_paperHeight;
    setup.topMargin = config.m_topMargin;
    setup.rightMargin = config.m_rightMargin;
    setup.bottomMargin = config.m_bottomMargin;
    setup.leftMargin = config.m_leftMargin;
    setup.styleSheet = config.m_styleTable;
    settings.setPageSetup(setup);
}

} // namespace

bool CLuPlotCfgMap::savePrintConfig(CLuString target, OdSmartPtr<OdDbPlotSettings> settings, bool printToFile,
                                    int copies)
{
    const PrintConfig config = recordOf(*settings, printToFile, copies);
    // Compared before the save below, which registers the new record in place of the held one. A
    // target that is not held yet has nothing to compare and skips this.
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
    // The setters below modify the object, so one opened for reading is upgraded first.
    if (!settings->isWriteEnabled())
        settings->upgradeOpen();
    OdDbPlotSettings* target = settings.get();
    // What the validator sets checks each value; one it refuses leaves what the settings had.
    const OdDbPlotSettingsValidator& validator = LuPlotDevices::Validator();
    target->setModelType(config.m_modelType);
    takeStoredPaper(*target, config);
    validator.setPlotPaperUnits(target, static_cast<OdDbPlotSettings::PlotPaperUnits>(config.m_paperUnits));
    validator.setStdScaleType(target, static_cast<OdDbPlotSettings::StdScaleType>(config.m_stdScaleType));
    validator.setStdScale(target, config.m_scaleFactor);
    validator.setCustomPrintScale(target, config.m_numerator, config.m_denominator);
    // Set after both scales, so that the flag ends as recorded whatever the scale calls before it
    // did to it.
    validator.setUseStandardScale(target, config.m_useStdScale);
    target->setScaleLineweights(config.m_scaleLineweights);
    validator.setPlotType(target, static_cast<OdDbPlotSettings::PlotType>(config.m_plotType));
    // A view that the drawing does not have prints none.
    if (validator.setPlotViewName(target, config.m_viewName) != eOk)
        validator.setPlotViewName(target, {});
    validator.setPlotWindowArea(target, config.m_xMin, config.m_yMin, config.m_xMax, config.m_yMax);
    target->setShadePlot(static_cast<OdDbPlotSettings::ShadePlotType>(config.m_shadeStyle));
    target->setShadePlotResLevel(static_cast<OdDbPlotSettings::ShadePlotResLevel>(config.m_shadeQuality));
    // For any other quality the target keeps the custom DPI it had.
    if (config.m_shadeQuality == OdDbPlotSettings::kCustom)
        target->setShadePlotCustomDPI(static_cast<std::int16_t>(config.m_customDPI));
    validator.setPlotRotation(target, static_cast<OdDbPlotSettings::PlotRotation>(config.m_rotation));
    validator.setPlotCentered(target, config.m_centered);
    // Undoes the exchange made in recordOf, so it has to use the record's rotation, the one the
    // stored origin was exchanged for.
    const OdGePoint2d origin = exchangedForTurn(config.m_rotation, config.m_originX, config.m_originY);
    validator.setPlotOrigin(target, origin.x, origin.y);
    target->setPaperImageOrigin(config.m_paperImageOrigin);
    target->setPlotPlotStyles(config.m_usePrintStyles);
    target->setShowPlotStyles(config.m_displayPrintStyles);
    target->setPrintLineweights(config.m_useLineWeights);
    target->setDrawViewportsFirst(config.m_printSheetLast);
    target->setPlotHidden(config.m_hideGeometry);
}

OdSmartPtr<OdDbPlotSettings> CLuPlotCfgMap::getLayoutSettings(OdDbObjectId layoutId)
{
    const OdDbObjectPtr object = layoutId.openObject(OdDb::kForRead);
    if (!object)
        return {};
    const OdSmartPtr<OdDbLayout> layout = object;
    // The lookup goes by sheet name alone, so layouts of the same name in different drawings get
    // the same configuration.
    const QString config = getConfigName(layout->getLayoutName());
    if (config.isEmpty())
        return layout;

    PrintConfig record;
    // A sheet can name a configuration without a record, for example when its file could not be
    // read while loading the map. The mapping is then dropped for all sheets that use the name,
    // and the layout prints with its own settings.
    if (!getConfigSettings(config, &record)) {
        clearSheetsOf(config);
        return layout;
    }
    const auto copy = OdDbPlotSettings::createObject();
    // Has to precede initPlotSettings, which overwrites the copied values and does nothing for
    // settings without a database. The layout in the drawing stays as it is.
    copy->copyFrom(layout.get());
    initPlotSettings(copy, record);
    return copy;
}

void CLuPlotCfgMap::FillLayoutSettings(void* layoutId, void* settings)
{
    // A cast from void* checks and adjusts nothing: the caller must have passed the address of an
    // OdDbPlotSettings, with a derived object converted to that type first.
    auto* filled = static_cast<OdDbPlotSettings*>(settings);
    if (!layoutId || !filled)
        return;
    // When the id does not open, the caller's settings stay as they were.
    if (const auto source = Instance()->getLayoutSettings(*static_cast<const OdDbObjectId*>(layoutId)))
        filled->copyFrom(source.get());
}

std::optional<OdDbPlotSettings::PageSetup> CLuPlotCfgMap::PrintSetupOf(const OdDbLayout& layout)
{
    CLuPlotCfgMap& store = *Instance();
    // Answers for sheets without a configuration before any object is opened or copied.
    if (store.getConfigName(layout.getLayoutName()).isEmpty())
        return std::nullopt;
    const OdSmartPtr<OdDbPlotSettings> settings = store.getLayoutSettings(layout.objectId());
    // getLayoutSettings hands back the layout itself when the mapped configuration has no record.
    // Comparing addresses tells that case from a copy with a configuration applied.
    if (!settings || settings.get() == &layout)
        return std::nullopt;
    // Returned by value, since the copy it comes from is released on return.
    return settings->pageSetup();
}
