/*
 * Checks values meant for plot settings against the listed devices, the style table folder, the
 * drawing's views or a plain range, and writes those that pass. Nearly every setter ends in
 * `changed`, which edits a copy of the page setup and hands it back in one call, so a refused
 * value leaves the settings as they were. Paper is looked up through the device that the settings
 * name, so the device has to be set before its paper. The device list and the folder are the only
 * state, and the setters just read them.
 */
#include "sdk/database/layouts/OdDbPlotSettingsValidator.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/geometry/OdGeLengthUnits.h"

#include <QDir>

#include <cmath>

#include <algorithm>

void OdDbPlotSettingsValidator::plotStyleSheetList(OdArray<OdString>& list) const
{
    list.clear();
    // QDir takes an empty path for the working directory, whose tables would be listed here
    // without this return.
    if (m_folder.isEmpty())
        return;
    // The folder is read anew on each call, so tables added or removed since the last one are
    // noticed. QDir matches these patterns without regard to case, so "A.CTB" is listed too.
    QStringList names = QDir(m_folder).entryList({"*.ctb", "*.stb"}, QDir::Files | QDir::Readable);
    std::sort(names.begin(), names.end(),
              [](const QString& one, const QString& other) { return one.compare(other, Qt::CaseInsensitive) < 0; });
    for (const QString& name : names)
        list.append(name);
}

void OdDbPlotSettingsValidator::setCurrentStyleSheet(OdDbPlotSettings* settings, const OdString& name) const
{
    if (!settings)
        throw OdError(eNullObjectPointer);
    // An empty name detaches the table; it skips the search, which it could not pass, as the list
    // holds only file names.
    if (!name.isEmpty()) {
        OdArray<OdString> known;
        plotStyleSheetList(known);
        if (std::find(known.begin(), known.end(), name) == known.end())
            throw OdError(eInvalidInput, QStringLiteral("There is no print style table %1").arg(name));
    }
    // The whole setup is copied and given back, so that everything but the style sheet keeps its
    // value.
    OdDbPlotSettings::PageSetup setup = settings->pageSetup();
    setup.styleSheet = name;
    settings->setPageSetup(setup);
}

