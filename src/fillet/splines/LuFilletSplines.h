#pragma once

#include "sdk/entities/curves/OdDbCurve.h"

class OdDbBlockTableRecord;
class OdDbEllipse;
class OdDbSpline;
class OdGeCurve2d;

/// The single steps of a fillet between ellipses and splines, for callers that put their own together. Points are world
/// points. Nothing here writes a message or starts an undo record.
class CLuFilletSplines {
public:
    /// A straight spline counts as planar; any other straight curve does not.
    static bool isCurvePlaner(OdDbCurve* curve);
    /// The frame that centres the pair, shrinks it to a unit box and lays the second curve's plane parallel to XY.
    /// False, with both results as they were, when that curve defines no plane.
    static bool getEntityMatrixAndScale(OdDbCurve* first, OdDbCurve* second, OdGeMatrix3d& matrix, double& scale);
    /// The geometry of an ellipse or a spline, into curves of the matching classes. Only an ellipse sets `inFrame`, to
    /// the whole of its image under the matrix.
    static bool getGeCurves(const OdDbEntity* entity, const OdGeMatrix3d& matrix, OdGeCurve2d& inFrame,
                            OdGeCurve3d& inWorld);

    /// The distance, negated when the test point is inside the whole ellipse or the spline's control polygon.
    static void calculateOffset(const OdGeCurve3d& curve, const OdGePoint3d& testPoint, const OdGePoint3d& aimPoint,
                                double distance, double, double& signedDistance);
    /// Appends the offset of an ellipse or a spline, inwards for a negative distance, joined into one spline.
    static void getOffsetCurve(const OdGeCurve3d& curve, double signedDistance, OdArray<OdRxObjectPtr>& offsets);
    /// Whether a point is on or inside a closed 2D polyline, judged by a ray in the given direction.
    static bool isInsideCurve(OdDbCurvePtr curve, const OdGeVector3d& direction, OdGePoint3d point);
    /// The index of the point whose parameter is nearest to that of the pick. Throws when there are no points.
    static unsigned getNearestIntersectionPoint(OdDbCurve* curve, OdGePoint3d pick, const OdGePoint3dArray& points);

    /// Appends the shorter arc between two tangent points, facing the active document's working plane. Without a radius
    /// it succeeds and makes nothing.
    static bool createArc(const OdGePoint3d& tangent1, const OdGePoint3d& tangent2, const OdGePoint3d& centre,
                          const OdGeMatrix3d& matrix, double radius, double scale, OdDbBlockTableRecord* block,
                          OdDbObjectId& arcId);

    static void makeEllipseClosed(OdDbEllipse* ellipse);
    /// An open spline then ends at the tangent point, and keeps the side of the centre on which it was picked.
    static void splineTrimExtend(OdDbSpline* spline, const OdGePoint3d& pick, const OdGePoint3d& centre,
                                 OdGePoint3d tangentPoint);
    /// An elliptical arc then ends at its tangent point, and keeps the part that leads on to the other one.
    static void ellipseTrimExtend(OdDbEllipse* ellipse, const OdGePoint3d&, const OdGePoint3d& tangentPoint,
                                  const OdGePoint3d& otherTangentPoint);
};
