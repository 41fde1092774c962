/*
 * Keeps a planar hatch's loops, fill and followed entities, and turns them into polygons, strokes
 * and file fields. Loops, seeds and pattern lines are stored in 2D, and `planeToWorld` lifts them
 * when they are measured, drawn or exploded. Setters call `changing` before they touch a member,
 * which drops the shapes that `shape` keeps for drawing. Sources gain the hatch as a reactor in
 * `subClose`; their later changes arrive through `modified` and rebuild the loops in
 * `followSources`. A single `describe` serves both loading and saving.
 */
#include "sdk/entities/hatch/OdDbHatch.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbFiler.h"
#include "sdk/entities/OdDbPlaneFields.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/geometry/OdGeMatrix2d.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbHatch, OdDbEntity, "AcDbHatch", "HATCH");

namespace {

/// An entity's reactors are no part of what a locked layer protects.
OdDbObjectPtr openSource(OdDbObjectId id)
{
    return id.openObject(OdDb::kForWrite, false, true);
}

OdGePoint3dArray inWorld(const OdGePoint2dArray& points, const OdGeMatrix3d& planeToWorld)
{
    OdGePoint3dArray result;
    result.reserve(points.size());
    for (const OdGePoint2d& point : points)
        result.append(planeToWorld * OdGePoint3d(point));
    return result;
}

// A count rather than a flag lets pauses nest: with two alive, the end of the inner one leaves 1
// and following stays off. Being per thread, it does not hold back hatches that change on other
// threads.
thread_local int followingPauses = 0;

} // namespace

OdDbHatch::FollowingPause::FollowingPause()
{
    ++followingPauses;
}

OdDbHatch::FollowingPause::~FollowingPause()
{
    --followingPauses;
}

bool OdDbHatch::FollowingPause::isActive()
{
    return followingPauses > 0;
}

void OdDbHatch::setNormal(const OdGeVector3d& normal)
{
    // A zero vector has no direction to normalise, so it is refused before anything changes. The
    // 2D data is not recomputed for the new normal: the same numbers now lie in another plane.
    if (normal.isZeroLength())
        throw OdError(eInvalidInput);
    changing();
    m_normal = normal.normal();
}

void OdDbHatch::setElevation(double elevation)
{
    changing();
    m_elevation = elevation;
}

void OdDbHatch::appendLoop(int type, const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges)
{
    OdHatchLoop loop;
    loop.type = type | kPolyline;
    // The bulges must be either empty, which makes every segment straight, or at least as many as
    // the vertices, since each vertex reads the bulge at its own index.
    for (int index = 0; index < vertices.size(); ++index)
        loop.vertices.push_back({vertices[index], bulges.empty() ? 0 : bulges[index]});
    addLoop(std::move(loop));
}

void OdDbHatch::appendLoop(int type, const EdgeArray& edges)
{
    // Shared pointers own the curves before the loop is built, so an exception further down still
    // frees them. No curve may be listed twice, or two owners would delete it.
    const std::vector<std::shared_ptr<OdGeCurve2d>> owned(edges.begin(), edges.end());
    OdHatchLoop loop;
    // The caller's polyline bit is overruled by the form actually given: type 3 with edges is
    // stored as 1.
    loop.type = type & ~kPolyline;
    for (const auto& curve : owned)
        loop.edges.emplace_back(curve);
    addLoop(std::move(loop));
}

void OdDbHatch::appendLoop(int type, const OdDbObjectIdArray& entities)
{
    // The entities are brought into the plane as it is now, so normal and elevation must be set
    // before this call. So must the associative flag, as otherwise the sources are not remembered.
    OdHatchLoop loop = OdHatchLoop::along(type, entities, planeToWorld().inverse());
    if (m_associative)
        loop.sources.assign(entities.begin(), entities.end());
    addLoop(std::move(loop));
}

void OdDbHatch::addLoop(OdHatchLoop loop)
{
    changing();
    m_loops.append(std::move(loop));
}

void OdDbHatch::removeLoopAt(int index)
{
    // The sources are released while the loop still exists. An entity that another loop also
    // follows keeps its reactor, because `stopFollowing` looks at what all the loops still name.
    setAssocObjIdsAt(index, {});
    changing();
    m_loops.removeAt(index);
}

