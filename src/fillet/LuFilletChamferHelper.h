#pragma once

#include "kernel/core/LuString.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/geometry/OdGeMatrix3d.h"

#include <QCoreApplication>

#include <functional>

class CLuActionRecorder;
class CLuDocument;
class CLuHitTestInfo;
class OdDbBlockTableRecord;
class OdGeCircArc2d;
class OdGeCircArc3d;
class OdGeLinearEnt2d;
class OdGeLineSeg2d;
class OdGeLineSeg3d;

/// The parameters of one fillet or chamfer, and the operations that the two engines and the host share.
///
/// The caller fills the fields, opens the curves for write and looks after undo. An operation that cannot be done
/// leaves the drawing as it was and writes at most one message. Picks are world points.
class CLuFilletChamferHelper {
    Q_DECLARE_TR_FUNCTIONS(CLuFilletChamferHelper)

public:
    enum Operation : int { kFillet = 0, kChamfer = 1 };
    enum ChamferMethod : int { kTwoDistances = 0, kLengthAndAngle = 1 };

    /// What became of two linear entities in the plane.
    enum LinePairResult : int {
        kSuccess = 0,
        /// The arc or chamfer would end beyond the part that is kept.
        kTooShort = 1,
        /// A chamfer builds nothing; a fillet without trimming has built the cap.
        kParallel = 2,
        /// Built, but the first entity does not run into the corner or the second not out of it.
        kDivergent = 3,
        kNoResult = 4,
        kCoincident = 5,
        kInvalidAngle = 6,
    };

    /// Zero leaves the picked curves as they are.
    int m_nTrimMode = 0;
    int m_nChamferMethod = kTwoDistances;
    double m_dRadius = 0;
    double m_dDistance1 = 0;
    double m_dDistance2 = 0;
    /// In radians, between the first curve and the chamfer.
    double m_dAngle = 0;
    double m_dLength = 0;
    OdDbDatabase* m_pDatabase = nullptr;
    /// Receives the new entities.
    OdDbBlockTableRecord* m_pBlockRecord = nullptr;
    /// Into the working plane, whose Z axis the results face.
    OdGeMatrix3d m_worldToPlane;
    bool m_bMessages = false;

    /// A helper with the document's database and working plane. The sizes and the trim mode are still zero.
    static CLuFilletChamferHelper ForDocument(const CLuDocument* document, OdDbBlockTableRecord* blockRecord,
                                              bool messages);
    /// With Shift held, asks for a sharp, trimmed corner. Returns whether it did.
    bool ModifyParams(const CLuHitTestInfo* hitTest);
    /// Whether a normal points against the working plane's Z axis.
    bool FacesAway(const OdGeVector3d& normal) const;

    /// One line on the active document's command line, if messages are on.
    void write_message(const CLuString& text) const;
    /// "No valid fillet with radius %1"
    void ReportNoValidFillet() const;

    // Straight curves and polylines

    /// Two of line, ray and construction line.
    void ProcessDbLines(Operation operation, OdDbCurvePtr first, OdDbCurvePtr second, const OdGePoint3d& pick1,
                        const OdGePoint3d& pick2);
    /// Every corner of a lightweight or 2D polyline, with a summary.
    void PolylineMode(Operation operation, OdDbCurvePtr polyline);
    /// Every corner of the polyline that `id` names, after `startUndo`; a lightweight polyline's is one action of
    /// `recorder`. False, with a message, when the id names no lightweight or 2D polyline.
    bool PolylineCorners(Operation operation, const OdDbObjectId& id, CLuActionRecorder& recorder,
                         const std::function<void()>& startUndo);
    /// Two straight segments of one polyline, with at most one segment between them. The picks lie on the polyline.
    void PolylineSegmentsMode(Operation operation, OdDbCurvePtr polyline, OdGePoint3d pick1, OdGePoint3d pick2);
    /// With trimming, the line becomes a part of the polyline and is erased. The first pick lies on the polyline.
    void PolylineLineMode(Operation operation, OdDbCurvePtr polyline, OdDbLinePtr line,
                          const OdGePoint3d& pickOnPolyline, const OdGePoint3d& pickOnLine);

    // Fillets with arcs, circles, ellipses and splines

