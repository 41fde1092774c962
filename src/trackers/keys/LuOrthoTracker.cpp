#include "trackers/keys/LuOrthoTracker.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "sdk/database/variables/OdDbVariableStore.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/database/variables/OdVariableOverride.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "trackers/grips/LuGripPointSetEx.h"

namespace {

/// The bit of AUTOSNAP that switches polar tracking, which ortho excludes.
constexpr int kPolarTracking = 0x8;

} // namespace

CLuOrthoTracker::CLuOrthoTracker() : CLuTracker("CLuOrthoTracker") {}

CLuOrthoTracker::~CLuOrthoTracker() = default;

void CLuOrthoTracker::Update(CLuTrackerContext* context, CLuHitTestInfo* hit)
{
    if (!context || !hit->GetEvent().inDrawingArea)
        return;
    if (!m_bActive && !hit->IsCommandActive() && !hit->IsRequestPending())
        return;
    const bool shift = hit->IsShiftKeyDown();
    if (shift == m_bLastShift)
        return;
    // Ctrl and Shift together belong to the grip of a dimension that is being edited.
    if (hit->IsControlKeyDown() &&
        CLuGripPointSetEx::CheckActiveGripEntityType(hit->GetDocument(), OdDbDimension::desc()))
        return;
    m_bLastShift = shift;

    CLuDatabase* database = hit->GetDocument()->GetDatabase();
    const bool ortho = database->get(OdVar::ORTHOMODE);
    if (!m_bActive) {
        m_bSavedOrtho = ortho;
    } else if (ortho == m_bSavedOrtho) {
        // Ortho was turned back by other means while Shift was held, and that setting is the drawing's own.
        m_bActive = false;
        m_turned.reset();
        return;
    }
    m_bActive = !m_bActive;
    if (!m_bSnapFlagSaved)
        m_bSnapFlagSaved = (odGetVar(OdVar::AUTOSNAP) & kPolarTracking) != 0;
    // Holding Shift is no edit of the drawing: it is neither modified nor saved with ortho turned.
    if (m_bActive)
        m_turned = std::make_unique<OdVariableOverride>(database, OdVar::ORTHOMODE, !ortho);
    else
        m_turned.reset();
    database->variables().announce(OdVar::kORTHOMODE);
    if (ortho && m_bSnapFlagSaved) {
        m_bSnapFlagSaved = false;
        odSetVar(OdVar::AUTOSNAP, odGetVar(OdVar::AUTOSNAP) | kPolarTracking);
    }
}
