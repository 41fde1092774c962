/*
 * Turns mouse events into camera rotations about a pivot and paints the aids for it. Update
 * unpacks an event for UpdateImpl, which picks a sub-mode, fixes the pivot when a drag starts, and
 * sends each long enough step through ApplyViewChanges to the rotation helpers, which replace the
 * view's camera. In continuous mode the last step is handed to the worker on release, and the next
 * press stops it. A view must be set first, because the circle sizes that scale a drag come from
 * its outline.
 */
#include "trackers/navigation/LuOrbitTracker.h"

#include "kernel/core/LuClock.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuRequestTrackers.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/ui/LuMenu.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "notes/NoteEditorCommandSettings.h"
#include "sdk/database/OdDbEntity.h"
#include "trackers/navigation/LuOrbitMotions.h"
#include "trackers/navigation/LuRunningRequest.h"

#include <QCursor>
#include <QPainter>
#include <QRadialGradient>

namespace {

constexpr double kTolerance = 1e-10;
/// A move must be longer to count, so that the jitter of a held mouse turns nothing.
constexpr double kLeastStep = 2.0;
/// A release later than this after the last step leaves a continuous orbit still.
constexpr std::int64_t kLongestPause = 999;
constexpr double kQuarterTurn = M_PI * 0.5;

bool isWithin(const OdGePoint2d& point, const OdGePoint2d& centre, double radius)
{
    return (point - centre).lengthSqrd() <= radius * radius;
}

// Gives radians from -pi to pi. Screen y grows downwards, so positive angles run clockwise, and
// the value jumps by a full turn on the left side of the centre.
double angleOf(const OdGePoint2d& from, const OdGePoint2d& to)
{
    return std::atan2(to.y - from.y, to.x - from.x);
}

QImage loadImage(const char* role, bool dark)
{
    return QImage(QString(":/images/svg_icons/%1/orbit/%2.svg").arg(dark ? "dark" : "light", role));
}

bool isDarkBackground()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    const QColor background = document ? document->GetViewManager()->GetBackgroundColor() : QColor(Qt::black);
    return background.lightness() < 128;
}

/// World Z as the eye sees it.
OdGeVector3d worldZInEye(const CLuView& view)
{
    // In eye axes x points right, y up and z towards the viewer, so a positive z part means the
    // view looks from above.
    return OdGeVector3d(OdGeVector3d::kZAxis).transformBy(view.GetWorldToEyeTransform()).normal();
}

bool isAutoTargetOn()
{
    return odGetVar(OdVar::ORBITAUTOTARGET) == 1;
}

} // namespace

// The images are chosen once, from the background at construction. The centre image must be loaded
// before the Z image, which is scaled to its height.
CLuOrbitTracker::CLuOrbitTracker() : CLuTracker("CLuOrbitTracker")
{
    const bool dark = isDarkBackground();
    m_centreImage = loadImage("orbit center", dark);
    m_xAxisImage = loadImage("constrainedX-axis orbit", dark);
    m_yAxisImage = loadImage("constrainedY-axis orbit", dark);
    m_zAxisImage =
        loadImage("constrainedZ-axis orbit", dark).scaledToHeight(m_centreImage.height(), Qt::SmoothTransformation);
}

CLuOrbitTracker::~CLuOrbitTracker() = default;

void CLuOrbitTracker::Update(CLuTrackerContext* context, CLuHitTestInfo* hit)
{
    hit->ClaimCursor();
    if (!hit->IsMouseEvent())
        return;
    const OdGePoint3d point = context->GetInputPointManager()->GetCursorPoint();
    UpdateImpl(point, hit->IsShiftKeyDown(), hit->HasCursorMoved(), hit->IsButtonDown(Qt::LeftButton),
               hit->WasReleased(Qt::LeftButton), hit->IsButtonDown(Qt::MiddleButton),
               hit->WasReleased(Qt::MiddleButton), hit->WasPressed(Qt::RightButton));
}

