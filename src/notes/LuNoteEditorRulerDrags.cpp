/*
 * Turns mouse events on the ruler into edits through a press, move and release cycle held together
 * by the drag flags. rulerPress hit-tests the pixel and raises the flag for what was grabbed,
 * rulerMove passes later positions to the setter or resize that the flag selects, and rulerRelease
 * settles the result and its undo record. endRulerDrags lowers the flags, so it must come after
 * everything that reads them. Boxes are mostly tested in pixels, while positions and widths are
 * measured between points in the drawing.
 */
#include "notes/LuNoteEditor.h"

#include "core/tooltips/LuToolTip.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/views/LuView.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/geometry/OdGeConstants.h"

#include <QMouseEvent>
#include <QWidget>

#include <cmath>

// What the mouse does on the ruler: tab stops added, moved and dragged off, the first-line indent and the margins
// dragged, the tab kind cycled, and the defined width stretched by its handle, each change with its undo record.

namespace {

constexpr double kTiny = 1e-10;

// Right-attached text keeps its right edge when stretched, so this decides which of the two
// stretch handles is live in press, move and cursor alike.
bool inRightColumn(int attachment)
{
    return attachment == 3 || attachment == 6 || attachment == 9;
}

bool inCentreColumn(int attachment)
{
    return attachment == 2 || attachment == 5 || attachment == 8;
}

} // namespace

bool CLuNoteEditor::rulerShown() const
{
    return m_settings.ruler && (m_mode == kMText || m_mode == kMultilineAttribute) &&
           OdDbMText::cast(m_entity) != nullptr;
}

// Measures from the right end, whereas the snapped position counts from the left: on a strip 10
// long, position 7.5 is a margin of 2.5. A position past the end gives 0, not a negative margin.
double CLuNoteEditor::rightMarginAt(const OdGePoint3d& point) const
{
    const double length = m_rulerStrip[3].distanceTo(m_rulerStrip[2]);
    return std::max(length - snappedRulerPosition(m_rulerStrip[3], m_rulerStrip[2], point), 0.0);
}

bool CLuNoteEditor::rulerPress(const QPoint& pixel, const OdGePoint3d& point)
{
    if (!rulerShown())
        return false;
    const auto onMarker = [&](int which) {
        return pointInRect(m_indentMarkers[which].data(), pixel) ||
               pointInRect(m_indentTriangles[which].data(), pixel, 4);
    };
    // Settled before the strip is handled, because a marker may overlap it and grabbing one must
    // not also add or move a tab.
    const bool anyMarker = onMarker(kFirstLineMarker) || onMarker(kLeftMarker) || onMarker(kRightMarker);
    const double onTop = snappedRulerPosition(m_rulerStrip[0], m_rulerStrip[1], point);
    bool addedTab = false;
    bool used = false;
    if (pointInRect(m_rulerStrip.data(), pixel)) {
        m_rulerPressed = used = true;
        int index = -1;
        if (!anyMarker && IsClickedOnTabs_ex(pixel, index)) {
            markNewUndoRecord();
            modifyTab(index, onTop);
        } else if (!anyMarker && !checkDuplicate(onTop)) {
            markNewUndoRecord();
            setTab(m_currentTabKind, onTop);
            addedTab = true;
        }
    }

    const bool rightColumn = inRightColumn(m_attachment);
    const auto startIndentDrag = [&](bool& flag, double value, const std::function<void(double)>& apply) {
        flag = m_rulerDragged = true;
        // The paragraphs are stored before apply changes them; afterwards their state from before
        // the drag would be lost.
        rememberParagraphsBeforeDrag();
        apply(value);
        m_dragStartValue = value;
        update();
        return true;
    };
    if (onMarker(kFirstLineMarker))
        return startIndentDrag(m_indentDragged, onTop, [&](double value) { setIndent(value); });
    if (onMarker(kLeftMarker)) {
        const double value = snappedRulerPosition(m_rulerStrip[3], m_rulerStrip[2], point);
        return startIndentDrag(m_leftMarginDragged, value, [&](double margin) { setLeftMargin(margin); });
    }
    if (onMarker(kRightMarker))
        return startIndentDrag(m_rightMarginDragged, rightMarginAt(point),
                               [&](double margin) { setRightMargin(margin); });
    if (rightColumn && pointInRect(m_leftStretchBox.data(), pixel)) {
        m_leftHandleDragged = true;
        m_dragStartValue = m_definedWidth;
        return true;
    }
    if (!rightColumn && pointInRect(m_rightStretchBox.data(), pixel)) {
        m_rightHandleDragged = true;
        m_dragStartValue = m_definedWidth;
        return true;
    }
    if (std::abs(m_definedWidth) > kTiny && pointInRect(m_tabKindBox.data(), pixel)) {
        m_tabKindPressed = true;
        m_currentTabKind = m_currentTabKind >= kDecimalTab ? kLeftTab : m_currentTabKind + 1;
        update();
        return true;
    }
    const bool inBar = pointInRect(m_rulerRect.data(), pixel);
    int picked = -1;
    if (inBar && IsClickedOnTabs(point, picked)) {
        m_tabDragIndex = picked;
        // A tab that this very press created is not dragged by it; one that was there before
        // follows the pointer until the release.
        m_tabDragged = !addedTab;
        used = true;
    } else if (inBar) {
        m_rulerPressed = used = true;
    }
    if (used)
        update();
    return used;
}

