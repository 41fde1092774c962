/*
 * Shows and hides a marker on one vertex of a polyline or spline. drawVertexMarkerOnPolyline asks
 * vertexPoint for the position, which casts the object to one curve class after another and
 * numbers the points by that class's rules. The result goes into the top record of the vertex
 * history kept by the active document's database, and the view is then asked to repaint.
 * hideVertexMarker clears the flag in that same record, so the two methods share state through the
 * history and not through the window.
 */
#include "core/state/LuPLineVertexHistory.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "properties/LuPropertiesWindow.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDb3dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/geometry/OdGeLine3d.h"

#include <optional>

namespace {

// The stack is looked up by name, so the cast guards against one of another class. Null also
// stands for no document, which lets callers use the document freely once the result is not null.
CLuPLineVertexHistory* markerHistory(const CLuDocument* document)
{
    return document ? dynamic_cast<CLuPLineVertexHistory*>(
                          document->GetDatabase()->GetHistoryStack(CLuPLineVertexHistory::kName))
                    : nullptr;
}

// The vertex numbered `index` among those for which `counted` holds, in the order the polyline keeps them.
template <class Polyline, class Counted>
std::optional<OdGePoint3d> countedVertex(const Polyline& polyline, int index, Counted counted)
{
    // The && leaves index alone for vertices that do not count. With kinds counted, skipped,
    // counted and index 1, the first lowers it to 0, the second leaves it, and the third is
    // returned.
    for (const auto& vertex : polyline.openVertices())
        if (counted(vertex->vertexType()) && index-- == 0)
            return vertex->position();
    return std::nullopt;
}

// A closed cubic whose first and last control points are pulled together: the first and the last index stand for
// where the lines through the control points next to them meet.
std::optional<OdGePoint3d> splineVertex(const OdDbSpline& spline, int index)
{
    OdGePoint3d point;
    if (spline.type() == OdDbSpline::kFitPoints)
        return spline.getFitPointAt(index, point) == eOk ? std::optional(point) : std::nullopt;
    const int count = spline.numControlPoints();
    if (spline.isClosed() && spline.degree() == 3 && count >= 3) {
        int degree = 0;
        bool rational = false, closed = false, periodic = false;
        OdGePoint3dArray controlPoints;
        OdGeDoubleArray knots, weights;
        double controlPointTolerance = 0, knotTolerance = 0;
        spline.getNurbsData(degree, rational, closed, periodic, controlPoints, knots, weights, controlPointTolerance,
                            knotTolerance);
        const int n = controlPoints.size();
        // Two equal points give a line no direction, so such a spline is numbered by its plain
        // control points below, as is one whose lines do not meet.
        if (n >= 3 && !controlPoints[2].isEqualTo(controlPoints[1]) &&
            !controlPoints[n - 3].isEqualTo(controlPoints[n - 2])) {
            const OdGeLine3d first(controlPoints[2], controlPoints[1]);
            const OdGeLine3d last(controlPoints[n - 3], controlPoints[n - 2]);
            const auto meet = first.intersectWith(last, OdGe::kExtendBoth);
            if (!meet.empty()) {
                if (index == 0 || index == count - 1)
                    return meet.front().point;
                return spline.getControlPointAt(index + 1, point) == eOk ? std::optional(point) : std::nullopt;
            }
        }
    }
    return spline.getControlPointAt(index, point) == eOk ? std::optional(point) : std::nullopt;
}

std::optional<OdGePoint3d> vertexPoint(const OdDbObject& object, int index)
{
    if (index < 0)
        return std::nullopt;
    if (const auto polyline = OdDbPolyline::cast(&object)) {
        // The result of getPointAt is not looked at, so the range is checked here first.
        if (index >= polyline->numVerts())
            return std::nullopt;
        OdGePoint3d point;
        polyline->getPointAt(index, point);
        return point;
    }
    // Fit and curve-fit vertices are computed, not stepped to.
    if (const auto polyline = OdDb2dPolyline::cast(&object)) {
        const auto inPlane = countedVertex(*polyline, index, [](OdDbVertex::Type type) {
            return type == OdDbVertex::kSimple || type == OdDbVertex::kSplineControl;
        });
        // The vertices hold plane coordinates; evalPoint takes x and y back into space.
        return inPlane ? std::optional(polyline->plane().evalPoint(inPlane->convert2d())) : std::nullopt;
    }
    if (const auto polyline = OdDb3dPolyline::cast(&object))
        return countedVertex(*polyline, index, [](OdDbVertex::Type type) { return type != OdDbVertex::kSplineFit; });
    if (const auto spline = OdDbSpline::cast(&object))
        return splineVertex(*spline, index);
    return std::nullopt;
}

} // namespace

void CLuPropertiesWindow::drawVertexMarkerOnPolyline(const OdDbObjectPtr& object, int index)
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    CLuPLineVertexHistory* history = markerHistory(document);
    if (!history || !object)
        return;
    // Top needs a record to return; later calls rewrite that one, so stepping through vertices
    // does not grow the stack.
    if (history->IsEmpty()) {
        const CLuPLineVertexInfo hidden;
        history->Push(&hidden);
    }
    CLuPLineVertexInfo* record = history->Top();
    // An object whose point cannot be found leaves the marker hidden.
    record->Init(document->GetDatabase());
    if (const std::optional<OdGePoint3d> point = vertexPoint(*object, index)) {
        record->point = *point;
        record->marked = true;
    }
    if (QWidget* view = document->GetViewWidget())
        view->update();
}

void CLuPropertiesWindow::hideVertexMarker()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    CLuPLineVertexHistory* history = markerHistory(document);
    // With the marker already hidden there is nothing to repaint.
    if (!history || history->IsEmpty() || !history->Top()->marked)
        return;
    history->Top()->marked = false;
    if (QWidget* view = document->GetViewWidget())
        view->update();
}