void CLuOrbitTracker::UpdateImpl(const OdGePoint3d& point, bool shift, bool moved, bool leftHeld, bool leftReleased,
                                 bool middleHeld, bool middleReleased, bool contextMenu)
{
    if (!m_bInitialised)
        init();
    if (!m_bInitialised)
        return;
    if (contextMenu && m_nMode != eEmbedded) {
        DisplayContextMenu();
        return;
    }

    const OdGePoint2d pixel = ToDevice(point);
    const bool held = leftHeld || middleHeld;
    // Frozen while a button is down, so a drag that leaves its circle keeps doing what it began.
    // The first event chooses one even without a move.
    if (m_nSubMode == eNone || (moved && !held))
        m_nSubMode = CalcSubOrbitMode(pixel, shift);
    // While the motion runs, events without a button are ignored. A press stops it and goes on
    // below to start a drag; with the step flag cleared, a click without a move does not set it
    // going again.
    if (m_nMode == eContinuous && m_worker.IsActive()) {
        if (!held)
            return;
        m_worker.stop();
        m_bStepped = false;
    }

    if (held && !m_bDragging)
        StartDrag(point, pixel);
    if ((!held || leftReleased || middleReleased) && m_bDragging)
        EndDrag(pixel);
    if (!m_bDragging || !moved)
        return;

    const OdGeVector2d step = pixel - m_ptLast;
    // The last point is left as it is here, so slow moves add up: from x 100, 101 and 102 do
    // nothing, and 103 applies a step of 3.
    if (step.length() <= kLeastStep)
        return;
    m_bStepped = true;
    m_vLastStep = step;
    m_nStepTime = luGetTickCount();
    ApplyViewChanges(m_ptLast, pixel, m_nSubMode);
    m_ptLast = pixel;
}

// Chooses the pivot, which stays fixed until the next drag. With the automatic target on, a last
// pivot that has left the viewport marks the target stale, and a stale target is found afresh. The
// keep flag holds back only that viewport check, so a caller with its own target must clear the
// stale flag as well.
void CLuOrbitTracker::StartDrag(const OdGePoint3d& point, const OdGePoint2d& pixel)
{
    m_bDragging = true;
    if (isAutoTargetOn()) {
        if (!m_bTargetStale && !m_bKeepTarget && !IsInsideViewport(m_ptPivot))
            m_bTargetStale = true;
        if (m_bTargetStale) {
            m_ptAutoTarget = recalculateOrbitAutoTargetPoint();
            m_bTargetStale = false;
        }
        m_ptPivot = m_ptAutoTarget;
    } else {
        m_ptPivot = m_nMode == eConstrainedAboutOrigin ? OdGePoint3d::kOrigin : point;
    }
    m_ptLast = pixel;
    // Levelled once the pivot is known, since the roll goes about it. orbitConstrained tilts about
    // the horizontal axis alone, and can bring world Z into the viewing direction only when Z has
    // no sideways part.
    if (m_nSubMode == eAboutWorldZ)
        nullifyRotationAboutViewDir();
}

// In continuous mode the motion starts only if a step was applied and the release came soon after
// it: a pause of 999 ticks still starts it, 1000 does not. In single-drag mode the release cancels
// the running request instead.
void CLuOrbitTracker::EndDrag(const OdGePoint2d& pixel)
{
    m_bDragging = false;
    if (m_nMode == eContinuous && !m_worker.IsActive() && m_bStepped && m_nStepTime) {
        const std::int64_t pause = luGetTickCount() - *m_nStepTime;
        m_nStepTime = luGetTickCount();
        if (pause <= kLongestPause)
            m_worker.start(pixel, m_vLastStep, m_nSubMode);
    } else if (m_nMode == eSingleDrag) {
        CancelRunningRequest();
    }
}

OdGePoint2d CLuOrbitTracker::ToDevice(const OdGePoint3d& point) const
{
    const QPointF pixel = m_pView->WorldToScreen(point);
    return {pixel.x(), pixel.y()};
}

bool CLuOrbitTracker::IsInsideViewport(const OdGePoint3d& point) const
{
    // Tested first, because a point behind the eye of a perspective view can still project to a
    // pixel inside the screen.
    if (!m_pView->GetProjection().isInFront(point))
        return false;
    const QRectF& screen = m_pView->GetScreenExtents();
    const OdGePoint2d pixel = ToDevice(point);
    return pixel.x >= screen.left() && pixel.x <= screen.right() && pixel.y >= screen.top() &&
           pixel.y <= screen.bottom();
}

