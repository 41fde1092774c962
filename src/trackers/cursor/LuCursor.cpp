/*
 * DrawTracker first rules out paints that should show no cursor, then draws the arrow outside the
 * active viewport, or inside it a cursor chosen by CURSORMODE. Every part is placed by
 * GetScreenPoint, so cross, box and arrow agree on the position. Cross and box take their pen from
 * ContrastingPen, which compares the cursor's colour with the background of the current space.
 * GetFinalPoint paints nothing: it settles which of several candidate points counts.
 */
#include "trackers/cursor/LuCursor.h"
#include "trackers/tables/LuTableEditQuery.h"

#include "kernel/core/LuColor.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/input/LuRequest.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuTestUtils.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuDisplayColors.h"
#include "kernel/views/LuViewManager.h"
#include "notes/NoteEditorCommandSettings.h"
#include "trackers/LuDrawLines.h"
#include "trackers/cursor/LuCursorLock.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// Adds up the differences of the three channels: (40, 40, 40) on (10, 20, 10) gives 30 + 20 + 30 =
// 80, below 84, so it is too close.
bool isTooClose(unsigned color, unsigned background)
{
    constexpr int kLeastContrast = 84;
    const QColor a = LuColor::unpack(color);
    const QColor b = LuColor::unpack(background);
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <
           kLeastContrast;
}

template <class Change>
QColor withEachChannel(unsigned packed, Change change)
{
    const QColor color = LuColor::unpack(packed);
    return QColor(change(color.red()), change(color.green()), change(color.blue()));
}

unsigned backgroundOf(bool modelSpace)
{
    const CLuDisplayColors* colors = GetLuDisplayColors();
    return LuColor::pack(modelSpace ? colors->GetModelBackgroundColor() : colors->GetLayoutBackgroundColor());
}

void store(unsigned* result, unsigned color)
{
    if (result)
        *result = color;
}

bool isModelSpace(const CLuHitTestInfo* hit)
{
    return hit->GetDocument()->GetDatabase()->IsModelLayoutActive();
}

/// The note editor shows its own cursor, except while an object is picked for one of its fields.
bool isEditingNote()
{
    return NOTE_EDITOR_COMMAND_SETTINGS_CLS::IsEditingInView(ACTIVE_DOCUMENT());
}

/// For its scope, the painter draws in a way that shows against the background.
class ContrastingPen {
public:
    // The old composition mode is read in the initialiser list, before the body replaces it.
    ContrastingPen(QPainter* painter, bool modelSpace) : m_painter(painter), m_mode(painter->compositionMode())
    {
        constexpr int kDark = 64;
        unsigned cursor = 0;
        unsigned background = 0;
        const bool hidden = CLuCursor::IsCursorColorRequireChange(modelSpace, &cursor, &background);
        painter->setCompositionMode(hidden ? QPainter::CompositionMode_Xor : QPainter::CompositionMode_Source);
        // When the cursor's colour is too close, the pen is derived from the background instead:
        // (30, 100, 200) becomes (255, 100, 200).
        painter->setPen(hidden ? withEachChannel(background, [](int value) { return value < kDark ? 255 : value; })
                               : LuColor::unpack(cursor));
    }
    // A copy would restore the mode a second time, perhaps in the middle of other drawing.
    ContrastingPen(const ContrastingPen&) = delete;
    ContrastingPen& operator=(const ContrastingPen&) = delete;
    // Only the mode is restored; the pen stays as it was last set. The painter must outlive this
    // object.
    ~ContrastingPen() { m_painter->setCompositionMode(m_mode); }

private:
    QPainter* m_painter;
    QPainter::CompositionMode m_mode;
};

// Replaces the pen and mode that ContrastingPen has set, so it must be called after that object is
// made. The original mode still comes back when that object goes.
void useTint(QPainter* painter, int axis, bool modelSpace)
{
    constexpr int kShift = 29;
    const unsigned tint = LuColor::pack(GetLuDisplayColors()->GetCursorTintColor(axis));
    // Shifts towards the middle, so a channel never leaves 0 to 255: 100 becomes 129, 200 becomes
    // 171. A tint equal to the background ends up 3 * 29 = 87 away, just past the least contrast
    // of 84.
    const auto shifted = [](int value) { return value < 128 ? value + kShift : value - kShift; };
    painter->setCompositionMode(QPainter::CompositionMode_Source);
    painter->setPen(isTooClose(tint, backgroundOf(modelSpace)) ? withEachChannel(tint, shifted)
                                                               : LuColor::unpack(tint));
}

