// The corners within one polyline: all of them, or that of two picked segments.

#include "fillet/LuFilletChamferHelper.h"

#include "fillet/LuGeometry.h"
#include "fillet/lines/LuCornerMaker.h"
#include "fillet/polylines/LuWorkingPolyline.h"
#include "kernel/documents/LuActionRecorder.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"

using LuLines::Corner;
using LuLines::Result;
using Place = CLuWorkingPolyline::Place;

namespace {

/// Beside the polyline. An arc takes the polyline's normal, whichever way that faces.
void appendApart(const CLuFilletChamferHelper& helper, const CLuCornerMaker& maker, const CLuWorkingPolyline& polyline,
                 const Corner& corner)
{
    OdDbPlanarPolyline* source = polyline.entity();
    if (corner.arc)
        helper.CreateDbArc(*corner.arc, source->normal(), source->elevation(), source, source);
    else
        maker.append(corner, polyline.plane(), source, source);
}

/// One pass over the corners of a polyline, which counts what became of them.
class CornerWalk {
public:
    CornerWalk(const CLuFilletChamferHelper& helper, CLuCornerMaker::Operation operation, CLuWorkingPolyline& polyline)
        : m_helper(helper), m_maker(helper, operation), m_polyline(polyline)
    {}

    // Each segment is known by the vertex it starts from. A line answers for the corner where it
    // meets another line, and an arc for the corner between the lines on both its sides, so a line
    // that runs into an arc leaves that corner to the arc's visit.
    void run()
    {
        // The step is taken first, so that the walk passes over what a visit inserts or removes.
        for (Place next = m_polyline.vertices().begin(); next != m_polyline.vertices().end();) {
            const Place segment = next++;
            if (const auto kind = m_polyline.kind(segment); kind == OdDbPolyline::kLine)
                visitEndOfLine(segment);
            else if (kind == OdDbPolyline::kArc)
                visitArc(segment);
        }
    }

    // The count of finished corners is written even when it is zero, the others only when there is
    // something to tell. Divergent corners are mentioned for a fillet only.
    void summarize() const
    {
        using Helper = CLuFilletChamferHelper;
        if (m_maker.isFillet()) {
            write(m_done, Helper::tr("%1 line was filleted"), Helper::tr("%1 lines were filleted"));
            writeIfAny(m_divergent, Helper::tr("%1 was divergent"), Helper::tr("%1 were divergent"));
        } else {
            if (m_invalidAngle)
                m_maker.report(Result::kInvalidAngle);
            m_helper.write_message(Helper::tr("%1 lines were chamfered").arg(m_done));
        }
        writeIfAny(m_parallel, Helper::tr("%1 was parallel"), Helper::tr("%1 were parallel"));
        writeIfAny(m_tooShort, Helper::tr("%1 was too short"), Helper::tr("%1 were too short"));
    }

private:
    void visitEndOfLine(Place line)
    {
        const Place next = m_polyline.after(line);
        const OdDbPolyline::SegType kind = m_polyline.kind(next);
        if (kind == OdDbPolyline::kCoincident)
            ++m_parallel;
        else if (kind == OdDbPolyline::kLine && m_maker.hasNoSize())
            ++m_done;
        else if (kind == OdDbPolyline::kLine)
            join(line, next);
    }

    void visitArc(Place arc)
    {
        const Place previous = m_polyline.before(arc);
        const Place next = m_polyline.after(arc);
        if (!m_polyline.isLine(previous) || !m_polyline.isLine(next))
            return;
        // The half circle at the end of a slot lies between parallel sides; it is counted here and
        // left as it is.
        if (m_polyline.chord(previous).isParallelTo(m_polyline.chord(next)))
            ++m_parallel;
        else
            join(previous, next);
    }