void OdDbHatch::getLoopAt(int index, OdGePoint2dArray& vertices, OdGeDoubleArray& bulges) const
{
    // The form is checked before the arrays are cleared, so a throw leaves the caller's arrays as
    // they were.
    if (!m_loops[index].isPolyline())
        throw OdError(eNotApplicable);
    vertices.clear();
    bulges.clear();
    for (const auto& [point, bulge] : m_loops[index].vertices) {
        vertices.append(point);
        bulges.append(bulge);
    }
}

void OdDbHatch::getLoopAt(int index, EdgeArray& edges) const
{
    if (m_loops[index].isPolyline())
        throw OdError(eNotApplicable);
    edges.clear();
    for (const OdHatchEdge& edge : m_loops[index].edges) {
        // Edges without a curve are skipped, so the result can be shorter than the loop's own list
        // and its indexes need not match.
        if (edge.curve())
            edges.append(edge.curve());
    }
}

void OdDbHatch::setSeedPointAt(int index, const OdGePoint2d& point)
{
    changing();
    m_seeds[index] = point;
}

void OdDbHatch::appendSeedPoint(const OdGePoint2d& point)
{
    changing();
    m_seeds.append(point);
}

void OdDbHatch::removeSeedPointAt(int index)
{
    changing();
    m_seeds.removeAt(index);
}

void OdDbHatch::transformLoopAt(int index, const OdGeMatrix3d& matrix)
{
    // The world matrix is rewritten for plane coordinates: up to the world, through the matrix,
    // and back. For a hatch with normal Z at elevation 5, a move by (1, 2, 3) stays (1, 2, 3)
    // here, and the 2D conversion below drops the 3, so the loop shifts by (1, 2) within its
    // plane.
    const OdGeMatrix3d local = planeToWorld().inverse() * matrix * planeToWorld();
    OdGeMatrix2d projected;
    projected.setCoordSystem(local.getCsOrigin().convert2d(), local.getCsXAxis().convert2d(),
                             local.getCsYAxis().convert2d());
    changing();
    m_loops[index].transformBy(projected);
}

// Turning it on only sets the flag; sources come with `appendLoop` or `setAssocObjIdsAt`, and
// reactors on closing. Turning it off collects the ids before clearing them, as `stopFollowing`
// needs the old list and must find the loops already empty.
void OdDbHatch::setAssociative(bool associative)
{
    changing();
    m_associative = associative;
    if (associative)
        return;
    OdDbObjectIdArray former;
    getAssocObjIds(former);
    for (OdHatchLoop& loop : m_loops)
        loop.sources.clear();
    stopFollowing(former);
}

void OdDbHatch::getAssocObjIdsAt(int index, OdDbObjectIdArray& ids) const
{
    ids = {m_loops[index].sources.begin(), m_loops[index].sources.end()};
}

void OdDbHatch::getAssocObjIds(OdDbObjectIdArray& ids) const
{
    ids.clear();
    // Neighbouring loops may share an entity, so each id is listed once, in the order first met,
    // and null ids are left out: loops along {A, B} and {B, C} give A, B, C.
    std::unordered_set<OdDbObjectId> seen;
    for (const OdHatchLoop& loop : m_loops) {
        for (const OdDbObjectId id : loop.sources) {
            if (id && seen.insert(id).second)
                ids.append(id);
        }
    }
}

void OdDbHatch::setAssocObjIdsAt(int index, const OdDbObjectIdArray& ids)
{
    OdDbObjectIdArray former;
    getAssocObjIdsAt(index, former);
    changing();
    m_loops[index].sources.assign(ids.begin(), ids.end());
    // This comes after the assignment, because the entities to leave are the former ones that no
    // loop names any longer.
    stopFollowing(former);
}

void OdDbHatch::stopFollowing(const OdDbObjectIdArray& formerSources)
{
    // Only a hatch that resides in a database can stand among an entity's reactors by its id, so
    // for another there is nothing to take back.
    if (!isDBRO() || formerSources.empty())
        return;
    OdDbObjectIdArray current;
    getAssocObjIds(current);
    for (const OdDbObjectId id : formerSources) {
        if (const OdDbObjectPtr source = current.contains(id) ? nullptr : openSource(id))
            source->removePersistentReactor(objectId());
    }
}

