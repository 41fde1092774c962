#pragma once

#include "sdk/graphics/OdGiBaseVectorizer.h"

/// Measures what drawables draw.
class OdGiExtentsCalculator : public OdGiBaseVectorizer {
public:
    using OdGiBaseVectorizer::OdGiBaseVectorizer;

    /// The box of a drawable, whatever the state of its layers; invalid when it is empty or endless.
    static OdGeExtents3d extentsOf(const OdGiDrawable* drawable, OdDbDatabase* database);

    /// Of all that is finite and was drawn since the last `reset`.
    const OdGeExtents3d& extents() const { return m_extents; }
    bool isEndless() const { return m_endless; }
    void reset();

    OdGiRegenType regenType() const override { return kOdGiForExtents; }
    void polylineProc(Points points, OdGsMarker firstMarker) override;
    void arcProc(const OdGiArc& arc) override;
    void glyphsProc(const OdGiFrame& frame, const OdGiTextShape& shape) override;
    void rayProc(const OdGePoint3d&, const OdGePoint3d&) override { m_endless = true; }
    void xlineProc(const OdGePoint3d&, const OdGePoint3d&) override { m_endless = true; }

private:
    void add(const OdGePoint3d& point);

    OdGeExtents3d m_extents;
    bool m_endless = false;
};
