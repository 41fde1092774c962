/*
 * Draws the temporary dimensions of dynamic input: lines, arcs, their labels, end caps and edit
 * boxes. Each drawing method builds its line or arc as an entity in no database and then does the
 * one job that `pass` names: paint the label, place the box, hand the entity to the context, or
 * paint the caps. Labels and caps need a painter, while entities are handed over only to a context
 * without one. The composite methods work out points and call drawLine and drawArc, and all of
 * them need an active tracker, which supplies colours, font and command state.
 */
#include "dyninput/LuDynamicInputGeometry.h"
#include "dyninput/LuDynamicInputScreen.h"
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/LuDynamicInputUtils.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "kernel/core/LuColor.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewportExtents.h"
#include "sdk/database/values/OdUnitsFormatter.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/geometry/OdGeConstants.h"
#include "sdk/geometry/OdGeMatrix3d.h"

#include <QImage>
#include <QPainter>
#include <QPixmap>

using namespace LuDynamicInputScreen;
using Pass = CLuDynamicInputUtils::Pass;

namespace {

/// Labels and their boxes leave this much room round their text.
constexpr int kLabelMarginX = 14;
constexpr int kLabelMarginY = 6;
constexpr int kLabelMinHeight = 22;
/// How far a label moves when it would hide an end of its piece.
constexpr int kLabelStep = 20;
const QColor kLabelGrey(153, 153, 153);
const QColor kCopyGrey(127, 127, 127);
const QColor kBaseLineGreen(0, 128, 0);
/// The preference that shows the base angle as a green line through the centre of an angle dimension.
constexpr char kBaseLineKey[] = "ShowBaseAngleLine";
const QString kCheckMark = QStringLiteral(":/images/shared/ok.png");

const CLuDynPreferences& looksOf(const CLuDynamicInputTracker& tracker)
{
    return tracker.preferences();
}

// Null without an active document or database; the text functions below then return an empty
// string.
CLuUnitsFormatter* formatter()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    return document && document->GetDatabase() ? document->GetDatabase()->GetUnitsFormatter() : nullptr;
}

int angularUnits()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    return document && document->GetDatabase() ? int(document->GetDatabase()->get(OdVar::AUNITS)) : 0;
}

// `precision` replaces the drawing's own precision. The layout passes use it to put angles into
// the boxes as plain numbers.
CLuString distanceText(double value, int precision = CLuUnitsFormatter::kDrawingSetting)
{
    CLuString text;
    if (CLuUnitsFormatter* units = formatter())
        units->FormatDistance(text, CLuUnitsFormatter::kDrawingSetting, precision, CLuUnitsFormatter::kDrawingSetting,
                              value);
    return text;
}

CLuString angleText(double value, int units)
{
    CLuString text;
    if (CLuUnitsFormatter* formatting = formatter())
        formatting->FormatAngle(text, units, CLuUnitsFormatter::kDrawingSetting, CLuUnitsFormatter::kDrawingSetting,
                                true, value);
    return text;
}

