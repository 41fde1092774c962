/*
 * Collects what a drawable draws into a display list and measures it along the way. The base class
 * breaks drawing down into primitives, which arrive at the overridden methods and pass through one
 * function that stores the points with the pen, marker and owner in force. Extents gather beside
 * the list, and are given up when they would not hold for other views or zooms. Each recording
 * takes the gathered state with it, so the next drawable starts afresh.
 */
#include "sdk/graphics/OdGiRecorder.h"

#include "sdk/database/OdDbEntity.h"

#include <QScopedValueRollback>

namespace {

constexpr double kLargestDeviationInPixels = 0.3;
/// About half a gigabyte, for one entity.
constexpr std::size_t kMostPoints = 16'000'000;

} // namespace

OdGiRecorder::OdGiRecorder(OdDbDatabase* database, const OdGiProjection& projection)
    : OdGiBaseVectorizer(database, projection)
{
    setDeviation(deviationFor(projection));
}

double OdGiRecorder::deviationFor(const OdGiProjection& projection)
{
    // Rounds down to a power of two: 1 and 1.1 pixels per unit both give 0.25, while 2 gives
    // 0.125. The deviation thus stays between half the limit and the limit.
    return std::exp2(std::floor(std::log2(kLargestDeviationInPixels / projection.pixelsPerUnit())));
}

OdGiRecorder::Recording OdGiRecorder::record(const OdGiDrawable* drawable)
{
    try {
        draw(drawable);
    } catch (const OdError&) {
        // One damaged entity must not keep the rest of a drawing off the screen.
    }
    // A recorder is used for many drawables in turn, and what it gathers grows by steps; the lists of a whole
    // drawing are kept.
    std::optional<Extents> extents = takeExtents();
    // The extents are taken first even if the view then rules them out, because taking them also
    // empties them for the next drawable.
    const bool dependsOnView = takeUsedView();
    if (dependsOnView)
        extents.reset();
    return {m_list.take(), takeUsedDeviation(), dependsOnView, std::move(extents)};
}

std::optional<OdGiRecorder::Extents> OdGiRecorder::takeExtents()
{
    const Extents extents = std::exchange(m_extents, {});
    // Both are taken before the test, whose short circuit would otherwise skip the second.
    const bool drawnForDisplay = takeDrawnForDisplay();
    const bool shapedByDeviation = takeShapedByDeviation();
    // Past the limit, primitives were dropped, so the box would be too small.
    if (drawnForDisplay || shapedByDeviation || m_list.pointCount() > kMostPoints)
        return std::nullopt;
    return extents;
}

void OdGiRecorder::draw(const OdGiDrawable* drawable)
{
    const OdDbObjectId id = drawable ? drawable->id() : OdDbObjectId();
    // A null drawable has a null id, which ends the test before the pointer is used.
    const bool isOwner = id && !regenAbort() && drawable->isKindOf(OdDbEntity::desc());
    // Drawables nest, so the new owner gets the current one as its parent, and the former owner
    // returns on leaving, even through an exception.
    const QScopedValueRollback owner(m_owner, isOwner ? m_list.addOwner(id, m_owner) : m_owner);
    OdGiBaseVectorizer::draw(drawable);
}

bool OdGiRecorder::regenAbort() const
{
    // The limit is tested before points are added, so the last primitive may carry the count past
    // it; from then on add() refuses more as well.
    return m_list.pointCount() > kMostPoints || OdGiBaseVectorizer::regenAbort();
}

void OdGiRecorder::polylineProc(Points points, OdGsMarker firstMarker)
{
    add(Kind::Polyline, points, OdGiDisplayList::kNone, firstMarker);
}

void OdGiRecorder::arcProc(const OdGiArc& arc)
{
    // Has to come before the switch below, which would make measure() ignore these corners too.
    if (const OdGeExtents3d box = arc.extents(); box.isValidExtents())
        measure(std::array{box.minPoint(), box.maxPoint()});
    const QScopedValueRollback chords(m_measuresPoints, false);
    OdGiBaseVectorizer::arcProc(arc);
}

void OdGiRecorder::courseProc(Points points)
{
    add(Kind::Course, points);
}

void OdGiRecorder::fillProc(std::span<const Points> loops)
{
    Kind kind = Kind::Fill;
    for (const Points loop : loops) {
        // The first loop that has points opens the fill and later ones join it. Empty, 4 and 3
        // points give a Fill of 4 and a FillLoop of 3.
        if (!loop.empty())
            add(std::exchange(kind, Kind::FillLoop), loop);
    }
}

void OdGiRecorder::glyphsProc(const OdGiFrame& frame, const OdGiTextShape& shape)
{
    addRectangle(Kind::Glyphs, frame, shape.ink, shape);
}

void OdGiRecorder::imageProc(const OdGiFrame& frame, const QImage& picture)
{
    addRectangle(Kind::Image, frame, {{0, 0}, {1, 1}}, picture);
}

void OdGiRecorder::rayProc(const OdGePoint3d& start, const OdGePoint3d& through)
{
    addEndless(Kind::Ray, start, through);
}

void OdGiRecorder::xlineProc(const OdGePoint3d& first, const OdGePoint3d& second)
{
    addEndless(Kind::Endless, first, second);
}

void OdGiRecorder::add(Kind kind, Points points, int attachment, OdGsMarker firstMarker)
{
    if (points.empty() || m_list.pointCount() > kMostPoints)
        return;
    // The two points of an endless line only fix its place and direction; addEndless() notes that
    // it is endless instead.
    if (kind != Kind::Ray && kind != Kind::Endless)
        measure(points);
    // A first marker other than 0 numbers the segments; with 0 the whole primitive carries the
    // marker of the traits.
    m_list.add({.kind = kind,
                .marksSegments = firstMarker != 0,
                .pen = effectivePen(),
                .marker = static_cast<int>(firstMarker ? firstMarker : subEntityTraits().selectionMarker()),
                .owner = m_owner,
                .attachment = attachment},
               points);
}

void OdGiRecorder::addRectangle(Kind kind, const OdGiFrame& frame, const OdGeExtents2d& box,
                                OdGiDisplayList::Attachment attachment)
{
    const OdGePoint2d& min = box.minPoint();
    const OdGePoint2d& max = box.maxPoint();
    // The corners go round the rectangle, so they form a closed outline in this order.
    const OdGePoint3d corners[] = {frame.at(min.x, min.y), frame.at(max.x, min.y), frame.at(max.x, max.y),
                                   frame.at(min.x, max.y)};
    add(kind, corners, m_list.addAttachment(std::move(attachment)));
}

void OdGiRecorder::addEndless(Kind kind, const OdGePoint3d& first, const OdGePoint3d& second)
{
    m_extents.isEndless = true;
    const OdGePoint3d points[] = {first, second};
    // The line type travels with the two points, since an endless line has no finite set of dashes
    // to record.
    const auto linetype = effectiveLinetype();
    add(kind, points, linetype ? m_list.addAttachment(*linetype) : OdGiDisplayList::kNone);
}

void OdGiRecorder::measure(Points points)
{
    if (!m_measuresPoints)
        return;
    for (const OdGePoint3d& point : points) {
        // A single infinite or undefined coordinate would spoil the box for all other points.
        if (point.isFinite())
            m_extents.box.addPoint(point);
    }
}
