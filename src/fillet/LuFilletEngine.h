#pragma once

#include "kernel/core/LuString.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"

#include <QCoreApplication>

class CLuActionRecorder;
class CLuDocument;
class CLuFilletChamferHelper;
class CLuHitTestInfo;
class CLuView;
class OdDbBlockTableRecord;
class OdGeLineSeg3d;

/// Joins two picked curves by a tangent arc, or rounds every corner of a polyline, by the radius and the trim mode as
/// they were when it was made. Pairs with an ellipse or a spline are CLuFilletChamferHelper's.
/// It owns nothing that it points to; the document and the block must outlive it.
class CLuFilletEngine {
    Q_DECLARE_TR_FUNCTIONS(CLuFilletEngine)

public:
    /// What a tangent construction returns. Its outputs are written only with kBuilt.
    enum Construction : int { kNoFillet = -1, kUnusable = 0, kBuilt = 1 };

    /// For a command, which then sets the picks or the polyline. Only this engine writes messages and marks undo steps.
    CLuFilletEngine(CLuDocument* document, OdDbBlockTableRecord* block);
    CLuFilletEngine(CLuDocument* document, OdDbBlockTableRecord* block, const OdDbObjectIdArray& ids,
                    const OdGePoint3dArray& pickPoints);
    CLuFilletEngine(CLuDocument* document, OdDbBlockTableRecord* block, const OdDbObjectId& polylineId);

    /// False for a pair of kinds that it refuses outright. True does not mean that a fillet was made.
    /// Throws OdError_NotThatKindOfClass for an entity that is no curve.
    bool FilletEntities();
    /// False when `m_polylineId` is no lightweight or 2D polyline.
    bool FilletPolyline();
    /// Only the subentity of each path counts.
    static OdResult filletSolid(OdDbObjectId& solidId, OdArray<OdDbFullSubentPath>& edges, double radius);

    // Pairs. The curves are open for write and the points lie on them. A circle is never changed.

    void filletCircles(OdDbCirclePtr first, OdDbCirclePtr second, const OdGePoint3d& point1, const OdGePoint3d& point2);
    void filletArcCircle(OdDbArcPtr arc, OdDbCirclePtr circle, const OdGePoint3d& pointOnArc,
                         const OdGePoint3d& pointOnCircle);
    void filletArcs(OdDbArcPtr first, OdDbArcPtr second, const OdGePoint3d& point1, const OdGePoint3d& point2);
    /// With trimming, or at a sharp corner, the two become one under the first's id, and the second is erased.
    void fillet2Polylines(OdDbCurvePtr first, OdDbCurvePtr second, const OdGePoint3d& firstPick,
                          const OdGePoint3d& secondPick);
    /// The polylines are the curves themselves or their lightweight copies, and the parameters those of the picks.
    void fillet2PolylinesWithRadZero(OdDbCurvePtr first, OdDbCurvePtr second, OdDbPolylinePtr firstPolyline,
                                     OdDbPolylinePtr secondPolyline, double firstParam, double secondParam);
    /// Where the endless lines through two segments cross.
    static OdGePoint3dArray getIntersectionPointArray(OdDbPolylinePtr first, OdDbPolylinePtr second, int firstSegment,
                                                      int secondSegment);

    // Tangent constructions, which change nothing in the drawing. A touching point may lie beyond its curve's ends.