QFont labelFont(const CLuDynamicInputTracker& tracker)
{
    const CLuDynPreferences& looks = looksOf(tracker);
    QFont font(looks.fontFamily);
    // A size of zero or less means that none is set, and the font keeps its default size.
    if (looks.fontSize > 0)
        font.setPointSize(looks.fontSize);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

QColor dimensionColor(const CLuDynamicInputTracker& tracker)
{
    return LuColor::unpack(looksOf(tracker).dimensionColor);
}

/// The colour that the entities of the temporary dimensions take; the green base line changes it for a while.
QColor& currentPieceColor()
{
    // A default QColor is invalid, and that stands for no override: pieceColor then falls back to
    // the tracker's dimension colour. The variable is shared by all pieces, so it should be
    // changed through PieceColorOverride alone.
    static QColor color;
    return color;
}

// Sets the shared piece colour for its own lifetime and puts the previous one back, also when
// drawing throws. Nested overrides unwind in reverse order.
class PieceColorOverride {
public:
    explicit PieceColorOverride(const QColor& color) : m_previous(std::exchange(currentPieceColor(), color)) {}
    ~PieceColorOverride() { currentPieceColor() = m_previous; }
    PieceColorOverride(const PieceColorOverride&) = delete;
    PieceColorOverride& operator=(const PieceColorOverride&) = delete;

private:
    QColor m_previous;
};

QColor pieceColor(const CLuDynamicInputTracker& tracker)
{
    return currentPieceColor().isValid() ? currentPieceColor() : dimensionColor(tracker);
}

/// A new entity for one piece, in no database, in the colour of the temporary dimensions.
template <class Entity>
OdSmartPtr<Entity> newPiece(const CLuDynamicInputTracker& tracker)
{
    OdSmartPtr<Entity> piece = Entity::createObject();
    piece->setVisibility(OdDb::kVisible, true);
    const QColor color = pieceColor(tracker);
    OdCmColor entityColor;
    entityColor.setRGB(std::uint8_t(color.red()), std::uint8_t(color.green()), std::uint8_t(color.blue()));
    piece->setColor(entityColor, true);
    return piece;
}

void handOver(CLuTrackerContext* context, const OdDbEntity* entity)
{
    // A context with a painter is in a painting pass, where entities are not drawn; nothing is
    // handed over then.
    if (context && !context->GetPainter())
        context->DrawObject(entity);
}

void drawCaps(QPainter* painter, std::initializer_list<OdGePoint3d> ends)
{
    if (!painter)
        return;
    for (const OdGePoint3d& end : ends)
        CLuDynamicInputUtils::drawRoundedCap(painter, end);
}

/// The label of a piece, kept off its ends: it moves by `step` pixels when it would cover one of them.
struct Label {
    CLuString text;
    OdGePoint3d at;
};

// Lays the label out centred on its point and, if that rectangle covers either end, lays it out
// once more at the point that `moveOffEnds` gives. The second place is taken without another test.
// The end caps are painted along with the text.
void paintLabel(CLuTrackerContext* context, const CLuDynamicInputTracker& tracker, const Label& label,
                const OdGePoint3d& first, const OdGePoint3d& second,
                const std::function<OdGePoint3d(const QRect&)>& moveOffEnds)
{
    QPainter* painter = context ? context->GetPainter() : nullptr;
    const CLuView* view = activeView();
    if (!painter || !view)
        return;
    QPoint position;
    QRect box;
    CLuDynamicInputUtils::calcHoverTextPosition(label.text, label.at, position, box);
    if (box.contains(toWidget(*view, first)) || box.contains(toWidget(*view, second)))
        CLuDynamicInputUtils::calcHoverTextPosition(label.text, moveOffEnds(box), position, box);

    QColor background;
    tracker.getBackgroundColor(background);
    // drawText fills the label's rectangle with the painter's background, so this has to be set
    // before it is called.
    painter->setBackground(background);
    painter->setFont(labelFont(tracker));
    // Grey text would vanish on a ground of the same grey, so black is used there.
    const QColor text = background == kLabelGrey ? QColor(Qt::black) : kLabelGrey;
    painter->setPen(QPen(text));
    painter->setBrush(QBrush(text, Qt::NoBrush));
    CLuDynamicInputUtils::drawText(box, label.text, Qt::AlignCenter, painter);
    drawCaps(painter, {first, second});
}

/// The label point moved down the screen, as arcs do it.
std::function<OdGePoint3d(const QRect&)> downFrom(const OdGePoint3d& point)
{
    // The point is captured by value, because the returned function is called after this one has
    // ended. The label's rectangle plays no part in the move.
    return [point](const QRect&) {
        const CLuView* view = activeView();
        return view ? toWorld(*view, toWidget(*view, point) + QPoint(0, kLabelStep)) : point;
    };
}

bool boxShown(const CLuDynamicInputBox* box)
{
    return box && !box->isHidden();
}

QPoint centredOn(const CLuDynamicInputBox& box, const QPoint& point)
{
    // Gives the top left corner that puts the box's middle on the point. A box of 81 by 25 for the
    // point (200, 100) goes to (160, 88), since the halves are whole numbers.
    return point - QPoint(box.width() / 2, box.height() / 2);
}

/// The box is given a place beside the prompt, or beside the cursor when there is no prompt.
QPoint besidePrompt(const CLuDynamicInputTracker& tracker, const QPoint& fromPrompt)
{
    QPoint prompt;
    if (tracker.getPromptLocation(prompt))
        return prompt + fromPrompt;
    return cursorInViewWidget() + QPoint(10, 10);
}

void showAt(CLuDynamicInputBox& box, const QPoint& position)
{
    box.move(position);
    box.setVisible(true);
}

/// The working plane's own coordinates, in which an arc with its normal measures its angles.
struct PlaneCoordinates {
    OdGeMatrix3d toPlane;
    OdGeVector3d normal;

    explicit PlaneCoordinates(const OdGeVector3d& worldNormal)
        : toPlane(OdGeMatrix3d::worldToPlane(worldNormal)), normal(worldNormal)
    {}
    OdGePoint3d operator()(const OdGePoint3d& point) const { return toPlane * point; }
    OdGeVector3d operator()(const OdGeVector3d& vector) const { return toPlane * vector; }
    /// From the plane's X axis, counter-clockwise about `reference` (the plane's Z axis unless a snap turned it).
    static double angleOf(OdGeVector3d direction, const OdGeVector3d& reference = OdGeVector3d::kZAxis)
    {
        // A direction without length cannot be normalized and is passed on as it is, which happens
        // when a point coincides with the centre.
        if (!direction.isZeroLength())
            direction.normalize();
        return OdGeVector3d::kXAxis.angleTo(direction, reference);
    }
};

bool hasViewportExtents(const CLuView* view)
{
    OdGeExtents3d extents;
    return view && CLuUtils::GetViewportExtents(view, nullptr, extents);
}

OdGePoint3d cursorPointOf(const CLuDocument* document)
{
    return document ? document->GetInputContext()->GetInputPointManager()->GetCursorPoint() : OdGePoint3d::kOrigin;
}

/// In a view from aside, a snap straight above or below the centre would give an arc seen edge on: the arc's
/// angles are then taken in the plane of its three points, turned over when the snap points down.
void turnForVerticalSnap(const CLuTrackerContext* context, const OdGePoint3d& centre, const OdGePoint3d (&mapped)[3],
                         LuDynamicInputGeometry::AngleArc& arc, OdGeVector3d& reference)
{
    const CLuInputPointManager* points = context ? context->GetInputPointManager() : nullptr;
    const CLuDocument* document = context ? context->GetDocument() : nullptr;
    if (!points || !document || !document->GetDatabase())
        return;
    const bool orthoOn = document->GetDatabase()->get(OdVar::ORTHOMODE);
    // An object snap comes first; the ortho point is looked at only without one and while
    // ORTHOMODE is on.
    const OdGePoint3d* snap = points->GetOsnapPoint() ? &points->GetOsnapPoint()->GetPoint() : nullptr;
    if (!snap && orthoOn)
        snap = points->GetOrthoPoint();
    const CLuView* view = document->GetActiveView();
    if (!snap || !view)
        return;
    const OdGeVector3d up = (*snap - centre).normal();
    // Nothing is turned when looking straight along the Z axis, nor when the snap is not exactly
    // above or below the centre.
    if (view->GetViewDirection().isCodirectionalTo(OdGeVector3d::kZAxis) || !up.isParallelTo(OdGeVector3d::kZAxis))
        return;
    // The array holds the first point, the centre and the second point, in that order.
    const auto& [p1, mappedCentre, p2] = mapped;
    // Taking the three points in reverse order turns the plane's normal over, and the arc has to
    // be turned with it: it now starts half a turn past its old end and ends at its old start.
    // With start 0 and end 3π/2 it becomes 5π/2 to 0.
    if (arc.end < arc.start || !up.isCodirectionalTo(OdGeVector3d::kZAxis)) {
        reference = OdGePlane(p2, mappedCentre, p1).normal().normal();
        arc = {arc.end + kPi, arc.start};
    } else {
        // An upward snap with the angles in rising order keeps its arc; only the reference axis
        // changes.
        reference = OdGePlane(p1, mappedCentre, p2).normal().normal();
    }
}

} // namespace

