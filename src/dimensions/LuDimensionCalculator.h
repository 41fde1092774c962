#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbFullSubentPath.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/geometry/OdGePoint3d.h"

#include <vector>

class OdDbCurve;
class OdDbDimAssoc;
class OdDbDimension;
class OdDbEntity;
class OdDbOsnapPointRef;
class OdDbXrefFullSubentPath;
class OdGeCircArc3d;
class OdGeLineSeg3d;
class OdGePlane;
class OdResBuf;

/// The dimension operations that the host's dimension commands call: they tie a dimension's points to the geometry
/// they were snapped to, find where those points lie now, and keep the linear scale factor of a dimension that
/// measures through a viewport. It has no state; everything is static.
///
/// Object-snap modes are the SDK's `OdDb::OsnapMode` numbers. Where an association stores a position on its
/// geometry (the near-point parameter), it is a fraction of a line or of a polyline's line segment, the angle about
/// the centre of a polyline's arc segment, and the curve's own parameter on every other curve.
class CLuDimensionCalculator {
public:
    /// One entity taking part in an association: the nesting path from the outermost container (a block reference
    /// in the dimension's space, or the layout viewport through which a model entity is seen) to the entity, the
    /// part of it, and the transform from the entity's coordinates into those of the dimension's space.
    class CAssocEntityInfo : public OdDbFullSubentPath {
    public:
        CAssocEntityInfo() = default;

        /// The entity or the part of it that the path names; null when nothing opens.
        static OdSmartPtr<OdDbEntity> subentPtr(const OdDbFullSubentPath& path, OdDb::OpenMode mode, bool openErased);
        /// The containers: the ids without the last.
        OdDbObjectIdArray GetParentIds() const;

        OdGeMatrix3d m_transform;
    };

    /// One associated definition point. A dimension's points travel as four of these, one per slot of its
    /// association.
    class CAssocPointInfo {
    public:
        enum LastPointKind : int { kNoLastPoint = -2, kHasLastPoint = -1 };

        CAssocEntityInfo m_mainEntity;
        /// The second entity of an intersection; empty otherwise.
        CAssocEntityInfo m_intersectEntity;
        int m_osnapMode = 0;
        /// In the coordinates of the dimension's space.
        OdGePoint3d m_point;
        /// Where the point request started: what a perpendicular or a tangent is drawn from.
        OdGePoint3d m_lastPoint;
        int m_lastPointKind = kNoLastPoint;
    };

    using CAssocPointInfoArray = std::vector<CAssocPointInfo>;

    // Paths

    /// Turns the ids that follow a loaded external reference into their handles in its drawing, and removes them
    /// from `ids`. Gives the number of handles.
    static unsigned IdsToXrefHandles(OdDbObjectIdArray& ids, OdArray<OdDbHandle>& handles);
    /// The opposite: appends the ids of the handles, looked up in the drawing of the external reference that the
    /// ids end with. False when a reference is not loaded or a handle is not found.
    static bool XrefHandlesToIds(const OdArray<OdDbHandle>& handles, OdDbObjectIdArray& ids);
    /// Whether every object of the path opens, none of them a dimension or a leader.
    static bool IsParentValid(const OdDbXrefFullSubentPath& path);
    /// Whether the two points lie in one space: that of the same viewport, or of the same block.
    static bool IsSameSpace(const CAssocPointInfo& first, const CAssocPointInfo& second);
    /// Whether the points that a dimension of its kind measures together lie in one space.
    static bool IsSameSpace(const CAssocPointInfoArray& points, OdDbObjectId dimension);
    /// Whether a point lies inside a block reference or is seen through a viewport.
    static bool IsAssociated(const CAssocPointInfoArray& points);
    /// The counterpart of an entity of a block with parameters in the block that its reference shows; null when
    /// there is none.
    static OdSmartPtr<OdDbEntity> mapDynBlockRep(const OdDbObjectIdArray& ids, OdSmartPtr<OdDbEntity> entity);

    // Evaluation

    /// The current points of the association's slots, always four; a slot that no longer evaluates is removed
    /// from it. `scale` is the linear scale factor that the points call for, 0 for none.
    static CAssocPointInfoArray CollectPoints(OdSmartPtr<OdDbDimAssoc> association, double& scale);
    /// The near-point parameter of a point of the dimension's space on the entity; names the segment of a polyline
    /// in `subent`.
    static double GetNearOsnapParam(const CAssocEntityInfo& entity, const OdGePoint3d& point, OdDbSubentId& subent);
    /// The point at a near-point parameter, in the curve's coordinates.
    static OdGePoint3d GetNearOsnapPoint(OdSmartPtr<OdDbCurve> curve, double parameter, long marker, OdResult& result);
    static bool getArcSegmentAtPoint(OdSmartPtr<OdDbCurve> curve, OdGePoint3d point, OdGeCircArc3d& arc);
    static bool getLineSegmentAtPoint(OdSmartPtr<OdDbCurve> curve, OdGePoint3d point, OdGeLineSeg3d& line);
    /// Empties a slot, lets go of the geometry that no other slot names, and erases the association when no slot
    /// is left.
    static void RemoveSnapPointRef(int index, OdSmartPtr<OdDbDimAssoc> association);

    // Linear scale factor

    /// 1 / the custom scale of a viewport; 0 for anything else.
    static double GetDimLFAC(OdDbObjectId viewport);
    static double GetDimLFAC(const OdDbFullSubentPath& path);
    /// Makes the dimension's DIMLFAC the style's (or 1) times the factor, and records both in its xdata.
    static void SetDimLFAC(OdDbDimension* dimension, double factor, bool ignoreStyle);

