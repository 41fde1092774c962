#pragma once

#include "sdk/database/OdDbFileForm.h"
#include "sdk/geometry/OdGeCurve2d.h"

/// One edge of a hatch loop: the numbers that a file holds, and the curve that they stand for.
class OdHatchEdge {
public:
    OdHatchEdge() = default;
    /// Throws eInvalidInput for anything but a segment, a circular or elliptical arc and a spline.
    explicit OdHatchEdge(std::shared_ptr<OdGeCurve2d> curve);

    /// Null when the numbers that a file gave describe no curve.
    OdGeCurve2d* curve() const { return m_curve.get(); }
    /// The edge must have a curve.
    OdHatchEdge transformed(const OdGeMatrix2d& matrix) const;

    void describe(OdDbFiler& filer);
    /// False for an edge whose type, as a file gave it, is none of the four.
    bool hasKnownKind() const { return m_kind >= Kind::Line && m_kind <= Kind::Spline; }

private:
    enum class Kind : int { Line = 1, CircularArc = 2, EllipticalArc = 3, Spline = 4 };

    /// The angles are in radians and count in the direction of travel; a file holds them in degrees.
    struct Arc {
        OdGePoint2d center;
        OdGeVector2d majorAxis;
        double radiusOrRatio = 1;
        double startAngle = 0;
        double endAngle = kTwoPi;
        bool counterClockwise = true;
    };
    struct Spline {
        int degree = 3;
        bool periodic = false;
        OdGeDoubleArray knots;
        OdGePoint2dArray controlPoints;
        OdGeDoubleArray weights;
        OdGePoint2dArray fitPoints;
        OdGeVector2d startTangent;
        OdGeVector2d endTangent;
    };

    void describeArc(OdDbFiler& filer);
    void describeSpline(OdDbFiler& filer);
    void describeControlPoints(OdDbFiler& filer);
    OdGeCurve2dPtr makeCurve() const;
    OdGeCurve2dPtr makeEllipticalArc() const;
    OdGeCurve2dPtr makeSpline() const;

    Kind m_kind = Kind::Line;
    OdGePoint2d m_start;
    OdGePoint2d m_end;
    Arc m_arc;
    OdDbFileForm<double> m_startInFile;
    OdDbFileForm<double> m_endInFile;
    Spline m_spline;
    std::shared_ptr<OdGeCurve2d> m_curve;
};