void CLuDynamicInputUtils::drawRoundedCap(QPainter* painter, OdGePoint3d point)
{
    const CLuView* view = activeView();
    if (!painter || !view)
        return;
    const QPoint at = toWidget(*view, point);
    const CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::activeTracker();
    if (!tracker)
        return;
    QColor color = pieceColor(*tracker);
    // The caps are opaque even if the dimension colour is not.
    color.setAlpha(255);
    painter->setPen(QPen(color));
    painter->setBrush(QBrush(color, Qt::NoBrush));
    // The corners of a QRect both belong to it, so this is 6 pixels wide: for a cap at x = 100 it
    // runs from 97 to 102. Only the outline is drawn.
    painter->drawEllipse(QRect(QPoint(at.x() - 3, at.y() - 3), QPoint(at.x() + 2, at.y() + 2)));
}

void CLuDynamicInputUtils::drawText(QRect rect, CLuString text, int flags, QPainter* painter)
{
    if (!painter)
        return;
    const QBrush ground = painter->background();
    // Building the colour from rgb() drops the alpha, so the ground hides whatever lies under the
    // label.
    painter->fillRect(rect, QColor(ground.color().rgb()));
    painter->drawText(rect, flags, text);
}

// Gives the label's rectangle centred on a world point, and its top left corner in `position`.
// Without a view the incoming `position` is taken as the centre; without a tracker there is no
// font to measure with and `rect` is left as it was.
void CLuDynamicInputUtils::calcHoverTextPosition(CLuString text, OdGePoint3d point, QPoint& position, QRect& rect)
{
    const CLuView* view = activeView();
    if (view)
        position = toWidget(*view, point);
    const CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::activeTracker();
    if (!tracker)
        return;
    // Measured in the font that paintLabel sets, so that the painted text fits.
    const QRect bounds = QFontMetrics(labelFont(*tracker)).boundingRect(text);
    const int width = bounds.width() + kLabelMarginX;
    int height = bounds.height() + kLabelMarginY;
    // Text bounds of 30 by 12 give a width of 44 and a height of 18, which is raised to 22. The
    // corner then lies 22 left of the point and 11 above it.
    if (height < kLabelMinHeight)
        height = kLabelMinHeight;
    position -= QPoint(width / 2, height / 2);
    rect = QRect(position, QSize(width, height));
}