void CLuOrbitTracker::init()
{
    if (!m_pView)
        return;
    const QRectF outline = m_pView->GetOutline().boundingRect().normalized();
    // An outline of 1000 by 600 gives half 300, a big radius of 240, a small one of 20 (30 cut to
    // the upper bound) and an orb of 12.
    const double half = 0.5 * std::min(outline.width(), outline.height());
    m_dBigRadius = 0.8 * half;
    m_dSmallRadius = std::clamp(0.1 * half, 10.0, 20.0);
    m_dOrbRadius = 0.6 * m_dSmallRadius;
    m_ptCentre = {outline.center().x(), outline.center().y()};
    m_ptLeftCentre = m_ptCentre - OdGeVector2d(m_dBigRadius, 0);
    m_ptRightCentre = m_ptCentre + OdGeVector2d(m_dBigRadius, 0);
    m_ptTopCentre = m_ptCentre - OdGeVector2d(0, m_dBigRadius);
    m_ptBottomCentre = m_ptCentre + OdGeVector2d(0, m_dBigRadius);
    m_bInitialised = true;
}

int CLuOrbitTracker::CalcSubOrbitMode(const OdGePoint2d& point, bool shift) const
{
    switch (m_nMode) {
    case eSingleDrag:
        return eAboutWorldZ;
    case eVertical:
        return eTilt;
    case eHorizontal:
        return eTurn;
    case eConstrained:
    case eConstrainedAboutOrigin:
        if (!shift)
            return eAboutWorldZ;
        break;
    case eFree:
    case eContinuous:
        break;
    default:
        return eFreeTurn;
    }
    // The small circles are tested before the big one, because they are centred on its rim and
    // overlap it. With the centre at (500, 300) and radii 240 and 20, the point (500, 70) lies in
    // both the top circle and the big one, and tilts.
    if (isWithin(point, m_ptTopCentre, m_dSmallRadius) || isWithin(point, m_ptBottomCentre, m_dSmallRadius))
        return eTilt;
    if (isWithin(point, m_ptLeftCentre, m_dSmallRadius) || isWithin(point, m_ptRightCentre, m_dSmallRadius))
        return eTurn;
    return isWithin(point, m_ptCentre, m_dBigRadius) ? eFreeTurn : eRoll;
}

// Unites the extents of the entities selected within the view's outline and takes the middle:
// corners (0, 0, 0) and (10, 4, 2) give (5, 2, 1). Entities without extents are passed over; if
// none is left, the outline's own corners serve, and the world origin is the last resort.
OdGePoint3d CLuOrbitTracker::recalculateOrbitAutoTargetPoint()
{
    CLuDocument* document = GetLuSystemServices()->GetDocuments()->GetActiveDocument();
    if (!document || !m_pView)
        return OdGePoint3d::kOrigin;

    CLuSelectionSet visible(document);
    const OdGePoint3dArray boundary = m_pView->GetBoundaryPoints();
    if (m_pView->HasRectangularOutline())
        visible.SelectByShape(LuSelectionShape::Window, {boundary[0], boundary[2]}, m_pView);
    else
        visible.SelectByShape(LuSelectionShape::WindowPolygon, boundary, m_pView);

    OdGeExtents3d extents;
    for (const OdDbObjectId id : visible.GetIds()) {
        OdGeExtents3d own;
        if (const auto entity = id.openAs<OdDbEntity>(); entity && entity->getGeomExtents(own) == eOk)
            extents.addExt(own);
    }
    if (!extents.isValidExtents()) {
        for (const OdGePoint3d& corner : boundary)
            extents.addPoint(corner);
    }
    return extents.isValidExtents() ? extents.minPoint() + (extents.maxPoint() - extents.minPoint()) * 0.5
                                    : OdGePoint3d::kOrigin;
}

void CLuOrbitTracker::ApplyViewChanges(const OdGePoint2d& from, const OdGePoint2d& to, int subMode)
{
    // A view without pixels has no circle to measure a turn by.
    if (m_dBigRadius <= 0)
        return;
    // With a big radius of 240, a drag of 80 pixels to the right gives a turn of -30 degrees: the
    // camera goes left, so the drawing follows the mouse.
    const double perRadius = kQuarterTurn / m_dBigRadius;
    switch (subMode) {
    case eAboutWorldZ:
        orbitConstrained((from.y - to.y) * perRadius, (from.x - to.x) * perRadius);
        break;
    case eTilt:
        orbit((from.y - to.y) * perRadius, 0);
        break;
    case eTurn:
        orbit(0, (from.x - to.x) * perRadius);
        break;
    case eRoll:
        // The difference may be off by a whole turn where the angle jumps, which changes nothing
        // here, because a full turn brings the camera back to the same place.
        roll(angleOf(m_ptCentre, to) - angleOf(m_ptCentre, from));
        break;
    case eFreeTurn:
        orbitFree(from, to);
        break;
    default:
        break;
    }
}

