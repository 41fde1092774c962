#pragma once

#include "sdk/entities/curves/OdDbCurve.h"
#include "sdk/geometry/OdGeNurbCurve3d.h"

/// A NURBS curve, which may also remember the points that it was fitted through.
/// Its grips are the fit points or the control points, as its type says.
class OdDbSpline : public OdDbCurve {
    ODRX_DECLARE_MEMBERS(OdDbSpline);

    /// How the spline is edited.
    enum SplineType : int { kFitPoints = 0, kControlPoints = 1 };

    SplineType type() const { return m_type; }
    /// Keeps the shape. A spline without fit data gets the points at its knots when it becomes one of fit points.
    OdResult setType(SplineType type);

    /// Nothing valid was ever set.
    bool isNull() const { return !m_curve; }
    /// The same curve with the same parameters; null for a null spline.
    std::shared_ptr<const OdGeNurbCurve3d> geometry() const { return m_curve; }
    /// Takes the part of the curve that lies within its interval, and drops the fit data.
    OdResult setFrom(const OdGeNurbCurve3d& curve);

    int degree() const { return m_degree; }
    bool isRational() const { return !m_weights.empty(); }
    int numControlPoints() const { return m_controlPoints.size(); }
    OdResult getControlPointAt(int index, OdGePoint3d& point) const;
    OdResult setControlPointAt(int index, const OdGePoint3d& point);
    void getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic, OdGePoint3dArray& controlPoints,
                      OdGeDoubleArray& knots, OdGeDoubleArray& weights, double& controlPointTolerance,
                      double& knotTolerance) const;
    void getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic, OdGePoint3dArray& controlPoints,
                      OdGeKnotVector& knots, OdGeDoubleArray& weights, double& controlPointTolerance) const;
    /// Drops the fit data. Data that define no curve give eInvalidInput and change nothing. Whether the spline is
    /// closed follows from its ends.
    OdResult setNurbsData(int degree, bool rational, bool closed, bool periodic, const OdGePoint3dArray& controlPoints,
                          const OdGeKnotVector& knots, const OdGeDoubleArray& weights, double controlPointTolerance);

    bool hasFitData() const { return !m_fit.points.empty(); }
    int numFitPoints() const { return m_fit.points.size(); }
    OdResult getFitPointAt(int index, OdGePoint3d& point) const;
    OdResult getFitData(OdGePoint3dArray& fitPoints, int& degree, double& fitTolerance, bool& hasTangents,
                        OdGeVector3d& startTangent, OdGeVector3d& endTangent,
                        OdGe::KnotParameterization& parameterization) const;
    /// Fits a cubic, whatever degree is asked for. A tangent of no length leaves its end free.
    OdResult setFitData(const OdGePoint3dArray& fitPoints, int degree, double fitTolerance,
                        const OdGeVector3d& startTangent = {}, const OdGeVector3d& endTangent = {},
                        OdGe::KnotParameterization parameterization = OdGe::kChord);
    /// Leads the curve smoothly back to its start.
    OdResult makeClosed();

    bool isClosed() const override;
    bool isPeriodic() const override { return m_periodic; }
    OdDbCurvePath path() const override;
    OdResult getOffsetCurves(double distance, OdDbEntityPtrArray& curves) const override;
    OdResult reverseCurve() override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    OdResult getGripPoints(OdGePoint3dArray& points) const override;
    OdResult moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset) override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void describe(OdDbFiler& filer) override;
    void subDataReplaced() override;
    bool subLoaded() override;

protected:
    OdResult subTransformBy(const OdGeMatrix3d& matrix) override;
    OdDbCurvePtr subCurve(double from, double to) const override;

private:
    struct Fit {
        OdGePoint3dArray points;
        OdGeVector3d startTangent;
        OdGeVector3d endTangent;
        double tolerance = 0;
        OdGe::KnotParameterization parameterization = OdGe::kChord;
    };

    OdResult refit(Fit fit, bool periodic);
    void takeDefinition(const OdGeNurbCurve3d& curve);
    void describeFlags(OdDbFiler& filer);

    int m_degree = 3;
    OdGePoint3dArray m_controlPoints;
    OdGeDoubleArray m_knots;
    OdGeDoubleArray m_weights;
    double m_controlPointTolerance = 1e-10;
    double m_knotTolerance = 1e-9;
    bool m_periodic = false;
    int m_flagsAsRead = 0;
    /// The curve is still the one its file gave, whose planar and linear bits and plane were worked out before the
    /// file rounded its points.
    bool m_shapeAsRead = false;
    OdGeVector3d m_normalAsRead = OdGeVector3d::kIdentity;
    SplineType m_type = kControlPoints;
    Fit m_fit;
    std::shared_ptr<const OdGeNurbCurve3d> m_curve; ///< Built from the data above.
};

using OdDbSplinePtr = OdSmartPtr<OdDbSpline>;

inline OdResult oddbSplineMakeClosed(OdDbSpline* spline)
{
    return spline ? spline->makeClosed() : eInvalidInput;
}
