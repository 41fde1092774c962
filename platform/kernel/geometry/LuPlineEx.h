#pragma once

#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/profiles/FMContour2D.h"

class OdDb2dPolyline;

/// Polylines as flat contours and back. A contour holds a polyline's vertices and bulges in the polyline's own plane.
namespace LuPlineEx {

/// Fills the contour, closed as the polyline is; `planeMatrix`, when given, takes the contour's plane into the
/// drawing. The flags are for later use and must be 0. erEmpty for a polyline without vertices.
FacetModeler::Result convertToAECGe(const OdDbPolyline* polyline, FacetModeler::Contour2D& contour,
                                    OdGeMatrix3d* planeMatrix, int flags);
FacetModeler::Result convertToAECGe(const OdDb2dPolyline* polyline, FacetModeler::Contour2D& contour,
                                    OdGeMatrix3d* planeMatrix, int flags);
/// Refills the polyline, or makes one when it is null, from the contour, in the contour's own plane, or placed by
/// `planeMatrix` when that is given. The flags must be 0. erEmpty for an empty contour.
FacetModeler::Result convertToDb(const FacetModeler::Contour2D& contour, OdSmartPtr<OdDbPolyline>& polyline,
                                 const OdGeMatrix3d* planeMatrix, int flags);

} // namespace LuPlineEx
