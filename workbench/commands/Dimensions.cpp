#include "dimensions/LuDimensionBuilder.h"
#include "dimensions/LuDimensionCreationFilter.h"
#include "dimensions/LuDimensionCreator.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/geometry/LuGeomUtils.h"
#include "kernel/selection/LuSelectionSet.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/dimensions/OdDb2LineAngularDimension.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbArcDimension.h"
#include "sdk/entities/dimensions/OdDbDiametricDimension.h"
#include "sdk/entities/dimensions/OdDbOrdinateDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/dimensions/OdDimPicture.h"
#include "sdk/geometry/OdGeCircArc3d.h"
#include "sdk/geometry/OdGeLineSeg3d.h"
#include "trackers/rails/LuDimRailTracker.h"
#include "workbench/commands/DimensionAssociations.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"
#include "workbench/host/Feature.h"
#include "workbench/host/Placing.h"

#include <array>
#include <cmath>

namespace workbench {
namespace {

/// The plane in which dimensions are made: the working plane, with its x axis as what counts as horizontal.
struct DimensionPlane {
    OdGeVector3d normal;
    /// The angle of the working plane's x axis in the plane system of the normal, which dimensions count from.
    double xAngle = 0;

    explicit DimensionPlane(const CLuDatabase& database) : normal(database.GetWorkingPlane().normal())
    {
        const OdGeVector3d xAxis = database.GetUserToWorld().getCsXAxis();
        xAngle = (OdGeMatrix3d::worldToPlane(normal) * xAxis).convert2d().angle();
    }

    /// Takes the plane and its horizontal for a new dimension.
    void applyTo(OdDbDimension& dimension) const
    {
        dimension.setNormal(normal);
        dimension.setHorizontalRotation(-xAngle);
    }