// Draws a straight piece between two points, or its label, box or caps, depending on the pass. The
// measured value is the distance between the points.
void CLuDynamicInputUtils::drawLine(CLuTrackerContext* context, OdGePoint3d p1, OdGePoint3d p2, CLuDynamicInputBox* box,
                                    int pass)
{
    const CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::activeTracker();
    if (!tracker)
        return;
    const OdDbLinePtr line = newPiece<OdDbLine>(*tracker);
    line->setNormal(workingFrame().normal());
    line->setStartPoint(p1);
    line->setEndPoint(p2);

    switch (pass) {
    case kLabelPass: {
        // A visible box already shows the length, so there is no label beside it.
        if (boxShown(box))
            break;
        const OdGePoint3d middle = getLineMidPoint(line);
        const auto aboveTheLine = [&](const QRect& label) {
            // paintLabel calls this only after it has found an active view.
            CLuView* view = activeView();
            QPoint at = toWidget(*view, middle);
            // With the first end out of the viewport the middle may be out of sight too, so the
            // label goes to the second end. It stands to the right of it if a point half the
            // line's length further along X is still in the viewport, otherwise to the left. For a
            // label 80 wide and an end at x = 300, its centre is at 340 or 260.
            if (hasViewportExtents(view) && !CLuUtils::IsPointInsideViewport(view, p1, 1.0)) {
                const int half = label.width() / 2;
                const double length = middle.distanceTo(p2);
                const bool roomOnTheRight =
                    CLuUtils::IsPointInsideViewport(view, p2 + OdGeVector3d::kXAxis * length, 1.0);
                at.setX(toWidget(*view, p2).x() + (roomOnTheRight ? half : -half));
            }
            // Widget coordinates grow downwards, so subtracting lifts the label.
            at.ry() -= kLabelStep;
            return toWorld(*view, at);
        };
        paintLabel(context, *tracker, {distanceText(p1.distanceTo(p2)), middle}, p1, p2, aboveTheLine);
        break;
    }
    case kLayoutPass: {
        const CLuView* view = activeView();
        if (!box || !view)
            break;
        const CLuString text = distanceText(p1.distanceTo(p2));
        const OdGePoint3d middle = getLineMidPoint(line);
        const QPoint cursor = cursorInViewWidget();
        // A line without length has both ends in one place, so the box is put above the cursor and
        // not on the middle.
        const QPoint position = p1.isEqualTo(p2) ? cursor + QPoint(-10, -50) : centredOn(*box, toWidget(*view, middle));
        box->setTextString(text);
        QPoint labelAt;
        QRect label;
        calcHoverTextPosition(text, middle, labelAt, label);
        // The rectangle that a label would take serves as the test for whether the box would lie
        // under the cursor. If so, the box goes beside the prompt, 40 pixels higher.
        if (!label.contains(cursor)) {
            showAt(*box, position);
        } else {
            box->setTextString(text);
            showAt(*box, besidePrompt(*tracker, {0, -40}));
        }
        break;
    }
    case kDrawablePass:
        handOver(context, line);
        break;
    case kCapsPass:
        drawCaps(context ? context->GetPainter() : nullptr, {p1, p2});
        break;
    default:
        break;
    }
}