void drawApertureBox(const CLuHitTestInfo* hit, CLuTrackerContext* context)
{
    if (odGetVar(OdVar::APBOX) && context->GetInputPointManager()->IsObjectSnapOn())
        CLuCursor::DrawBox(hit, context, odGetVar(OdVar::APERTURE), true);
}

/// The arrow, and below it a dot in a frame or across its upper edge.
void drawBadge(CLuTrackerContext* context, bool crossing)
{
    constexpr QSize kFrame(13, 9);
    constexpr QSize kDot(6, 6);

    QPainter* painter = context->GetPainter();
    const QPointF cursor = GetScreenPoint(context);
    if (!painter || !QRectF({}, QSizeF(context->GetDocument()->GetViewManager()->GetSize())).contains(cursor))
        return;
    const QImage& arrow = *CLuCursor::GetArrowImage();
    painter->drawImage(cursor, arrow);

    // Half the arrow's size puts the badge's corner at the middle of the image, to the lower right
    // of the cursor point.
    const QPoint origin(static_cast<int>(cursor.x()) + arrow.width() / 2,
                        static_cast<int>(cursor.y()) + arrow.height() / 2);
    const QColor color = LuColor::unpack(context->GetTrackerColor());
    painter->setPen(color);
    painter->setBrush(color);
    // The dot is 6 high and the frame's upper edge is at 0, so starting at -3 centres it on that
    // edge, while starting at 2 keeps it inside the frame of height 9.
    painter->drawEllipse(QRect(origin + QPoint(3, crossing ? -3 : 2), kDot));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRect(origin, kFrame));
    if (crossing) {
        // Paints over the stretch of the frame's edge that crosses the dot, so it has to follow
        // drawRect.
        painter->setPen(LuColor::unpack(context->GetBackgroundColor()));
        painter->drawLine(origin + QPoint(4, 0), origin + QPoint(9, 0));
    }
}

} // namespace

QPointF GetScreenPoint(CLuTrackerContext* context)
{
    const CLuInputPointManager* points = context->GetInputPointManager();
    CLuDocument* document = context->GetDocument();
    const CLuView* view = document->GetActiveView();
    // In a table that is edited, the cursor snaps to the cell grip under it, unless a request places the point: the
    // cursor is where the mouse is whenever no request snaps it.
    const CLuRequest* request = document->GetUserIO()->GetRequest();
    OdGePoint3d grip;
    if (view && !(request && request->WantsPoint()) && GetHoveredTableGripPoint(document, grip))
        return view->WorldToScreen(grip);
    // A known cursor point comes before the system's pointer, which is asked only while there is
    // none. Without a view, or without a widget in the last case, the result is (0, 0).
    if (points->HasCursorPoint())
        return view ? view->WorldToScreen(points->GetCursorPoint()) : QPointF();
    return document->GetViewWidget() ? QPointF(document->GetViewWidget()->mapFromGlobal(QCursor::pos())) : QPointF();
}

CLuCursor::CLuCursor() : CLuTracker("CLuCursor")
{
    // Loads the image now, so that the first paint need not.
    GetArrowImage();
}

void CLuCursor::DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const
{
    if (!CLuTestUtils::IsGUIEnabled() || !context || !context->GetPainter() ||
        hit->GetDocument() != ACTIVE_DOCUMENT() || !hit->GetEvent().inDrawingArea)
        return;
    if (!hit->IsInActiveViewport()) {
        // On a layout only the paper-space view paints the arrow, so the viewports lying on the
        // sheet do not paint it again.
        if (isModelSpace(hit) || context->GetView()->IsPaperSpaceView())
            DrawArrow(hit, context);
    } else if (context->IsInputView() && !(isModelSpace(hit) && hit->IsCursorCaptured())) {
        DrawCursorByCursorMode(hit, context);
    }
}

