#pragma once

#include "sdk/graphics/OdGiViewportDraw.h"

#include <vector>

/// The pass of one view, with what a drawable drew in it kept in order: polygons, lines and texts, each in the colour
/// and fill it was drawn with. The view shows the world as it is, at a set number of pixels to the unit.
class DrawRecorder : public OdGiViewportDraw, public OdGiViewport, public OdGiGeometry {
public:
    enum class Kind { Polygon, Polyline, Text, EyePolygon, EyePolyline };
    struct Primitive {
        Kind kind = Kind::Polygon;
        std::vector<OdGePoint3d> points;
        OdCmEntityColor color;
        OdGiFillType fill = kOdGiFillNever;
        OdString text;
        OdGeVector3d direction;
        double textSize = 0;
        /// A text is written neither backward, upside down nor vertically.
        bool upright = true;
    };

    explicit DrawRecorder(double pixelsPerUnit = 10) : m_pixelsPerUnit(pixelsPerUnit) {}

    std::vector<Primitive> drawn;
    /// Those of one kind, in order.
    std::vector<Primitive> of(Kind kind) const;

    OdGiGeometry& geometry() override { return *this; }
    OdGiSubEntityTraits& subEntityTraits() override { return traits; }
    OdGiRegenType regenType() const override { return kOdGiStandardDisplay; }
    double deviation() const override { return 0.01; }
    OdDbDatabase* database() const override { return nullptr; }
    bool regenAbort() const override { return false; }
    const OdGiViewport& viewport() const override { return *this; }
    OdGeMatrix3d getWorldToEyeTransform() const override { return OdGeMatrix3d::kIdentity; }
    double getNumPixelsInUnitSquare(const OdGePoint3d&) const override { return m_pixelsPerUnit; }
    OdDbObjectId viewportObjectId() const override { return {}; }

    void polyline(std::span<const OdGePoint3d> points, const OdGeVector3d* = nullptr, OdGsMarker = 0) override
    {
        keep(Kind::Polyline, points);
    }
    void polygon(std::span<const OdGePoint3d> points) override { keep(Kind::Polygon, points); }
    void pline(const OdGiPolyline&) override {}
    void curve(const OdGeCurve3d&) override {}
    void point(const OdGePoint3d&, const OdGeVector3d&) override {}
    void filledArea(const std::vector<OdGePoint3dArray>&) override {}
    void text(const OdGePoint3d& position, const OdGeVector3d&, const OdGeVector3d& direction, const OdString& text,
              const OdGiTextStyle& style, bool) override;
    void image(const QImage&, const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&) override {}
    void draw(const OdGiDrawable*) override {}
    void pushModelTransform(const OdGeMatrix3d&) override {}
    void popModelTransform() override {}
    OdGeMatrix3d getModelToWorldTransform() const override { return {}; }
    void polylineEye(std::span<const OdGePoint3d> points) override { keep(Kind::EyePolyline, points); }
    void polygonEye(std::span<const OdGePoint3d> points) override { keep(Kind::EyePolygon, points); }

    OdGiSubEntityTraits traits;

private:
    void keep(Kind kind, std::span<const OdGePoint3d> points);

    double m_pixelsPerUnit;
};
