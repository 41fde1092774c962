#pragma once

#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "trackers/previews/rectangles/LuRectangleShape.h"
#include "trackers/previews/rectangles/RectangCommandData.h"

class CLuDocument;

/// Gives a polyline the shape of a rectangle parallel to a document's working plane: its vertices, its elevation and
/// the closing. The normal, which must be that plane's, and all other properties are left to the caller.
class CLuRectangleCreator {
public:
    CLuRectangleCreator() = delete;

    /// Empties the polyline first, and completes the record if it asks for that. An unknown mode leaves it empty.
    static void MakeRectangle(CLuDocument* document, RECTANG_COMMAND_DATA& data, const OdDbPolylinePtr& polyline);
    /// For a complete record and an empty polyline.
    static void PrepareRectangle(CLuDocument* document, const RECTANG_COMMAND_DATA& data,
                                 const OdDbPolylinePtr& polyline);
    /// Closes an empty polyline round an outline, at the elevation of its first vertex.
    static void AddOutline(OdDbPolyline& polyline, const LuRectangleShape::Outline& outline,
                           const OdGeVector3d& normal);
};
