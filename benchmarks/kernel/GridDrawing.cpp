/*
 * Builds a repeatable test drawing by visiting a square grid row by row and appending one entity
 * for each cell to model space. Position, angle and kind are computed from column and row alone,
 * with no counter or random number, so the size of the grid never changes what a given cell holds.
 */
#include "kernel/GridDrawing.h"

#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"

namespace {

// Cell (1, 2) has its centre at (15, 25) and an angle of 0.7 + 2.6 = 3.3 radians, and (1 + 2) % 4
// = 3 makes it a polyline.
OdDbEntityPtr entityOfCell(int column, int row)
{
    const OdGePoint3d center((column + 0.5) * kGridCell, (row + 0.5) * kGridCell, 0);
    // 4.5 units, which keeps every entity half a unit inside its cell's sides.
    const double radius = 0.45 * kGridCell;
    const double angle = column * 0.7 + row * 1.3;
    const auto onRim = [&](double turn) { return center + OdGeVector3d(OdGeVector2d::polar(angle + turn, radius)); };

    switch ((column + row) % 4) {
    case 0: {
        const OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(onRim(0));
        line->setEndPoint(onRim(kPi));
        return line;
    }
    case 1: {
        const OdDbCirclePtr circle = OdDbCircle::createObject();
        circle->setCenter(center);
        circle->setRadius(radius);
        return circle;
    }
    case 2: {
        const OdDbArcPtr arc = OdDbArc::createObject();
        arc->setCenter(center);
        arc->setRadius(radius);
        arc->setStartAngle(angle);
        arc->setEndAngle(angle + kPi);
        return arc;
    }
    default: {
        const OdDbPolylinePtr polyline = OdDbPolyline::createObject();
        // The vertices are one radian apart, so six of them span 5 radians and the open polyline
        // stops short of a full turn.
        for (int vertex = 0; vertex < 6; ++vertex)
            polyline->addVertexAt(vertex, onRim(vertex).convert2d());
        return polyline;
    }
    }
}

} // namespace

void fillWithGrid(OdDbDatabase& database, int cellsOnSide)
{
    const OdDbBlockTableRecordPtr model = database.getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    for (int row = 0; row < cellsOnSide; ++row) {
        for (int column = 0; column < cellsOnSide; ++column)
            model->appendOdDbEntity(entityOfCell(column, row));
    }
}
