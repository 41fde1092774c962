#pragma once

#include "sdk/entities/curves/polylines/OdDbVertex.h"

/// A vertex of a 2D polyline, with the bulge and the widths of the segment that starts at it.
class OdDb2dVertex : public OdDbVertex {
    ODRX_DECLARE_MEMBERS(OdDb2dVertex);

    double bulge() const { return m_bulge; }
    void setBulge(double bulge);
    double startWidth() const { return std::max(m_startWidth, 0.0); }
    void setStartWidth(double width);
    double endWidth() const { return std::max(m_endWidth, 0.0); }
    void setEndWidth(double width);

    void describe(OdDbFiler& filer) override;

private:
    friend class OdDb2dPolyline;

    /// Of a width that a file leaves to the polyline.
    static constexpr double kUnsetWidth = -1;

    double m_bulge = 0;
    double m_startWidth = 0;
    double m_endWidth = 0;
};

using OdDb2dVertexPtr = OdSmartPtr<OdDb2dVertex>;