    /// The fillet runs inside a circle exactly when the other is picked inside it. A radius of 0 gives no arc.
    int getArcTan2Circles(const OdGeCircArc3d& circle1, const OdGeCircArc3d& circle2, const OdGePoint3d& point1,
                          const OdGePoint3d& point2, double radius, OdDbArcPtr& arc, OdGePoint3d& tangent1,
                          OdGePoint3d& tangent2);
    /// Of all tangent arcs, the one that touches nearest to the picks. It runs from the first arc to the second.
    int getArcTan2Arcs(const OdGeCircArc3d& arc1, const OdGeCircArc3d& arc2, const OdGePoint3d& point1,
                       const OdGePoint3d& point2, double radius, OdGeCircArc3d& fillet, OdGePoint3d& tangent1,
                       OdGePoint3d& tangent2);
    /// In the corner between the two picks. It runs from the first line to the second.
    static int getArcTan2Line(const OdGeLineSeg3d& line1, const OdGeLineSeg3d& line2, const OdGePoint3d& point1,
                              const OdGePoint3d& point2, double radius, OdGeCircArc3d& fillet, OdGePoint3d& tangent1,
                              OdGePoint3d& tangent2);
    /// It runs counter-clockwise in the XY plane that `toPlane` leads to.
    bool getArcTanCircleLine(OdGeCircArc3d arc, const OdGeLineSeg3d& line, const OdGePoint3d& pointOnArc,
                             const OdGePoint3d& pointOnLine, double radius, OdGeCircArc3d& fillet,
                             OdGePoint3d& tangentOnArc, OdGePoint3d& tangentOnLine, const OdGeMatrix3d& toPlane);
    /// Whether a point lies on a segment once that is stretched to another point; a message if not.
    bool isValidRadiusFillet(const OdGeLineSeg3d& segment, const OdGePoint3d& point, const OdGePoint3d& stretchTo,
                             double radius);

    // These move one end of an arc to a point.

    /// Keeps the part that goes on smoothly from the fillet.
    static void updateArc(OdDbArcPtr arc, OdDbArcPtr fillet, const OdGePoint3d& tangent);
    /// The same; but an arc that has to grow does so at the end nearer to its pick.
    static void updateArc(OdDbArcPtr arc, OdDbArcPtr fillet, const OdGePoint3d& tangent, const OdGePoint3d& pick);
    /// Keeps the part on the side of the pick.
    static void updateArc(OdDbArcPtr arc, const OdGePoint3d& point, const OdGePoint3d& pick);

    /// Whether `point` lies on the line through a and b, or on the side of `reference`. `along` and `across`, which may
    /// be null, receive the two components of the way from a to the reference.
    static bool lineIsPointOnSameSide(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& reference,
                                      const OdGePoint3d& point, OdGeVector3d* along, OdGeVector3d* across);
    /// The end of a line that lies on the pick's side of a reference point on it.
    static const OdGePoint3d& lineGetSelPointStartEnd(const OdGePoint3d& start, const OdGePoint3d& end,
                                                      const OdGePoint3d& reference, const OdGePoint3d& pick);

    /// Gives a curve the database's defaults, and then each property on which the sources agree.
    static void updateProperties(OdDbCurvePtr newCurve, OdDbCurvePtr source1, OdDbCurvePtr source2,
                                 OdDbDatabase* database);
    /// After vertices were inserted or removed at the later of two segments, shifts the references of each dimension
    /// that lies wholly at or after it. Does nothing unless the segment after that one is below `limit`.
    static void recomputeAssociativePolylinePoints(OdDbCurvePtr curve, int firstIndex, int secondIndex, int limit,
                                                   int shift);

    void write_message(const CLuString& text) const;
    void start_undo_record() const;

    bool m_bShowMessages = false;
    bool m_bStartUndoRecord = false;
    OdDbObjectIdArray m_ids;
    /// In world coordinates.
    OdGePoint3dArray m_pickPoints;
    OdDbObjectId m_polylineId;
    double m_dRadius = 0;
    bool m_bTrim = false;
    CLuDocument* m_pDocument = nullptr;
    OdDbDatabase* m_pDatabase = nullptr;
    /// Receives the new arcs.
    OdDbBlockTableRecord* m_pBlock = nullptr;
    const CLuHitTestInfo* m_pHitTestInfo = nullptr;
    CLuActionRecorder* m_pActionRecorder = nullptr;
    CLuView* m_pView = nullptr;

private:
    struct Pick {
        OdDbCurvePtr curve;
        OdGePoint3d point;
    };

    /// With the engine's settings, or those of a sharp corner while Shift is held.
    CLuFilletChamferHelper makeHelper() const;
    double workingRadius() const;
    /// False when there is no construction for the pair in this order.
    bool filletInOrder(const Pick& first, const Pick& second);
    /// Appends the fillet of two whole circles, or says that there is none.
    OdDbArcPtr appendCircleFillet(const Pick& first, const Pick& second, OdGePoint3d& tangent1);
    void reportNoValidFillet(double radius) const;
    void reportUnsupportedPair() const;
};