// Gives the box a new top-left corner and width at the unchanged defined height and carries the
// opened outline along. A width of 0 is accepted.
void CLuNoteEditor::placeBox(const OdGePoint3d& first, double width)
{
    const OdGeVector3d& x = m_textDirection;
    // Taken while the frame still has its old corner. Only the shift along the text direction
    // counts: if the corner goes from 10 to 4 on that axis, the outline moves by -6.
    const OdGeVector3d moved = x * (first - m_frame.topLeft()).dotProduct(x);
    m_frame.setCorners(first, first + x * width - m_yDirection * m_definedHeight);
    m_definedWidth = m_width = width;
    m_frame.setMinimumWidth(width);
    // The frame grows from the box as it now is.
    const double openedHeight = m_frame.opened()[0].distanceTo(m_frame.opened()[3]);
    const OdGePoint3d topLeft = m_frame.opened()[0] + moved;
    const OdGeVector3d down = m_yDirection * openedHeight;
    m_frame.setOpened({topLeft, topLeft + x * width, topLeft + x * width - down, topLeft - down, topLeft});
}

// Left-attached text keeps its top-left corner, centred text its middle and right-attached text
// its bottom-right corner. Where getClickDirection returns false the width becomes 0, so it cannot
// turn negative.
void CLuNoteEditor::stretchWidth(const OdGePoint3d& point)
{
    const OdGeVector3d& x = m_textDirection;
    m_widthChanged = true;
    OdGePoint3d foot;
    if (m_rightHandleDragged) {
        const OdGePoint3d start = m_rulerRect[3];
        const OdGePoint3d middle = m_frame.topLeft() + x * (m_definedWidth / 2);
        if (!getClickDirection(start, start + x, point, foot)) {
            placeBox(inCentreColumn(m_attachment) ? middle : m_frame.topLeft(), 0);
        } else if (!inCentreColumn(m_attachment)) {
            placeBox(m_frame.topLeft(), start.distanceTo(foot));
        } else if (!getClickDirection(middle, middle + x, point, foot)) {
            placeBox(middle, 0);
        } else {
            // The box grows both ways, so the width is twice the distance: with the middle at 10
            // and the foot at 14, it starts at 6 and is 8 wide. The middle thus stays put for the
            // next move.
            const double half = middle.distanceTo(foot);
            placeBox(middle - x * half, 2 * half);
        }
    } else {
        const OdGePoint3d end = m_rulerRect[2];
        const double width = getClickDirection(end, end - x, point, foot) ? end.distanceTo(foot) : 0;
        const OdGePoint3d opposite = m_frame.bottomRight();
        placeBox(opposite - x * width + m_yDirection * m_definedHeight, width);
        // Sets the fixed corner again from the saved point, so that rounding in placeBox cannot
        // make the right edge creep from move to move.
        m_frame.setCorners(m_frame.topLeft(), opposite);
    }
    setDirty(true);
    updateView();
    update();
}

bool CLuNoteEditor::rulerMove(const OdGePoint3d& point)
{
    const double onTop = snappedRulerPosition(m_rulerStrip[0], m_rulerStrip[1], point);
    if (m_indentDragged) {
        setIndent(onTop);
    } else if (m_leftMarginDragged) {
        setLeftMargin(snappedRulerPosition(m_rulerStrip[3], m_rulerStrip[2], point));
    } else if (m_rightMarginDragged) {
        setRightMargin(rightMarginAt(point));
    } else if (m_tabDragged) {
        modifyTab(m_tabDragIndex, onTop);
    } else if ((m_rightHandleDragged && !inRightColumn(m_attachment)) ||
               (m_leftHandleDragged && inRightColumn(m_attachment))) {
        stretchWidth(point);
        return true;
    } else {
        return false;
    }
    if (m_indentDragged || m_leftMarginDragged || m_rightMarginDragged)
        setDirty(true);
    update();
    return true;
}