void OdDbHatch::subClose()
{
    OdDbEntity::subClose();
    if (!m_associative)
        return;
    OdDbObjectIdArray ids;
    getAssocObjIds(ids);
    for (const OdDbObjectId id : ids) {
        // The check keeps repeated closings from adding the hatch to the same source again. A
        // source that cannot be opened is passed over.
        if (const OdDbObjectPtr source = openSource(id); source && !source->hasPersistentReactor(objectId()))
            source->addPersistentReactor(objectId());
    }
}

void OdDbHatch::subCloned(const OdDbIdMapping& mapping)
{
    OdDbEntity::subCloned(mapping);
    // An entity that was cloned along has the new hatch among its reactors. A hatch cloned without them stands alone.
    const auto cameAlong = [this](OdDbObjectId id) {
        const OdDbObjectPtr source = id.openObject();
        return source && source->hasPersistentReactor(objectId());
    };
    // One source left behind is enough to end the association of the whole hatch, including loops
    // whose own sources all came along. A loop without sources counts as complete.
    const auto isComplete = [&](const OdHatchLoop& loop) { return std::ranges::all_of(loop.sources, cameAlong); };
    if (!std::ranges::all_of(std::as_const(m_loops), isComplete))
        setAssociative(false);
}

void OdDbHatch::modified(const OdDbObject* subject)
{
    OdDbEntity::modified(subject);
    followSources({subject->objectId()});
}

void OdDbHatch::followSources(const OdDbObjectIdArray& sources)
{
    if (!m_associative || FollowingPause::isActive())
        return;
    const OdGeMatrix3d worldToPlane = planeToWorld().inverse();
    const auto isAlong = [&](const OdHatchLoop& loop) {
        return std::ranges::any_of(sources, [&](const OdDbObjectId& source) {
            return std::ranges::find(loop.sources, source) != loop.sources.end();
        });
    };
    for (int index = 0; index < m_loops.size(); ++index) {
        if (!isAlong(m_loops[index]))
            continue;
        // When the sources yield no loop, the old one stays as it was, and the hatch is not marked
        // as changed on its account.
        if (std::optional<OdHatchLoop> followed = m_loops[index].followed(worldToPlane)) {
            changing();
            m_loops[index] = std::move(*followed);
        }
    }
}

void OdDbHatch::setHatchStyle(HatchStyle style)
{
    changing();
    m_style = style;
}

void OdDbHatch::setPattern(HatchPatternType type, const OdString& name, double angle, double scale,
                           const OdHatchPattern& lines)
{
    changing();
    m_patternType = type;
    m_patternName = name;
    m_patternAngle = angle;
    m_patternScale = scale;
    m_pattern = lines;
    // Solid follows from the lines alone, not from the name or type: a pattern name given with no
    // lines still fills solid. A gradient belongs to the former fill and goes with it.
    m_solid = lines.empty();
    m_gradient.reset();
}

OdGeMatrix3d OdDbHatch::planeToWorld() const
{
    // The elevation is applied first, along the plane's own Z axis, so it is measured along the
    // normal: with normal (1, 0, 0) and elevation 5 the origin lands at (5, 0, 0).
    return OdGeMatrix3d::planeToWorld(m_normal) * OdGeMatrix3d::translation({0, 0, m_elevation});
}

std::vector<OdDbEntity::Edge> OdDbHatch::edges() const
{
    const OdGeMatrix3d toWorld = planeToWorld();
    std::vector<Edge> result;
    // The hatch style is not consulted here, so the edges, and the extents and grip derived from
    // them, also cover islands that the fill leaves out.
    for (const OdHatchLoop& loop : m_loops) {
        for (const OdGeCurve2dPtr& curve : loop.curves())
            result.push_back({curve->lifted().transformed(toWorld)});
    }
    return result;
}

OdResult OdDbHatch::getGeomExtents(OdGeExtents3d& extents) const
{
    OdGeExtents3d box;
    for (const Edge& edge : edges())
        box.addExt(edge.curve->getGeomExtents());
    // A hatch whose loops give no curves has no box; the caller's extents are then left untouched.
    if (!box.isValidExtents())
        return eInvalidExtents;
    extents = box;
    return eOk;
}

OdResult OdDbHatch::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
    plane.set(planeToWorld().getCsOrigin(), m_normal);
    planarity = OdDb::kPlanar;
    return eOk;
}

