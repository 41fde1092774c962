#pragma once

class OdDbPlotSettings;

/// Writes a line about a print job of the active document to "plot.log", if the print options ask for that and the job
/// is no preview.
void SavePlotLog(const OdDbPlotSettings* plotSettings);