bool CLuNoteEditor::rulerRelease(const QPoint& pixel, const OdGePoint3d& point)
{
    bool ran = false;
    // The first stretch sets m_widthChanged, so pressing a handle and letting go without moving
    // makes no undo record.
    if ((m_leftHandleDragged || m_rightHandleDragged) && m_widthChanged) {
        m_widthChanged = false;
        createWidthUndoRecord();
        ran = true;
    }
    if (m_tabDragged) {
        const double onTop = snappedRulerPosition(m_rulerStrip[0], m_rulerStrip[1], point);
        // Inside the strip the tab stays and its duplicates are cleared; outside it the tab is
        // deleted. With the ruler setting off, the pointer's place is ignored and the tab is kept.
        if (!m_settings.ruler || pointInRect(m_rulerStrip.data(), pixel))
            removeDuplicateTabs(m_tabDragIndex, onTop);
        else
            deleteTab(m_tabDragIndex);
        ran = true;
    }
    if (m_indentDragged || m_leftMarginDragged || m_rightMarginDragged) {
        m_rulerDragged = false;
        if (m_indentDragged)
            setLineIndent(snappedRulerPosition(m_rulerStrip[0], m_rulerStrip[1], point), true);
        else if (m_leftMarginDragged)
            setLineLeftMargin(snappedRulerPosition(m_rulerStrip[3], m_rulerStrip[2], point), true);
        else
            setLineRightMargin(rightMarginAt(point), true);
        markNewUndoRecord();
        ran = true;
    }
    // A press that changed nothing still counts as handled, and the flags must be read before
    // endRulerDrags clears them.
    ran = ran || m_rulerPressed || m_tabKindPressed || m_leftHandleDragged || m_rightHandleDragged;
    endRulerDrags();
    if (ran)
        update();
    return ran;
}

// Also called when a release has no usable position, so that no drag outlives the button.
// m_tabDragIndex keeps its old value, which counts only while m_tabDragged is set.
void CLuNoteEditor::endRulerDrags()
{
    m_rulerPressed = m_rulerDragged = m_indentDragged = m_leftMarginDragged = m_rightMarginDragged = false;
    m_tabDragged = m_leftHandleDragged = m_rightHandleDragged = m_widthChanged = m_tabKindPressed = false;
    m_lastTooltip.clear();
}

// Takes radians. Bands of 20 degrees around the axes give the straight cursors and the rest the
// diagonals: 45 degrees gives the rising diagonal, 135 the falling one.
Qt::CursorShape CLuNoteEditor::resizeCursorFor(double angle)
{
    const double degrees = OdGe::toDegrees(normAngle(angle, 0));
    if (degrees >= 350 || degrees <= 10 || (degrees >= 170 && degrees <= 190))
        return Qt::SizeHorCursor;
    if ((degrees >= 80 && degrees <= 100) || (degrees >= 260 && degrees < 280))
        return Qt::SizeVerCursor;
    if ((degrees > 10 && degrees < 80) || (degrees > 190 && degrees < 260))
        return Qt::SizeBDiagCursor;
    if ((degrees > 100 && degrees <= 170) || (degrees >= 280 && degrees < 350))
        return Qt::SizeFDiagCursor;
    // The tests above cover every number, so this is reached only if the angle is not a number.
    return Qt::SizeHorCursor;
}

void CLuNoteEditor::updateCursorView(const QPoint& pixel)
{
    // The pointer can leave the handle while stretching; the cursor stays as it was until the
    // release.
    if (m_leftHandleDragged || m_rightHandleDragged)
        return;
    const bool shown = rulerShown();
    const bool rightColumn = inRightColumn(m_attachment);
    Qt::CursorShape shape = Qt::ArrowCursor;
    if (isInFrame(pixel)) {
        // The tracker draws the I-beam over a blank cursor.
        shape = m_dragSource ? Qt::ArrowCursor : Qt::BlankCursor;
    } else if (shown && pointInRect(m_rulerStrip.data(), pixel)) {
        shape = Qt::ArrowCursor;
    } else if (shown && pointInRect(m_leftStretchBoxCopy.data(), pixel)) {
        shape = rightColumn ? resizeCursorFor(m_rotation) : Qt::ArrowCursor;
    } else if (shown && pointInRect(m_rightStretchBoxCopy.data(), pixel)) {
        shape = rightColumn ? Qt::ArrowCursor : resizeCursorFor(m_rotation);
    }
    setCustomCursor(QCursor(shape));
}

bool CLuNoteEditor::mouseMoveEvent(QMouseEvent* event)
{
    if (!event || m_lines.empty())
        return false;
    QPoint pixel;
    OdGePoint3d point;
    if (!getWCSPoint(event, pixel, point))
        return false;
    // A note's cursor follows what lies under the pointer, also while text is selected or the ruler is hidden.
    if (OdDbMText::cast(m_entity))
        updateCursorView(pixel);
    if (dragSelection(point))
        return false;
    return rulerShown() && rulerMove(point);
}

bool CLuNoteEditor::mouseReleaseEvent(QMouseEvent* event)
{
    if (!event || m_lines.empty())
        return false;
    // Has to precede endRulerDrags, which clears the text tested here.
    if (!m_lastTooltip.isEmpty())
        CLuToolTip::ShowToolTip(CLuToolTip::kPlain, QCursor::pos(), {});
    QPoint pixel;
    OdGePoint3d point;
    if (!getWCSPoint(event, pixel, point)) {
        // Without a position the text press and the ruler drag are both called off, with no undo
        // record written.
        m_textPressed = m_dragged = m_mouseSelecting = m_dragSource = false;
        endRulerDrags();
        return false;
    }
    endTextPress(point, event->modifiers());
    return rulerRelease(pixel, point);
}
