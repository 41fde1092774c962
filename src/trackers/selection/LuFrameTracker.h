#pragma once

#include "kernel/core/LuString.h"
#include "kernel/trackers/LuRequestTrackers.h"
#include "kernel/trackers/LuTracker.h"

#include <QCoreApplication>

#include <optional>

class CLuDocument;

/// The rubber frame of a selection, from its first points to the cursor, with a preview of what it would select.
///
/// With the settings on, it also tells what the press that began it was: a pick, the corner of a dragged box, or the
/// start of a lasso. It then hands the point of release to the waiting request. It owns neither the set nor the filter.
/// While it draws a lasso, or settles the press, the prompt at the cursor stands aside.
class CLuFrameTracker : public CLuTracker {
    Q_DECLARE_TR_FUNCTIONS(CLuFrameTracker)

public:
    enum _FrameMode : int { eRectangle = 0, ePolygon = 1, eFence = 2 };
    enum _ColorMode : int { eByDirection = 0, eWindow = 1, eCrossing = 2 };

    CLuFrameTracker(CLuSelectionSet* set, const OdResBuf* filter, const OdGePoint3d& point, bool useSettings);
    /// Without points the frame starts at the origin until a start point is set.
    CLuFrameTracker(CLuSelectionSet* set, const OdResBuf* filter, _FrameMode mode, _ColorMode color,
                    const OdGePoint3dArray& points, bool useSettings);
    ~CLuFrameTracker() override;

    const OdGePoint3d& GetStartPoint() const { return m_ptStart; }
    void SetStartPoint(const OdGePoint3d& point) { m_ptStart = point; }
    void ForceLassoSelection() { m_bLassoAllowed = m_bLassoForced = true; }
    /// It then only draws.
    void DisableSelection(bool disable) { m_bDisabled = disable; }
    const OdGePoint3dArray& GetLassoSelectionPoints() const { return m_aLassoPoints; }

    /// The gesture has ended as a pick or a lasso, which only this tracker can select by.
    bool NeedCustomSelection() const { return m_bFinished && (m_bPicked || m_lasso); }
    /// Selects into the set. The two results may be null: the points that were used, and whether any entity was found.
    bool DoCustomSelection(CLuView* view, OdGePoint3dArray* points, bool* found) const;

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;

private:
    bool IsLassoPending() const { return !m_aPoints.empty() && m_bLassoAllowed && m_bButtonHeld && !m_lasso; }
    /// Where the press was: the first frame point, else the first of the lasso, else the start.
    const OdGePoint3d& GetPressPoint() const;
    bool HasMoved(const OdGePoint3d& cursor) const;
    /// Far and long enough to be no click.
    bool IsDrag(const OdGePoint3d& cursor) const;
    bool ShowsOwnCursor() const { return !m_bProbePick || m_bDragStarted; }

    void FollowGesture(CLuTrackerContext& context, CLuHitTestInfo& hit);
    void Release(CLuTrackerContext& context, CLuHitTestInfo& hit, const OdGePoint3d& cursor);
    void Drag(CLuTrackerContext& context, CLuHitTestInfo& hit, const OdGePoint3d& cursor);
    /// Settles the press if an entity lies under it.
    void Probe(const CLuTrackerContext& context);
    void SetLasso(LuSelectionShape lasso, CLuDocument* document);
    void Preview(const CLuTrackerContext& context, const CLuHitTestInfo& hit) const;
    /// The document of the set, else the active one.
    CLuDocument* GetDocument() const;

    // The prompt at the cursor; without one nothing happens

    void HidePrompt(const CLuDocument* document) const;
    /// Hides it, first keeping its text when `save` is set.
    void ClearQInputPrompt(const CLuDocument* document, bool save);
    /// Shows the kept text again and draws it at once.
    void RestoreQInputPrompt(CLuTrackerContext& context, CLuHitTestInfo& hit) const;
    /// A window polygon, a crossing polygon or a fence when the frame is no rectangle.
    LuSelectionShape FrameShape() const;

    CLuSelectionSet* m_pSelectionSet;
    const OdResBuf* m_pFilter;
    _FrameMode m_eFrameMode;
    _ColorMode m_eColorMode;
    OdGePoint3dArray m_aPoints;
    OdGePoint3d m_ptStart;

    bool m_bProbePick = false;
    bool m_bLassoAllowed = false;
    bool m_bLassoForced = false;
    /// A drag ends the box where the button is released.
    bool m_bDragsBox = false;
    /// The box is dragged from its first corner and not clicked.
    bool m_bDragMode1 = false;
    bool m_bDisabled = false;

    bool m_bButtonHeld = true;
    bool m_bDragStarted = false;
    bool m_bSettled = false;
    bool m_bPicked = false;
    bool m_bFinished = false;
    std::optional<LuSelectionShape> m_lasso;
    OdGePoint3dArray m_aLassoPoints;
    CLuString m_strSavedPrompt;
    /// Both are taken at the first update.
    double m_dPixelSize = 0;
    std::int64_t m_nPressTime = 0;
};