    OdGePoint2d inPlane(const OdGePoint3d& point) const
    {
        return (OdGeMatrix3d::worldToPlane(normal) * point).convert2d().rotateBy(-xAngle);
    }
};

/// Asks for the dimension line's place; the keyword Text sets the dimension's own text first. Nothing for another of
/// the keywords, which the request then holds. The place comes to rest on the drawing's dimension rails where they
/// are on.
std::optional<OdGePoint3d> askLocationOr(CLuUserIO& io, const CLuString& prompt, OdDbDimension& dimension,
                                         CLuKeywordArray keywords)
{
    keywords.push_back("_Text", "Text");
    dimension.setDatabaseDefaults(io.GetDocument()->GetDatabase());
    for (;;) {
        CLuDimRailTracker rails(OdDbDimensionPtr(&dimension), false);
        std::vector<CLuTracker*> trackers{&rails};
        OdGePoint3d location;
        io.SetKeywords(CLuUserIO::kNoEmpty | CLuUserIO::kDashedRubberBand, keywords);
        if (unlessCancelled(io.GetPoint(prompt, nullptr, nullptr, &location, nullptr, {}, true, &trackers)) ==
            LuResult::kNormal)
            return location;
        if (io.GetEnteredKeyword() != "_Text")
            return std::nullopt;
        CLuString text;
        unlessCancelled(io.GetString(true, "Enter dimension text (<> for the measurement)", {}, &text));
        dimension.setDimensionText(text);
    }
}

OdGePoint3d askLocation(CLuUserIO& io, const CLuString& prompt, OdDbDimension& dimension)
{
    return *askLocationOr(io, prompt, dimension, {});
}

/// Appends the dimension, which draws its picture as it closes, ties it to the geometry its points were taken from,
/// and says what it measured. The drawing's dimension variables that differ from its style, as DIMSCALE set at the
/// command line, become its overrides. It is annotative when its style is.
int finish(CLuCommandContext& context, ILuDimensionCreationFilter* filter, OdDbDimension* dimension,
           const DimensionAssociations& associations, bool angle = false)
{
    CLuDatabase& database = *context.GetDatabase();
    const OdDbObjectId id = database.AppendToActiveBlock(dimension);
    associations.attachTo(id);
    takeDimensionVariablesOf(database, *dimension);
    setFromItsStyle(id);
    if (filter)
        filter->SetDimensionId(id);
    const OdDbDimensionPtr made = id.openAs<OdDbDimension>();
    const double value = made->measurement();
    context.GetUserIO()->PrintMessage("Dimension text = " +
                                      (angle ? odDimFormatAngle(*made, value) : odDimFormatLength(*made, value)));
    return LuResult::kNormal;
}

/// The segment of a polyline nearest the point, as a line or an arc of its own that no drawing holds; null for a
/// polyline without segments. An arc runs counter-clockwise about the plane's normal, as the arcs that are picked do.
OdDbEntityPtr segmentAt(const OdDbEntityPtr& polyline, const OdGePoint3d& point, const OdGeVector3d& normal)
{
    const OdDbCurvePtr curve = OdDbCurve::cast(polyline);
    OdGePoint3d onIt;
    if (!curve || curve->getClosestPointTo(point, onIt) != eOk)
        return {};
    OdGeCircArc3d arcPiece;
    OdGeLineSeg3d linePiece;
    bool isArc = false;
    bool isLine = false;
    if (!CLuGeomUtils::GetSegmentAtPoint(curve, onIt, arcPiece, linePiece, isArc, isLine))
        return {};
    if (isLine) {
        const OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(linePiece.startPoint());
        line->setEndPoint(linePiece.endPoint());
        return line;
    }
    const OdDbArcPtr arc = OdDbArc::createObject();
    arc->setFrom(arcPiece);
    if (arc->normal().dotProduct(normal) < 0)
        arc->reverseCurve();
    return arc;
}

bool isPolyline(const OdDbEntityPtr& entity)
{
    return OdDbPolyline::cast(entity) || OdDb2dPolyline::cast(entity);
}

/// The entity at a picked point, if it is of one of the classes. Given where to say what the points are tied to, a
/// polyline's segment under the point that is of one of the classes is taken too, and the polyline is what they
/// are tied to.
template <class... Kinds>
OdDbEntityPtr askCurve(CLuCommandContext& context, const CLuString& prompt, const CLuString& complaint,
                       OdGePoint3d* pickPoint = nullptr, bool allowEnter = false, OdDbObjectId* tiedTo = nullptr)
{
    CLuUserIO& io = *context.GetUserIO();
    for (;;) {
        CLuSelectionSet picked(context.GetDocument());
        OdGePoint3d point;
        bool byPoint = false;
        const int result = unlessCancelled(io.DoEntsel(prompt, &picked, nullptr, point, byPoint));
        if (result == LuResult::kNone && allowEnter)
            return {};
        if (result != LuResult::kNormal || picked.GetIds().empty())
            continue;
        OdDbEntityPtr entity = picked.GetIds().first().openAs<OdDbEntity>();
        if (tiedTo && entity && isPolyline(entity))
            entity = segmentAt(entity, point, context.GetDatabase()->GetWorkingPlane().normal());
        if (entity && (Kinds::cast(entity) || ...)) {
            if (pickPoint)
                *pickPoint = point;
            if (tiedTo)
                *tiedTo = picked.GetIds().first();
            return entity;
        }
        io.PrintMessage(complaint);
    }
}

/// Horizontal where the location lies above or below the points, vertical where it lies beside them.
double linearRotation(const DimensionPlane& plane, const OdGePoint3d& first, const OdGePoint3d& second,
                      const OdGePoint3d& location)
{
    const OdGePoint2d a = plane.inPlane(first);
    const OdGePoint2d b = plane.inPlane(second);
    const OdGePoint2d at = plane.inPlane(location);
    const double beside = std::max({std::min(a.x, b.x) - at.x, at.x - std::max(a.x, b.x), 0.0});
    const double aboveOrBelow = std::max({std::min(a.y, b.y) - at.y, at.y - std::max(a.y, b.y), 0.0});
    const bool vertical = beside > aboveOrBelow;
    return plane.xAngle + (vertical ? kHalfPi : 0);
}

/// Ties the two points of a linear dimension to the ends of the line, or of the polyline's segment.
void recordEnds(DimensionAssociations& associations, const OdDbLine& line, OdDbObjectId tiedTo)
{
    associations.recordPoint(0, OdDb::kOsModeStart, tiedTo, line.startPoint());
    associations.recordPoint(1, OdDb::kOsModeEnd, tiedTo, line.endPoint());
}

/// The ends of a line, or two points asked for.
std::pair<OdGePoint3d, OdGePoint3d> askMeasuredPoints(CLuCommandContext& context, DimensionAssociations& associations)
{
    CLuUserIO& io = *context.GetUserIO();
    OdGePoint3d first;
    // A perpendicular or a tangent as the first point is drawn from the point given last.
    const OdGePoint3d lastPoint = context.GetDatabase()->get(OdVar::LASTPOINT);
    io.SetKeywords(0, {});
    if (unlessCancelled(io.GetPoint("Specify first extension line origin or <select object>", nullptr, nullptr,
                                    &first)) == LuResult::kNormal) {
        associations.recordSnap(0, first, &lastPoint);
        const OdGePoint3d second = askOtherPoint(io, "Specify second extension line origin", first);
        associations.recordSnap(1, second, &first);
        return {first, second};
    }
    OdDbObjectId tiedTo;
    const OdDbLinePtr line =
        askCurve<OdDbLine>(context, "Select object to dimension", "That is not a line.", nullptr, false, &tiedTo);
    recordEnds(associations, *line, tiedTo);
    return {line->startPoint(), line->endPoint()};
}

int dimensionLinear(CLuCommandContext& context, ILuDimensionCreationFilter* filter)
{
    CLuUserIO& io = *context.GetUserIO();
    const DimensionPlane plane(*context.GetDatabase());
    DimensionAssociations associations(context.GetDocument());
    const auto [first, second] = askMeasuredPoints(context, associations);
    const OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
    plane.applyTo(*dimension);
    dimension->setXLine1Point(first);
    dimension->setXLine2Point(second);

    // Horizontal or vertical by the location, unless a keyword fixed the rotation first.
    std::optional<double> rotation;
    for (;;) {
        if (const auto location = askLocationOr(io, "Specify dimension line location", *dimension,
                                                {"Horizontal", "Vertical", "Rotated"})) {
            dimension->setDimLinePoint(*location);
            dimension->setRotation(rotation.value_or(linearRotation(plane, first, second, *location)));
            return finish(context, filter, dimension, associations);
        }
        const CLuString keyword = io.GetEnteredKeyword();
        if (keyword == "_Horizontal")
            rotation = plane.xAngle;
        else if (keyword == "_Vertical")
            rotation = plane.xAngle + kHalfPi;
        else
            rotation = plane.xAngle + askDirection(io, "Specify angle of dimension line", first, nullptr);
    }
}

int dimensionAligned(CLuCommandContext& context, ILuDimensionCreationFilter* filter)
{
    CLuUserIO& io = *context.GetUserIO();
    const DimensionPlane plane(*context.GetDatabase());
    DimensionAssociations associations(context.GetDocument());
    const auto [first, second] = askMeasuredPoints(context, associations);
    const OdDbAlignedDimensionPtr dimension = OdDbAlignedDimension::createObject();
    plane.applyTo(*dimension);
    dimension->setXLine1Point(first);
    dimension->setXLine2Point(second);
    dimension->setDimLinePoint(askLocation(io, "Specify dimension line location", *dimension));
    return finish(context, filter, dimension, associations);
}

/// A circle's or an arc's centre and radius.
std::pair<OdGePoint3d, double> circleOf(const OdDbEntityPtr& curve)
{
    if (const OdDbCirclePtr circle = OdDbCircle::cast(curve))
        return {circle->center(), circle->radius()};
    const OdDbArcPtr arc = OdDbArc::cast(curve);
    return {arc->center(), arc->radius()};
}

/// Radius and diameter: the chord point lies where the line from the centre to the text crosses the curve.
int dimensionCircleOf(CLuCommandContext& context, ILuDimensionCreationFilter* filter, const OdDbEntityPtr& curve,
                      OdDbObjectId tiedTo, bool diameter)
{
    CLuUserIO& io = *context.GetUserIO();
    const DimensionPlane plane(*context.GetDatabase());
    const auto [center, radius] = circleOf(curve);

    OdDbDimensionPtr dimension;
    if (diameter)
        dimension = OdDbDiametricDimension::createObject();
    else
        dimension = OdDbRadialDimension::createObject();
    plane.applyTo(*dimension);
    const auto placeAlong = [&, center = center, radius = radius](const OdGeVector3d& along) {
        if (const OdDbDiametricDimensionPtr made = OdDbDiametricDimension::cast(dimension)) {
            made->setChordPoint(center + along * radius);
            made->setFarChordPoint(center - along * radius);
        } else if (const OdDbRadialDimensionPtr made = OdDbRadialDimension::cast(dimension)) {
            made->setCenter(center);
            made->setChordPoint(center + along * radius);
        }
    };
    // Until the text is placed the dimension lies along the x axis, so that rails turn about its centre.
    placeAlong(OdGeVector3d::kXAxis);
    OdGePoint3d location;
    for (;;) {
        location = askLocation(io, "Specify dimension line location", *dimension);
        if (!location.isEqualTo(center))
            break;
        io.PrintMessage("The text cannot stand at the centre.");
    }
    const OdGeVector3d toText = (location - center).orthoProject(plane.normal);
    const OdGeVector3d along = toText.isZeroLength() ? OdGeVector3d::kXAxis : toText.normal();
    placeAlong(along);
    dimension->setTextPosition(location);
    dimension->useSetTextPosition();
    // Both follow the curve by its centre and the point of the chord on it.
    DimensionAssociations associations(context.GetDocument());
    associations.recordPoint(0, OdDb::kOsModeNear, tiedTo, center + along * radius);
    associations.recordPoint(1, OdDb::kOsModeCen, tiedTo, center);
    return finish(context, filter, dimension, associations);
}

OdDbEntityPtr askCircle(CLuCommandContext& context, OdDbObjectId& tiedTo)
{
    return askCurve<OdDbCircle, OdDbArc>(context, "Select arc or circle", "That is neither an arc nor a circle.",
                                         nullptr, false, &tiedTo);
}

int dimensionRadius(CLuCommandContext& context, ILuDimensionCreationFilter* filter)
{
    OdDbObjectId tiedTo;
    const OdDbEntityPtr curve = askCircle(context, tiedTo);
    return dimensionCircleOf(context, filter, curve, tiedTo, false);
}

int dimensionDiameter(CLuCommandContext& context, ILuDimensionCreationFilter* filter)
{
    OdDbObjectId tiedTo;
    const OdDbEntityPtr curve = askCircle(context, tiedTo);
    return dimensionCircleOf(context, filter, curve, tiedTo, true);
}

/// The angle between two lines, or segments of polylines, whose points are tied to the entities given.
int dimensionBetweenLines(CLuCommandContext& context, ILuDimensionCreationFilter* filter, const OdDbLinePtr& line,
                          OdDbObjectId lineTiedTo, const OdDbLinePtr& other, OdDbObjectId otherTiedTo)
{
    CLuUserIO& io = *context.GetUserIO();
    const OdGeVector3d one = line->endPoint() - line->startPoint();
    const OdGeVector3d two = other->endPoint() - other->startPoint();
    if (one.isParallelTo(two)) {
        io.PrintMessage("The lines are parallel.");
        return LuResult::kNormal;
    }
    const OdDb2LineAngularDimensionPtr dimension = OdDb2LineAngularDimension::createObject();
    DimensionPlane(*context.GetDatabase()).applyTo(*dimension);
    dimension->setXLine1Start(line->startPoint());
    dimension->setXLine1End(line->endPoint());
    dimension->setXLine2Start(other->startPoint());
    dimension->setXLine2End(other->endPoint());
    dimension->setArcPoint(askLocation(io, "Specify dimension arc line location", *dimension));
    DimensionAssociations associations(context.GetDocument());
    associations.recordPoint(0, OdDb::kOsModeStart, lineTiedTo, line->startPoint());
    associations.recordPoint(1, OdDb::kOsModeEnd, lineTiedTo, line->endPoint());
    associations.recordPoint(2, OdDb::kOsModeStart, otherTiedTo, other->startPoint());
    associations.recordPoint(3, OdDb::kOsModeEnd, otherTiedTo, other->endPoint());
    return finish(context, filter, dimension, associations, true);
}

int dimensionAngle(CLuCommandContext& context, ILuDimensionCreationFilter* filter)
{
    CLuUserIO& io = *context.GetUserIO();
    const DimensionPlane plane(*context.GetDatabase());
    OdGePoint3d picked;
    OdDbObjectId tiedTo;
    const OdDbEntityPtr first =
        askCurve<OdDbLine, OdDbArc, OdDbCircle>(context, "Select arc, circle, line, or <specify vertex>",
                                                "That is no arc, circle or line.", &picked, true, &tiedTo);

    if (const OdDbLinePtr line = OdDbLine::cast(first)) {
        OdDbObjectId otherTiedTo;
        const OdDbLinePtr other =
            askCurve<OdDbLine>(context, "Select second line", "That is not a line.", nullptr, false, &otherTiedTo);
        return dimensionBetweenLines(context, filter, line, tiedTo, other, otherTiedTo);
    }

    const OdDb3PointAngularDimensionPtr dimension = OdDb3PointAngularDimension::createObject();
    plane.applyTo(*dimension);
    DimensionAssociations associations(context.GetDocument());
    if (const OdDbArcPtr arc = OdDbArc::cast(first)) {
        dimension->setCenterPoint(arc->center());
        OdGePoint3d start;
        OdGePoint3d end;
        arc->getStartPoint(start);
        arc->getEndPoint(end);
        dimension->setXLine1Point(start);
        dimension->setXLine2Point(end);
        associations.recordPoint(0, OdDb::kOsModeStart, tiedTo, start);
        associations.recordPoint(1, OdDb::kOsModeEnd, tiedTo, end);
        associations.recordPoint(2, OdDb::kOsModeCen, tiedTo, arc->center());
    } else if (const OdDbCirclePtr circle = OdDbCircle::cast(first)) {
        dimension->setCenterPoint(circle->center());
        dimension->setXLine1Point(picked);
        associations.recordPoint(0, OdDb::kOsModeNear, circle->objectId(), picked);
        const OdGePoint3d second = askOtherPoint(io, "Specify second angle endpoint", circle->center());
        associations.recordSnap(1, second);
        dimension->setXLine2Point(second);
        associations.recordPoint(2, OdDb::kOsModeCen, circle->objectId(), circle->center());
    } else {
        const OdGePoint3d vertex = askPoint(io, "Specify angle vertex");
        associations.recordSnap(2, vertex);
        const OdGePoint3d firstEnd = askOtherPoint(io, "Specify first angle endpoint", vertex);
        associations.recordSnap(0, firstEnd, &vertex);
        const OdGePoint3d secondEnd = askOtherPoint(io, "Specify second angle endpoint", vertex);
        associations.recordSnap(1, secondEnd, &vertex);
        dimension->setCenterPoint(vertex);
        dimension->setXLine1Point(firstEnd);
        dimension->setXLine2Point(secondEnd);
    }
    dimension->setArcPoint(askLocation(io, "Specify dimension arc line location", *dimension));
    return finish(context, filter, dimension, associations, true);
}

int dimensionArcLength(CLuCommandContext& context, ILuDimensionCreationFilter* filter)
{
    CLuUserIO& io = *context.GetUserIO();
    const DimensionPlane plane(*context.GetDatabase());
    OdDbObjectId tiedTo;
    const OdDbArcPtr arc = askCurve<OdDbArc>(context, "Select arc", "That is not an arc.", nullptr, false, &tiedTo);
    const OdDbArcDimensionPtr dimension = OdDbArcDimension::createObject();
    plane.applyTo(*dimension);
    OdGePoint3d start;
    OdGePoint3d end;
    arc->getStartPoint(start);
    arc->getEndPoint(end);
    dimension->setCenterPoint(arc->center());
    dimension->setXLine1Point(start);
    dimension->setXLine2Point(end);
    double startParam = 0;
    double endParam = 0;
    arc->getStartParam(startParam);
    arc->getEndParam(endParam);
    dimension->setArcParams(startParam, endParam);
    const OdGePoint3d location = askLocation(io, "Specify arc length dimension location", *dimension);
    // The dimension arc runs along the arc, whichever side of it the location lies.
    const double distance = std::max(location.distanceTo(arc->center()), 1e-6);
    OdGePoint3d middle;
    arc->getPointAtParam((arc->startAngle() + OdGe::normalizeAngle(arc->endAngle() - arc->startAngle()) / 2), middle);
    dimension->setArcPoint(arc->center() + (middle - arc->center()).normal() * distance);
    DimensionAssociations associations(context.GetDocument());
    associations.recordPoint(0, OdDb::kOsModeStart, tiedTo, start);
    associations.recordPoint(1, OdDb::kOsModeEnd, tiedTo, end);
    associations.recordPoint(2, OdDb::kOsModeCen, tiedTo, arc->center());
    return finish(context, filter, dimension, associations);
}

int dimensionOrdinate(CLuCommandContext& context, ILuDimensionCreationFilter* filter)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuDatabase& database = *context.GetDatabase();
    const DimensionPlane plane(database);
    const OdGePoint3d feature = askPoint(io, "Specify feature location");
    DimensionAssociations associations(context.GetDocument());
    associations.recordSnap(0, feature);
    const OdDbOrdinateDimensionPtr dimension = OdDbOrdinateDimension::createObject();
    plane.applyTo(*dimension);
    dimension->setOrigin(database.GetUserToWorld() * OdGePoint3d::kOrigin);
    dimension->setDefiningPoint(feature);