// Draws a line dimension set off to one side of the measured points. The offset line carries the
// label, box and caps; two more lines join its ends to the points.
void CLuDynamicInputUtils::drawLineDimension(CLuTrackerContext* context, OdGePoint3d p1, OdGePoint3d p2,
                                             CLuDynamicInputBox* box, int pass, bool, OdGePoint3d p3)
{
    OdGeVector3d side;
    perpendicularVec(p1, p2, side, false, p3);
    int pixels = 40;
    CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::activeTracker();
    // The tracker may still be null here, as it is tested only below.
    if (box && box->inputType() == LuDynamicInputValues::StretchLength)
        pixels = tracker && tracker->hasCustomStretch() ? 10 : 20;
    if (!tracker)
        return;

    // Stays in use when there is no view or its pixel density is practically zero, so that the
    // line lies almost on the points.
    double offset = 1e-6;
    if (const CLuView* view = activeView()) {
        // The offset is fixed in pixels and converted to drawing units. With a pixel 0.5 units in
        // size the density is 2, and 40 pixels become 20 units.
        const double density = 1 / view->GetPixelSize(OdGePoint3d(10, 10, 0));
        if (std::abs(density) > 1e-10)
            offset = pixels / std::abs(density);
    }
    // In this mode the side comes from the line's direction alone, and the one found with `p3` is
    // discarded. If the points coincide it stays zero, and the dimension is not set off at all.
    if (tracker->getUseUpdatedRawScreenPoint()) {
        side = p2 - p1;
        if (!side.isZeroLength())
            side = side.perpVector();
        if (tracker->isReversePerpendicular())
            side = side.perpVector().perpVector();
    }

    const OdGePoint3d d1 = p1 + side * offset, d2 = p2 + side * offset;
    drawLine(context, d1, d2, box, pass);
    // The joining lines have no label or box of their own. They are passed as drawables whatever
    // the pass is, so they get no caps in the caps pass.
    if (pass != kLabelPass && pass != kLayoutPass) {
        drawLine(context, d1, p1, box, kDrawablePass);
        drawLine(context, d2, p2, box, kDrawablePass);
        // With a custom stretch the measured line itself is drawn as well.
        if (tracker->hasCustomStretch())
            drawLine(context, p1, p2, box, kDrawablePass);
    }
}

