// The temporary dimensions of the dimension input: on what a command draws, and on the object whose grip the cursor
// hovers over. The same geometry places the boxes, is handed to the view and is painted over it.

#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/LuDynamicInputUtils.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/dimension/LuCustomDimInput.h"
#include "dyninput/dimension/LuDimensionInput.h"
#include "dyninput/dimension/LuDimensionInputShared.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/input/LuRequest.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/database/objects/OdDbGroup.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/geometry/OdGeCircArc3d.h"
#include "sdk/geometry/OdGeConstants.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTextDocumentFragment>
#include <cmath>

using namespace LuDynamicInputValues;
using namespace LuDimensionInputShared;

namespace {

// The numbers from 2 to 4 are also those that CLuCustomDimInput::Update takes, so they cannot be
// renumbered here alone. Only kLayout moves boxes; the other passes hand a null box to the drawing
// helpers.
enum Pass : int { kLabel = 1, kLayout = 2, kDrawables = 3, kOverlay = 4 };

// The picture mode of the display settings: the boxes are painted as pictures instead of shown as widgets.
constexpr int kPictureMode = 0x1;

const QColor kDimensionGrey(127, 127, 127, 255);

// kOther covers prompts that ask for neither, such as one for a centre point; drawObjects then
// goes on to the dimensions of the current type.
enum class CirclePrompt { kOther, kRadius, kDiameter };

// The phrase is translated before the comparison, as the prompt is shown in the user's language.
// The lengths are compared before the next character is read, so a prompt that ends with the
// phrase is not read past its end.
bool startsWithPhrase(const QString& prompt, const char* phrase)
{
    const QString translated = QCoreApplication::translate("CLuDimensionInput", phrase);
    if (!prompt.startsWith(translated, Qt::CaseInsensitive))
        return false;
    // "Specify radius" but not "Specify radiusless".
    return prompt.size() == translated.size() || !prompt[translated.size()].isLetter();
}

// Only the beginning of the prompt decides: "Specify base radius or [Diameter]" gives kRadius,
// although it names the diameter too. Rich text is made plain and trimmed first, since a leading
// tag or space would hide the phrase.
CirclePrompt circlePromptOf(const QString& prompt)
{
    static const char* const radius[] = {QT_TRANSLATE_NOOP("CLuDimensionInput", "Specify radius"),
                                         QT_TRANSLATE_NOOP("CLuDimensionInput", "Specify base radius"),
                                         QT_TRANSLATE_NOOP("CLuDimensionInput", "Specify top radius"),
                                         QT_TRANSLATE_NOOP("CLuDimensionInput", "Specify outer radius")};
    static const char* const diameter[] = {QT_TRANSLATE_NOOP("CLuDimensionInput", "Specify diameter"),
                                           QT_TRANSLATE_NOOP("CLuDimensionInput", "Specify base diameter"),
                                           QT_TRANSLATE_NOOP("CLuDimensionInput", "Specify top diameter"),
                                           QT_TRANSLATE_NOOP("CLuDimensionInput", "Specify outer diameter")};
    const QString text =
        (Qt::mightBeRichText(prompt) ? QTextDocumentFragment::fromHtml(prompt).toPlainText() : prompt).trimmed();
    for (const char* phrase : radius)
        if (startsWithPhrase(text, phrase))
            return CirclePrompt::kRadius;
    for (const char* phrase : diameter)
        if (startsWithPhrase(text, phrase))
            return CirclePrompt::kDiameter;
    return CirclePrompt::kOther;
}

/// The prompt that the prompt box shows; before it has one, that of the waiting request.
CLuString promptOf(const CLuDynamicInputTracker& tracker)
{
    CLuString shown;
    if (tracker.getPromptString(shown) && !shown.isEmpty())
        return shown;
    const CLuDocument* document = tracker.document();
    const CLuRequest* request = document && document->GetUserIO() ? document->GetUserIO()->GetRequest() : nullptr;
    // Without a request the prompt is empty, which circlePromptOf takes as kOther.
    return request ? request->prompt : CLuString();
}

// The x axis crossed with the y axis of the working plane, so the normal follows a turned plane
// instead of being the world's z axis.
OdGeVector3d planeNormal(const CLuInputPointManager& points)
{
    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    points.GetWorkingPlane().getCoordSystem(origin, xAxis, yAxis);
    return xAxis.crossProduct(yAxis);
}

// An arc segment is shown by the two radii to its ends, a straight one by its length. `flag` and
// the order of the two points are passed on for the length, where drawBeside uses the order to
// choose the side. No box is given, as a hovered object has none to place.
void drawSegment(CLuTrackerContext* context, const OdDbPolyline& polyline, int segment, const OdGePoint3d& from,
                 const OdGePoint3d& to, bool flag, int pass)
{
    if (polyline.segType(segment) == OdDbPolyline::kArc) {
        OdGeCircArc3d arc;
        polyline.getArcSegAt(segment, arc);
        CLuDynamicInputUtils::drawLine(context, from, arc.center(), nullptr, pass);
        CLuDynamicInputUtils::drawLine(context, to, arc.center(), nullptr, pass);
    } else {
        CLuDynamicInputUtils::drawLineDimension(context, from, to, nullptr, pass, flag, OdGePoint3d::kOrigin);
    }
}

} // namespace

