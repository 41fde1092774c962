#pragma once

#include "sdk/database/OdDbFullSubentPath.h"
#include "sdk/graphics/OdGiArc.h"

#include <span>

class OdGiTextStyle;
class QImage;
struct OdGiTextShape;

/// A plane with axes of any length and angle: where text and pictures are put.
struct OdGiFrame {
    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;

    OdGePoint3d at(double x, double y) const { return origin + (xAxis * x + yAxis * y); }
};

/// Where a vectorizer's primitives end, in world coordinates. Each kind is broken into simpler ones unless a subclass
/// takes it over, so handling polylines is enough to see all that is finite.
class OdGiGeometrySimplifier {
public:
    using Points = std::span<const OdGePoint3d>;

    virtual ~OdGiGeometrySimplifier() = default;

    /// How far, in world units, a chord may lie from its curve. With 0, a small fraction of the curve's size.
    void setDeviation(double deviation) { m_deviation = deviation; }

    /// With a `firstMarker` the segments are marked from it upwards; else all have the marker of the traits.
    virtual void polylineProc(Points points, OdGsMarker firstMarker) = 0;
    virtual void pointProc(const OdGePoint3d& point);
    virtual void arcProc(const OdGiArc& arc);
    /// The area inside an odd number of the loops.
    virtual void fillProc(std::span<const Points> loops);
    /// The frame has its origin at the left end of the baseline, and measures the drawing units of the style.
    virtual void textProc(const OdGiFrame& frame, const OdString& text, const OdGiTextStyle& style, bool raw);
    /// The glyphs of a text that has some, in the coordinates of the frame.
    virtual void glyphsProc(const OdGiFrame& frame, const OdGiTextShape& shape);
    /// The picture covers the unit square of the frame.
    virtual void imageProc(const OdGiFrame& frame, const QImage& picture);
    /// Endless lines have no simpler form, and are lost on a subclass that does not take them.
    virtual void rayProc(const OdGePoint3d& /*start*/, const OdGePoint3d& /*through*/) {}
    virtual void xlineProc(const OdGePoint3d& /*first*/, const OdGePoint3d& /*second*/) {}

protected:
    /// Whoever asks makes the output depend on the zoom, and its extents too, which is noted.
    double worldDeviation() const
    {
        m_shapedByDeviation = true;
        return chordDeviation();
    }
    /// For the chords of a curve that is measured by itself, in `arcProc`: they follow the zoom, their extents do not.
    double chordDeviation() const
    {
        m_usedDeviation = true;
        return m_deviation;
    }
    /// Whether the deviation was asked for since the last call.
    bool takeUsedDeviation() { return std::exchange(m_usedDeviation, false); }
    /// Whether it was asked for since the last call for more than the chords of arcs.
    bool takeShapedByDeviation() { return std::exchange(m_shapedByDeviation, false); }

private:
    double m_deviation = 0;
    mutable bool m_usedDeviation = false;
    mutable bool m_shapedByDeviation = false;
};