OdResult OdDbHatch::subTransformBy(const OdGeMatrix3d& matrix)
{
    // The conversion updates copies, so a refused matrix leaves the hatch unchanged. The negated
    // test below also catches a determinant that is not a number, which a plain `<= 0` would let
    // through.
    OdGeVector3d normal = m_normal;
    double elevation = m_elevation;
    const OdGeMatrix2d local = matrix.convertToLocal(normal, elevation);
    if (!(local.det() > 0))
        return eDegenerateGeometry;

    changing();
    m_normal = normal;
    m_elevation = elevation;
    for (OdHatchLoop& loop : m_loops)
        loop.transformBy(local);
    for (OdGePoint2d& seed : m_seeds)
        seed = local * seed;
    for (OdHatchPatternLine& line : m_pattern)
        line.transformBy(local);
    m_patternAngle = (local * OdGeVector2d::polar(m_patternAngle)).angle();
    // The determinant is the factor by which areas grow, so its root is the factor for lengths:
    // scaling by 3 gives 9, and the pattern scale triples.
    m_patternScale *= std::sqrt(local.det());
    // Only a gradient's own angle is ever drawn or written: a hatch of none is given none to turn.
    if (m_gradient)
        m_gradient->angle = (local * OdGeVector2d::polar(m_gradient->angle)).angle();
    return eOk;
}

OdResult OdDbHatch::getGripPoints(OdGePoint3dArray& points) const
{
    if (OdGeExtents3d box; getGeomExtents(box) == eOk)
        points.append(box.center());
    return eOk;
}

OdResult OdDbHatch::moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset)
{
    return indexes.empty() ? eOk : transformBy(OdGeMatrix3d::translation(offset));
}

std::vector<OdGePoint2dArray> OdDbHatch::polygons(double deviation) const
{
    // Where no loop is marked external, the flags cannot tell islands from outer loops, so every
    // loop counts whatever the style.
    const bool nestingIsKnown = std::ranges::any_of(m_loops, [](const auto& loop) { return loop.type & kExternal; });
    const auto counts = [&](const OdHatchLoop& loop) {
        if (m_style == kNormal || !nestingIsKnown)
            return true;
        // For `kOuter` the mask is 17, so an outermost polyline of type 18 counts (18 & 17 = 16)
        // and a deeper one of type 2 does not. For `kIgnore` the mask is 1, and both drop out.
        return (loop.type & (m_style == kOuter ? kExternal | kOutermost : kExternal)) != 0;
    };

    std::vector<OdGePoint2dArray> result;
    for (const OdHatchLoop& loop : m_loops) {
        // Fewer than three points enclose no area, so such a loop is dropped just like one that
        // does not count.
        if (OdGePoint2dArray polygon = counts(loop) ? loop.polygon(deviation) : OdGePoint2dArray(); polygon.size() > 2)
            result.push_back(std::move(polygon));
    }
    return result;
}

OdResult OdDbHatch::explode(OdDbEntityPtrArray& parts) const
{
    constexpr double kDeviationPerSize = 1e-6;

    OdGeExtents3d box;
    if (m_solid || getGeomExtents(box) != eOk)
        return eNotApplicable;
    // The chord tolerance follows the hatch's size: a diagonal of 1000 gives 0.001. Since the
    // extents were found above, it is not derived from an empty box.
    const auto strokes = odClipHatchPattern(m_pattern, polygons(box.diagonal().length() * kDeviationPerSize));
    if (!strokes)
        return eNotApplicable;

    const OdGeMatrix3d toWorld = planeToWorld();
    for (const auto& [from, to] : *strokes) {
        const OdDbLinePtr line = OdDbLine::createObject();
        line->setPropertiesFrom(this);
        line->setStartPoint(toWorld * OdGePoint3d(from));
        line->setEndPoint(toWorld * OdGePoint3d(to));
        parts.append(line);
    }
    return eOk;
}

