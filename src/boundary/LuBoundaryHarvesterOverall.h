#pragma once

#include "sdk/geometry/OdGeExtents2d.h"
#include "sdk/profiles/AECGeHarvesterOverall.h"

/// The library's harvester base: what each kind of entity gives to a boundary. Hatches, meshes, leaders, traces and
/// helices give nothing; a text gives a rectangle round it instead of its glyphs; endless lines give the part that
/// the active view shows.
class CLuBoundaryHarvesterOverall : public AECGe::HarvesterOverall {
public:
    CLuBoundaryHarvesterOverall(OdDbDatabase* database, const OdGeMatrix3d& plane);

    /// Standard display while the standard draw mode is on, else explode.
    OdGiRegenType regenType() const override;
    void draw(const OdGiDrawable* drawable) override;
    /// As the entity draws itself on screen.
    void drawInStandardDisplay(const OdGiDrawable* drawable);
    void setStandardDrawMode(bool standard) { m_bStandardDrawMode = standard; }

    void textProc(const OdGiFrame& frame, const OdString& text, const OdGiTextStyle& style, bool raw) override;
    void xlineProc(const OdGePoint3d& first, const OdGePoint3d& second) override;
    void rayProc(const OdGePoint3d& start, const OdGePoint3d& through) override;
    /// A closed outline round a text, in the text's coordinates, which the matrix takes into the world. The points
    /// may be changed.
    virtual void processTextRectangle(int count, OdGePoint3d* points, OdGeMatrix3d& matrix);

protected:
    /// Transforms the points and emits them as one polyline.
    void emitRectangle(int count, OdGePoint3d* points, const OdGeMatrix3d& matrix);

    bool m_bStandardDrawMode = false;

private:
    /// The part of an endless line inside the region that the active view shows, in plane coordinates.
    void clipInfinite(const OdGePoint3d& first, const OdGePoint3d& second, bool both);

    OdGeExtents2d m_viewRegion;
};