void CLuCursor::DrawCursorByCursorMode(const CLuHitTestInfo* hit, CLuTrackerContext* context) const
{
    // The arrow bit decides alone: with CURSORMODE 3 the symmetric bit has no effect, because
    // DrawDWGCursor always asks for a symmetric cross.
    if (odGetVar(OdVar::CURSORMODE) & kArrowStyle)
        DrawDWGCursor(hit, context);
    else
        DrawCursor(context, hit);
}

void CLuCursor::DrawCursor(CLuTrackerContext* context, const CLuHitTestInfo* hit) const
{
    DrawCross(hit, context, odGetVar(OdVar::CURSORMODE) & kSymmetric);
    if (hit->IsPointRequest())
        drawApertureBox(hit, context);
    else
        DrawBox(hit, context, GetPickboxSize(), false);
}

void CLuCursor::DrawDWGCursor(const CLuHitTestInfo* hit, CLuTrackerContext* context)
{
    if (hit->IsPointRequest()) {
        DrawCross(hit, context, true);
        drawApertureBox(hit, context);
    } else {
        DrawBox(hit, context, GetPickboxSize(), false);
        DrawArrow(hit, context);
    }
}

void CLuCursor::DrawCross(const CLuHitTestInfo* hit, CLuTrackerContext* context, bool symmetric)
{
    QPainter* painter = context->GetPainter();
    if (!painter || isEditingNote())
        return;

    OdGePoint3d origin;
    OdGeVector3d axes[3];
    context->GetInputPointManager()->GetCursorSystem(origin, axes[0], axes[1]);
    axes[2] = axes[0].crossProduct(axes[1]);
    const CLuView* view = context->GetView();
    const int lastAxis = axes[2].isPerpendicularTo(view->GetViewDirection()) ? 1 : 2;

    // Both forms are four units long in all. With a size of 20, the symmetric line reaches 40 each
    // way, the other 20 backwards and 60 forwards.
    const double length = GetCursorAxisSize(context) * (symmetric ? 2 : 1);
    const double forwards = symmetric ? 1 : 3;
    const QPointF center = GetScreenPoint(context);
    const ContrastingPen pen(painter, isModelSpace(hit));
    // Counts down so that the x axis is painted last and lies on top where the lines meet.
    for (int axis = lastAxis; axis >= 0; --axis) {
        const OdGeVector3d seen = view->GetWorldToEyeTransform() * axes[axis] * length;
        // Screen y grows downwards, eye y upwards.
        const QPointF step(seen.x, -seen.y);
        if (GetLuDisplayColors()->IsCursorTintEnabled())
            useTint(painter, axis, isModelSpace(hit));
        // An axis seen end-on shrinks to nothing and is skipped, so no stray dot is painted.
        if (const QLineF line(center - step, center + forwards * step); line.p1() != line.p2())
            painter->drawLine(line);
    }
}

void CLuCursor::DrawBigCross(const CLuHitTestInfo* hit, CLuTrackerContext* context)
{
    QPainter* painter = context->GetPainter();
    const double length = 2 * GetCursorAxisSize(context);
    if (!painter || length == 0)
        return;
    const QPointF center = GetScreenPoint(context);
    const ContrastingPen pen(painter, isModelSpace(hit));
    // The steps are plain screen offsets, so unlike DrawCross this ignores the cursor's axes and
    // any turn of the view.
    for (const QPointF& step : {QPointF(0, length), QPointF(length, 0)})
        painter->drawLine(center - step, center + step);
}

void CLuCursor::DrawBox(const CLuHitTestInfo* hit, CLuTrackerContext* context, int halfSide, bool)
{
    QPainter* painter = context->GetPainter();
    // While a note is edited, the box appears only if the hit reports a captured cursor.
    if (!painter || (isEditingNote() && !hit->IsCursorCaptured()))
        return;
    const QPointF corner(halfSide, halfSide);
    const ContrastingPen pen(painter, isModelSpace(hit));
    // The rectangle turns into a closed polygon of five points, hence four edges. With a halfSide
    // of 0 each edge is a single point, so a dot remains at the cursor.
    luDrawPolyline(painter, QRectF(-corner, corner).translated(GetScreenPoint(context)));
}

void CLuCursor::DrawArrow(const CLuHitTestInfo*, CLuTrackerContext* context)
{
    // The image's top left corner lies on the cursor point.
    if (QPainter* painter = context->GetPainter())
        painter->drawImage(GetScreenPoint(context), *GetArrowImage());
}

