#pragma once

#include "sdk/database/layouts/OdDbPlotSettings.h"
#include "sdk/runtime/OdArray.h"
#include "sdk/runtime/OdResult.h"

#include <vector>

/// A sheet that a print device takes: its size as it is named, width first, and the margins that the device cannot
/// print on, left, bottom, right and top, all in millimetres.
struct OdDbPlotMedia {
    OdString canonicalName;
    OdString localName;
    double width = 0;
    double height = 0;
    double margins[4] = {};
};

/// A print device and the sheets it takes.
struct OdDbPlotDevice {
    OdString name;
    std::vector<OdDbPlotMedia> media;
};

/// Checks and sets what plot settings name that must exist outside the drawing: the device and its paper, which the
/// application lists, and the print style table, one of the ".ctb" and ".stb" files of a folder that it chooses. Its
/// setters change one property of settings open for write, and check the value against the devices, the drawing
/// or its range.
class OdDbPlotSettingsValidator {
public:
    const OdString& styleSheetFolder() const { return m_folder; }
    void setStyleSheetFolder(const OdString& folder) { m_folder = folder; }

    /// The file names of the tables, with their extension, sorted ignoring letter case.
    void plotStyleSheetList(OdArray<OdString>& list) const;
    /// Attaches a table of the list, named exactly as listed, to settings open for write; an empty name attaches
    /// none. Throws eInvalidInput, and changes nothing, for a name that is not listed.
    void setCurrentStyleSheet(OdDbPlotSettings* settings, const OdString& name) const;

    /// The devices that settings may name, the one to fall back to first.
    void setDevices(std::vector<OdDbPlotDevice> devices) { m_devices = std::move(devices); }
    void plotDeviceList(OdArray<OdString>& list) const;
    /// The canonical names of the media of the device that the settings name; none for a device not listed.
    void canonicalMediaNameList(const OdDbPlotSettings* settings, OdArray<OdString>& list) const;

    // The setters below answer eOk, or eInvalidInput (eNullObjectPointer for no settings) and change nothing.

    /// A device as listed, exactly. With a media name, that media of the device; without one, the media the settings
    /// had when the device has it too, else the device's first.
    OdResult setPlotCfgName(OdDbPlotSettings* settings, const OdString& device, const OdString& mediaName = {}) const;
    /// A media of the settings' device, by canonical or local name ignoring case, with its size and margins.
    OdResult setCanonicalMediaName(OdDbPlotSettings* settings, const OdString& mediaName) const;
    /// The media of the settings' device whose size, width with width, comes nearest to the one given in `units`,
    /// or whose printable area does.
    OdResult setClosestMediaName(OdDbPlotSettings* settings, double width, double height,
                                 OdDbPlotSettings::PlotPaperUnits units, bool matchPrintableArea) const;
    /// The units alone: sizes, margins and origins stay as they are, in millimetres.
    OdResult setPlotPaperUnits(OdDbPlotSettings* settings, OdDbPlotSettings::PlotPaperUnits units) const;
    OdResult setPlotRotation(OdDbPlotSettings* settings, OdDbPlotSettings::PlotRotation rotation) const;
    OdResult setPlotType(OdDbPlotSettings* settings, OdDbPlotSettings::PlotType type) const;
    /// A view of the settings' drawing that is not erased; an empty name for none.
    OdResult setPlotViewName(OdDbPlotSettings* settings, const OdString& viewName) const;
    /// Its corners in either order.
    OdResult setPlotWindowArea(OdDbPlotSettings* settings, double xMin, double yMin, double xMax, double yMax) const;
    OdResult setPlotOrigin(OdDbPlotSettings* settings, double x, double y) const;
    OdResult setPlotCentered(OdDbPlotSettings* settings, bool centered) const;
    OdResult setUseStandardScale(OdDbPlotSettings* settings, bool useStandard) const;
    /// One of the standard scales; all but scale to fit also give the standard scale their value, and the custom
    /// scale the same ratio in the paper's units.
    OdResult setStdScaleType(OdDbPlotSettings* settings, OdDbPlotSettings::StdScaleType type) const;
    /// Above zero.
    OdResult setStdScale(OdDbPlotSettings* settings, double scale) const;
    /// Paper units over drawing units, both above zero.
    OdResult setCustomPrintScale(OdDbPlotSettings* settings, double numerator, double denominator) const;

private:
    const OdDbPlotDevice* deviceNamed(const OdString& name) const;

    OdString m_folder;
    std::vector<OdDbPlotDevice> m_devices;
};
