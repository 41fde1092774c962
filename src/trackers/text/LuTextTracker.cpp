#include "trackers/text/LuTextTracker.h"

#include "kernel/documents/LuCommandLine.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/geometry/OdGeConstants.h"
#include "sdk/runtime/OdError.h"

bool CLuTextTracker::Rewrite(const CLuString& string) const
{
    if (!m_text)
        return false;
    try {
        m_text->upgradeOpen();
    } catch (const OdError&) {
        // A text on a locked layer keeps what it shows.
        return false;
    }
    m_text->setTextString(string);
    m_text->adjustAlignment();
    return true;
}

void CLuTextTracker::DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const
{
    if (!context || !m_text)
        return;
    // Drawing waits for the next repaint, by which time the key may have been released.
    if (hit && (hit->IsKeyPressed() || hit->IsKeyReleased()) && hit->GetDocument())
        Rewrite(hit->GetDocument()->GetCommandLine()->GetInput());
    context->DrawObject(m_text);
}

CLuTextAlignTracker::CLuTextAlignTracker(OdDbText* text, double spacing)
    : CLuTextTracker(text, "CLuTextAlignTracker"), m_initialPosition(text ? text->position() : OdGePoint3d()),
      m_initialAlignmentPoint(text ? text->alignmentPoint() : OdGePoint3d()), m_spacing(spacing)
{}

void CLuTextAlignTracker::Update(CLuTrackerContext*, CLuHitTestInfo* hit)
{
    if (!hit || !hit->IsKeyPressed())
        return;
    const int key = hit->GetKey();
    if (key == Qt::Key_Backspace)
        m_typed.chop(1);
    else if (key != Qt::Key_Return && key != Qt::Key_Enter)
        for (const QChar character : hit->GetEvent().text)
            if (character.isPrint())
                m_typed += character;
    if (!Rewrite(m_typed))
        return;

    // The baseline runs from the position to the alignment point. Without one there is no "below": the text stays.
    const OdGeVector3d baseline = m_initialAlignmentPoint - m_initialPosition;
    if (baseline.isZeroLength())
        return;
    const OdGeVector3d up = OdGeVector3d(baseline).rotateBy(kHalfPi, m_text->normal()).normalize();
    const OdGeVector3d step = up * (m_spacing * 1.5 + m_text->height());
    m_text->setPosition(m_initialPosition - step);
    m_text->setAlignmentPoint(m_initialAlignmentPoint - step);
}