void CLuCursor::DrawDWGRectCircleIn(const CLuHitTestInfo*, CLuTrackerContext* context)
{
    drawBadge(context, false);
}

void CLuCursor::DrawDWGRectCircleCross(const CLuHitTestInfo*, CLuTrackerContext* context)
{
    drawBadge(context, true);
}

// Loaded on the first call and kept until the program ends; callers share the image and must not
// delete it.
const QImage* CLuCursor::GetArrowImage()
{
    static const QImage arrow(":/images/arrow_mac.png");
    return &arrow;
}

double CLuCursor::GetCursorAxisSize(const CLuTrackerContext*)
{
    constexpr int kWholeScreen = 100;
    const int percent = odGetVar(OdVar::CURSORSIZE);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    // On a screen 1920 wide, 5 percent gives 96, and a quarter of that is 24, the unit of which
    // DrawCross draws four. At 100 percent the unit is the whole longer side, so the lines run
    // past the screen's edges.
    const int size = std::max(screen.width(), screen.height()) * percent / kWholeScreen;
    return percent == kWholeScreen ? size : size / 4;
}

int CLuCursor::GetPickboxSize()
{
    return odGetVar(OdVar::PICKBOX);
}

unsigned CLuCursor::GetCursorColor(bool modelSpace)
{
    const CLuDisplayColors* colors = GetLuDisplayColors();
    return LuColor::pack(modelSpace ? colors->GetModelCursorColor() : colors->GetLayoutCursorColor());
}

// Both colours are stored whatever the answer, and ContrastingPen relies on that for its pen.
bool CLuCursor::IsCursorColorRequireChange(bool modelSpace, unsigned* cursor, unsigned* background)
{
    store(cursor, GetCursorColor(modelSpace));
    store(background, backgroundOf(modelSpace));
    return isTooClose(GetCursorColor(modelSpace), backgroundOf(modelSpace));
}

unsigned CLuCursor::GetCursorTintColorAxisX()
{
    return LuColor::pack(GetLuDisplayColors()->GetCursorTintColor(0));
}

unsigned CLuCursor::GetCursorTintColorAxisY()
{
    return LuColor::pack(GetLuDisplayColors()->GetCursorTintColor(1));
}

unsigned CLuCursor::GetCursorTintColorAxisZ()
{
    return LuColor::pack(GetLuDisplayColors()->GetCursorTintColor(2));
}

int CLuCursor::IsCursorTintColorRequireChange(bool modelSpace, unsigned* x, unsigned* y, unsigned* z,
                                              unsigned* background)
{
    store(background, backgroundOf(modelSpace));
    int hidden = 0;
    for (int axis = 0; unsigned* result : {x, y, z}) {
        const unsigned tint = LuColor::pack(GetLuDisplayColors()->GetCursorTintColor(axis));
        store(result, tint);
        // The axis advances only here, after its tint has been looked up. If the x and z tints are
        // too close, the result is 1 | 4 = 5.
        hidden |= isTooClose(tint, backgroundOf(modelSpace)) << axis++;
    }
    return hidden;
}

// The candidates are tried in order of strength: a strict lock, an object snap with a mode, the
// bare cursor point while a value is typed, and last the input point.
OdGePoint3d CLuCursor::GetFinalPoint(CLuInputPointManager* points)
{
    CLuCursorLock* lock = CLuCursorLock::Of(ACTIVE_DOCUMENT());
    // Read as a signed 16-bit number, so a value such as 65533 counts as -3, and the lock is
    // passed over as it is for 0.
    if (lock && static_cast<std::int16_t>(odGetVar(OdVar::DYNMODE)) > 0 && lock->isLockedStrictly()) {
        OdGePoint3d locked;
        lock->GetLockedPoint(locked);
        return locked;
    }
    // A snap without a mode is marked by a tracker, which has also made it the input point.
    const CLuOsnapPoint* snap = points->GetOsnapPoint();
    const bool gives = snap && snap->GetMode() != OdDb::OsnapMode(0) && snap->GetMode() != OdDb::kOsModeStart;
    if (gives)
        return snap->GetPoint();
    // While a value is typed the cursor stays as it is, neither snapped to the grid nor held to an axis.
    if (lock && lock->isControlOpenedForEditing())
        return points->GetCursorPoint();
    return points->GetInputPoint();
}