    std::optional<bool> alongX;
    std::optional<OdGePoint3d> end;
    while (!(end = askLocationOr(io, "Specify leader endpoint", *dimension, {"Xdatum", "Ydatum"})))
        alongX = io.GetEnteredKeyword() == "_Xdatum";
    // Without a datum chosen, a leader that runs up or down measures along x.
    const OdGeVector2d leader = plane.inPlane(*end) - plane.inPlane(feature);
    if (alongX.value_or(std::abs(leader.y) >= std::abs(leader.x)))
        dimension->useXAxis();
    else
        dimension->useYAxis();
    dimension->setLeaderEndPoint(*end);
    return finish(context, filter, dimension, associations);
}

/// A line: linear where it runs level or upright, or where the location lies beyond its ends, else aligned.
int dimensionLine(CLuCommandContext& context, ILuDimensionCreationFilter* filter, const OdDbLinePtr& line)
{
    CLuUserIO& io = *context.GetUserIO();
    const DimensionPlane plane(*context.GetDatabase());
    const OdGePoint3d first = line->startPoint();
    const OdGePoint3d second = line->endPoint();
    DimensionAssociations associations(context.GetDocument());
    recordEnds(associations, *line, line->objectId());
    const OdGeVector2d along = plane.inPlane(second) - plane.inPlane(first);
    OdDbDimensionPtr dimension = OdDbAlignedDimension::createObject();
    plane.applyTo(*dimension);
    const OdGePoint3d location = askLocation(io, "Specify dimension line location", *dimension);
    const double at = (plane.inPlane(location) - plane.inPlane(first)).dotProduct(along) / along.lengthSqrd();
    const bool level = std::abs(along.x) <= 1e-9 * along.length() || std::abs(along.y) <= 1e-9 * along.length();
    if (level || at < 0 || at > 1) {
        const OdDbRotatedDimensionPtr linear = OdDbRotatedDimension::createObject();
        plane.applyTo(*linear);
        linear->setDimensionText(dimension->dimensionText());
        linear->setXLine1Point(first);
        linear->setXLine2Point(second);
        linear->setDimLinePoint(location);
        linear->setRotation(linearRotation(plane, first, second, location));
        return finish(context, filter, linear, associations);
    }
    const OdDbAlignedDimensionPtr aligned = dimension;
    aligned->setXLine1Point(first);
    aligned->setXLine2Point(second);
    aligned->setDimLinePoint(location);
    return finish(context, filter, aligned, associations);
}

/// The dimension that the selected objects call for: of a line, its length; of an arc, its radius; of a circle, its
/// diameter; of two lines, the angle between them.
int dimensionSmartly(CLuCommandContext& context)
{
    const OdDbObjectIdArray ids = askEntitiesToEdit(context);
    if (ids.empty())
        return LuResult::kNormal;
    const OdDbEntityPtr first = ids.first().openAs<OdDbEntity>();
    if (ids.size() == 2) {
        const OdDbLinePtr one = OdDbLine::cast(first);
        const OdDbLinePtr other = OdDbLine::cast(ids.last().openAs<OdDbEntity>());
        if (one && other)
            return dimensionBetweenLines(context, nullptr, one, one->objectId(), other, other->objectId());
    } else if (ids.size() == 1) {
        if (const OdDbLinePtr line = OdDbLine::cast(first))
            return dimensionLine(context, nullptr, line);
        if (OdDbArc::cast(first))
            return dimensionCircleOf(context, nullptr, first, first->objectId(), false);
        if (OdDbCircle::cast(first))
            return dimensionCircleOf(context, nullptr, first, first->objectId(), true);
    }
    context.GetUserIO()->PrintMessage("Select a line, an arc, a circle or two lines to dimension.");
    return LuResult::kNormal;
}

/// The kinds of dimension that the commands ask the builder for, numbered as its registry is.
enum class Kind : int { Linear, Aligned, Radius, Diameter, Angular, ArcLength, Ordinate };

/// A creator made of one of the functions above.
class Creator : public CLuDimensionCreator {
public:
    using Make = int (*)(CLuCommandContext&, ILuDimensionCreationFilter*);