    // Dimension lines that keep their look when the measured points move

    /// The dimension line keeps its distance from the second point and its side of the measured line.
    static bool calcAlignedDimLinePoint(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3,
                                        const OdGePoint3d& p4, const OdGePoint3d& p5, const OdGeVector3d& normal,
                                        OdGePoint3d& out);
    /// The dimension line keeps its offset from the nearer point and its place along the measured length.
    static bool calcRotatedDimLinePoint(const OdGePlane& plane, const OdGePoint3d& p1, const OdGePoint3d& p2,
                                        const OdGePoint3d& p3, const OdGePoint3d& p4, const OdGePoint3d& p5,
                                        double rotation, double unused, OdGePoint3d& out);

    // References

    /// Fills the reference from the record of a snapped point. False when the snap cannot be kept on that geometry.
    static bool fillPointRef(OdSmartPtr<OdDbOsnapPointRef>& reference, const CAssocPointInfo& info,
                             OdSmartPtr<OdDbOsnapPointRef> lastRef);

    // Arcs of angular dimensions. Each takes the old points and the new ones and gives the new arc point, in the
    // caller's coordinates; angles turn counter-clockwise about the normal.

    /// The new arc point of a three-point angle: at the old radius from the new vertex, a third of the way into the
    /// new sector that matches the old one (by side, or with `keepSectorSize` by being the smaller or larger one).
    static OdGePoint3d calc3PointDimLinePoint(OdGePoint3d vertex, OdGePoint3d first, OdGePoint3d second,
                                              OdGePoint3d newVertex, OdGePoint3d newFirst, OdGePoint3d newSecond,
                                              OdGePoint3d arcPoint, OdGePoint3d& result, OdGeVector3d normal,
                                              bool keepSectorSize);
    /// The new arc and text points of an angle between two lines: the same sector of the four that the lines make,
    /// the same radius, and the text at the same turn outside the sector or on its bisector inside it. Returns the
    /// arc point.
    static OdGePoint3d calc2LineAngularDimLinePoint(OdGePoint3d start1, OdGePoint3d end1, OdGePoint3d start2,
                                                    OdGePoint3d end2, OdGePoint3d newStart1, OdGePoint3d newEnd1,
                                                    OdGePoint3d newStart2, OdGePoint3d newEnd2, OdGePoint3d arcPoint,
                                                    OdGePoint3d textPoint, OdGePoint3d& newArcPoint,
                                                    OdGePoint3d& newTextPoint, OdGeVector3d normal);
    /// Minus the angle of the coordinate system's x axis in the plane system of its own z axis.
    static double calcUcsXAngle(const OdGeMatrix3d& ucs);

    // Radial, diametric and jogged dimensions after the curve they measure was transformed. Each writes the moved
    // further points first; the others keep what the caller put in them when it answers false.

    /// The chord point and its opposite at the transformed curve's radius about the new centre, in the old
    /// direction. False for a curve that is no circle, arc or polyline, for a polyline with no arc segment about the
    /// new centre, and when the transformation fails.
    static bool calcRadDiaDimParams(OdDbObjectId curve, const OdGeMatrix3d& transform, const OdGePoint3d& center,
                                    const OdGePoint3d& chordPoint, const OdGePoint3d& thirdPoint,
                                    const OdGePoint3d& newCenter, OdGePoint3d& newChordPoint,
                                    OdGePoint3d& oppositeChordPoint, OdGePoint3d& newThirdPoint);
    /// The chord point as above, and the jog's start brought onto the chord line where it is off it: no nearer the
    /// centre than the radius, no farther than it was or than where the jog's line meets the chord line. False
    /// where there is no radius.
    static bool calcJoggedDimParams(OdDbObjectId curve, const OdGeMatrix3d& transform, double jogAngle,
                                    const OdGePoint3d& center, const OdGePoint3d& chordPoint,
                                    const OdGePoint3d& firstPoint, const OdGePoint3d& secondPoint,
                                    const OdGePoint3d& thirdPoint, const OdGePoint3d& newCenter,
                                    OdGePoint3d& newChordPoint, OdGePoint3d& newFirstPoint, OdGePoint3d& newSecondPoint,
                                    OdGePoint3d& newThirdPoint);
    /// A selection filter for the entities of the types (DXF names, separated by commas) whose centre is the point.
    static OdSmartPtr<OdResBuf> createCircleArcCenterFilter(CLuString entityTypes, OdGePoint3d center);
};

/// A polyline's segment as a line or an arc in no database; any other curve as it is.
OdSmartPtr<OdDbEntity> GetPolySegment(OdSmartPtr<OdDbCurve> curve, unsigned marker);
/// Takes the path, with the external reference's handles turned back into ids, and the transform along it.
bool SubentPathToEntityInfo(const OdDbXrefFullSubentPath& path, CLuDimensionCalculator::CAssocEntityInfo& info);
/// Where the reference's point lies now. Leaves the record as it was when it does not evaluate.
bool calculateAssocPoint(OdSmartPtr<OdDbOsnapPointRef> reference, CLuDimensionCalculator::CAssocPointInfo& info,
                         double& scale);
/// The angle of a point about the plane's origin, from its first axis, in [0, 2 pi).
double luAngle(const OdGePlane& plane, const OdGePoint3d& point);
