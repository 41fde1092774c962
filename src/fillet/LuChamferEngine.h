#pragma once

#include "kernel/core/LuString.h"
#include "sdk/entities/curves/OdDbLine.h"

#include <QCoreApplication>

class CLuActionRecorder;
class CLuDocument;
class CLuFilletChamferHelper;
class CLuHitTestInfo;
class CLuView;
class OdDbBlockTableRecord;

/// Chamfers two picked curves, or every corner of a polyline, by the settings as they were when it was made.
/// It owns nothing that it points to; the document and the block must outlive it.
class CLuChamferEngine {
    Q_DECLARE_TR_FUNCTIONS(CLuChamferEngine)

public:
    /// For a command, which then sets the picks or the polyline. Only this engine writes messages and marks undo steps.
    CLuChamferEngine(CLuDocument* document, OdDbBlockTableRecord* blockRecord);
    CLuChamferEngine(CLuDocument* document, OdDbBlockTableRecord* blockRecord, const OdDbObjectIdArray& ids,
                     const OdGePoint3dArray& points);
    CLuChamferEngine(CLuDocument* document, OdDbBlockTableRecord* blockRecord, const OdDbObjectId& polylineId);

    /// False for a pair of kinds that it refuses outright. True does not mean that a chamfer was made.
    bool ChamferEntities();
    /// False when `m_polylineId` is no lightweight or 2D polyline.
    bool ChamferPolyline();

    /// Joins the picked part of the second polyline to that of the first by a chamfer, whatever the trim mode, and
    /// erases the second. The picks lie on the polylines.
    void chamfer2Polylines(OdDbCurvePtr first, OdDbCurvePtr second, OdGePoint3d pick1, OdGePoint3d pick2);
    /// The ends of the chamfer at the corner `points[0]`, from which the two unit directions and `secondLine` lead.
    bool getChamferLinePoints(OdGeVector3d direction1, OdGeVector3d direction2, OdGePoint3dArray points,
                              OdDbLinePtr secondLine, OdGePoint3d& point1, OdGePoint3d& point2);
    /// Cuts a line at a target on it, keeping the side of the reference, or else moves the nearer end there.
    static void updateLine(OdDbLinePtr line, OdGePoint3d reference, OdGePoint3d target);

    void write_message(const CLuString& text) const;
    void start_undo_record() const;

    bool m_bMessages = false;
    bool m_bUndo = false;
    OdDbObjectIdArray m_ids;
    /// Where they were picked, in world coordinates.
    OdGePoint3dArray m_points;
    OdDbObjectId m_polylineId;
    /// A CLuFilletChamferHelper::ChamferMethod.
    int m_nChamferMethod = 0;
    int m_nTrimMode = 0;
    double m_dDistance1 = 0;
    double m_dDistance2 = 0;
    double m_dLength = 0;
    /// In radians.
    double m_dAngle = 0;
    CLuDocument* m_pDocument = nullptr;
    OdDbDatabase* m_pDatabase = nullptr;
    OdDbBlockTableRecord* m_pBlockRecord = nullptr;
    const CLuHitTestInfo* m_pHitTestInfo = nullptr;
    CLuActionRecorder* m_pActionRecorder = nullptr;
    CLuView* m_pView = nullptr;

private:
    /// With the engine's settings, or those of a sharp corner while Shift is held.
    CLuFilletChamferHelper makeHelper() const;
    void chamferPair(OdDbCurvePtr first, OdDbCurvePtr second, const OdGePoint3d& pick1, const OdGePoint3d& pick2);
};