// Draws an angle piece about `centre`, or its label, box or caps. The radius is taken from `p2`;
// `p1` gives a direction and the place of a cap, so callers should pass both at the same distance
// from the centre.
void CLuDynamicInputUtils::drawArc(CLuTrackerContext* context, OdGePoint3d p1, OdGePoint3d p2, OdGePoint3d centre,
                                   CLuDynamicInputBox* box, int pass, bool smallerAngle)
{
    using LuDynamicInputGeometry::AngleArc;
    const OdGeVector3d normal = workingFrame().normal();
    const PlaneCoordinates plane(normal);
    const OdGePoint3d mapped[3] = {plane(p1), plane(centre), plane(p2)};
    const double radius = p2.distanceTo(centre);
    CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::activeTracker();
    if (!tracker)
        return;

    const bool elliptical = tracker->IsInsideEllipticalArcCommand();
    OdGePoint3d ellipseCentre, axisEnd;
    OdGeVector3d ellipseAxis;
    // The ellipse's axis is asked for only inside the elliptical arc command; otherwise these
    // variables are not used.
    if (elliptical)
        tracker->getEllipseData(ellipseCentre, axisEnd, ellipseAxis);
    // An elliptical arc counts from the ellipse's axis and not from the first point.
    const double first = PlaneCoordinates::angleOf(elliptical ? plane(ellipseAxis) : mapped[0] - mapped[1]);
    OdGeVector3d reference = OdGeVector3d::kZAxis;
    const double second = PlaneCoordinates::angleOf(mapped[2] - mapped[1], reference);
    AngleArc angles = LuDynamicInputGeometry::angleArcBetween(first, second, smallerAngle || elliptical);
    // Has to run after both angles are measured and before the arc entity takes them. The turned
    // reference is used again only for the value of an elliptical arc in the layout pass.
    turnForVerticalSnap(context, centre, mapped, angles, reference);

    const OdDbArcPtr arc = newPiece<OdDbArc>(*tracker);
    arc->setNormal(normal);
    arc->setCenter(centre);
    arc->setRadius(radius);
    arc->setStartAngle(angles.start);
    arc->setEndAngle(angles.end);

    switch (pass) {
    case kLabelPass: {
        // As with lines, a visible box takes the place of the label.
        if (boxShown(box))
            break;
        const int units = angularUnits();
        // Surveyor's units are shown as plain degrees in the label; other units follow the
        // drawing. The degree sign is added here for both of these.
        CLuString text = angleText(LuDynamicInputGeometry::labelAngle(angles, smallerAngle),
                                   units == OdUnitsFormatter::kSurveyors ? OdUnitsFormatter::kDegrees
                                                                         : CLuUnitsFormatter::kDrawingSetting);
        if (units == OdUnitsFormatter::kDegrees || units == OdUnitsFormatter::kSurveyors)
            text += QChar(0x00B0);
        const OdGePoint3d middle = getArcMidPt(arc);
        paintLabel(context, *tracker, {text, middle}, p1, p2, downFrom(middle));
        break;
    }
    case kLayoutPass: {
        const CLuView* view = activeView();
        if (!box || !view)
            break;
        const OdGePoint3d middle = getArcMidPt(arc);
        double value = angles.shownSweep();
        if (!elliptical) {
            const bool lessThanHalf = angles.start <= angles.shownEnd();
            // The two flags are set together as opposites, so that the box does not keep one from
            // an earlier cursor position.
            box->setLessThanPI(lessThanHalf);
            box->setGreaterThanPI(!lessThanHalf);
        } else {
            // In an elliptical arc the angle is the point's, counter-clockwise from the ellipse's axis, also where
            // the arc drawn is the smaller one the other way round.
            value = AngleArc{PlaneCoordinates::angleOf(plane(ellipseAxis), reference), second}.shownSweep();
        }
        // The sweep is written as a plain number with precision 16, not in the drawing's angle
        // format that the label uses.
        const CLuString text = distanceText(value, 16);
        const QPoint position = centredOn(*box, toWidget(*view, middle));
        if (!p1.isEqualTo(p2)) {
            QPoint labelAt;
            QRect label;
            calcHoverTextPosition(text, middle, labelAt, label);
            // The area tested is the label's, placed at the box's position and widened by the
            // check mark's image.
            const QRect test(position, label.size() + QSize(QPixmap(kCheckMark).width(), 0));
            // The cursor is the input point manager's point, mapped to the widget, which may
            // differ from the position of the mouse pointer that drawLine tests.
            const bool underCursor = test.contains(toWidget(*view, cursorPointOf(ACTIVE_DOCUMENT())));
            box->setTextString(text);
            showAt(*box, underCursor ? besidePrompt(*tracker, {10, -20}) : position);
        } else {
            // With coinciding ends a strictly locked value is left alone. The box stands 20 pixels
            // right of the arc's middle and 20 above it.
            if (!LuDynamicInputValues::isLockedStrictly(box->state()))
                box->setTextString(text);
            showAt(*box, toWidget(*view, middle) + QPoint(20, -20));
        }
        break;
    }
    case kDrawablePass:
        handOver(context, arc);
        break;
    case kCapsPass:
        drawCaps(context ? context->GetPainter() : nullptr, {p1, p2});
        break;
    default:
        break;
    }
}