    Creator(Kind kind, Make make) : m_kind(kind), m_make(make) {}

    CLuDimensionBuilder::DimensionType type() const { return CLuDimensionBuilder::DimensionType(m_kind); }
    int CreateDimension(CLuCommandContext* context, ILuDimensionCreationFilter* filter) override
    {
        return m_make(*context, filter);
    }

private:
    Kind m_kind;
    Make m_make;
};

/// The creators of every kind, registered with the builder for as long as the host runs.
class Creators {
public:
    Creators()
    {
        for (Creator& creator : m_creators)
            CLuDimensionBuilder::SetCreator(&creator, creator.type());
    }
    Creators(const Creators&) = delete;
    Creators& operator=(const Creators&) = delete;
    ~Creators()
    {
        for (const Creator& creator : m_creators)
            CLuDimensionBuilder::RemoveCreator(creator.type());
    }

private:
    std::array<Creator, 7> m_creators{{{Kind::Linear, dimensionLinear},
                                       {Kind::Aligned, dimensionAligned},
                                       {Kind::Radius, dimensionRadius},
                                       {Kind::Diameter, dimensionDiameter},
                                       {Kind::Angular, dimensionAngle},
                                       {Kind::ArcLength, dimensionArcLength},
                                       {Kind::Ordinate, dimensionOrdinate}}};
};

const Feature creators({.start = []() -> Feature::Held { return std::make_shared<Creators>(); }});

/// A request for a dimension of one kind, which asks no more of the kind than the kind's creator does.
class Request : public ILuDimensionCreationFilter {};

template <Kind kind>
int create(CLuCommandContext& context)
{
    Request request;
    return CLuDimensionBuilder::CreateDimension(&context, &request, CLuDimensionBuilder::DimensionType(kind));
}

const CommandGroup
    group("Dimension",
          {
              {"DIMLINEAR", "Linear", "Dimensions a distance horizontally or vertically", create<Kind::Linear>},
              {"DIMALIGNED", "Aligned", "Dimensions the distance between two points", create<Kind::Aligned>},
              {"DIMRADIUS", "Radius", "Dimensions the radius of a circle or an arc", create<Kind::Radius>},
              {"DIMDIAMETER", "Diameter", "Dimensions the diameter of a circle or an arc", create<Kind::Diameter>},
              {"DIMANGULAR", "Angular", "Dimensions an angle", create<Kind::Angular>},
              {"DIMARC", "Arc Length", "Dimensions the length of an arc", create<Kind::ArcLength>},
              {"DIMORDINATE", "Ordinate", "Dimensions a point's distance from the origin", create<Kind::Ordinate>},
              {"SMARTDIMENSION", "Smart Dimension", "Makes the dimension that the selected objects call for",
               dimensionSmartly, CLuCommand::kUsesSelection},
          });

} // namespace
} // namespace workbench
