/*
 * Draws a polyline interactively: a loop asks for one segment after another, as a line or an arc,
 * and the request for each option turns its answers into an end point and a bulge. The segment is
 * appended to a working polyline that belongs to no drawing, and store() then brings the drawing's
 * copy up to date. Requests and previews read the working polyline, in whose plane the 2D points
 * lie. A request that ends without a point leaves its reason in the entered keyword, which is read
 * before the next request is made.
 */
#include "kernel/documents/LuDocument.h"
#include "trackers/previews/polylines/LuElasticPlineAngleCenterTracker.h"
#include "trackers/previews/polylines/LuElasticPlineAngleRadiusTracker.h"
#include "trackers/previews/polylines/LuElasticPlineAngleTracker.h"
#include "trackers/previews/polylines/LuElasticPlineArcBuldgeTracker.h"
#include "trackers/previews/polylines/LuElasticPlineArcRadiusTracker.h"
#include "trackers/previews/polylines/LuElasticPlineArcTracker.h"
#include "trackers/previews/polylines/LuElasticPlineCenterAngleTracker.h"
#include "trackers/previews/polylines/LuElasticPlineCenterLengthTracker.h"
#include "trackers/previews/polylines/LuElasticPlineCenterTracker.h"
#include "trackers/previews/polylines/LuElasticPlineConstantTracker.h"
#include "trackers/previews/polylines/LuElasticPlineLengthTracker.h"
#include "trackers/previews/polylines/LuElasticPlinePreviewTracker.h"
#include "trackers/previews/polylines/LuPlineSegment.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

#include <algorithm>

namespace workbench {
namespace {

/// The included angle of the lesser arc over a chord; a half circle's for a chord that is too long.
double angleOverChord(double chord, double radius)
{
    // A chord c of a circle with radius r spans 2 * asin(c / 2r): radius 5 and chord 5 give
    // asin(0.5), 30 degrees, so an angle of 60. A chord of 12 would ask for asin(1.2), which is
    // not a number; the limit of 1 makes it 180 degrees. The radius must not be zero.
    return 2 * std::asin(std::min(chord / (2 * radius), 1.0));
}

/// Shows the arc whose chord is as long as the cursor is far from its start. The base reads an angle from the cursor,
/// so it is given the point that stands for that arc's.
class ChordPreview : public CLuElasticPlineCenterLengthTracker {
public:
    // Start and centre come in the polyline's plane. They are also kept as world points, because
    // the cursor they are measured against is a world point.
    ChordPreview(CLuDocument* document, const OdDbPolylinePtr& polyline, const OdGePoint2d& start,
                 const OdGePoint2d& center)
        : CLuElasticPlineCenterLengthTracker(nullptr, document, polyline, OdGePoint3d(center),
                                             OdGeVector3d(center - start)),
          m_start(polyline->plane().evalPoint(start)), m_center(polyline->plane().evalPoint(center))
    {}

    // The distance from start to cursor is taken as the chord, and the base gets a point at the
    // resulting angle from the working plane's x axis, seen from the centre. With radius 10 and
    // the cursor 10 from the start, that point lies at 60 degrees, wherever the cursor itself is.
    void setValue(const OdGePoint3d& cursor) override
    {
        const OdGePlane plane = GetWorkingPlane();
        const double angle = angleOverChord(m_start.distanceTo(cursor), m_start.distanceTo(m_center));
        CLuElasticPlineCenterLengthTracker::setValue(m_center + plane.xAxis().rotateBy(angle, plane.normal()));
    }

private:
    OdGePoint3d m_start;
    OdGePoint3d m_center;
};

/// One run of POLYLINE. The drawing has the polyline whenever it has a segment, so Escape keeps what has been drawn.
class PolylineCommand {
public:
    PolylineCommand(CLuCommandContext& context, const OdGePoint3d& start)
        : m_io(*context.GetUserIO()), m_document(context.GetDocument()), m_database(*context.GetDatabase())
    {
        m_polyline->setDatabaseDefaults(&m_database);
        m_polyline->setNormal(m_database.GetWorkingPlane().normal());
        // The elevation is the plane's distance from the origin along the normal: for normal
        // (0,0,1) and start (3,4,5) it is 5.
        m_polyline->setElevation(start.asVector().dotProduct(m_polyline->normal()));
        m_polyline->setThickness(m_database.get(OdVar::THICKNESS));
        m_polyline->setPlinegen(m_database.get(OdVar::PLINEGEN));
        m_polyline->setConstantWidth(m_database.get(OdVar::PLINEWID));
        // flat() reads the plane, so the first vertex has to wait until normal and elevation are
        // set. Nothing is stored yet: a run that ends here leaves no polyline in the drawing.
        m_polyline->addVertexAt(0, flat(start));
    }