    void join(Place incoming, Place outgoing)
    {
        const OdGeLineSeg2d line1 = m_polyline.chord(incoming);
        const OdGeLineSeg2d line2 = m_polyline.chord(outgoing);
        // The midpoints serve as picks, so each line keeps the side of the corner on which its
        // middle lies.
        const Corner corner = m_maker.make(line1, line2, line1.midPoint(), line2.midPoint());
        // Without trimming the polyline stays as it is, so a divergent corner can be drawn too.
        // With trimming only kSuccess may alter the vertices, as anything else would not fit the
        // direction in which the polyline runs.
        if (corner.isBuilt() && !m_maker.trims()) {
            appendApart(m_helper, m_maker, m_polyline, corner);
            ++m_done;
        } else if (corner.result == Result::kSuccess) {
            m_polyline.putCorner(incoming, outgoing, corner);
            ++m_done;
        } else {
            // The comparisons add 0 or 1. A bad angle is kept as a flag, so that summarize reports
            // it once however many corners it spoiled.
            m_tooShort += corner.result == Result::kTooShort;
            m_divergent += corner.result == Result::kDivergent;
            m_invalidAngle |= corner.result == Result::kInvalidAngle;
        }
    }

    void write(int count, const QString& singular, const QString& plural) const
    {
        // Zero takes the plural, as in "0 lines were filleted".
        m_helper.write_message((count == 1 ? singular : plural).arg(count));
    }

    void writeIfAny(int count, const QString& singular, const QString& plural) const
    {
        if (count > 0)
            write(count, singular, plural);
    }

    const CLuFilletChamferHelper& m_helper;
    const CLuCornerMaker m_maker;
    // Held by reference and changed in place; the caller commits it after the walk.
    CLuWorkingPolyline& m_polyline;
    int m_done = 0;
    int m_parallel = 0;
    int m_tooShort = 0;
    int m_divergent = 0;
    bool m_invalidAngle = false;
};

/// Two picked segments, in the order in which the polyline runs through them.
struct SegmentPair {
    Place incoming;
    Place outgoing;
    bool outgoingPickedFirst = false;
    /// Opposite sides of a closed polyline of four, which may meet either way round.
    bool facing = false;
};

/// Nothing when more than one segment lies between the two.
std::optional<SegmentPair> inOrder(CLuWorkingPolyline& polyline, int first, int second)
{
    // A step of 1 means neighbours, a step of 2 one segment in between.
    constexpr int kLongestStep = 2;
    const int count = polyline.numSegments();
    const auto isNear = [](int step) { return step > 0 && step <= kLongestStep; };
    // On a closed polyline the steps wrap round and add up to the count. With 5 segments, first 4
    // and second 0 give 1 forwards and 4 backwards, so the first pick is the incoming one. An open
    // polyline has one way only, and the other step is negative.
    const int forwards = polyline.isClosed() ? (second - first + count) % count : second - first;
    const int backwards = polyline.isClosed() ? count - forwards : -forwards;

    // The shorter way wins when both are near, as in a triangle with steps 1 and 2. On a tie, such
    // as 2 and 2 among four sides, the second pick becomes the incoming segment and the pair is
    // marked as facing.
    if (isNear(backwards) && (!isNear(forwards) || backwards <= forwards))
        return SegmentPair{polyline.at(second), polyline.at(first), true, backwards == forwards};
    if (isNear(forwards))
        return SegmentPair{polyline.at(first), polyline.at(second)};
    return std::nullopt;
}

/// The far ends are kept. A chamfer's first size belongs to the segment that was picked first.
Corner cornerBetween(const CLuCornerMaker& maker, const OdGeLineSeg2d& incoming, const OdGeLineSeg2d& outgoing,
                     bool outgoingPickedFirst)
{
    // A fillet has one radius for both sides, so the order of the picks does not matter to it.
    if (maker.isFillet() || !outgoingPickedFirst)
        return maker.make(incoming, outgoing, incoming.startPoint(), outgoing.endPoint());
    Corner corner = maker.make(outgoing, incoming, outgoing.endPoint(), incoming.startPoint());
    // The corner was made from the outgoing segment; turned round, its first leg belongs to the
    // incoming one again, as putBetween expects.
    corner.reverse();
    return corner;
}

/// False when the polyline would not run into the corner along one segment and out of it along the other.
bool putBetween(CLuWorkingPolyline& polyline, const SegmentPair& pair, Corner corner)
{
    // The directions are compared afresh because trim judges by the order in which it is given the
    // entities, which for a chamfer may be the reverse of the polyline's.
    const bool keepsEnd1 = corner.first.runsAlong(polyline.chord(pair.incoming));
    const bool keepsEnd2 = corner.second.runsAlong(polyline.chord(pair.outgoing));
    if (!keepsEnd1 && keepsEnd2) {
        polyline.putCorner(pair.incoming, pair.outgoing, corner);
    } else if (pair.facing && keepsEnd1 && !keepsEnd2) {
        // Here the two sides meet beyond the incoming one's start, so the roles are swapped: the
        // polyline enters the corner along the outgoing segment, and the corner has to lead the
        // same way.
        corner.reverse();
        polyline.putCorner(pair.outgoing, pair.incoming, corner);
    } else {
        return false;
    }
    return true;
}

} // namespace

