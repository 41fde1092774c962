// The pending switches between the layouts of the pointer boxes: coordinates, a distance and an angle, or a keyword.

#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/pointer/LuPointerInput.h"
#include "kernel/documents/LuDocument.h"

// Does nothing while the document has no database, not even for switching off. The overload with a
// value has no such check.
void CLuDynamicInputTracker::SetSwitchToPointerInput(bool on)
{
    if (!m_pDocument || !m_pDocument->GetDatabase())
        return;
    m_bSwitchToPointerInput = on;
    m_nPointerInputPrefix = CLuPointerInput::kNoType;
    if (!on)
        return;
    // A pending pointer switch and a pending keyword switch exclude each other:
    // SetSwitchToKeywordInput clears the pointer flag in turn. The polar flag is left as it is.
    m_bSwitchToKeywordInput = false;
    if (m_pPointerInput)
        m_pPointerInput->switchToPointerInput();
}

void CLuDynamicInputTracker::SetSwitchToPointerInput(bool on, double value, CLuPointerInput::PointerType prefix)
{
    m_bSwitchToPointerInput = on;
    m_nPointerInputPrefix = CLuPointerInput::kNoType;
    if (!on)
        return;
    m_bSwitchToKeywordInput = false;
    if (m_pPointerInput) {
        m_pPointerInput->setForceUpdate(true);
        // The prefix is recorded only together with a real switch of the boxes; without a pointer
        // input it stays kNoType.
        m_nPointerInputPrefix = prefix;
        m_pPointerInput->switchToPointerInput(value, prefix);
    }
}

void CLuDynamicInputTracker::SetSwitchToPolarInput(bool on)
{
    m_bSwitchToPolarInput = on;
    m_nPointerInputPrefix = CLuPointerInput::kNoType;
}

void CLuDynamicInputTracker::SetSwitchToPolarInput(bool on, double value, CLuPointerInput::PointerType prefix)
{
    m_bSwitchToPolarInput = on;
    m_nPointerInputPrefix = CLuPointerInput::kNoType;
    if (on && m_pPointerInput) {
        m_nPointerInputPrefix = prefix;
        m_pPointerInput->switchToPolarInput(value, prefix);
    }
}

void CLuDynamicInputTracker::SetSwitchToKeywordInput(bool on)
{
    m_bSwitchToKeywordInput = on;
    if (on)
        m_bSwitchToPointerInput = false;
}

void CLuDynamicInputTracker::SetSwitchToKeywordInput(bool on, QString text)
{
    SetSwitchToKeywordInput(on);
    // With empty text only the flags change, and the boxes keep their layout.
    if (on && m_pPointerInput && !text.isEmpty())
        m_pPointerInput->switchToKeywordInput(text);
}

void CLuDynamicInputTracker::refereshInput()
{
    // While either flag is set, every pending switch outlives this call.
    if (m_bAmbiguousResponse || m_bKeepSwitches)
        return;
    if (m_pDocument && m_pDocument->GetDatabase())
        m_bSwitchToPointerInput = false;
    m_bSwitchToPolarInput = false;
    m_bSwitchToKeywordInput = false;
    m_nPointerInputPrefix = CLuPointerInput::kNoType;
}

CLuString CLuDynamicInputTracker::getCurrentKeywordEntered() const
{
    return m_pPointerInput ? m_pPointerInput->getCurrentKeywordEntered() : CLuString();
}

// Ends the running sums of keepRelativePolarAnswer. Angles typed as 30 and 30 give 30 and then 60;
// after this call a typed 30 gives 30 again.
void CLuDynamicInputTracker::clear()
{
    m_relativePolarAngles = {};
    m_relativePolarLengths = {};
}