void CLuOrbitTracker::orbit(double tilt, double turn)
{
    if ((tilt == 0 && turn == 0) || !m_pView)
        return;
    // Created before the camera is replaced and kept until the method returns, so its lifetime
    // encloses the change.
    const CLuViewChange change(*m_pView);
    m_pView->SetCamera(LuOrbit::orbit(m_pView->GetCamera(), m_ptPivot, tilt, turn));
}

void CLuOrbitTracker::roll(double angle)
{
    if (angle == 0 || !m_pView)
        return;
    const CLuViewChange change(*m_pView);
    m_pView->SetCamera(LuOrbit::roll(m_pView->GetCamera(), m_ptPivot, angle));
}

// Builds a turn about world Z from the camera's own motions: after tilting by t, rolling and
// tilting by -t, only the rotation about Z remains. It relies on Z having no sideways part, as
// StartDrag arranges. In a level view Z is (0, 1, 0) in eye axes, so t is 90 degrees and the view
// then looks up along Z from below, which is why the roll takes the opposite sign.
void CLuOrbitTracker::orbitConstrained(double tilt, double turn)
{
    if (turn != 0) {
        const OdGeVector3d z = worldZInEye(*m_pView);
        const bool facing = z.z > kTolerance;
        double t = OdGeVector3d(0, 0, facing ? 1 : -1).angleTo(z);
        if ((facing && z.y > kTolerance) || (!facing && z.y < -kTolerance))
            t = -t;
        // Tilted until world Z lies along the viewing direction, rolled, and tilted back.
        orbit(t, 0);
        roll(facing ? turn : -turn);
        orbit(-t, 0);
    }
    if (tilt != 0) {
        const OdGeVector3d z = worldZInEye(*m_pView);
        // The angle left until world Z lies along the viewing direction. From a level view that is
        // 90 degrees either way, so a tilt of 120 becomes 90; going past it would put the view
        // upside down.
        const double limit = std::abs(OdGeVector3d(0, 0, tilt > kTolerance ? -1 : 1).angleTo(z));
        if (std::abs(tilt) > limit + kTolerance)
            tilt = tilt < -kTolerance ? -limit : limit;
        orbit(tilt, 0);
    }
}

void CLuOrbitTracker::nullifyRotationAboutViewDir()
{
    const OdGeVector3d z = worldZInEye(*m_pView);
    // World Z pointing straight up, straight down or along the viewing direction has no sideways
    // part, and the view is left as it is.
    if (std::abs(z.x) <= kTolerance)
        return;
    const double t = OdGeVector3d(z.x, z.y, 0).angleTo(OdGeVector3d::kYAxis);
    // With Z at 45 degrees to the right of up, the camera rolls by -45, which swings the picture
    // counter-clockwise and Z upright.
    roll(z.x > kTolerance ? -t : t);
}

void CLuOrbitTracker::orbitFree(const OdGePoint2d& from, const OdGePoint2d& to)
{
    const double radius = m_dBigRadius;
    if (radius <= 0)
        return;
    const double tilt = (from.y - to.y) / radius * kQuarterTurn;
    const double turn = (from.x - to.x) / radius * kQuarterTurn;
    // Weights are taken where the step ends. At the left or right edge of the circle kx is 1 and
    // the tilt vanishes; at the top or bottom ky does the same to the turn.
    const double kx = std::min(1.0, std::abs(m_ptCentre.x - to.x) / radius);
    const double ky = std::min(1.0, std::abs(m_ptCentre.y - to.y) / radius);
    orbit((1 - kx) * tilt, (1 - ky) * turn);

    const double distance = (m_ptCentre - to).length() / radius;
    if (distance <= 0.5)
        return;
    // Rises from 0 at half the radius to 1 at the rim: a distance of 0.75 gives 0.5.
    const double weight = (std::min(1.0, distance) - 0.5) * 2;
    const double toAngle = angleOf(m_ptCentre, to);
    const double fromAngle = angleOf(m_ptCentre, from);
    const double quarter = kQuarterTurn + kTolerance;
    // Going from 170 to -170 degrees is a step of 20, but the plain difference is -340. Unlike in
    // the pure roll, the weight scales the value, so a whole turn too many would no longer cancel
    // out: half of -340 is not the same turn as half of 20.
    const bool acrossTheBack =
        std::abs(toAngle) > quarter && std::abs(fromAngle) > quarter &&
        ((toAngle < -kTolerance && fromAngle > kTolerance) || (toAngle > kTolerance && fromAngle < -kTolerance));
    double delta = toAngle - fromAngle;
    if (acrossTheBack) {
        delta = (M_PI - std::abs(toAngle)) + (M_PI - std::abs(fromAngle));
        if (toAngle > kTolerance)
            delta = -delta;
    }
    roll(weight * delta);
}