    void run()
    {
        for (;;) {
            // The mode is read on each turn, so Arc and Line take effect with the next request. No
            // segment means that a keyword was entered or that the user pressed Enter, which
            // leaves the keyword empty.
            if (const auto segment = m_drawingArcs ? askArc() : askLine()) {
                add(*segment);
                continue;
            }
            const CLuString option = m_io.GetEnteredKeyword();
            if (option.isEmpty())
                return;
            if (option == "_Close")
                return close();
            obey(option);
        }
    }

private:
    // Points in the polyline's plane

    OdGePoint2d flat(const OdGePoint3d& world) const { return m_polyline->plane().paramOf(world); }
    OdGePoint3d world(const OdGePoint2d& point) const { return m_polyline->plane().evalPoint(point); }
    // Also the number of segments, as the polyline stays open until close(): three vertices give
    // 2.
    int lastIndex() const { return m_polyline->numVerts() - 1; }
    OdGePoint2d last() const { return vertex(lastIndex()); }

    OdGePoint2d vertex(int index) const
    {
        OdGePoint2d point;
        m_polyline->getPointAt(index, point);
        return point;
    }

    /// For an angle from the working plane's x axis.
    OdGeVector2d direction(double angle) const
    {
        // The polyline's plane may have another x axis than the working plane. If the working axis
        // lies at 30 degrees in it, an angle of 15 becomes 45. Callers multiply the result by a
        // length, so it has to be a unit vector.
        return OdGeVector2d::polar(m_database.GetWorkingPlane().xAxis().angleOnPlane(m_polyline->plane()) + angle);
    }

    /// In which the polyline ends.
    OdGeVector2d tangent() const
    {
        // A bulge is kept at the vertex where its segment starts, so the last segment's is one
        // before the last vertex. With a single vertex there is no segment, and the working
        // plane's x axis serves as the direction.
        const int previous = lastIndex() - 1;
        return previous < 0 ? direction(0)
                            : LuPlineSegment{last(), m_polyline->getBulgeAt(previous)}.endTangent(vertex(previous));
    }

    // Requests

    template <class Tracker, class... Arguments>
    Tracker previewBy(const Arguments&... arguments) const
    {
        return Tracker(nullptr, m_document, m_polyline, arguments...);
    }

    CLuElasticPlinePreviewTracker still() const { return previewBy<CLuElasticPlinePreviewTracker>(); }

    CLuElasticPlineArcTracker tangentArc(const OdGeVector2d& tangent) const
    {
        return previewBy<CLuElasticPlineArcTracker>(OdGeVector3d(tangent), world(last()));
    }

    /// The request that offers Close and Undo, and where Enter ends the command.
    std::optional<OdGePoint2d> askNextPoint(const CLuString& prompt, CLuKeywordArray keywords,
                                            CLuEdInputTracker&& preview)
    {
        // Closing needs an area: one segment will do if an arc is involved, two lines would only
        // retrace each other. After one straight segment the last index is 1, so Close is offered
        // while drawing arcs (1 > 0) but not while drawing lines (1 > 1). In arc mode the keyword
        // takes two capitals, because CEnter begins with C too.
        if (lastIndex() > (m_drawingArcs || m_polyline->hasBulges() ? 0 : 1))
            keywords.push_back("_Close", m_drawingArcs ? "CLose" : "Close");
        // undo() relies on this: without a segment it would remove the only vertex and leave no
        // last point.
        if (lastIndex() > 0)
            keywords.push_back("_Undo", "Undo");
        m_io.SetKeywords(CLuUserIO::kDashedRubberBand, keywords);
        const OdGePoint3d base = world(last());
        OdGePoint3d point;
        const int result = unlessCancelled(m_io.GetPoint(prompt, nullptr, &base, &point, &preview, {}, m_drawingArcs));
        return result == LuResult::kNormal ? std::optional(flat(point)) : std::nullopt;
    }

