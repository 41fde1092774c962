#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/layouts/OdDbPlotSettings.h"
#include "sdk/graphics/OdGiDisplayList.h"
#include "sdk/plotstyles/OdPsPlotStyleTable.h"

/// What the print style table of a layout makes of the pens that its objects print with: their colour, grayscale,
/// screening and lineweight. A colour-dependent table picks a style by the pen's index colour, a named one by the
/// print style that the object names, through its layer or block where it says ByLayer or ByBlock.
class CLuPlotStyles {
public:
    /// The table that the settings name, read from the print style folder, while they print with print styles; none
    /// when they do not, or when the table cannot be read or is not of the kind that the drawing's styles are.
    static CLuPlotStyles Of(const OdDbDatabase* database, const OdDbPlotSettings::PageSetup& setup);
    CLuPlotStyles() = default;
    CLuPlotStyles(OdPsPlotStyleTablePtr table, OdDbObjectId viewport = {});

    bool IsEmpty() const { return !m_table; }
    /// The same table, seen through a viewport whose layers may name print styles of their own.
    CLuPlotStyles InViewport(OdDbObjectId viewport) const { return CLuPlotStyles(m_table, viewport); }
    /// Every pen of the list as the table prints it; with no table the list stays as it is.
    void Apply(OdGiDisplayList& list) const;
    /// The pen that a style makes of one that prints on white paper.
    OdGiPen PenOf(const OdGiPen& pen, const OdPsPlotStyle& style) const;

private:
    const OdPsPlotStyle* styleFor(const OdGiDisplayList& list, const OdGiDisplayList::Primitive& primitive) const;
    CLuString styleNameOf(const OdDbObjectIdArray& path) const;

    OdPsPlotStyleTablePtr m_table;
    OdDbObjectId m_viewport;
};
