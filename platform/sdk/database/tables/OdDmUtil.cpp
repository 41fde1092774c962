/*
 * Maps arrowhead names to block records and back, and draws a built-in arrowhead when the drawing
 * lacks its block. A constant table describes the arrowheads as strokes in unit coordinates. Names
 * are matched by findArrow; getArrowId then looks for the underscored block and falls back on
 * addBlock, which turns each stroke into a polyline. Nothing is remembered outside the table, so
 * the drawing itself tells whether a block was already made.
 */
#include "sdk/database/tables/OdDmUtil.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymUtil.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"

namespace {

/// Every part of an arrowhead is a polyline; a wide one fills an area.
struct Stroke {
    std::vector<OdGePoint2d> points;
    bool closed = false;
    // Given to every vertex, so all segments bend alike: 0 is a straight line, 1 a half circle.
    double bulge = 0;
    // Both widths apply to each segment anew, so a taper over the whole stroke, such as
    // DatumFilled's from 2 * kTan30 to 0, needs a stroke of a single segment.
    double startWidth = 0;
    double endWidth = 0;
};

struct Arrow {
    QString name;
    std::vector<Stroke> strokes;
};

constexpr char kUsualArrow[] = "ClosedFilled";

Stroke circle(double radius)
{
    return {{{-radius, 0}, {radius, 0}}, true, 1};
}

// A ring so wide that its hole closes: for radius 0.5 the centre line runs at 0.25, and the width
// of 0.5 covers everything from 0 to 0.5.
Stroke disc(double radius)
{
    return {{{-radius / 2, 0}, {radius / 2, 0}}, true, 1, radius, radius};
}

/// The piece of the dimension line that reaches into the arrowhead.
Stroke stemFrom(double x)
{
    return {{{x, 0}, {-1, 0}}};
}

// The spread is half the opening at the far end: Open30 passes kTan15 at length 1, which gives 15
// degrees on either side of the x axis. Closing adds the line across the back.
Stroke barbs(double length, double spread, bool closed = false)
{
    return {{{-length, spread}, {0, 0}, {-length, -spread}}, closed};
}

const std::vector<Arrow>& builtInArrows()
{
    constexpr double kNarrow = 1.0 / 6;
    constexpr double kTan15 = 0.2679491924311227;
    constexpr double kTan30 = 0.5773502691896257;
    static const std::vector<Arrow> arrows = {
        {kUsualArrow, {}},
        {"ArchTick", {{{{-0.5, -0.5}, {0.5, 0.5}}, false, 0, 0.15, 0.15}}},
        {"BoxBlank", {{{{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}, true}, stemFrom(-0.5)}},
        {"BoxFilled", {{{{-0.5, 0}, {0.5, 0}}, false, 0, 1, 1}, stemFrom(-0.5)}},
        {"Closed", {barbs(1, kNarrow, true), stemFrom(0)}},
        {"ClosedBlank", {barbs(1, kNarrow, true)}},
        {"DatumBlank", {{{{0, kTan30}, {-1, 0}, {0, -kTan30}}, true}}},
        {"DatumFilled", {{{{0, 0}, {-1, 0}}, false, 0, 2 * kTan30, 0}}},
        {"Dot", {disc(0.5), stemFrom(-0.5)}},
        {"DotBlank", {circle(0.5), stemFrom(-0.5)}},
        {"DotSmall", {disc(0.125)}},
        {"Integral", {{{{0, 0}, {0.45, 0.36}}, false, 0.3}, {{{0, 0}, {-0.45, -0.36}}, false, 0.3}}},
        {"None", {}},
        {"Oblique", {{{{-0.5, -0.5}, {0.5, 0.5}}}}},
        {"Open", {barbs(1, kNarrow), stemFrom(0)}},
        {"Open30", {barbs(1, kTan15), stemFrom(0)}},
        {"Open90", {barbs(0.5, 0.5), stemFrom(0)}},
        {"Origin", {circle(0.5), stemFrom(0)}},
        {"Origin2", {circle(0.5), circle(0.25), stemFrom(-0.5)}},
        {"Small", {circle(0.25)}},
    };
    return arrows;
}

// The result points into the static table and so stays valid; it is null for a name that is not
// built in. An empty name finds the usual arrowhead, which is why the public functions deal with
// empty names before they call this.
const Arrow* findArrow(const QString& name)
{
    // Only one underscore is dropped: "_Dot" and "dot" both find Dot, but "__Dot" finds nothing.
    const QString bare = name.isEmpty() ? kUsualArrow : name.mid(name.startsWith('_') ? 1 : 0);
    const auto found = std::ranges::find_if(
        builtInArrows(), [&](const Arrow& arrow) { return arrow.name.compare(bare, Qt::CaseInsensitive) == 0; });
    return found != builtInArrows().end() ? &*found : nullptr;
}

OdDbEntityPtr polylineOf(const Stroke& stroke, const OdDbDatabase& database)
{
    const auto polyline = OdDbPolyline::createObject();
    for (const OdGePoint2d& point : stroke.points)
        polyline->addVertexAt(polyline->numVerts(), point, stroke.bulge, stroke.startWidth, stroke.endWidth);
    polyline->setClosed(stroke.closed);
    polyline->setThickness(0);

    // Layer zero and the by-block properties let the arrowhead take its look from the dimension or
    // leader that inserts it.
    polyline->setLayer(database.getLayerZeroId());
    polyline->setColor(OdCmColor::kByBlock);
    polyline->setLinetype(database.getLinetypeByBlockId());
    polyline->setLinetypeScale(1);
    polyline->setLineWeight(OdDb::kLnWtByBlock);
    polyline->setTransparency(OdCmTransparency(OdCmTransparency::kByBlock));
    return polyline;
}

OdDbObjectId addBlock(const Arrow& arrow, OdDbDatabase& database)
{
    const auto block = OdDbBlockTableRecord::createObject();
    block->setName('_' + arrow.name);
    // A file read without a block table gets one only after its records are loaded; a style naming an arrow
    // needs it before.
    if (database.getBlockTableId().isNull())
        database.addTable(OdDbSymbolTable::create(OdDb::Table::Block));
    OdDbSymbolTablePtr(database.getBlockTableId().safeOpenObject(OdDb::kForWrite))->add(block);
    for (const Stroke& stroke : arrow.strokes)
        block->appendOdDbEntity(polylineOf(stroke, database));
    return block->objectId();
}

} // namespace

namespace OdDmUtil {

bool isBuiltInArrow(const OdString& name)
{
    return !name.isEmpty() && findArrow(name);
}

OdDbObjectId getArrowId(const OdString& name, OdDbDatabase* database)
{
    if (!database || name.isEmpty())
        return {};
    const Arrow* arrow = findArrow(name);
    if (!arrow)
        return database->findRecord(OdDb::Table::Block, name);
    // The usual arrowhead is the one built-in that never gets a block. "None" is different: it has
    // no strokes either, but gets an empty block, so its id is not null.
    if (arrow->name == kUsualArrow)
        return {};
    const OdDbObjectId existing = database->findRecord(OdDb::Table::Block, '_' + arrow->name);
    return existing ? existing : addBlock(*arrow, *database);
}

OdString arrowName(OdDbObjectId block)
{
    const OdString name = OdDbSymUtil::getSymbolName(block);
    // The underscore is required here, unlike in getArrowId: a block "_DOT" is reported as "Dot"
    // in the table's spelling, while other blocks keep their names as they are.
    const Arrow* arrow = name.startsWith('_') ? findArrow(name) : nullptr;
    return arrow ? OdString(arrow->name) : name;
}

} // namespace OdDmUtil