namespace {

// Gives the first match in the device's order, or null. The pointer leads into the device's own
// list, so it must not outlive a call of `setDevices`.
const OdDbPlotMedia* mediaNamed(const OdDbPlotDevice& device, const OdString& name)
{
    const auto found = std::ranges::find_if(device.media, [&](const OdDbPlotMedia& media) {
        // Both names are tried on one sheet before the next, so an earlier sheet with the local
        // name "A4" wins over a later one with the canonical name "A4".
        return media.canonicalName.compare(name, Qt::CaseInsensitive) == 0 ||
               media.localName.compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == device.media.end() ? nullptr : &*found;
}

// Name, size and margins are written together, so that the setup never pairs one sheet's name with
// another's measures.
void takeMedia(OdDbPlotSettings::PageSetup& setup, const OdDbPlotMedia& media)
{
    setup.mediaName = media.canonicalName;
    setup.paperWidth = media.width;
    setup.paperHeight = media.height;
    setup.leftMargin = media.margins[0];
    setup.bottomMargin = media.margins[1];
    setup.rightMargin = media.margins[2];
    setup.topMargin = media.margins[3];
}

/// Changes the settings' page setup, unless there are no settings.
template <typename Change>
OdResult changed(OdDbPlotSettings* settings, Change change)
{
    // Setters that don't need the settings for their own check leave the null test to this line.
    // They test the value first, so a bad value with null settings gives eInvalidInput there.
    if (!settings)
        return eNullObjectPointer;
    OdDbPlotSettings::PageSetup setup = settings->pageSetup();
    change(setup);
    settings->setPageSetup(setup);
    return eOk;
}

bool isPositive(double value)
{
    // A NaN already fails the comparison; `isfinite` is needed to refuse infinity.
    return std::isfinite(value) && value > 0;
}

} // namespace

// Unlike media names, device names are compared exactly. The pointer leads into `m_devices`, and
// `setDevices` makes it stale.
const OdDbPlotDevice* OdDbPlotSettingsValidator::deviceNamed(const OdString& name) const
{
    const auto found = std::ranges::find(m_devices, name, &OdDbPlotDevice::name);
    return found == m_devices.end() ? nullptr : &*found;
}

void OdDbPlotSettingsValidator::plotDeviceList(OdArray<OdString>& list) const
{
    list.clear();
    for (const OdDbPlotDevice& device : m_devices)
        list.append(device.name);
}

void OdDbPlotSettingsValidator::canonicalMediaNameList(const OdDbPlotSettings* settings, OdArray<OdString>& list) const
{
    list.clear();
    // Null settings and an unlisted device both leave the list empty rather than failing.
    if (const OdDbPlotDevice* device = settings ? deviceNamed(settings->getPlotCfgName()) : nullptr) {
        for (const OdDbPlotMedia& media : device->media)
            list.append(media.canonicalName);
    }
}

OdResult OdDbPlotSettingsValidator::setPlotCfgName(OdDbPlotSettings* settings, const OdString& deviceName,
                                                   const OdString& mediaName) const
{
    const OdDbPlotDevice* device = deviceNamed(deviceName);
    if (!settings)
        return eNullObjectPointer;
    if (!device)
        return eInvalidInput;
    // Without a requested name, the sheet in use is looked for on the new device, so that a change
    // of device keeps the paper where it can.
    const OdDbPlotMedia* media =
        mediaNamed(*device, mediaName.isEmpty() ? settings->getCanonicalMediaName() : mediaName);
    // Only a sheet carried over from the former device may be replaced by another; one that the
    // caller asked for must exist.
    if (!media && !mediaName.isEmpty())
        return eInvalidInput;
    // For example, settings on "A3" that move to a device with "A4" and "A5" get "A4". A device
    // without any media leaves this null, and then only the device name changes and the former
    // paper stays.
    if (!media && !device->media.empty())
        media = &device->media.front();
    return changed(settings, [&](OdDbPlotSettings::PageSetup& setup) {
        setup.device = device->name;
        if (media)
            takeMedia(setup, *media);
    });
}

OdResult OdDbPlotSettingsValidator::setCanonicalMediaName(OdDbPlotSettings* settings, const OdString& mediaName) const
{
    if (!settings)
        return eNullObjectPointer;
    const OdDbPlotDevice* device = deviceNamed(settings->getPlotCfgName());
    // A sheet found by its local name is still stored under its canonical one, as `takeMedia`
    // writes that.
    const OdDbPlotMedia* media = device ? mediaNamed(*device, mediaName) : nullptr;
    if (!media)
        return eInvalidInput;
    return changed(settings, [&](OdDbPlotSettings::PageSetup& setup) { takeMedia(setup, *media); });
}

OdResult OdDbPlotSettingsValidator::setClosestMediaName(OdDbPlotSettings* settings, double width, double height,
                                                        OdDbPlotSettings::PlotPaperUnits units,
                                                        bool matchPrintableArea) const
{
    if (!settings)
        return eNullObjectPointer;
    const OdDbPlotDevice* device = deviceNamed(settings->getPlotCfgName());
    // Media are measured in millimetres, so a width of 11 inches is compared as 279.4.
    const double toMillimetres = units == OdDbPlotSettings::kInches ? kMillimetresPerInch : 1;
    if (!device || device->media.empty() || !isPositive(width) || !isPositive(height))
        return eInvalidInput;
    // Adds up how far width and height are off. For 210 x 297 asked, a sheet of 216 x 279 scores 6
    // + 18 = 24. Sheets are not turned: 297 x 210 asked against a sheet of 210 x 297 scores 87 +
    // 87 = 174.
    const auto distance = [&](const OdDbPlotMedia& media) {
        const double usedWidth = matchPrintableArea ? media.width - media.margins[0] - media.margins[2] : media.width;
        const double usedHeight =
            matchPrintableArea ? media.height - media.margins[1] - media.margins[3] : media.height;
        return std::abs(usedWidth - width * toMillimetres) + std::abs(usedHeight - height * toMillimetres);
    };
    // The first of equally near sheets wins, so the device's order decides ties. The dereference
    // relies on the test for empty media above.
    const OdDbPlotMedia& closest = *std::ranges::min_element(device->media, {}, distance);
    return changed(settings, [&](OdDbPlotSettings::PageSetup& setup) { takeMedia(setup, closest); });
}

OdResult OdDbPlotSettingsValidator::setPlotPaperUnits(OdDbPlotSettings* settings,
                                                      OdDbPlotSettings::PlotPaperUnits units) const
{
    // Just the two ends are compared, so the check depends on kInches and kPixels staying the
    // first and last of the enumerators.
    if (units < OdDbPlotSettings::kInches || units > OdDbPlotSettings::kPixels)
        return eInvalidInput;
    return changed(settings, [&](OdDbPlotSettings::PageSetup& setup) { setup.paperUnits = units; });
}

OdResult OdDbPlotSettingsValidator::setPlotRotation(OdDbPlotSettings* settings,
                                                    OdDbPlotSettings::PlotRotation rotation) const
{
    if (rotation < OdDbPlotSettings::k0degrees || rotation > OdDbPlotSettings::k270degrees)
        return eInvalidInput;
    return changed(settings, [&](OdDbPlotSettings::PageSetup& setup) { setup.rotation = rotation; });
}

OdResult OdDbPlotSettingsValidator::setPlotType(OdDbPlotSettings* settings, OdDbPlotSettings::PlotType type) const
{
    if (type < OdDbPlotSettings::kDisplay || type > OdDbPlotSettings::kLayout)
        return eInvalidInput;
    return changed(settings, [&](OdDbPlotSettings::PageSetup& setup) { setup.type = type; });
}

OdResult OdDbPlotSettingsValidator::setPlotViewName(OdDbPlotSettings* settings, const OdString& viewName) const
{
    if (!settings)
        return eNullObjectPointer;
    if (!viewName.isEmpty()) {
        OdDbDatabase* database = settings->database();
        // Settings without a database have no view table, so any name but the empty one is refused
        // for them.
        const auto views =
            database ? database->getViewTableId().openAs<OdDbSymbolTable>() : OdSmartPtr<OdDbSymbolTable>();
        if (!views || !views->has(viewName))
            return eInvalidInput;
    }
    return changed(settings, [&](OdDbPlotSettings::PageSetup& setup) { setup.viewName = viewName; });
}

OdResult OdDbPlotSettingsValidator::setPlotWindowArea(OdDbPlotSettings* settings, double xMin, double yMin, double xMax,
                                                      double yMax) const
{
    // This has to come before the sorting below, since `std::min` and `std::max` give no
    // meaningful order with a NaN.
    if (!std::isfinite(xMin) || !std::isfinite(yMin) || !std::isfinite(xMax) || !std::isfinite(yMax))
        return eInvalidInput;
    return changed(settings, [&](OdDbPlotSettings::PageSetup& setup) {
        // Each coordinate is sorted by itself: corners (10, 0) and (2, 5) become (2, 0) and (10,
        // 5).
        setup.windowMin = OdGePoint2d(std::min(xMin, xMax), std::min(yMin, yMax));
        setup.windowMax = OdGePoint2d(std::max(xMin, xMax), std::max(yMin, yMax));
    });
}

OdResult OdDbPlotSettingsValidator::setPlotOrigin(OdDbPlotSettings* settings, double x, double y) const
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return eInvalidInput;
    return changed(settings, [&](OdDbPlotSettings::PageSetup& setup) { setup.plotOrigin = OdGePoint2d(x, y); });
}

namespace {

OdResult setOption(OdDbPlotSettings* settings, int option, bool on)
{
    return changed(settings, [&](OdDbPlotSettings::PageSetup& setup) {
        // The options share one integer, so only the given bit may change: with options 5, turning
        // 4 off leaves 1.
        setup.options = on ? setup.options | option : setup.options & ~option;
    });
}

} // namespace

OdResult OdDbPlotSettingsValidator::setPlotCentered(OdDbPlotSettings* settings, bool centered) const
{
    return setOption(settings, OdDbPlotSettings::kPlotCentered, centered);
}

OdResult OdDbPlotSettingsValidator::setUseStandardScale(OdDbPlotSettings* settings, bool useStandard) const
{
    return setOption(settings, OdDbPlotSettings::kUseStandardScale, useStandard);
}

OdResult OdDbPlotSettingsValidator::setStdScaleType(OdDbPlotSettings* settings,
                                                    OdDbPlotSettings::StdScaleType type) const
{
    if (!OdDbPlotSettings::isStdScaleType(type))
        return eInvalidInput;
    return changed(settings, [&](OdDbPlotSettings::PageSetup& setup) {
        setup.stdScaleType = type;
        // Scale to fit has no fixed ratio, so both scales keep their former numbers.
        if (type == OdDbPlotSettings::kScaleToFit)
            return;
        const double value = OdDbPlotSettings::stdScaleValue(type);
        setup.stdScale = value;
        // The custom scale follows, read as a drafter reads the scale (1:48, 2:1), so that turning the standard
        // scale off keeps the scale and what reports the custom scale reports this one.
        const bool paperInMillimetres =
            setup.paperUnits == OdDbPlotSettings::kMillimeters && OdDbPlotSettings::isInchesToTheFoot(type);
        // One side of the ratio is always 1: 1:48 gives paper 1 and drawing 48, 2:1 gives paper 2
        // and drawing 1.
        const double paper = value < 1 ? 1 : value;
        // An inches-to-the-foot scale counts its paper side in inches, so 1:48 becomes 25.4 to 48
        // on millimetre paper. The units are those set at this moment, so they should be chosen
        // before the scale type.
        setup.scalePaperUnits = paperInMillimetres ? paper * kMillimetresPerInch : paper;
        // Every standard scale below one is one to a whole number.
        setup.scaleDrawingUnits = value < 1 ? std::round(1 / value) : 1;
    });
}

OdResult OdDbPlotSettingsValidator::setStdScale(OdDbPlotSettings* settings, double scale) const
{
    if (!isPositive(scale))
        return eInvalidInput;
    // The scale type and the custom scale stay as they are, unlike in `setStdScaleType`.
    return changed(settings, [&](OdDbPlotSettings::PageSetup& setup) { setup.stdScale = scale; });
}

OdResult OdDbPlotSettingsValidator::setCustomPrintScale(OdDbPlotSettings* settings, double numerator,
                                                        double denominator) const
{
    if (!isPositive(numerator) || !isPositive(denominator))
        return eInvalidInput;
    // The kUseStandardScale option is not touched here; `setUseStandardScale` changes it.
    return changed(settings, [&](OdDbPlotSettings::PageSetup& setup) {
        setup.scalePaperUnits = numerator;
        setup.scaleDrawingUnits = denominator;
    });
}
