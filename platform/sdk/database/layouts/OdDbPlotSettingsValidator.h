#pragma once

#include "sdk/database/layouts/OdDbPlotSettings.h"
#include "sdk/runtime/OdArray.h"

/// Checks and sets what plot settings name that must exist outside the drawing; here, the print style table.
/// The tables that it knows are the ".ctb" and ".stb" files of one folder, which the application chooses.
class OdDbPlotSettingsValidator {
public:
    const OdString& styleSheetFolder() const { return m_folder; }
    void setStyleSheetFolder(const OdString& folder) { m_folder = folder; }

    /// The file names of the tables, with their extension, sorted ignoring letter case.
    void plotStyleSheetList(OdArray<OdString>& list) const;
    /// Attaches a table of the list, named exactly as listed, to settings open for write; an empty name attaches
    /// none. Throws eInvalidInput, and changes nothing, for a name that is not listed.
    void setCurrentStyleSheet(OdDbPlotSettings* settings, const OdString& name) const;

private:
    OdString m_folder;
};
