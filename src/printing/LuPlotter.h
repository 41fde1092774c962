#pragma once

#include "printing/LuPlotPage.h"
#include "printing/LuPlotStyles.h"

class OdDbLayout;
class OdDbObjectId;
class OdGiProjection;
class QPainter;

/// Prints the page of a layout as its plot settings lay it out: the sheet's own entities and what its viewports show
/// of the model, at their scales, cut to the printable area, with the pens of its print style table. It paints
/// vectors, so a PDF keeps them as lines.
class CLuPlotter {
public:
    /// With the print style table that the settings name, when they print with print styles.
    CLuPlotter(const OdDbLayout& layout, const OdDbPlotSettings::PageSetup& setup, const CLuPlotPage& page);

    /// Onto a painter whose transformation holds the whole sheet upright with its upper left corner at the origin.
    void Paint(QPainter& painter, double pixelsPerMillimetre) const;

    /// One page of the sheet's size. The file is written beside and renamed, so a plot that fails leaves a file
    /// of that name as it was. Empty on success, else what went wrong.
    static QString WritePdf(const OdDbLayout& layout, const QString& fileName);
    /// With other settings than the layout's own, which stay as they are.
    static QString WritePdf(const OdDbLayout& layout, const OdDbPlotSettings::PageSetup& setup,
                            const QString& fileName);

private:
    void PaintViewports(QPainter& painter, const OdGiProjection& sheet, double pixelsPerMillimetre) const;
    void PaintBlock(QPainter& painter, OdDbObjectId block, const OdGiProjection& projection, double pixelsPerMillimetre,
                    const CLuPlotStyles& styles) const;

    const OdDbLayout& m_layout;
    OdDbPlotSettings::PageSetup m_setup;
    CLuPlotPage m_page;
    CLuPlotStyles m_styles;
};