void CLuDimensionInput::DrawInputBox(CLuTrackerContext* context, const CLuHitTestInfo* hit)
{
    const CLuDynamicInputTracker* own = tracker();
    // The visibility check also collects the hovered grips, so it has to run before canDrawHover
    // is asked below.
    if (!own || !checkInputVisibility(context, hit))
        return;

    if (QPainter* painter = context ? context->GetPainter() : nullptr) {
        if (DynSettings::get() & kPictureMode) {
            // The painter's opacity is changed for the pictures alone and put back afterwards;
            // otherwise the dimensions drawn next would be as transparent as the boxes.
            const qreal opacity = painter->opacity();
            painter->setOpacity(own->getControlTransparency());
            for (CLuDynamicInputBox* box : m_inputBoxes) {
                const QPixmap picture = box->pixmap();
                if (picture.isNull())
                    continue;
                // An opaque black image of the size of the box's frame lies under the picture, so
                // that transparent parts of the picture show black and not the drawing. Both are
                // painted with the transparency of the controls.
                QImage backing(box->frameSize(), QImage::Format_ARGB32);
                backing.fill(QColor(0, 0, 0, 255));
                painter->drawImage(box->frameGeometry().topLeft(), backing);
                painter->drawPixmap(box->frameGeometry().topLeft(), picture);
            }
            painter->setOpacity(opacity);
        }
        painter->setPen(QPen(kDimensionGrey));
        QBrush brush;
        brush.setColor(kDimensionGrey);
        painter->setBrush(brush);
    }

    // Hovered objects are painted in the kLabel pass, in which an arc leaves out its extension
    // lines; what a command draws uses kOverlay.
    if (canDrawHover())
        DrawAllDimensions(context, kLabel);
    else
        drawObjects(context, kOverlay);
}

void CLuDimensionInput::DrawRQInputBox(CLuTrackerContext* context, const CLuHitTestInfo* hit)
{
    // Custom dimensions come before hovered grips here, and a true result means that they have
    // been handed over. DrawInputBox has it the other way round: it looks at the hovered grip
    // first and reaches custom dimensions only through drawObjects.
    if (!checkInputVisibility(context, hit) ||
        CLuCustomDimInput::Update(m_pDocument, context, this, m_inputBoxes, kDrawables))
        return;
    if (canDrawHover())
        DrawAllDimensions(context, kDrawables);
    else
        drawObjects(context, kDrawables);
}