    // Returns nothing when one of the keywords was entered instead of a point. Callers that offer
    // no keywords dereference the answer at once, so a caller that adds some must check it first.
    std::optional<OdGePoint2d> askVertex(const CLuString& prompt, const OdGePoint2d& base, CLuEdInputTracker&& preview,
                                         const CLuKeywordArray& keywords = {})
    {
        const OdGePoint3d from = world(base);
        const auto point = askPointOr(m_io, prompt, keywords, &from, &preview);
        return point ? std::optional(flat(*point)) : std::nullopt;
    }

    double askLength(const CLuString& prompt, CLuEdInputTracker&& preview)
    {
        return *askLengthOr(m_io, prompt, {}, world(last()), &preview);
    }

    OdGeVector2d askHeading(const CLuString& prompt, CLuEdInputTracker&& preview)
    {
        return direction(askDirection(m_io, prompt, world(last()), &preview));
    }

    double askIncludedAngle(const OdGePoint2d& base, CLuEdInputTracker&& preview)
    {
        for (;;) {
            const double angle = *askAngleOr(m_io, "Specify included angle, counter-clockwise", {}, world(base),
                                             &preview, m_database.GetWorkingPlane().xAxis());
            // The sine of half the angle is positive between none and a full turn: 270 degrees
            // gives sin 135, about 0.71, while 0 and 360 both give 0 and -90 gives a negative
            // value. The tolerance also turns away angles so small that the chord would vanish.
            if (std::sin(angle / 2) > OdGeContext::gTol.equalVector())
                return angle;
            m_io.PrintMessage("The angle must be more than none and less than a full turn.");
        }
    }

    // Segments

    std::optional<LuPlineSegment> askLine()
    {
        const auto end =
            askNextPoint("Specify next point", {"Arc", "Length"}, previewBy<CLuElasticPlineConstantTracker>());
        return end ? std::optional(LuPlineSegment{*end}) : std::nullopt;
    }

    std::optional<LuPlineSegment> askArc()
    {
        CLuKeywordArray keywords{"Angle", "Direction", "Line", "Radius", "Through"};
        keywords.push_back("_Center", "CEnter");
        // The arc leaves in the direction in which the polyline ends, so its end point alone
        // determines it. Preview and result are given the same tangent.
        const auto end = askNextPoint("Specify end point of arc", keywords, tangentArc(tangent()));
        return end ? std::optional(LuPlineSegment::tangentTo(last(), tangent(), *end)) : std::nullopt;
    }

    LuPlineSegment askLineByLength()
    {
        const double length =
            askLength("Specify length", previewBy<CLuElasticPlineLengthTracker>(OdGeVector3d(tangent())));
        // Continues straight on, also from the end of an arc: from (4,0) with tangent (1,0), a
        // length of 3 ends at (7,0).
        return {last() + tangent() * length};
    }

    LuPlineSegment askArcByDirection()
    {
        const OdGeVector2d heading = askHeading("Specify direction at start", still());
        return LuPlineSegment::tangentTo(last(), heading,
                                         *askVertex("Specify end point of arc", last(), tangentArc(heading)));
    }

    LuPlineSegment askArcByAngle()
    {
        const double angle = askIncludedAngle(last(), still());
        if (const auto end = askVertex("Specify end point of arc", last(),
                                       previewBy<CLuElasticPlineAngleTracker>(angle), {"Center", "Radius"}))
            return LuPlineSegment::withAngle(*end, angle);
        // Only Center and Radius were offered, so whatever is not Radius is Center. The keyword is
        // read before the next request can replace it.
        if (m_io.GetEnteredKeyword() == "_Radius")
            return askChordDirection(askLength("Specify radius", still()), angle);
        const auto center = askVertex("Specify center point", last(),
                                      previewBy<CLuElasticPlineAngleCenterTracker>(angle, OdGePoint3d(last())));
        return LuPlineSegment::aroundCenter(last(), *center, angle);
    }