void CLuFilletChamferHelper::PolylineMode(Operation operation, OdDbCurvePtr polyline)
{
    CLuWorkingPolyline working(polyline);
    CornerWalk walk(*this, operation, working);
    walk.run();
    // The walk works on the working polyline, so its changes have to be committed once it is over.
    working.commit();
    walk.summarize();
}

void CLuFilletChamferHelper::PolylineSegmentsMode(Operation operation, OdDbCurvePtr polyline, OdGePoint3d pick1,
                                                  OdGePoint3d pick2)
{
    const CLuCornerMaker maker(*this, operation);
    // With nothing to trim and no size there would be nothing to draw, so the command ends without
    // a message.
    if (!maker.trims() && maker.hasNoSize())
        return;

    CLuWorkingPolyline working(polyline);
    const int first = working.indexAt(pick1);
    const int second = working.indexAt(pick2);
    // This also spares inOrder a step of zero, which on a closed polyline would count as a full
    // turn.
    if (first == second) {
        return write_message(maker.isFillet() ? tr("Cannot fillet an entity with itself.")
                                              : tr("Cannot chamfer an entity with itself."));
    }
    if (!working.isLine(working.at(first)) || !working.isLine(working.at(second))) {
        return write_message(maker.isFillet() ? tr("Cannot fillet polyline arc and line segments.")
                                              : tr("Cannot chamfer polyline arc segments."));
    }
    const auto pair = inOrder(working, first, second);
    if (!pair)
        return write_message(tr("Lines belonging to polylines must be consecutive or separated by one segment."));
    const OdGeLineSeg2d incoming = working.chord(pair->incoming);
    const OdGeLineSeg2d outgoing = working.chord(pair->outgoing);
    // Has to come before the corner is made, since a fillet of parallel segments would yield a
    // half circle whatever the radius.
    if (incoming.isParallelTo(outgoing))
        return write_message(tr("Lines are parallel."));

    Corner corner = cornerBetween(maker, incoming, outgoing, pair->outgoingPickedFirst);
    const QString diverge = tr("Selected line segments diverge.");
    if (!maker.trims()) {
        // Facing sides are exempt, because they may just as well meet at their other ends.
        if (corner.result == kDivergent && !pair->facing)
            write_message(diverge);
        else if (corner.isBuilt())
            appendApart(*this, maker, working, corner);
    } else if (!corner.isBuilt()) {
        maker.report(corner.result);
    } else if (putBetween(working, *pair, std::move(corner))) {
        // Committed only once the corner is in place; a refused pair ends with the message alone.
        working.commit();
    } else {
        write_message(diverge);
    }
}

bool CLuFilletChamferHelper::PolylineCorners(Operation operation, const OdDbObjectId& id, CLuActionRecorder& recorder,
                                             const std::function<void()>& startUndo)
{
    const OdDbCurvePtr polyline = id.openAs<OdDbCurve>(OdDb::kForWrite);
    if (!polyline || !LuGeometry::IsPolyline(polyline)) {
        write_message(tr("Specified entity is not a PolyLine"));
        return false;
    }
    // Called only after the entity has been accepted, so that a wrong selection starts no undo
    // step, and before anything is changed.
    startUndo();
    // Other kinds of polyline are worked on as well, but no action is recorded for them.
    if (OdDbPolyline::cast(polyline)) {
        const bool fillet = operation == kFillet;
        recorder.AddAction(fillet ? LuActionKind::kFillet : LuActionKind::kChamfer,
                           {CLuString(fillet ? "FILLET" : "CHAMFER"), polyline->getDbHandle(), polyline->isA()});
    }
    PolylineMode(operation, polyline);
    // True means that the entity was a polyline, even if none of its corners could be changed.
    return true;
}
