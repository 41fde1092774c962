#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/runtime/OdArray.h"
#include "sdk/runtime/OdRxObject.h"

#include <utility>

class CLuDocument;
class OdDb2dPolyline;
class OdDbCurve;
class OdDbPolyline;

/// Regions from the objects of a selection, for the host's region commands. Closed entities make regions of their
/// own; the rest are grouped by where they meet, and each group that closes makes regions, through closed polylines
/// where it can and straight from its curves where it cannot. The regions are made in no database, and the selected
/// objects are never changed: adding the regions, erasing the sources and reporting are the caller's.
class LuRegionHelper {
public:
    /// Which ends of the growing polyline and of the one it takes in meet.
    enum JoinCase : int { kStartToStart = 0, kStartToEnd = 1, kEndToStart = 2, kEndToEnd = 3 };
    /// A polyline moved near the origin, and the move that took it there; null when there is none.
    using NormalizedPolyline = std::pair<OdSmartPtr<OdDbPolyline>, OdGeMatrix3d>;

    /// Appends the regions and the objects they were made from. Gives the number of groups refused because their
    /// curves cross; `rejected3dPolylines` counts the open or twisted 3D polylines.
    static int createRegions(const OdArray<OdDbObjectId>& ids, OdArray<OdRxObjectPtr>& regions,
                             OdArray<OdRxObjectPtr>& used, CLuDocument* document, int& rejected3dPolylines);
    /// The same for objects in hand. Throws eNotThatKindOfClass for an element that is no database object.
    static int createRegions(const OdArray<OdRxObjectPtr>& objects, OdArray<OdRxObjectPtr>& regions,
                             CLuDocument* document);
    /// A closed entity makes its regions at once; a curve that is not closed goes to the segments.
    static void createRegionFromEntity(OdRxObjectPtr entity, OdArray<OdRxObjectPtr>& regions,
                                       OdArray<OdRxObjectPtr>& used, OdArray<OdRxObjectPtr>& segments,
                                       int& rejected3dPolylines);
    /// Gives the number of groups refused because their curves cross.
    static int createRegionsFromSegments(const OdArray<OdRxObjectPtr>& segments, OdArray<OdRxObjectPtr>& regions,
                                         OdArray<OdRxObjectPtr>& used, CLuDocument* document);
    /// The regions that one group makes through the closed polylines that its lines and arcs join into.
    static void createRegionsFromPolyline(const OdArray<OdRxObjectPtr>& curves, OdArray<OdRxObjectPtr>& regions,
                                          CLuDocument* document);

    /// The normal of the plane of the first line and the first later one at right angles to it, unless `normal`
    /// already lies along it. False, with `normal` unchanged, when there is no such pair.
    static bool GetCommonNormal(const OdArray<OdRxObjectPtr>& curves, OdGeVector3d& normal);
    /// Empties `curves` into polylines: lines and arcs each become one, lightweight polylines come as they are and 2D
    /// ones as lightweight copies; other kinds are dropped. A line in the plane of `normal` gets that normal.
    static void ConvertToPolylines(OdArray<OdRxObjectPtr>& curves, OdGeVector3d& normal,
                                   OdArray<OdSmartPtr<OdDbPolyline>>& polylines);
    /// Without coincident vertices or nearly straight arcs, and moved near the origin. A lightweight polyline is
    /// changed in place; a 2D one gives a new lightweight one.
    static NormalizedPolyline getNormalizedPolyline(OdSmartPtr<OdDbCurve> curve);

    /// Passes closed polylines on as 2D ones and joins the open ones end to end into those that close. Those that
    /// were closed leave `polylines`. Always kNormal.
    static int joinPolylines(OdArray<OdSmartPtr<OdDbPolyline>>& polylines, OdArray<OdSmartPtr<OdDb2dPolyline>>& closed);
    /// A 2D polyline as it is; a lightweight one as a new 2D one; null for anything else.
    static OdSmartPtr<OdDb2dPolyline> ConvertTo2D(OdSmartPtr<OdRxObject> polyline);
    /// Adds the source's vertices at the ends that meet at `joinPoint`, closes the target when its ends meet, and
    /// marks the source erased. With `extendToPoint`, both are first extended to that point.
    static void appendToPolyline(OdSmartPtr<OdDb2dPolyline> target, OdSmartPtr<OdDb2dPolyline> source,
                                 OdGePoint3d& joinPoint, int joinCase, bool extendToPoint);
};
