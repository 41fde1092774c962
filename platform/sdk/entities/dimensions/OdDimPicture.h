#pragma once

#include "sdk/database/OdDbEntity.h"
#include "sdk/geometry/OdGePoint2d.h"
#include "sdk/geometry/OdGeVector2d.h"

#include <optional>

class OdDbDimension;

/// The measurement as a dimension shows it: rounded by DIMRND, in DIMLUNIT with DIMDEC decimals, DIMZIN's zeros and
/// DIMDSEP's separator, then put into DIMPOST, where "<>" stands for it (without "<>" DIMPOST is a suffix).
OdString odDimFormatLength(const OdDbDimension& dimension, double measurement);

/// The text a dimension shows: its own text with "<>" standing for the measured text; empty own text is the measured
/// text alone, and a single blank shows nothing.
OdString odDimShownText(const OdString& ownText, const OdString& measured);

/// The entities of a dimension's picture as they are being drawn, in the plane system of the dimension's normal at its
/// elevation; sizes are already multiplied by DIMSCALE.
class OdDimPicture {
public:
    /// The elevation is that of the dimension's plane along its normal.
    OdDimPicture(const OdDbDimension& dimension, double elevation);

    const OdDbDimension& dimension() const { return m_dimension; }
    double scale() const { return m_scale; }
    /// DIMASZ, or DIMTSZ where ticks stand for arrowheads.
    double arrowSize() const;
    double textHeight() const;
    double gap() const;

    /// A dimension line's piece, in DIMCLRD and DIMLWD.
    void addDimensionLine(const OdGePoint2d& from, const OdGePoint2d& to);
    /// An extension line in DIMCLRE, DIMLWE and the linetype of DIMLTEX1 or DIMLTEX2.
    void addExtensionLine(const OdGePoint2d& from, const OdGePoint2d& to, bool first);
    /// The arrowhead of DIMBLK1 or DIMBLK2 (DIMBLK unless DIMSAH), or a tick where DIMTSZ asks for one, its tip at
    /// `tip`, pointing along `pointing`.
    void addArrowhead(const OdGePoint2d& tip, const OdGeVector2d& pointing, bool first);
    /// An MText centred at `middle`, running along `direction`, in DIMCLRT and DIMTXSTY; with a negative DIMGAP it
    /// gets a box. Gives the text's width and height.
    OdGeVector2d addText(const OdString& contents, const OdGePoint2d& middle, const OdGeVector2d& direction);
    /// The width and height of a text as `addText` would lay it out.
    OdGeVector2d textSize(const OdString& contents) const;

    const OdDbEntityPtrArray& entities() const { return m_entities; }
    /// Where the text's middle ended up, if there is a text.
    std::optional<OdGePoint2d> textMiddle() const { return m_textMiddle; }

private:
    OdGePoint3d at(const OdGePoint2d& point) const { return {point.x, point.y, m_elevation}; }
    OdDbEntityPtr part(OdDbEntity* entity, const OdCmColor& color, OdDb::LineWeight weight) const;
    OdDbObjectId textStyle() const;

    const OdDbDimension& m_dimension;
    double m_scale = 1;
    double m_elevation = 0;
    OdDbEntityPtrArray m_entities;
    std::optional<OdGePoint2d> m_textMiddle;
};

/// The picture of a linear dimension: the distance between two points measured along `direction`, with the dimension
/// line through `dimLinePoint`.
OdResult odDimBuildLinearPicture(OdDimPicture& picture, const OdGePoint2d& first, const OdGePoint2d& second,
                                 const OdGePoint2d& dimLinePoint, const OdGeVector2d& direction);