// Chooses what to draw by a chain of cases, of which the first that fits ends the call: custom
// dimensions, the axis of an ellipse, the radius or diameter of a circle or box, and last the
// length and angle between the base point and the lock point. Layout, drawables and overlay take
// the same way through it, which keeps the boxes on the dimensions that are seen.
void CLuDimensionInput::drawObjects(CLuTrackerContext* context, int pass)
{
    CLuDynamicInputTracker* own = tracker();
    CLuInputPointManager* points = inputPointsOf(context, m_pDocument);
    if (!own || !points || !m_pDocument || !m_pDocument->GetDatabase())
        return;
    // A command that describes its own dimensions draws them in every pass, whatever it asks for: a circle command
    // with its own boxes shows no built-in radius beside them.
    if (CLuCustomDimInput::Update(m_pDocument, context, this, m_inputBoxes, pass))
        return;
    const CLuDatabase& database = *m_pDocument->GetDatabase();
    const bool ortho = database.get(OdVar::ORTHOMODE);
    // Null outside the layout pass, so that drawing never moves a box.
    CLuDynamicInputBox* main = pass == kLayout ? mainBox() : nullptr;
    const OdGePoint3d base = m_basePoint;

    // The axis comes from the tracker's ellipse data and not from the base and lock points. It
    // serves the ellipse command and the length step of an elliptical arc.
    const auto drawEllipseAxis = [&] {
        OdGePoint3d centre;
        OdGePoint3d axisEnd;
        OdGeVector3d axis;
        own->getEllipseData(centre, axisEnd, axis);
        CLuDynamicInputUtils::drawLine(context, centre, axisEnd, main, pass);
    };

    // An elliptical arc is left to the switch on the type below, because it also has an angle step
    // that needs the arc dimension.
    if (own->IsInsideEllipseCommand() && !own->IsInsideEllipticalArcCommand()) {
        drawEllipseAxis();
        return;
    }

    // A circle or box command whose prompt asks for neither radius nor diameter goes on below
    // without the plane test, which belongs to the other branch.
    if (own->IsInsideCircleCommand() || own->IsInsideBoxCommand()) {
        switch (circlePromptOf(promptOf(*own))) {
        case CirclePrompt::kRadius:
            CLuDynamicInputUtils::drawLineDimension(context, base, m_lockPoint, main, pass, false,
                                                    OdGePoint3d::kOrigin);
            return;
        case CirclePrompt::kDiameter: {
            // The cursor's distance is the diameter: the dimension is that long, and centred on the centre.
            const double half = base.distanceTo(m_lockPoint) / 2;
            // With the centre at (0,0) and the lock point at (10,0), half is 5, the two directions
            // are (1,0) and (-1,0), and the dimension runs from (5,0) to (-5,0). The half turn is
            // made about the normal of the working plane, so both ends stay in that plane.
            const OdGeVector3d toward = (m_lockPoint - base).normal();
            OdGeVector3d away = toward;
            away.rotateBy(kPi, planeNormal(*points)).normalize();
            CLuDynamicInputUtils::drawLineDimension(context, base + toward * half, base + away * half, main, pass,
                                                    false, OdGePoint3d::kOrigin);
            return;
        }
        case CirclePrompt::kOther:
            break;
        }
    } else if (leavesThePlane(base, points->GetCursorPoint())) {
        return;
    }

    // An object snap can lie at another height than the base point, so the points are brought to
    // the height of the base. The members themselves change, and later readers see the flattened
    // points.
    if (own->IsInsidePolylineCommand() && ((ortho && points->GetOrthoPoint()) || points->GetOsnapPoint())) {
        m_lockPoint.z = base.z;
        m_currentPoint.z = base.z;
        // A snap straight above the base falls onto it: with the base at (0,0,0), a lock point at
        // (0,0,7) becomes (0,0,0). There is then no length or direction to show, so layout hides
        // the boxes and the other passes draw nothing.
        if (base.isEqualTo(m_lockPoint)) {
            if (pass == kLayout)
                for (CLuDynamicInputBox* box : m_inputBoxes)
                    box->setVisible(false);
            return;
        }
    }

    switch (m_nDimensionType) {
    case kLengthOnly:
        if (own->IsInsideEllipticalArcCommand()) {
            drawEllipseAxis();
            return;
        }
        break;
    // The lock point gives the direction and the base point is the vertex of the angle. No length
    // is drawn for this type.
    case kAngleOnly:
        CLuDynamicInputUtils::drawArcDimension(context, m_lockPoint, base, main, pass);
        return;
    case kCustom:
        // The command has switched its own dimensions off again: there are none to draw.
        return;
    default:
        break;
    }

    // In the angle step of an arc the length is left out, in step with setVisiblity, which hides
    // the length box then.
    if (!own->getShowOnlyAngleDimInArc())
        CLuDynamicInputUtils::drawLineDimension(context, base, m_lockPoint, main, pass, false, OdGePoint3d::kOrigin);
    if (m_nDimensionType == kLengthOnly)
        return;
    // With both dimensions shown, the main box is the length box and already has its place, so the
    // angle box is looked up by its type.
    CLuDynamicInputUtils::drawArcDimension(context, m_lockPoint, base, pass == kLayout ? boxOfType(DimAngle) : nullptr,
                                           pass);
}