// Measures the angle at `centre` between `a` and `b`, on the circle through `b`.
void CLuDynamicInputUtils::draw3PtArcDimension(CLuTrackerContext* context, OdGePoint3d a, OdGePoint3d b,
                                               OdGePoint3d centre, CLuDynamicInputBox* box, int pass)
{
    OdGeVector3d towardsA = a - centre;
    if (!towardsA.isZeroLength())
        towardsA.normalize();
    // Moves `a` along its ray onto that circle, so that both ends of the arc are at one radius.
    // With the centre at (0, 0), `b` at (5, 0) and `a` at (0, 2), the second end is (0, 5). If `a`
    // is the centre itself, the radius becomes zero.
    drawArc(context, b, centre + towardsA * b.distanceTo(centre), centre, box, pass, true);
}

// Draws the angle between the drawing's zero direction and the ray to `point`, together with the
// base ray that the angle starts from.
void CLuDynamicInputUtils::drawArcDimension(CLuTrackerContext* context, OdGePoint3d point, OdGePoint3d centre,
                                            CLuDynamicInputBox* box, int pass)
{
    Frame frame = workingFrame();
    const OdGeVector3d normal = frame.normal();
    const CLuDocument* document = context ? context->GetDocument() : nullptr;
    if (document && document->GetDatabase()) {
        const double base = document->GetDatabase()->get(OdVar::ANGBASE);
        // The frame is turned by ANGBASE about its own normal, so the base ray follows the
        // drawing's zero direction: with π/2 it runs along the former Y axis.
        frame.xAxis.rotateBy(base, normal);
        frame.yAxis.rotateBy(base, normal);
    }
    const double radius = point.distanceTo(centre);
    const CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::activeTracker();
    if (!tracker)
        return;

    // Set at the point's own radius, so that the arc starts at the tip of the base ray.
    OdGePoint3d base = centre + frame.xAxis * radius;
    if (tracker->IsInsideEllipticalArcCommand()) {
        OdGePoint3d ellipseCentre, axisEnd;
        OdGeVector3d axis;
        tracker->getEllipseData(ellipseCentre, axisEnd, axis);
        // Here the base ray lies along the ellipse's axis. An axis without length is not
        // normalized, and the base is then the ellipse's centre.
        base = ellipseCentre + (axis.isZeroLength() ? axis : axis.normal()) * radius;
    }
    // The ray is a mere drawable; passing it on in the label or layout pass would give it a length
    // label or move the angle's box.
    if (pass != kLabelPass && pass != kLayoutPass)
        drawLine(context, centre, base, box, kDrawablePass);
    drawArc(context, base, point, centre, box, pass, true);

    const CLuView* view = activeView();
    CLuSystemServices* services = GetLuSystemServices();
    // The line is off unless the preference is set to something other than 0.
    if (view && services && services->GetPreferences() &&
        services->GetPreferences()->ReadInt(CLuDynPreferences::kGroup, kBaseLineKey, 0) != 0) {
        // The line runs this far to either side of the centre: a view 100 by 60 units gives 320
        // each way.
        const double reach = 2 * (view->GetFieldWidth() + view->GetFieldHeight());
        // Created after the arc, so that only the base line turns green, and alive until drawLine
        // has made its entity, which reads the colour on creation.
        const PieceColorOverride green(kBaseLineGreen);
        drawLine(context, centre - frame.xAxis * reach, centre + frame.xAxis * reach, box, kDrawablePass);
    }
}

