#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/runtime/OdArray.h"
#include "sdk/runtime/OdResult.h"
#include "sdk/runtime/OdRxObject.h"
#include "sdk/runtime/OdSmartPtr.h"

#include <vector>

class OdDbBlockTableRecord;
class OdDbEntity;
class OdDbSpline;

/// Conversions between spline-fit polylines and splines, for the commands that edit splines and polylines.
/// They show nothing and ask nothing; a refused entity is left as it was. The object holds no state.
class CLuSplineUtils {
public:
    /// Appends a spline to `space` for each spline-fit polyline among `ids`, counts it in `converted` and, with DELOBJ
    /// on, erases the polyline. True when some selected entity was not a spline-fit polyline.
    bool convertPolylineToSpline(OdSmartPtr<OdDbBlockTableRecord> space, OdArray<OdDbObjectId>& ids, int& converted);
    /// Fill `spline`, which is in no database yet, from the polyline with this id. False when it is none of its kind,
    /// is not spline-fit or has fewer than three control vertices.
    bool convertPolyline3dToSpline(OdDbObjectId id, OdSmartPtr<OdDbSpline> spline);
    bool convertPolyline2dToSpline(OdDbObjectId id, OdSmartPtr<OdDbSpline> spline);

    /// All extended data of `source`, of every application, replaces that of `target`.
    void copyXdata(OdDbEntity* source, const OdRxObjectPtr& target);

    /// Appends one polyline that follows the spline: a lightweight one (or, unless `lightweight`, a 2D one) when the
    /// spline lies in the XY plane, else a 3D one. `segments` of 6 or more samples each knot span that often and keeps
    /// only the samples where the curve has turned; fewer take 50 samples a span and keep them all.
    /// Throws eNotThatKindOfClass for an entity that is no spline.
    OdResult ExplodeSpline(OdSmartPtr<OdDbEntity>& spline, OdArray<OdRxObjectPtr>& result, bool lightweight,
                           int segments);
    /// Appends the distinct knot values; throws eNotThatKindOfClass for an entity that is no spline.
    void getKnotVector(OdSmartPtr<OdDbEntity>& spline, std::vector<double>& knots);

    /// Fits the spline anew through its fit points.
    static OdResult FitSpline(OdSmartPtr<OdDbSpline> spline);
    /// Keeps the shape and gives up the fit points.
    static OdResult SplineToControlVertices(OdSmartPtr<OdDbSpline> spline);
};