// Each hovered grip is handled in turn, and the kind of its object picks the drawing. The drawing
// methods report to the tracker whether the grip is a valid hover point, so with several grips the
// last report stands.
void CLuDimensionInput::DrawAllDimensions(CLuTrackerContext* context, int pass)
{
    const CLuDynamicInputTracker* own = tracker();
    if (!own || m_hoverGrips.empty())
        return;

    for (const CLuGripPointExPtr& grip : m_hoverGrips) {
        const OdDbObjectId id = grip->GetEntityId();
        // A grip of a whole group has no single object to dimension.
        if (grip->HasMark(CLuGripPointEx::kGroupGrip) && OdDbGroup::cast(id.openObject()))
            continue;
        // An id that does not open as an entity gives null and is passed over.
        const OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
        if (!entity)
            continue;
        const OdGePoint3d point = grip->point();

        if (const OdDbEllipsePtr ellipse = OdDbEllipse::cast(entity)) {
            DrawDimension(ellipse, point, context, pass);
        } else if (const OdDbArcPtr arc = OdDbArc::cast(entity)) {
            DrawDimension(arc, point, context, pass);
        } else if (const OdDbLinePtr line = OdDbLine::cast(entity)) {
            DrawDimension(line, point, context, pass);
        } else if (const OdDbPolylinePtr polyline = OdDbPolyline::cast(entity)) {
            DrawDimension(polyline, point, context, pass);
        } else if (const OdDbCirclePtr circle = OdDbCircle::cast(entity)) {
            DrawDimension(circle, point, context, pass);
        } else {
            // Objects that describe their own hover dimensions.
            for (const OdDbDimData* data : own->getHoverGripDimensions()) {
                if (!data || !data->dimension())
                    continue;
                // An aligned dimension is drawn as a line and a three-point angular one as an arc;
                // other kinds are left out. The list comes from the tracker and not from the grip.
                if (const OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::cast(data->dimension()))
                    CLuDynamicInputUtils::drawLine(context, aligned->xLine1Point(), aligned->xLine2Point(), nullptr,
                                                   pass);
                else if (const OdDb3PointAngularDimensionPtr angular =
                             OdDb3PointAngularDimension::cast(data->dimension()))
                    CLuDynamicInputUtils::drawArc(context, angular->xLine1Point(), angular->xLine2Point(),
                                                  angular->centerPoint(), nullptr, pass, true);
            }
        }
    }
}

// Draws the half axis to the grip and the one a quarter turn further on. The centre and the ends
// of an open ellipse are not hover points, and nothing is drawn for them.
void CLuDimensionInput::DrawDimension(OdSmartPtr<OdDbEllipse> ellipse, OdGePoint3d grip, CLuTrackerContext* context,
                                      int pass)
{
    CLuDynamicInputTracker* own = tracker();
    if (!own || !ellipse)
        return;
    const OdGePoint3d centre = ellipse->center();
    OdGePoint3d start;
    OdGePoint3d end;
    // The order of the tests matters: the grip is compared with the two ends only after both have
    // been read.
    const bool onOpenEnd = !ellipse->isClosed() && ellipse->getStartPoint(start) == eOk &&
                           ellipse->getEndPoint(end) == eOk && (grip.isEqualTo(start) || grip.isEqualTo(end));
    if (grip.isEqualTo(centre) || onOpenEnd) {
        own->setValidHoverPoint(false);
        return;
    }
    own->setValidHoverPoint(true);
    CLuDynamicInputUtils::drawLine(context, centre, grip, nullptr, pass);

    // The remainder keeps the parameter within one turn: 3/2 pi plus pi/2 gives 2 pi, which
    // becomes 0. If the parameter or the point cannot be found, only the second half axis is
    // missing.
    double param = 0;
    if (ellipse->getParamAtPoint(grip, param) != eOk)
        return;
    OdGePoint3d otherAxis;
    if (ellipse->getPointAtParam(std::fmod(param + kPi / 2, 2 * kPi), otherAxis) == eOk)
        CLuDynamicInputUtils::drawLine(context, centre, otherAxis, nullptr, pass);
}