    LuPlineSegment askChordDirection(double radius, double angle)
    {
        // The chord of an arc is 2r * sin(angle / 2): radius 5 and 90 degrees give 10 * 0.707,
        // about 7.07. An arc of 270 degrees has the same chord, so the segment is built from the
        // angle as well as the end point.
        const double chord = 2 * radius * std::sin(angle / 2);
        const OdGeVector2d heading = askHeading(
            "Specify direction of chord", previewBy<CLuElasticPlineAngleRadiusTracker>(angle, world(last()), chord));
        return LuPlineSegment::withAngle(last() + heading * chord, angle);
    }

    LuPlineSegment askArcByRadius()
    {
        const double radius = askLength("Specify radius", still());
        for (;;) {
            const auto end =
                askVertex("Specify end point of arc", last(),
                          previewBy<CLuElasticPlineArcRadiusTracker>(radius, OdGePoint3d(last())), {"Angle"});
            if (!end)
                return askChordDirection(radius, askIncludedAngle(last(), still()));
            // A bulge of 0 is taken to mean that no such arc exists. A radius of 2, for instance,
            // cannot span points 5 apart, as the diameter is 4. The radius is kept and only the
            // end point is asked again.
            if (const LuPlineSegment arc = LuPlineSegment::withRadius(last(), radius, *end); arc.bulge != 0)
                return arc;
            m_io.PrintMessage("No arc of that radius leads there.");
        }
    }

    OdGePoint2d askOtherVertex(const CLuString& prompt)
    {
        for (;;) {
            // A centre on the last vertex would mean a radius of zero, by which angleOverChord()
            // would divide; an end point there would leave an arc without a chord.
            if (const OdGePoint2d point = *askVertex(prompt, last(), still()); !point.isEqualTo(last()))
                return point;
            m_io.PrintMessage(kSamePoint);
        }
    }

    LuPlineSegment askArcByCenter()
    {
        const OdGePoint2d center = askOtherVertex("Specify center point");
        const OdGeVector3d toCenter(center - last());
        if (const auto toward =
                askVertex("Specify end point of arc", center,
                          previewBy<CLuElasticPlineCenterTracker>(OdGePoint3d(center), toCenter), {"Angle", "Length"}))
            return LuPlineSegment::aroundCenterToward(last(), center, *toward);
        // Both keywords lead to an included angle, given directly or derived from a chord; the arc
        // is then built in the same way.
        const double angle =
            m_io.GetEnteredKeyword() == "_Angle"
                ? askIncludedAngle(center, previewBy<CLuElasticPlineCenterAngleTracker>(OdGePoint3d(center), toCenter))
                : askAngleByChord(center);
        return LuPlineSegment::aroundCenter(last(), center, angle);
    }

    double askAngleByChord(const OdGePoint2d& center)
    {
        const double radius = center.distanceTo(last());
        for (;;) {
            const double chord =
                askLength("Specify length of chord", ChordPreview(m_document, m_polyline, last(), center));
            // The tolerance admits a chord a hair longer than the diameter, which angleOverChord()
            // turns into a half circle. With radius 5, a chord of 8 gives 2 * asin(0.8), about 106
            // degrees, and 11 is asked again.
            if (chord <= 2 * radius + OdGeContext::gTol.equalPoint())
                return angleOverChord(chord, radius);
            m_io.PrintMessage("The chord cannot be longer than the diameter.");
        }
    }