void CLuOrbitTracker::DisplayContextMenu()
{
    // The drawing turned is that of the view, which may lie behind the active one when the command runs there.
    CLuDocument* document =
        m_pView ? GetLuSystemServices()->GetDocuments()->GetDocument(m_pView->GetDatabase()) : nullptr;
    if (NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(document))
        return;

    auto* menu = new CLuMenu(GetLuSystemServices()->GetMainWindow());
    // The popup call returns at once, so the menu lives on the heap and frees itself when hidden.
    // Deferred deletion lets the chosen action's slot still run.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    const auto add = [&](const QString& text, const QString& tip, void (CLuOrbitTracker::*slot)(),
                         std::optional<bool> checked = {}) {
        QAction* action = menu->addAction(text, this, slot);
        action->setToolTip(tip);
        if (checked) {
            action->setCheckable(true);
            action->setChecked(*checked);
        }
    };
    add(tr("Exit"), tr("Exit"), &CLuOrbitTracker::onExit);
    menu->addSeparator();
    add(tr("Constrained Orbit"), tr("Constrained Orbit"), &CLuOrbitTracker::onOrbitConstrained,
        m_nMode == eConstrained);
    add(tr("Free Orbit"), tr("Free Orbit"), &CLuOrbitTracker::onOrbitFree, m_nMode == eFree);
    add(tr("Continuous Orbit"), tr("Continuous Orbit"), &CLuOrbitTracker::onOrbitContinuous, m_nMode == eContinuous);
    add(tr("Vertical  Orbit"), tr("Vertical Orbit"), &CLuOrbitTracker::onOrbitVertical, m_nMode == eVertical);
    add(tr("Horizontal  Orbit"), tr("Horizontal Orbit"), &CLuOrbitTracker::onOrbitHorizontal, m_nMode == eHorizontal);
    menu->addSeparator();
    add(tr("Orbit Auto-target"), tr("Orbit Auto-target"), &CLuOrbitTracker::onSwitchORBITAUTOTARGET, isAutoTargetOn());
    menu->popup(QCursor::pos());
}

void CLuOrbitTracker::onExit()
{
    GetLuSystemServices()->ExecuteCommand("^C^C");
}

// UpdateImpl stops the worker only in continuous mode, so a change to another mode has to stop it
// here. SetMode writes the mode alone.
void CLuOrbitTracker::SetStillMode(int mode)
{
    m_nMode = mode;
    if (m_worker.IsActive()) {
        m_worker.stop();
        m_bStepped = false;
    }
}

void CLuOrbitTracker::onOrbitConstrained()
{
    SetStillMode(eConstrained);
}

void CLuOrbitTracker::onOrbitFree()
{
    SetStillMode(eFree);
}

void CLuOrbitTracker::onOrbitContinuous()
{
    m_nMode = eContinuous;
}

void CLuOrbitTracker::onOrbitVertical()
{
    SetStillMode(eVertical);
}

void CLuOrbitTracker::onOrbitHorizontal()
{
    SetStillMode(eHorizontal);
}

void CLuOrbitTracker::onSwitchORBITAUTOTARGET()
{
    // Any value other than 1 counts as off, so switching from it writes 1.
    odSetVar(OdVar::ORBITAUTOTARGET, isAutoTargetOn() ? 0 : 1);
}

void CLuOrbitTracker::DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const
{
    if (context->GetView() != m_pView)
        return;
    drawOrb(context);
    const QPoint cursor = hit->GetDevicePoint().toPoint();
    DrawImpl(context, nullptr, {cursor.x(), cursor.y()}, hit->IsShiftKeyDown());
}