void CLuDimensionInput::DrawDimension(OdSmartPtr<OdDbCircle> circle, OdGePoint3d grip, CLuTrackerContext* context,
                                      int pass)
{
    CLuDynamicInputTracker* own = tracker();
    if (!own || !circle)
        return;
    // At the centre there is no radius to draw, and the tracker is told that the grip is no hover
    // point.
    const bool onCentre = grip.isEqualTo(circle->center());
    own->setValidHoverPoint(!onCentre);
    if (!onCentre)
        CLuDynamicInputUtils::drawLine(context, circle->center(), grip, nullptr, pass);
}

// The middle grip shows the angle of the whole arc and its radius; another grip, such as an end,
// shows its radius and its own direction about the centre. The centre returns early, which also
// keeps `beyond` from being given a grip without a direction.
void CLuDimensionInput::DrawDimension(OdSmartPtr<OdDbArc> arc, OdGePoint3d grip, CLuTrackerContext* context, int pass)
{
    CLuDynamicInputTracker* own = tracker();
    if (!own || !arc)
        return;
    const OdGePoint3d centre = arc->center();
    if (grip.isEqualTo(centre)) {
        own->setValidHoverPoint(false);
        return;
    }
    own->setValidHoverPoint(true);

    // The extension lines reach a fixed number of pixels beyond the arc.
    const double reach = CLuDynamicInputUtils::getOffsetDist(centre, grip);
    // DrawInputBox asks for kLabel and DrawRQInputBox for kDrawables, so of these two only the
    // second yields the extension lines.
    const bool withExtensions = pass != kLabel && pass != kLayout;
    // Moves a point outward along its radius: with the centre at (0,0) and a reach of 2, (10,0)
    // goes to (12,0).
    const auto beyond = [&](const OdGePoint3d& point) { return point + (point - centre).normal() * reach; };

    if (grip.isEqualTo(CLuDynamicInputUtils::getArcMidPt(arc))) {
        OdGePoint3d start;
        OdGePoint3d end;
        arc->getStartPoint(start);
        arc->getEndPoint(end);
        const OdGePoint3d outerStart = beyond(start);
        const OdGePoint3d outerEnd = beyond(end);
        if (withExtensions) {
            CLuDynamicInputUtils::drawLine(context, start, outerStart, nullptr, pass);
            CLuDynamicInputUtils::drawLine(context, end, outerEnd, nullptr, pass);
        }
        // The angle arc joins the outer points and not the ends of the arc, so it runs clear of
        // the arc itself and meets the extension lines.
        CLuDynamicInputUtils::drawArc(context, outerStart, outerEnd, centre, nullptr, pass, !own->IsInsideHover());
        CLuDynamicInputUtils::drawLine(context, centre, grip, nullptr, pass);
        return;
    }

    CLuDynamicInputUtils::drawLine(context, centre, grip, nullptr, pass);
    // The extension line ends at the point from which the angle dimension starts.
    const OdGePoint3d outer = beyond(grip);
    if (withExtensions)
        CLuDynamicInputUtils::drawLine(context, grip, outer, nullptr, pass);
    CLuDynamicInputUtils::drawArcDimension(context, outer, centre, nullptr, pass);
}

