#pragma once

#include "kernel/trackers/LuTracker.h"
#include "sdk/geometry/OdGeVector3d.h"

#include <utility>

class CLuSelectionSet;

/// Shift with an arrow key moves the selected objects by a small step, outside any command and with an undo entry
/// that a run of such moves shares; Shift with Page Up or Page Down changes the step's factor.
///
/// With SNAPMODE on the step follows the working plane and the snap spacing, else the screen and the NUDGE settings.
class CLuArrowNudgeTracker : public CLuTracker {
public:
    CLuArrowNudgeTracker() = default;

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    bool IsEager() const override { return m_bPending; }
    bool DoAction(CLuTrackerContext* context, CLuHitTestInfo* hit) override;

    /// Moves the selection by one step in a direction given as unit axes of the plane or the screen.
    void ProcessActionOnSelection(OdGeVector3d move, CLuSelectionSet* selection, bool planeMode);
    /// The step along the two axes.
    std::pair<double, double> GetScaling(bool planeMode) const;
    /// Opens an undo entry of the name unless the newest already has it.
    void StartUndoHandler(const OdString& name);
    /// Moves the input cursor of the active document by a vector in the current coordinate system, as the mouse would.
    void MoveCursor(const OdGeVector3d& offset);

private:
    bool m_bPending = false;
};
