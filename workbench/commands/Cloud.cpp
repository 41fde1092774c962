#include "boundary/clouds/LuCloudBase.h"
#include "boundary/clouds/LuCloudRecord.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/database/undo/OdDbTransaction.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDb3dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

using Data = CLOUDLINE_COMMAND_DATA;

/// Whether the next cloud of each drawing becomes a block; the engine's settings have no place for it.
bool& makesBlocks()
{
    static bool blocks = false;
    return blocks;
}

CLuString typeName(int type)
{
    return type == Data::kObject ? CLuString("Object") : CLuCloudRecord::kindWord(type);
}

int objectKindOf(const OdDbObject* object)
{
    if (OdDbCircle::cast(object))
        return Data::kCircle;
    // The record of a spline holds its fit points; one without them is described by the cloud's own vertices.
    if (const OdDbSplinePtr spline = OdDbSpline::cast(object))
        return spline->hasFitData() ? Data::kSpline : Data::kOther;
    if (OdDbEllipse::cast(object))
        return Data::kEllipse;
    if (OdDbPolyline::cast(object) || OdDb2dPolyline::cast(object) || OdDb3dPolyline::cast(object))
        return Data::kPolygon;
    return Data::kOther;
}

/// Asks for the kind of outline and the settings until the user is ready to give the outline.
/// Returns false when the user cancelled.
bool askOptions(CLuUserIO& io, CLuCloudBase& engine, Data& data)
{
    for (;;) {
        io.PrintMessage(CLuString("Radius: %1  Type: %2  Block: %3")
                            .arg(io.GetUnitsFormatter()->distanceText(data.m_dRadius), typeName(data.m_nCloudType),
                                 makesBlocks() ? "Yes" : "No"));
        CLuString option;
        const CLuKeywordArray options{"Rectangular", "Elliptical", "Freehand", "Object", "Radius", "Block"};
        io.SetKeywords(0, options);
        const int result = io.GetKeyword("Choose an outline", "_" + typeName(data.m_nCloudType), &option);
        if (result == LuResult::kCancel)
            return false;
        if (option == "_Radius") {
            if (engine.ObtainNewRadius(data) == LuResult::kCancel)
                return false;
        } else if (option == "_Block") {
            makesBlocks() = !makesBlocks();
        } else {
            const std::pair<const char*, int> types[] = {{"_Rectangular", Data::kRectangular},
                                                         {"_Elliptical", Data::kElliptical},
                                                         {"_Freehand", Data::kFreehand},
                                                         {"_Object", Data::kObject}};
            for (const auto& [keyword, type] : types) {
                if (option == keyword)
                    data.m_nCloudType = type;
            }
            return true;
        }
    }
}

/// The picked object, open for write; null when nothing was picked.
OdDbObjectPtr askObject(CLuCommandContext& context, bool& cancelled)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuSelectionSet picked(context.GetDocument());
    OdGePoint3d point;
    bool byPoint = false;
    const int result = io.DoEntsel("Select object", &picked, nullptr, point, byPoint, CLuSelectionSet::kRejectLocked);
    cancelled = result == LuResult::kCancel;
    if (result != LuResult::kNormal || picked.GetIds().empty())
        return nullptr;
    return picked.GetIds().first().openObject(OdDb::kForWrite);
}

/// The outline as a 3D polyline, for the record of a cloud that is a block.
OdDb3dPolylinePtr outlineAsPoints(const OdDbCurve* outline, const OdDbPolyline& cloud)
{
    const OdDbPolyline* along = OdDbPolyline::cast(outline).get() ? static_cast<const OdDbPolyline*>(outline) : &cloud;
    const OdDb3dPolylinePtr points = OdDb3dPolyline::createObject();
    for (int index = 0; index < along->numVerts(); ++index) {
        OdGePoint3d point;
        along->getPointAt(index, point);
        points->appendPoint(point);
    }
    points->setClosed(along->isClosed());
    return points;
}

void makeBlock(CLuCloudBase& engine, Data& data, const OdDbObjectId& cloudId)
{
    const OdDbPolylinePtr cloud = cloudId.safeOpenObject();
    engine.setBaseCurve(outlineAsPoints(engine.getTempCurve(), *cloud));
    OdGeExtents3d extents;
    odCheck(cloud->getGeomExtents(extents));
    OdDbBlockReferencePtr reference;
    engine.convertToBlock({cloudId}, data, extents.center(), reference, true);
}

int makeCloud(CLuCommandContext& context, CLuCloudBase& engine, Data& data)
{
    if (!askOptions(*context.GetUserIO(), engine, data))
        return LuResult::kCancel;

    OdDbObjectPtr object;
    if (data.m_nCloudType == Data::kObject) {
        bool cancelled = false;
        object = askObject(context, cancelled);
        if (cancelled)
            return LuResult::kCancel;
        data.m_nObjectKind = objectKindOf(object);
    }
    CLuDatabase& database = *context.GetDatabase();
    // A picked object is erased when it gives an outline, and must come back when no cloud is made of it.
    OdDbTransaction transaction(&database);
    engine.setCloudSetting(data);
    OdDbCurvePtr curve;
    const bool outlined = engine.createCurve(&context, curve, data, object);
    object = nullptr;
    if (!outlined)
        return LuResult::kCancel;
    // The engine knows better what a polyline turned out to be.
    data.m_nObjectKind = engine.getCloudSetting().m_nObjectKind;
    engine.setBaseCurve(curve);
    engine.setCloudSetting(data);
    if (engine.cloudBaseMain(true) != LuResult::kNormal)
        return LuResult::kCancel;
    transaction.commit();
    if (makesBlocks())
        makeBlock(engine, data, curve->objectId());
    return LuResult::kNormal;
}

int drawCloud(CLuCommandContext& context)
{
    CLuCloudBase engine;
    engine.setCommandContext(&context);
    Data data = CLuCloudBase::initSettings(&context);
    engine.setCloudSetting(data);
    const int result = makeCloud(context, engine, data);
    // What the user chose stays for the next cloud, whether or not this one could be made.
    CLuCloudBase::saveSettings(&context, data);
    return result;
}

const CommandGroup
    group("Draw", {{"CLOUD", "Revision Cloud", "Draws a revision cloud along an outline or an object", drawCloud}});

} // namespace
} // namespace workbench