// Draws the angle between two points seen from `centre`, measured in the working frame with no
// regard to ANGBASE. It has its own passes and does not go through drawArc.
void CLuDynamicInputUtils::drawArcForArcMidPointStretch(CLuTrackerContext* context, OdGePoint3d p1, OdGePoint3d p2,
                                                        OdGePoint3d centre, CLuDynamicInputBox* box, int pass)
{
    const Frame frame = workingFrame();
    const OdGeVector3d normal = frame.normal();
    const double radius = p2.distanceTo(centre);
    const auto angleOf = [&](const OdGePoint3d& point) {
        OdGeVector3d direction = point - centre;
        if (!direction.isZeroLength())
            direction.normalize();
        return frame.xAxis.angleTo(direction, normal);
    };
    const double a1 = angleOf(p1), a2 = angleOf(p2);
    const CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::activeTracker();
    if (!tracker)
        return;
    const double apart = std::abs(a2 - a1);
    // The value is the smaller of the two angles between the rays: 10 and 350 degrees are 340
    // apart, which gives 20.
    const double value = apart < kPi ? apart : kTwoPi - apart;

    const OdDbArcPtr arc = newPiece<OdDbArc>(*tracker);
    arc->setNormal(normal);
    arc->setCenter(centre);
    arc->setRadius(radius);
    arc->setStartAngle(a1);
    arc->setEndAngle(a2);

    switch (pass) {
    case kLabelPass: {
        if (boxShown(box))
            break;
        CLuString text = angleText(value, CLuUnitsFormatter::kDrawingSetting);
        // angleText adds no sign of its own for this label, so it is appended when the drawing's
        // unit is degrees.
        if (angularUnits() == OdUnitsFormatter::kDegrees)
            text += QChar(0x00B0);
        const OdGePoint3d middle = getArcMidPt(arc);
        paintLabel(context, *tracker, {text, middle}, p1, p2, downFrom(middle));
        break;
    }
    case kLayoutPass: {
        const CLuView* view = activeView();
        if (!box || !view)
            break;
        QPoint position = centredOn(*box, toWidget(*view, getArcMidPt(arc)));
        // With coinciding ends the box would cover the point, so it is shifted to the right.
        if (p1.isEqualTo(p2))
            position.rx() += kLabelStep;
        // Written as a plain number, here with precision 6, where drawArc uses 16.
        box->setTextString(distanceText(value, 6));
        showAt(*box, position);
        break;
    }
    case kDrawablePass:
        handOver(context, arc);
        break;
    case kCapsPass:
        drawCaps(context ? context->GetPainter() : nullptr, {p1, p2});
        break;
    default:
        break;
    }
}

// Shows a grey copy of an entity. The first entity is ignored, and the copy itself is recoloured,
// so the caller must pass one that may be changed.
void CLuDynamicInputUtils::drawTemporaryEntity(CLuTrackerContext* context, OdSmartPtr<OdDbEntity>,
                                               OdSmartPtr<OdDbEntity> copy, int pass)
{
    if (!CLuDynamicInputTracker::activeTracker() || !copy)
        return;
    OdCmColor grey;
    grey.setRGB(std::uint8_t(kCopyGrey.red()), std::uint8_t(kCopyGrey.green()), std::uint8_t(kCopyGrey.blue()));
    copy->setColor(grey, true);
    // The colour is set in each pass, but the copy has no label, box or caps, so the other passes
    // draw nothing.
    if (pass == kDrawablePass)
        handOver(context, copy);
}