// Looks for a shape already kept, then for one it can borrow from the other use, and only then
// builds one. Threads may build the same shape at once; the last store stays, and the shared
// pointers keep the others alive for whoever still holds them.
std::shared_ptr<const OdDbHatch::Shape> OdDbHatch::shape(double deviation, ShapeUse use) const
{
    std::atomic<std::shared_ptr<const Shape>>& kept = m_shapes[use];
    // Straight loops give the same polygons, and so the same strokes, at every deviation: one shape serves all, where
    // a large drawing would keep two of each hatch, measured and drawn.
    const bool straight = std::ranges::all_of(m_loops, &OdHatchLoop::isStraight);
    if (std::shared_ptr<const Shape> found = kept.load(); found && (found->deviation == deviation || straight))
        return found;
    // Its polygons are those of the outline, which is drawn without its strokes.
    if (std::shared_ptr<const Shape> drawn = m_shapes[kWithStrokes].load(); use == kOutline && straight && drawn)
        return drawn;
    auto made = std::make_shared<Shape>();
    made->deviation = deviation;
    // The other use's polygons serve, where they were made at the same deviation.
    const std::shared_ptr<const Shape> other = m_shapes[use == kOutline ? kWithStrokes : kOutline].load();
    made->polygons = other && (other->deviation == deviation || straight)
                         ? other->polygons
                         : std::make_shared<const std::vector<OdGePoint2dArray>>(polygons(deviation));
    // Strokes are clipped to the polygons just chosen. They stay unset for an outline, for a solid
    // fill and for a pattern too dense to clip, and `subWorldDraw` fills the area in each case.
    if (use == kWithStrokes && !m_solid)
        made->strokes = odClipHatchPattern(m_pattern, *made->polygons);
    kept.store(made);
    // With straight loops the shape with strokes answers outline requests too, so the separate
    // outline is let go.
    if (use == kWithStrokes && straight)
        m_shapes[kOutline].store(nullptr);
    return made;
}

void OdDbHatch::changing()
{
    // The write check comes first: should it throw, the kept shapes still match the unchanged
    // data.
    assertWriteEnabled();
    reshaped();
}

void OdDbHatch::subDataReplaced()
{
    OdDbEntity::subDataReplaced();
    // Data read in whole bypasses the setters, so the shapes are dropped here without announcing
    // another change.
    reshaped();
}

void OdDbHatch::reshaped()
{
    for (auto& kept : m_shapes)
        kept.store(nullptr);
}

bool OdDbHatch::subWorldDraw(OdGiWorldDraw* draw) const
{
    // With fill mode off nothing is displayed, but draws for other purposes, such as measuring
    // extents, go on.
    if (odGiIsForDisplay(draw->regenType()) && draw->database() && !draw->database()->get(OdVar::FILLMODE))
        return true;
    const bool drawsLines = !m_solid && draw->regenType() != kOdGiForExtents;
    const std::shared_ptr<const Shape> drawn = shape(draw->deviation(), drawsLines ? kWithStrokes : kOutline);
    const std::optional<std::vector<OdHatchStroke>>& strokes = drawn->strokes;
    // From any distance at which it could be seen whole, a pattern that is too dense looks solid. Measured, the
    // hatch is its outline, whatever shape serves.
    if (!drawsLines || !strokes) {
        drawFill(draw, *drawn->polygons);
        return true;
    }

    const OdGeMatrix3d toWorld = planeToWorld();
    draw->subEntityTraits().setLineType({});
    for (const auto& [from, to] : *strokes) {
        if (draw->regenAbort())
            break;
        draw->geometry().worldLine(toWorld * OdGePoint3d(from), toWorld * OdGePoint3d(to));
    }
    return true;
}

std::optional<OdCmColor> OdDbHatch::gradientShownColor() const
{
    // A gradient is shown in its first colour.
    const Gradient& shown = gradient();
    if (shown.type == kGradientObject && !shown.stops.empty())
        return shown.stops.front().color;
    return std::nullopt;
}

void OdDbHatch::drawFill(OdGiWorldDraw* draw, const std::vector<OdGePoint2dArray>& polygons) const
{
    if (polygons.empty())
        return;
    std::vector<OdGePoint3dArray> loops;
    for (const OdGePoint2dArray& polygon : polygons)
        loops.push_back(inWorld(polygon, planeToWorld()));
    // The colour must be set before the area is drawn, as traits apply to the geometry that
    // follows them.
    if (const std::optional<OdCmColor> color = gradientShownColor())
        draw->subEntityTraits().setTrueColor(*color);
    draw->geometry().filledArea(loops);
}

