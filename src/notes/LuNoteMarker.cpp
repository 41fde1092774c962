/*
 * Draws the caret of a note as three lines worked out anew from its location, height and slant,
 * and keeps a blink timer on the application object for as long as the caret lives. DrawTextMarker
 * changes the blink phase, which subWorldDraw only reads.
 */
#include "notes/LuNoteMarker.h"

#include "notes/LuNoteEditor.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/runtime/OdRxClass.h"

#include <QCoreApplication>

ODRX_DEFINE_MODULE_MEMBERS(CLuNoteMarker, OdGiDrawable, "CLuNoteMarker", "");

CLuNoteMarker::CLuNoteMarker()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        m_timerId = application->startTimer(kBlinkInterval, Qt::CoarseTimer);
}

CLuNoteMarker::~CLuNoteMarker()
{
    if (QCoreApplication* application = QCoreApplication::instance(); application && m_timerId)
        application->killTimer(m_timerId);
}

// The height is read here, so a later setHeight leaves the location as it was. With height 0.2 and
// up along Y, a top point at y = 1 gives y = 0.8.
void CLuNoteMarker::setLocation(const OdGePoint3d& point, bool fromTop, int, bool keepInVertical)
{
    const bool vertical = m_editor && m_editor->getVerticalSupport();
    if (!fromTop || (vertical && !keepInVertical)) {
        m_location = point;
        return;
    }
    const OdGeVector3d up = m_editor ? m_editor->m_yDirection : OdGeVector3d::kYAxis;
    m_location = point - m_height * up;
}

void CLuNoteMarker::DrawTextMarker(bool show)
{
    // False toggles rather than hides: a caret that is off comes on.
    m_blinkOn = show || !m_blinkOn;
    if (m_editor)
        m_editor->update();
}

bool CLuNoteMarker::subWorldDraw(OdGiWorldDraw* draw) const
{
    if (!draw)
        return false;
    draw->subEntityTraits().setColor(OdCmEntityColor::kIndexByBlock);
    if (!m_visible || (m_hiddenBySelection && !(m_editor && m_editor->m_mouseSelecting)))
        return true;

    OdGeVector3d up = m_editor ? m_editor->m_yDirection : OdGeVector3d::kYAxis;
    double slant = m_italic ? m_slantAngle : 0;
    if (m_editor && m_editor->m_styles.size() > 1)
        slant += m_editor->getCurrentOdGiTextStyle().obliquingAngle();
    // Italic and oblique angles add up, and the minus sign leans the stroke clockwise about the
    // normal.
    if (std::abs(slant) > 1e-10)
        up.rotateBy(-slant, m_normal);
    if (!m_blinkOn)
        return false;

    OdGeVector3d stroke = up;
    double below = m_height / 3;
    double above = m_height;
    // Both cases give a stroke of 4/3 of the height: for 0.3, 0.1 + 0.3 or 0.2 + 0.2.
    if (m_editor && m_editor->isVerticalNote()) {
        // Its glyphs hang on an axis down the middle of their line: the caret lies across the line, centred on it.
        below = above = 2 * m_height / 3;
    } else if (m_editor && m_editor->getVerticalSupport() && !m_editor->hasSelection()) {
        const CLuNoteLine* line = m_editor->lineAt(m_editor->m_cursor.line());
        if (line && line->glyphCount() > 0)
            stroke = -stroke;
    }
    const OdGePoint3d bottom = m_location - below * stroke;
    const OdGePoint3d top = m_location + above * stroke;
    const OdGeVector3d bar = (m_height / 10) * m_direction;
    draw->geometry().worldLine(bottom, top);
    draw->geometry().worldLine(bottom - bar, bottom + bar);
    draw->geometry().worldLine(top - bar, top + bar);
    return false;
}
