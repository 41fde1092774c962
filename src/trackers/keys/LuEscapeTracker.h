#pragma once

#include "kernel/trackers/LuTracker.h"

/// Notes whether Escape was pressed while it was installed. An eager one takes the press for itself, so that it does
/// not cancel the request.
class CLuEscapeTracker : public CLuTracker {
public:
    explicit CLuEscapeTracker(bool eager) : CLuTracker("CLuEscapeTracker"), m_bEager(eager) {}

    bool WasEscapePressed() const { return m_bEscapePressed; }

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    bool IsEager() const override { return m_bEagerNow; }
    bool DoAction(CLuTrackerContext* context, CLuHitTestInfo* hit) override;

    virtual bool OnEscapePressed(const CLuHitTestInfo* hit);

protected:
    CLuEscapeTracker(CLuString name, bool eager) : CLuTracker(std::move(name)), m_bEager(eager) {}

    bool m_bEscapePressed = false;

private:
    bool m_bEager;
    bool m_bEagerNow = false;
};

/// Notes whether Space was pressed while it was installed.
class CLuSpaceTracker : public CLuEscapeTracker {
public:
    CLuSpaceTracker() : CLuEscapeTracker("CLuSpaceTracker", false) {}

    bool WasSpacePressed() const { return m_bEscapePressed; }

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
};

/// Follows whether Shift is held.
class CLuShiftTracker : public CLuTracker {
public:
    CLuShiftTracker() : CLuTracker("CLuShiftTracker") {}

    bool IsShiftDown() const { return m_bShiftDown; }

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;

private:
    bool m_bShiftDown = false;
};