// The calls stand in the order of the fields in the file, for reading as for writing, so moving
// one changes the format. The elevation travels as the z of a point: 2.5 is written as (0, 0,
// 2.5).
void OdDbHatch::describe(OdDbFiler& filer)
{
    OdDbEntity::describe(filer);
    filer.subclass("AcDbHatch");
    filer.converted(
        10, m_elevation, [](double elevation) { return OdGePoint3d(0, 0, elevation); },
        [](const OdGePoint3d& point) { return point.z; });
    OdDbPlaneFields::describeUnit(filer, 210, m_normal, m_normalInFile, OdGeVector3d::kZAxis);
    filer.field(2, m_patternName);
    filer.field(70, m_solid);
    filer.field(71, m_associative);
    filer.list(91, 92, m_loops, [&](OdHatchLoop& loop) { loop.describe(filer); });
    if (filer.isFile() && filer.isLoading())
        refuseUnknownEdges();
    filer.field(75, m_style);
    filer.field(76, m_patternType);
    describePattern(filer);
    filer.optional(47, m_pixelSize, 0.0);
    filer.list(98, 10, m_seeds);
    describeGradient(filer);
}

void OdDbHatch::refuseUnknownEdges() const
{
    // Such a path is damaged beyond telling what its numbers meant, and no reader takes it back.
    const auto isDamaged = [](const OdHatchLoop& loop) {
        return !loop.isPolyline() && !std::ranges::all_of(loop.edges, &OdHatchEdge::hasKnownKind);
    };
    if (std::ranges::any_of(m_loops, isDamaged))
        throw OdError(eInvalidInput, "One of its boundary paths has an edge of an unknown type.");
}

void OdDbHatch::describePattern(OdDbFiler& filer)
{
    // A solid hatch has no pattern data in a file. Undo and copies do not stop here, so angle,
    // scale and lines survive them even while the fill is solid.
    if (m_solid && filer.isFile() && !filer.isLoading())
        return;
    // A file's 30 degrees, turned to radians and back, would be written as 29.999999999999996.
    m_patternAngleInFile.describeDegrees(filer, 52, m_patternAngle);
    filer.exact(41, m_patternScale);
    filer.field(77, m_doubled);
    std::size_t index = 0;
    filer.list(78, 53, m_pattern, [&](OdHatchPatternLine& line) {
        // The index advances with the list, which pairs each line with the file form of its own
        // angle.
        m_lineAnglesInFile.at(filer, index++).describeDegrees(filer, 53, line.angle);
        filer.field(43, line.basePoint.x);
        filer.field(44, line.basePoint.y);
        // Lines no distance apart are no lines at all.
        filer.exact(45, line.offset.x);
        filer.exact(46, line.offset.y);
        filer.list(79, 49, line.dashes);
    });
}

void OdDbHatch::describeGradient(OdDbFiler& filer)
{
    // Saving skips a gradient without stops, and any gradient for versions before R2004. Loading
    // passes on, since the fields may be there.
    if (filer.isFile() && !filer.isLoading() && (gradient().stops.empty() || filer.version() < OdDb::kDwgR2004))
        return;
    // In place, so that no save, copy or undo copies the gradient; a hatch of none takes one only when given values.
    Gradient none;
    Gradient& described = m_gradient ? *m_gradient : none;
    filer.field(450, described.type);
    filer.field(451, described.reserved);
    // An angle in radians and shares of the fill, none of them a length.
    filer.exact(460, described.angle);
    filer.exact(461, described.shift);
    filer.field(452, described.oneColor);
    filer.exact(462, described.tint);
    filer.list(453, 463, described.stops, [&](Gradient::Stop& stop) {
        filer.exact(463, stop.position);
        filer.color(63, 421, stop.color);
    });
    filer.field(470, described.name);
    if (!filer.isLoading())
        return;
    // Values equal to the defaults are not kept, so a null pointer and a default gradient mean the
    // same. Otherwise values read into the local are moved to the heap, while an existing gradient
    // was already filled in place.
    if (described == Gradient())
        m_gradient.reset();
    else if (!m_gradient)
        m_gradient = std::make_unique<Gradient>(std::move(none));
}

const OdDbHatch::Gradient& OdDbHatch::gradient() const
{
    static const Gradient kNone;
    return m_gradient ? *m_gradient : kNone;
}
