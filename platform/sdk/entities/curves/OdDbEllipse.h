#pragma once

#include "sdk/database/OdDbFileForm.h"
#include "sdk/entities/curves/OdDbCurve.h"

class OdGeEllipArc3d;

/// An ellipse or an elliptical arc, counter-clockwise about its normal.
///
/// The point at parameter t is centre + cos t * major + sin t * minor; an angle is the direction of a point from the
/// major axis. Equal ends make a whole ellipse. The grips are the centre, the ends of the axes, and those of an arc.
class OdDbEllipse : public OdDbCurve {
    ODRX_DECLARE_MEMBERS(OdDbEllipse);

    /// Takes angles, not parameters. Throws eInvalidInput for vectors that span no plane or a ratio outside (0, 1].
    void set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& majorAxis, double radiusRatio,
             double startAngle = 0, double endAngle = kTwoPi);
    /// Takes the shape and the ends of an arc, whichever of its axes is the longer one.
    OdResult setFrom(const OdGeEllipArc3d& arc);
    /// The same curve with the same parameters.
    OdGeEllipArc3d geometry() const;

    OdGePoint3d center() const { return m_center; }
    void setCenter(const OdGePoint3d& center);
    OdGeVector3d normal() const { return m_normal; }
    OdGeVector3d majorAxis() const { return m_majorAxis; }
    OdGeVector3d minorAxis() const { return m_normal.crossProduct(m_majorAxis) * m_ratio; }
    double radiusRatio() const { return m_ratio; }

    double startAngle() const { return angleAtParam(m_startParam); }
    void setStartAngle(double angle) { setStartParam(paramAtAngle(angle)); }
    double endAngle() const { return angleAtParam(m_endParam); }
    void setEndAngle(double angle) { setEndParam(paramAtAngle(angle)); }
    void setStartParam(double param);
    void setEndParam(double param);
    /// Both stay within the same quarter turn, whatever the number of whole turns.
    double paramAtAngle(double angle) const;
    double angleAtParam(double param) const;

    bool isClosed() const override;
    OdDbCurvePath path() const override;
    OdResult getOffsetCurves(double distance, OdDbEntityPtrArray& curves) const override;
    OdResult extend(bool atStart, const OdGePoint3d& toPoint) override;
    OdResult reverseCurve() override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    OdResult getGripPoints(OdGePoint3dArray& points) const override;
    OdResult moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset) override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void describe(OdDbFiler& filer) override;
    bool subLoaded() override;

protected:
    OdResult subTransformBy(const OdGeMatrix3d& matrix) override;
    OdDbCurvePtr subCurve(double from, double to) const override;

private:
    void setParams(double start, double end);
    OdResult moveAxisEnd(int quadrant, const OdGePoint3d& to);

    OdGePoint3d m_center;
    OdGeVector3d m_majorAxis = OdGeVector3d::kXAxis;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    OdDbFileForm<OdGeVector3d> m_normalInFile;
    double m_ratio = 1;
    double m_startParam = 0;    ///< In [0, 2 pi).
    double m_endParam = kTwoPi; ///< Above the start by at most a full turn.
};

using OdDbEllipsePtr = OdSmartPtr<OdDbEllipse>;