    void FilletLinearCircular(OdDbCurvePtr linear, OdDbCurvePtr circular, const OdGePoint3d& pointLinear,
                              const OdGePoint3d& pointCircular);
    void FilletLinearElliptical(OdDbCurvePtr linear, OdDbCurvePtr elliptical, const OdGePoint3d& pickLinear,
                                const OdGePoint3d& pickElliptical);
    void FilletLinearSpline(OdDbCurvePtr line, OdDbCurvePtr spline, const OdGePoint3d& pickOnLine,
                            const OdGePoint3d& pickOnSpline);
    void FilletCircularEllipse(OdDbCurvePtr circular, OdDbCurvePtr ellipse, const OdGePoint3d& pickOnCircular,
                               const OdGePoint3d& pickOnEllipse);
    void FilletCircularSpline(OdDbCurvePtr circular, OdDbCurvePtr spline, const OdGePoint3d& pickOnCircular,
                              const OdGePoint3d& pickOnSpline);
    void FilletEllipses(OdDbCurvePtr first, OdDbCurvePtr second, const OdGePoint3d& pick1, const OdGePoint3d& pick2,
                        bool firstPickChoosesCorner);
    void FilletEllipseSpline(OdDbCurvePtr ellipse, OdDbCurvePtr spline, const OdGePoint3d& pickOnEllipse,
                             const OdGePoint3d& pickOnSpline, bool splinePickChoosesCorner);
    void FilletSplines(OdDbCurvePtr first, OdDbCurvePtr second, const OdGePoint3d& pick1, const OdGePoint3d& pick2);

    // Geometry in the plane. These return a LinePairResult. When they trim, they set both pointers to new entities;
    // the caller deletes those and the old ones.

    int FilletGeLines(OdGeLinearEnt2d*& line1, OdGeLinearEnt2d*& line2, const OdGePoint2d& pick1,
                      const OdGePoint2d& pick2, OdGeCircArc2d& arc) const;
    int ChamferGeLines(OdGeLinearEnt2d*& line1, OdGeLinearEnt2d*& line2, const OdGePoint2d& pick1,
                       const OdGePoint2d& pick2, OdGeLineSeg2d& chamfer) const;
    /// Keeps of each entity what lies from its point on in its `keep` direction.
    static int TrimLinearEnts(OdGeLinearEnt2d*& line1, OdGeLinearEnt2d*& line2, const OdGePoint2d& point1,
                              const OdGePoint2d& point2, const OdGeVector2d& keep1, const OdGeVector2d& keep2);

    // New entities, which are appended with the properties that their two sources share

    /// Turned to face the working plane. Null, and nothing appended, for a whole circle.
    OdDbArcPtr CreateDbArc(const OdGeCircArc3d& arc, OdDbCurvePtr source1, OdDbCurvePtr source2) const;
    /// The arc is given in the plane system of the normal.
    OdDbArcPtr CreateDbArc(const OdGeCircArc2d& arc, const OdGeVector3d& normal, double elevation, OdDbCurvePtr source1,
                           OdDbCurvePtr source2) const;
    void CreateDbLine(const OdGeLineSeg3d& segment, OdDbCurvePtr source1, OdDbCurvePtr source2) const;
    void CreateDbLine(const OdGeLineSeg2d& segment, double startZ, double endZ, OdDbCurvePtr source1,
                      OdDbCurvePtr source2) const;
    /// Gives a curve the database's defaults, and then each property on which the sources agree.
    static void UpdateProperties(OdDbCurvePtr newCurve, OdDbCurvePtr source1, OdDbCurvePtr source2,
                                 OdDbDatabase* database);
    /// A line, ray or construction line at z = 0, in no database.
    static OdDbCurvePtr ConvertLinearGeToDb(const OdGeLinearEnt2d& entity);

    // Changes to the picked curves

    /// Moves the end or the start to a point. A ray that gets an end becomes a line, and a construction line a ray,
    /// under the same id. False for any other curve.
    bool TrimLinear(OdDbCurvePtr curve, const OdGePoint3d& point, bool atEnd) const;
    /// Moves the end or the start to the angle of a point.
    static bool TrimCircular(OdDbArcPtr arc, const OdGePoint3d& point, bool atEnd);

    // One vertex of a lightweight or 2D polyline, in the polyline's plane system. A wrong index throws.

    static void polyRemoveVertexAt(OdDbCurvePtr polyline, int index);
    static void polyAddVertexAt(OdDbCurvePtr polyline, int index, const OdGePoint3d& point, double bulge,
                                double startWidth, double endWidth);
    static void polySetVertexAt(OdDbCurvePtr polyline, int index, const OdGePoint3d& point, double bulge,
                                double startWidth, double endWidth);
};
