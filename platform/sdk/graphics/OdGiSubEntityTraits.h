#pragma once

#include "sdk/database/OdDbFullSubentPath.h"
#include "sdk/database/values/OdCmColor.h"
#include "sdk/database/values/OdCmTransparency.h"

enum OdGiFillType {
    kOdGiFillAlways = 1,
    kOdGiFillNever = 2,
    kOdGiFillBackground = 3, ///< A filled area gets the colour of the background, and so masks what lies behind.
};

/// How the primitives that follow are to look. ByLayer and ByBlock are resolved by the vectorizer, which restores the
/// traits after each drawable.
class OdGiSubEntityTraits {
public:
    const OdCmEntityColor& trueColor() const { return m_color; }
    OdDbObjectId layer() const { return m_layer; }
    OdDbObjectId lineType() const { return m_lineType; }
    double lineTypeScale() const { return m_lineTypeScale; }
    OdDb::LineWeight lineWeight() const { return m_lineWeight; }
    OdCmTransparency transparency() const { return m_transparency; }
    double thickness() const { return m_thickness; }
    OdGiFillType fillType() const { return m_fillType; }
    OdGsMarker selectionMarker() const { return m_marker; }

    void setColor(int index) { m_color.setColorIndex(index); }
    void setTrueColor(const OdCmEntityColor& color) { m_color = color; }
    void setLayer(OdDbObjectId layer) { m_layer = layer; }
    /// A null id draws continuous lines.
    void setLineType(OdDbObjectId lineType) { m_lineType = lineType; }
    void setLineTypeScale(double scale) { m_lineTypeScale = scale; }
    void setLineWeight(OdDb::LineWeight weight) { m_lineWeight = weight; }
    void setTransparency(OdCmTransparency transparency) { m_transparency = transparency; }
    /// Curves are extruded by this much along their normal.
    void setThickness(double thickness) { m_thickness = thickness; }
    /// Whether polygons and circles are filled.
    void setFillType(OdGiFillType type) { m_fillType = type; }
    void setSelectionMarker(OdGsMarker marker) { m_marker = marker; }

private:
    OdCmEntityColor m_color;
    OdDbObjectId m_layer;
    OdDbObjectId m_lineType;
    double m_lineTypeScale = 1;
    OdDb::LineWeight m_lineWeight = OdDb::kLnWtByLayer;
    OdCmTransparency m_transparency;
    double m_thickness = 0;
    OdGiFillType m_fillType = kOdGiFillNever;
    OdGsMarker m_marker = 0;
};
