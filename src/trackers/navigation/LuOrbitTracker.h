#pragma once

#include "kernel/trackers/LuTracker.h"
#include "sdk/geometry/OdGePoint2d.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/geometry/OdGeVector2d.h"
#include "sdk/graphics/OdGsDCPoint.h"
#include "trackers/navigation/LuContinuousOrbitWorker.h"

#include <QImage>
#include <QObject>

class CLuView;
class QPainter;

/// Turns a 3D view about a pivot while the mouse is dragged, in one of several modes that its context menu switches:
/// constrained about the world Z axis, free with an orbit circle, continuous, vertical or horizontal only. It draws the
/// circle, a cursor image for what a drag would do, and a shaded orb at the pivot while it turns.
///
/// The owner sets the view before the first event and may set the mode; the view is not owned. A drawing view feeds
/// it as a tracker; a window of its own may call `UpdateImpl` and `DrawImpl` with its own events and painter.
class CLuOrbitTracker : public QObject, public CLuTracker {
    Q_OBJECT

public:
    enum Mode : int {
        eConstrained = 0,
        /// Constrained, and the release cancels the running command.
        eSingleDrag = 1,
        eFree = 2,
        eContinuous = 3,
        eVertical = 4,
        eHorizontal = 5,
        /// Constrained, and without the automatic pivot it turns about the world origin.
        eConstrainedAboutOrigin = 6,
        /// Free, for an embedded render window: no circles and no menu.
        eEmbedded = 7,
    };
    /// What a drag does.
    enum SubMode : int { eNone = 0, eAboutWorldZ = 1, eTilt = 2, eTurn = 3, eRoll = 4, eFreeTurn = 5 };

    CLuOrbitTracker();
    ~CLuOrbitTracker() override;

    int GetMode() const { return m_nMode; }
    void SetMode(int mode) { m_nMode = mode; }
    CLuView* GetView() const { return m_pView; }
    void SetView(CLuView* view) { m_pView = view; }
    int GetSubMode() const { return m_nSubMode; }
    bool IsDragging() const { return m_bDragging; }
    const OdGePoint3d& GetPivot() const { return m_ptPivot; }
    /// The pivot that the automatic target gives; a window that knows its contents sets it and keeps it.
    const OdGePoint3d& GetAutoTarget() const { return m_ptAutoTarget; }
    void SetAutoTarget(const OdGePoint3d& target) { m_ptAutoTarget = target; }
    /// Whether the automatic target is to be found again before the next drag.
    bool IsTargetStale() const { return m_bTargetStale; }
    void SetTargetStale(bool stale) { m_bTargetStale = stale; }
    /// Whether a drag keeps the target as set instead of finding it.
    bool IsKeepTarget() const { return m_bKeepTarget; }
    void SetKeepTarget(bool keep) { m_bKeepTarget = keep; }

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;

    void UpdateImpl(const OdGePoint3d& point, bool shift, bool moved, bool leftHeld, bool leftReleased, bool middleHeld,
                    bool middleReleased, bool contextMenu);
    void drawOrb(CLuTrackerContext* context) const;
    /// With a null painter, the context's.
    void DrawImpl(CLuTrackerContext* context, QPainter* painter, const OdGsDCPoint& cursor, bool shift) const;

    /// The circles, from the view's outline. Once only: later changes of the view's size keep them.
    void init();
    /// None while a note is edited in the drawing of the tracker's view: the right button is the note editor's there.
    void DisplayContextMenu();
    int CalcSubOrbitMode(const OdGePoint2d& point, bool shift) const;
    /// The centre of what the view shows, or of the view itself when it shows nothing.
    OdGePoint3d recalculateOrbitAutoTargetPoint();

    /// A drag across the big radius turns by a quarter turn.
    void ApplyViewChanges(const OdGePoint2d& from, const OdGePoint2d& to, int subMode);
    /// Rolls the view until world Z points straight up on the screen.
    void nullifyRotationAboutViewDir();
    void roll(double angle);
    void orbit(double tilt, double turn);
    /// Turns about world Z through the pivot, and tilts no further than to a pole.
    void orbitConstrained(double tilt, double turn);
    /// Both turns, fading towards the rim, and a roll that fades in from half the radius outwards.
    void orbitFree(const OdGePoint2d& from, const OdGePoint2d& to);

    double GetBigRadius() const { return m_dBigRadius; }
    double GetSmallRadius() const { return m_dSmallRadius; }
    double GetOrbRadius() const { return m_dOrbRadius; }
    const CLuContinuousOrbitWorker& GetWorker() const { return m_worker; }

public slots:
    void onExit();
    void onOrbitConstrained();
    void onOrbitFree();
    void onOrbitContinuous();
    void onOrbitVertical();
    void onOrbitHorizontal();
    void onSwitchORBITAUTOTARGET();

private:
    void StartDrag(const OdGePoint3d& point, const OdGePoint2d& pixel);
    void EndDrag(const OdGePoint2d& pixel);
    /// Switches to another mode than the continuous one, which stops the motion.
    void SetStillMode(int mode);
    OdGePoint2d ToDevice(const OdGePoint3d& point) const;
    bool IsInsideViewport(const OdGePoint3d& point) const;
    const QImage* ImageOf(int subMode) const;

    int m_nMode = eConstrained;
    CLuView* m_pView = nullptr;
    OdGePoint3d m_ptAutoTarget;
    OdGePoint3d m_ptPivot;
    bool m_bTargetStale = true;
    bool m_bKeepTarget = false;
    bool m_bInitialised = false;
    bool m_bDragging = false;
    int m_nSubMode = eNone;
    bool m_bStepped = false;
    OdGePoint2d m_ptLast;
    OdGeVector2d m_vLastStep;
    OdGePoint2d m_ptCentre;
    OdGePoint2d m_ptLeftCentre;
    OdGePoint2d m_ptRightCentre;
    OdGePoint2d m_ptTopCentre;
    OdGePoint2d m_ptBottomCentre;
    double m_dBigRadius = 0;
    double m_dSmallRadius = 0;
    double m_dOrbRadius = 0;
    QImage m_centreImage;
    QImage m_xAxisImage;
    QImage m_yAxisImage;
    QImage m_zAxisImage;
    CLuContinuousOrbitWorker m_worker{this};
    /// When the last step was applied, by the kernel's clock; none yet.
    std::optional<std::int64_t> m_nStepTime;
};
