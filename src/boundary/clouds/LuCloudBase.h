#pragma once

#include "boundary/clouds/CloudlineCommandData.h"
#include "sdk/database/OdDbObjectId.h"
#include "sdk/entities/curves/OdDbCurve.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/geometry/OdGePoint2d.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/geometry/OdGeVector3d.h"
#include "sdk/runtime/OdArray.h"

#include <map>
#include <optional>

class CLuCommandContext;
class CLuDatabase;
class CLuDocument;
class OdDbBlockReference;
class OdDbBlockTableRecord;
class OdDbCurve;
class OdDbObject;
class OdDbPolyline;
class OdEdCommandContext;

/// The kinds of cloud error, each with a text for the command line and one for a message box.
enum class RTCloud : int {
    eRadiusTooLarge = 1, ///< Fewer than three arcs fit on the outline.
    eRadiusTooSmall = 2, ///< More than ten thousand arcs would be needed, or the radius is not positive.
    eInvalidInput = 3,   ///< No cloud can be made from what was given.
    eFirstCornerElevation = 4,
};

/// The revision-cloud engine: one object for one cloud run.
///
/// A run lays arcs of the settings' radius along an outline (`m_pTempCurve`) into a lightweight polyline
/// (`m_pBaseCurve`), which it appends to the active space of its command's drawing when it is new, and records on it
/// what the cloud was made from, so that it can be made again after its outline changed. The cloud command asks for the
/// outline through `createCurve`, runs `cloudBaseMain(true)` and may make the cloud a block; the cloud's boundary
/// utility rebuilds an edited cloud through the same engine, with `cloudBaseMain(false)`, so that problems are shown in
/// message boxes.
class CLuCloudBase {
public:
    CLuCloudBase();
    ~CLuCloudBase();

    // Settings

    void setCloudSetting(CLOUDLINE_COMMAND_DATA data);
    CLOUDLINE_COMMAND_DATA getCloudSetting() const { return m_settings; }
    /// The settings last used in the context's document, or those of its drawing.
    static CLOUDLINE_COMMAND_DATA initSettings(CLuCommandContext* context);
    static void saveSettings(CLuCommandContext* context, CLOUDLINE_COMMAND_DATA data);
    /// Asks for a new radius through `m_pCmdCtx` and hands the settings to the engine. LuResult.
    int ObtainNewRadius(CLOUDLINE_COMMAND_DATA& data);
    /// The settings of each document, until it closes.
    static std::map<CLuDocument*, CLOUDLINE_COMMAND_DATA> cloud_settings;

    /// The command whose user the radius prompt asks; the command sets it.
    void setCommandContext(OdEdCommandContext* context) { m_pCmdCtx = context; }

    // The outline and the polyline that becomes the cloud

    void setTempCurve(OdSmartPtr<OdDbCurve> curve);
    OdSmartPtr<OdDbCurve> getTempCurve() const;
    void setBaseCurve(OdSmartPtr<OdDbCurve> curve);
    OdSmartPtr<OdDbCurve> getBaseCurve() const;
    /// The centre of the outline that the user gave.
    OdGePoint3d center() const { return m_ptCenter; }

    void setIsBulgePositive(bool positive) { m_bIsBulgePositive = positive; }
    bool getIsBulgePositive() const { return m_bIsBulgePositive; }
    bool isStyleCalligraphy();
    /// With true, a run places new arcs even on an outline that already is a cloud of the same radius.
    void errorFoundRecalculateAgain(bool recalculate) { m_bRecalculate = recalculate; }
    OdDbObjectIdArray getObjIdArrArc() const { return m_arcIds; }

    /// On the command line, or in a message box captioned "Error".
    void printErrorMessage(bool bCommandLine, RTCloud kind);

    // The run

    /// LuResult: kNormal when the cloud was made, kError after telling why not.
    int cloudBaseMain(bool bCommandLine);
    bool arcCreation(bool bCommandLine);
    /// Gives the polyline a vertex at each point, with the cloud's bulge, widths and properties.
    void createCloud(OdArray<OdGePoint2d>& points, OdSmartPtr<OdDbPolyline>& polyline);
    /// Counts left turns up and right turns down about the normal, around a closed sequence of points.
    int iBulgeCounter(OdArray<OdGePoint3d> points, OdGeVector3d normal);
    /// Whether a x b points away from the normal.
    bool isBulgePositive(OdGeVector3d normal, OdGeVector3d a, OdGeVector3d b);

