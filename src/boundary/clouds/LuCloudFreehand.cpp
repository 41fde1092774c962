/*
 * Asks for a freehand chain of points and makes a flat polyline of it in the working plane. The
 * points are gathered in world coordinates, mapped into the plane, and then tested for lying in a
 * row and for crossing themselves. Only a chain that crosses itself starts the questions over; a
 * cancel or any other refusal ends the attempt. The members that describe the outline are set once
 * all the tests have passed.
 */
#include "boundary/clouds/LuCloudBase.h"
#include "boundary/clouds/LuCloudChain.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "sdk/entities/curves/polylines/OdDb3dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "trackers/previews/polylines/Lu3DPolyTracker.h"

#include <QCoreApplication>

namespace {

CLuString tr(const char* text)
{
    return QCoreApplication::translate("CLuCommandCloud", text);
}

// Qt looks a translation up by context, text and this disambiguation together, so changing any of
// them loses the translated keyword.
CLuString trKeyword(const char* text)
{
    return QCoreApplication::translate("CLuCommandCloud", text,
                                       "Command Option: Upper- and Lowercase letters are relevant.");
}

/// Vertices for the preview of the chain, which takes them as its own.
std::vector<OdDb3dPolylineVertexPtr> previewVertices(const OdGePoint3dArray& points, OdDbDatabase* database)
{
    const OdDb3dPolylinePtr chain = OdDb3dPolyline::createObject();
    chain->setDatabaseDefaults(database, true);
    for (const OdGePoint3d& point : points)
        chain->appendPoint(point);
    std::vector<OdDb3dPolylineVertexPtr> vertices;
    // The vertices belong to the local polyline, so the preview is given clones that outlive it.
    for (const auto& vertex : chain->openVertices()) {
        OdDb3dPolylineVertexPtr copy = OdDb3dPolylineVertex::cast(vertex->clone());
        copy->setDatabaseDefaults(database, true);
        vertices.push_back(copy);
    }
    return vertices;
}

} // namespace

// The curve is assigned only on success. The centre is updated only when the chain has extents,
// and otherwise keeps its earlier value.
bool CLuCloudBase::createFreeHandCurve(CLuCommandContext* context, OdDbCurvePtr& curve)
{
    for (;;) {
        // Starts as false in every round, because askFreehandChain only ever sets it to true.
        bool tryAgain = false;
        const OdDbPolylinePtr chain = askFreehandChain(context, tryAgain);
        if (tryAgain)
            continue;
        if (!chain)
            return false;
        curve = chain;
        OdGeExtents3d extents;
        if (chain->getGeomExtents(extents) == eOk)
            m_ptCenter = extents.center();
        return true;
    }
}

// Returns null both when the user is done and when the chain must be drawn again; tryAgain tells
// the two apart.
OdDbPolylinePtr CLuCloudBase::askFreehandChain(CLuCommandContext* context, bool& tryAgain)
{
    CLuUserIO& io = *context->GetUserIO();
    CLuDatabase* database = context->GetDatabase();
    OdGePoint3dArray points;
    bool closed = false;
    for (bool finished = false; !finished;) {
        OdGePoint3d point;
        int result = 0;
        if (points.empty()) {
            io.SetKeywords(0, {});
            result = io.GetPoint(io.FormatPrompt(tr("Specify start point")), nullptr, nullptr, &point);
        } else {
            CLuKeywordArray keywords;
            // Closing needs at least three points to enclose an area.
            if (points.size() >= 3)
                keywords.push_back("_Close", trKeyword("Close"));
            keywords.push_back("_Undo", trKeyword("Undo"));
            // Built anew for each prompt, since the points change between prompts.
            CLu3DPolyTracker preview(nullptr, previewVertices(points, database), database);
            io.SetKeywords(0, keywords);
            const CLuString prompt = points.size() == 1
                                         ? io.FormatPromptWithDefault(tr("Specify next point"), tr("Enter to go back"))
                                         : io.FormatPrompt(tr("Specify next point"));
            result = io.GetPoint(prompt, nullptr, &points.last(), &point, &preview);
        }
        if (result == LuResult::kNormal) {
            points.append(point);
        } else if (result == LuResult::kCancel) {
            return nullptr;
        } else if (result == LuResult::kKeyword) {
            const CLuString keyword = io.GetEnteredKeyword();
            // An empty keyword is a plain Enter. It ends a chain of two or more points; with only
            // the start point it drops that point and asks for a new one, as the prompt promises;
            // before the start point it just asks again.
            if (keyword.isEmpty()) {
                if (points.size() >= 2)
                    finished = true;
                else
                    points.clear();
            } else if (keyword.iCompare("_Undo") == 0) {
                // Undo stops at the start point: three points go to two, then to one, and after
                // that only the message appears.
                if (points.size() >= 2)
                    points.removeLast();
                else
                    io.PrintMessage(tr("All segments already undone."));
            } else if (keyword.iCompare("_Close") == 0) {
                // Closing ends the input too, without adding the start point a second time.
                closed = finished = true;
            }
        }
    }

    // Prints the message and yields null with tryAgain still false, so the command does not ask
    // again.
    const auto refuse = [&](const char* text) {
        io.PrintMessage(QCoreApplication::translate("CLuCloudBase", text));
        return nullptr;
    };
    // Enter is accepted from two points on, so a chain of two gets this far and is turned away
    // here.
    if (points.size() < 3)
        return refuse("Cannot create cloud with specified inputs, as atleast three non-collinear points are needed "
                      "for freehand cloud creation.");

    OdGePoint3d origin;
    OdGeVector3d x;
    OdGeVector3d y;
    database->GetWorkingPlane().getCoordSystem(origin, x, y);
    const OdGeVector3d normal = x.crossProduct(y);
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
    // Zero turns count as positive further down.
    const int turns = iBulgeCounter(points, normal);
    std::vector<OdGePoint2d> inPlane;
    // Dropping z projects the points, so a point picked above the plane ends up at the height of
    // the first one.
    for (const OdGePoint3d& point : points) {
        const OdGePoint3d mapped = toPlane * point;
        inPlane.push_back({mapped.x, mapped.y});
    }
    // A chain in a row would cross itself on the way back, but the message for it is the one that says what it is.
    if (cloudChainInARow(inPlane))
        return refuse("Cannot create cloud with specified inputs, as at least three non-collinear points are needed "
                      "for freehand cloud creation.");
    // The test takes the chain as closed even if the user ended it with Enter, so an open chain
    // whose closing side would cross another is refused as well.
    if (cloudChainCrossesItself(inPlane)) {
        io.PrintMessage(tr("Self-intersecting curves cannot be used to create Cloud entity."));
        tryAgain = true;
        return nullptr;
    }

    const OdDbPolylinePtr chain = OdDbPolyline::createObject();
    chain->setDatabaseDefaults(database, false);
    chain->setNormal(normal);
    for (const OdGePoint2d& point : inPlane)
        chain->addVertexAt(chain->numVerts(), point);
    // The chain lies at the height of its start point above the working plane's parallel through the origin.
    chain->setElevation((toPlane * points.first()).z);
    // A chain ended with Enter stays open.
    chain->setClosed(closed);
    m_bIsBulgePositive = turns >= 0;
    // A separate copy, so that changes to the returned chain do not reach it.
    m_pTempCurve = OdDbCurve::cast(chain->clone());
    return chain;
}
