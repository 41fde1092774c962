/*
 * Generates a drawing of seven kinds of entity and saves it as a DXF file for benchmarks to open.
 * The block that the references share is made first; then each grid cell turns its column and row
 * into a centre and an angle, from which its one entity is built. The files are cached by entity
 * count for the life of the process, so only the first request for a count pays for building and
 * writing.
 */
#include "kernel/MixedDrawing.h"

#include "kernel/Yardsticks.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/text/OdDbText.h"

#include <QDir>
#include <QTemporaryDir>

#include <cmath>
#include <map>

namespace {

/// A square with a circle in it, a unit across.
OdDbObjectId makeMark(OdDbDatabase& database)
{
    // The record joins the block table before it gets its entities, and the id returned at the end
    // is what the references point to.
    const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName("Mark");
    database.getBlockTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(block);
    const OdDbPolylinePtr square = OdDbPolyline::createObject();
    // Each corner goes in at the current vertex count, 0 to 3, and so at the end. Closing the
    // polyline then adds the fourth side without a fifth vertex.
    for (const OdGePoint2d corner : {OdGePoint2d(-0.5, -0.5), {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}})
        square->addVertexAt(square->numVerts(), corner);
    square->setClosed(true);
    block->appendOdDbEntity(square);
    const OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setRadius(0.4);
    block->appendOdDbEntity(circle);
    return block->objectId();
}

// Holds just the centre and the angle of one cell; each entity is built anew from these two when
// asked for.
class Cell {
public:
    Cell(int column, int row)
        : m_center((column + 0.5) * kMixedCell, (row + 0.5) * kMixedCell, 0), m_angle(column * 0.7 + row * 1.3)
    {}

    // A point at `turn` radians past the cell's own angle. `share` is the part of the radius to go
    // out from the centre: 1 is on the rim, 0.8 is 3.6 units out.
    OdGePoint3d onRim(double turn, double share = 1) const
    {
        return m_center + OdGeVector3d(OdGeVector2d::polar(m_angle + turn, share * kRadius));
    }

    // Kinds 0 to 5 have their own case and every other number gives a block reference, the only
    // kind that uses `mark`.
    OdDbEntityPtr entity(int kind, OdDbObjectId mark) const
    {
        switch (kind) {
        case 0:
            return line();
        case 1:
            return circle();
        case 2:
            return arc();
        case 3:
            return polyline();
        case 4:
            return text();
        case 5:
            return hatch();
        default:
            return reference(mark);
        }
    }

private:
    static constexpr double kRadius = 0.45 * kMixedCell;

    OdDbEntityPtr line() const
    {
        const OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(onRim(0));
        line->setEndPoint(onRim(kPi));
        return line;
    }

    OdDbEntityPtr circle() const
    {
        const OdDbCirclePtr circle = OdDbCircle::createObject();
        circle->setCenter(m_center);
        circle->setRadius(kRadius);
        return circle;
    }

    OdDbEntityPtr arc() const
    {
        const OdDbArcPtr arc = OdDbArc::createObject();
        arc->setCenter(m_center);
        arc->setRadius(kRadius);
        arc->setStartAngle(m_angle);
        arc->setEndAngle(m_angle + kPi);
        return arc;
    }

    /// Six vertices, two of its segments arcs.
    OdDbEntityPtr polyline() const
    {
        const OdDbPolylinePtr polyline = OdDbPolyline::createObject();
        // Vertices 0 and 3 get the bulge of 0.4, which curves the segments that start there, 0 to
        // 1 and 3 to 4. Both have a following vertex, so both arcs exist although the polyline is
        // open.
        for (int vertex = 0; vertex < 6; ++vertex)
            polyline->addVertexAt(vertex, onRim(vertex).convert2d(), vertex % 3 == 0 ? 0.4 : 0);
        return polyline;
    }

    OdDbEntityPtr text() const
    {
        const OdDbTextPtr text = OdDbText::createObject();
        text->setPosition(onRim(kPi, 0.8));
        text->setHeight(0.2 * kMixedCell);
        // The remainder keeps the text within half a radian of level: an angle of 3.3 gives a
        // rotation of 0.3.
        text->setRotation(std::fmod(m_angle, 0.5));
        text->setTextString("Room 1.04");
        return text;
    }

    /// A square ruled by three lines.
    OdDbEntityPtr hatch() const
    {
        const OdDbHatchPtr hatch = OdDbHatch::createObject();
        // 0.6 * 4.5 = 2.7, so the square is 5.4 units wide and its corners lie about 3.8 from the
        // centre, inside the rim. The loop below runs counterclockwise from the lower left corner.
        const double half = 0.6 * kRadius;
        const OdGePoint2d center = m_center.convert2d();
        const OdGeVector2d across(half, half);
        const OdGeVector2d up(-half, half);
        hatch->appendLoop(OdDbHatch::kExternal, {center - across, center - up, center + across, center + up}, {});
        // The offset is at right angles to the line and 1.35 units long, which sets the spacing of
        // the ruling; the base point puts one line through the centre.
        const OdHatchPatternLine line{
            .angle = m_angle, .basePoint = center, .offset = OdGeVector2d::polar(m_angle + kPi / 2, half / 2)};
        hatch->setPattern(OdDbHatch::kUserDefined, "_USER", m_angle, 1, {line});
        return hatch;
    }

    OdDbEntityPtr reference(OdDbObjectId mark) const
    {
        const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(mark);
        reference->setPosition(m_center);
        // The block is one unit across, so this scale makes its square 4.5 units wide, which stays
        // inside the cell at any rotation.
        reference->setScaleFactors(OdGeScale3d(kRadius));
        reference->setRotation(m_angle);
        return reference;
    }

    OdGePoint3d m_center;
    double m_angle;
};

} // namespace

void fillWithMixture(OdDbDatabase& database, int entities)
{
    // Has to match the switch in `Cell::entity`: six cases and the default.
    constexpr int kKinds = 7;
    const OdDbObjectId mark = makeMark(database);
    // Rounded up so that the grid has room for all: 100,000 entities give 317 columns, and the
    // last, number 99,999, falls in row 315, column 144. With no entities this is 0, but the loop
    // that divides by it then never runs.
    const auto columns = static_cast<int>(std::ceil(std::sqrt(entities)));
    const OdDbBlockTableRecordPtr model = database.getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    for (int number = 0; number < entities; ++number) {
        const int column = number % columns;
        const int row = number / columns;
        model->appendOdDbEntity(Cell(column, row).entity((column + row) % kKinds, mark));
    }
}

const QString& mixedDrawingFile(int entities)
{
    static const QTemporaryDir folder;
    static std::map<int, QString> files;
    // Inserts an empty path only if the count is new. A `std::map` leaves its entries in place
    // when others are added, so references returned earlier stay valid.
    auto [place, isNew] = files.try_emplace(entities);
    if (isNew) {
        const OdDbDatabasePtr drawing = OdDbDatabase::createObject();
        drawing->initialize();
        fillWithMixture(*drawing, entities);
        // As a drafter saves it: with a view of all of it, which opening shows again.
        CLuViewManager views(drawing.get());
        views.SetSize(kWorkbenchViewSize);
        views.GetActiveView()->ZoomExtents();
        // Kept where asked, so that the program can be profiled on the same file.
        const QString kept = qEnvironmentVariable("LU_BENCHMARK_DRAWINGS");
        place->second =
            (kept.isEmpty() ? QDir(folder.path()) : QDir(kept)).filePath(QString("mixed-%1.dxf").arg(entities));
        drawing->writeFile(place->second);
    }
    return place->second;
}