    // The record of what the cloud was made from

    void attachXdata(OdSmartPtr<OdDbPolyline>& polyline, CLOUDLINE_COMMAND_DATA data);
    void attachXdata(OdSmartPtr<OdDbBlockReference> reference, CLOUDLINE_COMMAND_DATA data);

    // Asking for the outline. Each hands back the polyline that is to become the cloud.

    /// By the settings' kind of outline; the object is the picked one, for a cloud made from an object.
    bool createCurve(CLuCommandContext* context, OdSmartPtr<OdDbCurve>& curve, CLOUDLINE_COMMAND_DATA& data,
                     OdSmartPtr<OdDbObject> object);
    bool createRectangleCurve(CLuCommandContext* context, OdSmartPtr<OdDbCurve>& curve);
    bool createEllipseCurve(CLuCommandContext* context, OdSmartPtr<OdDbCurve>& curve);
    bool createFreeHandCurve(CLuCommandContext* context, OdSmartPtr<OdDbCurve>& curve);
    /// Erases the object when it gives a cloud.
    bool convertEntityIntoCloud(OdSmartPtr<OdDbObject> object, CLuCommandContext* context,
                                OdSmartPtr<OdDbCurve>& curve);

    // Curves that have no polyline form

    /// A closed polyline of straight segments: through the fit points, or 51 samples in each knot span.
    /// 0, 153 for a spline that is not planar, 4 for no vertex.
    int ExplodeSplineOrEllipse(OdSmartPtr<OdDbCurve> curve, OdSmartPtr<OdDbPolyline>& polyline);
    /// A closed polyline of arcs, from the boundary around the circle. 0, or 4 when none is found.
    int ExplodeCircle(OdSmartPtr<OdDbCurve>& polyline, OdSmartPtr<OdDbObject> circle);

    // Clouds as blocks

    /// Moves the entities into a block whose reference, made or given, carries the cloud's record of `m_pBaseCurve`,
    /// a 3D polyline.
    void convertToBlock(OdDbObjectIdArray ids, CLOUDLINE_COMMAND_DATA& data, OdGePoint3d basePoint,
                        OdSmartPtr<OdDbBlockReference>& reference, bool newBlock);
    void defineBlock(OdSmartPtr<CLuDatabase> database, OdSmartPtr<OdDbBlockTableRecord> block, OdDbObjectIdArray ids,
                     const OdGeMatrix3d& toUser, CLOUDLINE_COMMAND_DATA& data, OdGePoint3d basePoint);

protected:
    OdGePoint3d m_ptCenter;
    OdEdCommandContext* m_pCmdCtx = nullptr;
    /// While a cloud marked "PE_CLOUD_REPEATED" is rebuilt: its record then lists the cloud's own vertices.
    bool m_bRepeatedCloud = false;
    CLOUDLINE_COMMAND_DATA m_settings;
    /// Null after construction and after every run that reaches it.
    OdSmartPtr<OdDbCurve> m_pBaseCurve;
    OdDbObjectIdArray m_arcIds;
    /// Taken from the spacing of the vertices along the outline.
    double m_dSpacingReduction = 0;
    bool m_bIsBulgePositive = true;
    bool m_bIsCalligraphy = false;
    /// The run flips the side of the arcs.
    bool m_bInvertBulge = false;
    /// A spline or ellipse outline was flattened, so the record lists the cloud's vertices.
    bool m_bCurveExploded = false;
    OdSmartPtr<OdDbCurve> m_pTempCurve;
    bool m_bRecalculate = false;

private:
    /// The drawing that the command works in, which need not be the one shown; without a command, the active one.
    CLuDatabase* targetDatabase() const;
    /// The vertices along the outline, in its plane; null after telling why there are none.
    std::optional<OdArray<OdGePoint2d>> cloudVertices(bool bCommandLine, const OdGeMatrix3d& toPlane);
    /// The polyline that the user's points make, in the working plane, or null.
    OdSmartPtr<OdDbPolyline> askFreehandChain(CLuCommandContext* context, bool& tryAgain);
};