    LuPlineSegment askArcThrough()
    {
        const OdGePoint2d end = askOtherVertex("Specify end point of arc");
        // The preview bends a segment that already exists, so the new one is added, straight, to a
        // copy and the working polyline stays as it was. With three vertices, lastIndex() is 2,
        // which is the index of the added segment in the copy.
        const OdDbPolylinePtr straight = m_polyline->clone();
        straight->addVertexAt(straight->numVerts(), end);
        for (;;) {
            const auto onArc = askVertex(
                "Specify point on arc", end,
                CLuElasticPlineArcBuldgeTracker(nullptr, m_document, straight, lastIndex(), world(last()), world(end)));
            if (const auto arc = LuPlineSegment::through(last(), *onArc, end))
                return *arc;
            m_io.PrintMessage(kPointsInRow);
        }
    }

    // Changes

    void obey(const CLuString& option)
    {
        // run() has dealt with Close, so the last branch is left for Through. A new keyword needs
        // a branch of its own, or it would start that request.
        if (option == "_Arc" || option == "_Line")
            m_drawingArcs = option == "_Arc";
        else if (option == "_Undo")
            undo();
        else if (option == "_Length")
            add(askLineByLength());
        else if (option == "_Angle")
            add(askArcByAngle());
        else if (option == "_Center")
            add(askArcByCenter());
        else if (option == "_Direction")
            add(askArcByDirection());
        else if (option == "_Radius")
            add(askArcByRadius());
        else
            add(askArcThrough());
    }

    void add(const LuPlineSegment& segment)
    {
        if (segment.end.isEqualTo(last()))
            return m_io.PrintMessage(kSamePoint);
        // The bulge belongs to the vertex where the segment starts, so it is set while that vertex
        // is still the last. With two vertices it goes to index 1, and the end point becomes
        // vertex 2.
        m_polyline->setBulgeAt(lastIndex(), segment.bulge);
        m_polyline->addVertexAt(lastIndex() + 1, segment.end);
        store();
    }

    void undo()
    {
        m_polyline->removeVertexAt(lastIndex());
        // The vertex that is now last still carries the removed segment's bulge. Left there, it
        // would bend a closing line and count in hasBulges().
        m_polyline->setBulgeAt(lastIndex(), 0);
        store();
    }

    void close()
    {
        // If the end already lies on the start, that vertex is dropped and the segment leading to
        // it becomes the closing one: a square drawn with five vertices keeps four. Otherwise
        // closing adds a segment, an arc tangent to the end in arc mode and a line in line mode.
        if (last().isEqualTo(vertex(0)))
            m_polyline->removeVertexAt(lastIndex());
        else if (m_drawingArcs)
            m_polyline->setBulgeAt(lastIndex(), LuPlineSegment::tangentTo(last(), tangent(), vertex(0)).bulge);
        m_polyline->setClosed(true);
        store();
    }

    void store()
    {
        m_database.set(OdVar::LASTPOINT, world(last()));
        // The drawing gets a clone, so the working polyline can change without an open database
        // object. Later calls copy its state into that same object.
        if (m_stored.isNull()) {
            m_stored = m_database.AppendToActiveBlock(OdDbPolylinePtr(m_polyline->clone()));
            return;
        }
        // The current layer may be locked.
        const OdDbPolylinePtr stored = m_stored.safeOpenObject(OdDb::kForWrite, false, true);
        // A lone vertex is what undoing the first segment leaves. The object is then erased and
        // its id cleared, so that the next segment appends a new one.
        if (lastIndex() > 0) {
            stored->setFrom(*m_polyline);
        } else {
            odCheck(stored->erase());
            m_stored = {};
        }
    }

    CLuUserIO& m_io;
    CLuDocument* m_document;
    CLuDatabase& m_database;
    OdDbPolylinePtr m_polyline = OdDbPolyline::createObject(); ///< In no drawing.
    // Null while the drawing has no polyline.
    OdDbObjectId m_stored;
    bool m_drawingArcs = false;
};

int drawPolyline(CLuCommandContext& context)
{
    // The start is asked for first, because the constructor derives the polyline's plane from it.
    PolylineCommand(context, askPoint(*context.GetUserIO(), "Specify start point")).run();
    return LuResult::kNormal;
}

const CommandGroup group("Draw", {{"POLYLINE", "Polyline", "Draws one object of lines and arcs", drawPolyline}});

} // namespace
} // namespace workbench