void CLuOrbitTracker::drawOrb(CLuTrackerContext* context) const
{
    QPainter* painter = context->GetPainter();
    if (!m_bDragging || !painter || !m_pView)
        return;
    const OdGePoint2d pivot = ToDevice(m_ptPivot);
    const QPointF c(pivot.x, pivot.y);
    const double r = m_dOrbRadius;
    const auto disc = [&](double radius) { painter->drawEllipse(c, radius, radius); };

    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setRenderHint(QPainter::Antialiasing);
    // The shading drawn over this is partly transparent, so the black disc darkens it towards the
    // edge.
    painter->setBrush(QColor(0, 0, 0, 255));
    disc(r);

    QRadialGradient shade(c, r, c - QPointF(0.4 * r, 0.4 * r));
    shade.setColorAt(0.0, QColor(255, 255, 255, 255));
    shade.setColorAt(0.2, QColor(80, 255, 80, 255));
    shade.setColorAt(0.9, QColor(150, 150, 200, 63));
    shade.setColorAt(0.95, QColor(0, 0, 0, 127));
    shade.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter->setBrush(shade);
    disc(r);

    // A black dot whose place on the orb shows how the world axes lie.
    const OdGeMatrix3d toEye = m_pView->GetWorldToEyeTransform();
    const OdGeVector3d x = OdGeVector3d(OdGeVector3d::kXAxis).transformBy(toEye).normal();
    const OdGeVector3d y = OdGeVector3d(OdGeVector3d::kYAxis).transformBy(toEye).normal();
    const OdGeVector3d z = OdGeVector3d(OdGeVector3d::kZAxis).transformBy(toEye).normal();
    // A level view along world Y with X to the right gives a1 = 90 and a2 = 0 degrees, which puts
    // the dot in the middle. Turning that view until X leans 45 degrees towards the viewer gives
    // a1 = 45 and moves the dot half of outer to the left.
    const double a1 = OdGeVector3d(x.x, 0, x.z).angleTo(OdGeVector3d::kZAxis);
    const double a2 = OdGeVector3d(0, z.y, z.z).angleTo(OdGeVector3d::kYAxis);
    const double outer = 1.05 * r;
    const QPointF focus(x.x > kTolerance ? c.x() - outer + a1 / kQuarterTurn * outer
                                         : c.x() + outer - a1 / kQuarterTurn * outer,
                        y.y > kTolerance ? c.y() + a2 / kQuarterTurn * outer : c.y() - a2 / kQuarterTurn * outer);
    QRadialGradient dot(c, r, focus);
    dot.setColorAt(0.0, QColor(0, 0, 0, 255));
    dot.setColorAt(0.15, QColor(0, 0, 0, 255));
    dot.setColorAt(0.16, QColor(0, 0, 0, 0));
    dot.setColorAt(1.0, QColor(0, 0, 0, 0));
    painter->setBrush(dot);
    disc(outer);
    painter->restore();
}

void CLuOrbitTracker::DrawImpl(CLuTrackerContext* context, QPainter* painter, const OdGsDCPoint& cursor,
                               bool shift) const
{
    if (!painter && context)
        painter = context->GetPainter();
    if (!m_bInitialised || !painter)
        return;

    painter->save();
    // The constrained modes show the circles only with Shift, when CalcSubOrbitMode uses them.
    // Continuous mode uses the same regions but does not draw them.
    const bool circles =
        m_nMode == eFree ||
        ((m_nMode == eConstrained || m_nMode == eConstrainedAboutOrigin || m_nMode > eEmbedded) && shift);
    if (circles) {
        painter->setPen(QColor(0, 255, 0, 255));
        painter->setBrush(Qt::NoBrush);
        const auto circle = [&](const OdGePoint2d& centre, double radius) {
            const int side = static_cast<int>(2 * radius);
            // Qt counts arc angles in sixteenths of a degree, so 5760 is a full circle.
            painter->drawArc(static_cast<int>(centre.x - radius), static_cast<int>(centre.y - radius), side, side, 0,
                             5760);
        };
        circle(m_ptCentre, m_dBigRadius);
        for (const OdGePoint2d& centre : {m_ptTopCentre, m_ptBottomCentre, m_ptLeftCentre, m_ptRightCentre})
            circle(centre, m_dSmallRadius);
    }
    painter->setBackgroundMode(Qt::TransparentMode);
    painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Drawn last, over the circles; without a sub-mode there is no image.
    if (const QImage* image = ImageOf(m_nSubMode))
        painter->drawImage(QPoint(cursor.x - 16, cursor.y - 16), *image);
    painter->restore();
}

const QImage* CLuOrbitTracker::ImageOf(int subMode) const
{
    switch (subMode) {
    case eAboutWorldZ:
    case eFreeTurn:
        return &m_centreImage;
    case eTilt:
        return &m_xAxisImage;
    case eTurn:
        return &m_yAxisImage;
    case eRoll:
        return &m_zAxisImage;
    default:
        return nullptr;
    }
}