// Dimensions the segments that meet at the hovered vertex: one at either end of an open outline,
// two elsewhere. A grip that is on no vertex is reported as no hover point and draws nothing.
void CLuDimensionInput::DrawDimension(OdSmartPtr<OdDbPolyline> polyline, OdGePoint3d grip, CLuTrackerContext* context,
                                      int pass)
{
    CLuDynamicInputTracker* own = tracker();
    if (!own || !polyline)
        return;
    const int count = polyline->numVerts();
    const bool closed = polyline->isClosed();
    const auto vertex = [&](int index) {
        OdGePoint3d point;
        polyline->getPointAt(index, point);
        return point;
    };
    // A dimension beside a segment of a closed outline goes to its outside.
    const auto drawBeside = [&](int segment, const OdGePoint3d& from, const OdGePoint3d& to) {
        // The side follows from the direction of the two points, so swapping them turns the
        // dimension over; the segment number stays the same. Open outlines have no outside and
        // keep the order of their vertices.
        if (closed && CLuDynamicInputUtils::ReversePerpendicularDirection(polyline, from, to))
            drawSegment(context, *polyline, segment, to, from, true, pass);
        else
            drawSegment(context, *polyline, segment, from, to, true, pass);
    };

    // The side on which a segment's dimension stands depends on whether the grip is a hover point: that is settled
    // before anything is drawn, so that the first picture of a hovered vertex is the same as the next ones.
    bool onVertex = false;
    for (int index = 0; index < count && !onVertex; ++index)
        onVertex = vertex(index).isEqualTo(grip);
    own->setValidHoverPoint(onVertex);

    // The search does not stop at the first match, so where several vertices share the point, the
    // segments of each are drawn.
    for (int index = 0; index < count; ++index) {
        if (!vertex(index).isEqualTo(grip))
            continue;
        // An outline of one vertex has no segment to show. As it is caught by this first case, the
        // next one runs with at least two vertices and `count - 2` is never negative.
        if (!closed && index == 0) {
            if (count > 1)
                drawSegment(context, *polyline, 0, vertex(0), vertex(1), false, pass);
        } else if (!closed && index == count - 1) {
            drawSegment(context, *polyline, count - 2, vertex(count - 2), vertex(count - 1), false, pass);
        } else {
            // A segment has the number of the vertex it starts from, so the one before the vertex
            // is `previous`. At vertex 0 of a closed outline with four vertices these are 3 and 1:
            // segment 3 runs from vertex 3 back to 0, and segment 0 from 0 to 1.
            const int previous = index > 0 ? index - 1 : count - 1;
            const int next = index + 1 < count ? index + 1 : 0;
            drawBeside(previous, vertex(previous), vertex(index));
            drawBeside(index, vertex(index), vertex(next));
        }
    }
}

void CLuDimensionInput::DrawDimension(OdSmartPtr<OdDbLine> line, OdGePoint3d grip, CLuTrackerContext* context, int pass)
{
    CLuDynamicInputTracker* own = tracker();
    if (!own || !line || !m_pDocument || !m_pDocument->GetDatabase())
        return;
    const OdGePoint3d start = line->startPoint();
    const OdGePoint3d end = line->endPoint();
    // A line along the world's z axis has no direction in the plan to measure. This return and the
    // one on differing heights leave the tracker's hover flag as it was.
    if ((end - start).isParallelTo(OdGeVector3d::kZAxis))
        return;
    const bool atStart = grip.isEqualTo(start);
    // Only the two ends show dimensions; at another grip, such as the middle, the tracker is told
    // that there is nothing to hover.
    if (!atStart && !grip.isEqualTo(end)) {
        own->setValidHoverPoint(false);
        return;
    }
    const CLuUnitsFormatter& units = *m_pDocument->GetDatabase()->GetUnitsFormatter();
    // The heights are compared in user coordinates, so a line that lies in a tilted user plane
    // still gets its dimensions, while one that rises out of that plane gets none.
    if (units.toUser(start).z != units.toUser(end).z)
        return;
    own->setValidHoverPoint(true);
    CLuDynamicInputUtils::drawLineDimension(context, start, end, nullptr, pass, false, OdGePoint3d::kOrigin);
    // The far end is the vertex of the angle: hovering over the end point shows the direction seen
    // from the start, and hovering over the start point the direction seen from the end.
    CLuDynamicInputUtils::drawArcDimension(context, grip, atStart ? end : start, nullptr, pass);
}
