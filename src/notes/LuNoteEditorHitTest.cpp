#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/views/LuView.h"
#include "notes/LuNoteEditor.h"
#include "notes/LuNoteEditorAxes.h"
#include "sdk/geometry/OdGeLine3d.h"

#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace {

constexpr double kSameDistance = 1e-10;

bool same(double a, double b)
{
    return std::abs(a - b) <= kSameDistance;
}

/// The foot of the perpendicular from the point on the infinite line through a and b; none for a degenerate line.
std::optional<OdGePoint3d> footOn(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& point)
{
    if (a.isEqualTo(b))
        return std::nullopt;
    const OdGeLine3d line(a, b);
    return line.intersectWith(line.getPerpPlane(point));
}

/// Where the foot lies on the line from a to b: before a, between, or beyond b.
enum class Side { Before, Inside, Beyond };

Side sideOf(const OdGePoint3d& foot, const OdGePoint3d& a, const OdGePoint3d& b)
{
    const double along = (foot - a).dotProduct(b - a) / (b - a).lengthSqrd();
    return along <= 0 ? Side::Before : along >= 1 ? Side::Beyond : Side::Inside;
}

/// Whether the point lies in the rectangle of glyphs from to to of the line, in the plane of the two axes.
bool rangeContains(const CLuNoteLine& line, int from, int to, const OdGePoint3d& point, const OdGeVector3d& along,
                   const OdGeVector3d& up)
{
    OdGePoint3dArray corners;
    line.getSelectionRect(from, to, corners);
    if (corners.size() < 4)
        return false;
    QPolygonF box;
    for (const OdGePoint3d& corner : corners)
        box << QPointF((corner - corners[0]).dotProduct(along), (corner - corners[0]).dotProduct(up));
    const OdGeVector3d offset = point - corners[0];
    return box.containsPoint(QPointF(offset.dotProduct(along), offset.dotProduct(up)), Qt::OddEvenFill);
}

} // namespace

std::optional<double> CLuNoteEditor::distanceBelowFrameTop(const OdGePoint3d& point, bool fromFirstLine) const
{
    const std::optional<OdGePoint3d> top = footOn(m_frame.rectangle()[0], m_frame.rectangle()[1], point);
    if (!top)
        return std::nullopt;
    double distance = point.distanceTo(*top);
    if (!fromFirstLine)
        return distance;
    // Below attachments that do not begin at the top, the first line starts lower than the frame. Only how far
    // lower counts: a frame that begins where the ink of an indented line begins stands beside the line's origin.
    switch (m_attachment) {
    case kMiddleLeft:
    case kBottomLeft:
    case kMiddleCenter:
    case kBottomCenter:
    case kMiddleRight:
    case kBottomRight: {
        const OdGePoint3d firstOrigin = m_lines[0]->m_origin;
        const std::optional<OdGePoint3d> above = footOn(m_frame.rectangle()[0], m_frame.rectangle()[1], firstOrigin);
        return above ? std::optional(distance - firstOrigin.distanceTo(*above)) : std::nullopt;
    }
    default:
        return distance;
    }
}

std::optional<int> CLuNoteEditor::lineAtPoint(const OdGePoint3d& point, bool fromFirstLine) const
{
    if (m_lines.empty())
        return -1;
    const OdGePoint3d firstOrigin = m_lines[0]->m_origin;
    // The frame of a vertical note does not reach along its lines: they are counted from the first line's top edge.
    const std::optional<double> measured = isVerticalNote() ? (point - firstOrigin).dotProduct(-m_yDirection)
                                                            : distanceBelowFrameTop(point, fromFirstLine);
    if (!measured)
        return std::nullopt;
    const double distance = *measured;

    const auto fromFirst = [&](int index) { return firstOrigin.distanceTo(m_lines[index]->m_origin); };
    const int last = lineCount() - 1;
    int found = 0;
    for (int low = 0, high = last; low <= high;) {
        const int middle = (low + high) / 2;
        found = middle;
        if (middle == last)
            break;
        const double here = fromFirst(middle);
        const double next = fromFirst(middle + 1);
        if (distance > here && distance > next && !same(distance, next)) {
            low = middle + 1;
        } else if (distance < here && distance < next && !same(distance, here)) {
            high = middle - 1;
        } else {
            found = same(distance, next) ? middle + 1 : middle;
            break;
        }
    }

    // Above the first line or below where a further line would begin, the point belongs to the first or last.
    const CLuNoteLine& lastLine = *m_lines[last];
    const OdGePoint3d beyond = lastLine.lineNextPoint(lastLine.m_origin);
    const std::optional<OdGePoint3d> foot = footOn(firstOrigin, beyond, point);
    if (!foot)
        return std::nullopt;
    const double span = firstOrigin.distanceTo(beyond);
    if (same(foot->distanceTo(firstOrigin) + span, foot->distanceTo(beyond)))
        return 0;
    if (same(foot->distanceTo(beyond) + span, foot->distanceTo(firstOrigin)))
        return last;
    return found;
}

std::optional<CLuNoteEditor::AlongLine> CLuNoteEditor::alongLine(const OdGePoint3d& point, const CLuNoteLine& line,
                                                                 int) const
{
    const int count = line.glyphCount();
    const CLuNoteGlyph& first = *line.m_glyphs[0];
    const CLuNoteGlyph& lastGlyph = *line.m_glyphs[count - 1];
    const OdGePoint3d end = lastGlyph.m_position + lastGlyph.m_width * m_textDirection;
    if (isVerticalNote()) {
        // The frame of a vertical note does not reach along its lines: they are measured from their first glyph.
        const double distance = (point - first.m_position).dotProduct(m_textDirection);
        if (distance <= 0)
            return AlongLine{.outside = 0};
        if ((end - first.m_position).dotProduct(m_textDirection) <= distance)
            return AlongLine{.outside = count};
        return AlongLine{.distance = distance};
    }

    const std::optional<OdGePoint3d> left = footOn(m_frame.rectangle()[0], m_frame.rectangle()[3], point);
    const std::optional<OdGePoint3d> top = footOn(m_frame.rectangle()[0], m_frame.rectangle()[1], point);
    if (!left || !top)
        return std::nullopt;
    double distance = point.distanceTo(*left);
    switch (sideOf(*top, m_frame.rectangle()[0], m_frame.rectangle()[1])) {
    case Side::Before:
        return AlongLine{.outside = 0};
    case Side::Beyond:
        return AlongLine{.outside = count};
    case Side::Inside:
        break;
    }

    const std::optional<OdGePoint3d> firstFoot =
        footOn(m_frame.rectangle()[0], m_frame.rectangle()[3], first.m_position);
    if (!firstFoot)
        return std::nullopt;
    double start = first.m_position.distanceTo(*firstFoot);
    // Where the line's first glyph stands from the frame's edge, as the layout put it: the first glyph stands its
    // bearing before its ink, which may begin on the edge, and the frame need not begin where the line's indent is
    // measured from.
    if (m_mode != kSingleLineText)
        start = (first.m_position - *firstFoot).dotProduct(m_textDirection);
    if (m_mode == kSingleLineText) {
        distance += start;
        start = 0;
        if (distance <= 0)
            return AlongLine{.outside = 0};
    } else if (start >= distance) {
        return AlongLine{.outside = 0};
    }
    if (left->distanceTo(end) <= distance)
        return AlongLine{.outside = count};
    return AlongLine{.distance = distance, .start = start};
}

std::optional<int> CLuNoteEditor::glyphAtPoint(const OdGePoint3d& point, int lineIndex) const
{
    const CLuNoteLine* line = lineAt(lineIndex);
    if (!line)
        return std::nullopt;
    const int count = line->glyphCount();
    if (count == 0)
        return 0;
    const std::optional<AlongLine> along = alongLine(point, *line, lineIndex);
    if (!along)
        return std::nullopt;
    if (along->outside)
        return along->outside;
    const double distance = along->distance;
    const double start = along->start;

    const CLuNoteGlyph& first = *line->m_glyphs[0];
    const auto offsetTo = [&](const OdGePoint3d& at) {
        return isVerticalNote() ? (at - first.m_position).dotProduct(m_textDirection) : first.m_position.distanceTo(at);
    };
    const auto offset = [&](int index) { return offsetTo(line->m_glyphs[index]->m_position); };
    int found = 0;
    for (int low = 0, high = count - 1; low <= high;) {
        const int middle = (low + high) / 2;
        found = middle;
        if (middle == count - 1)
            break;
        const double here = offset(middle) + start;
        const double next = offset(middle + 1) + start;
        if (distance > here && distance > next)
            low = middle + 1;
        else if (distance >= here)
            break;
        else
            high = middle - 1;
    }
    const CLuNoteGlyph& hit = *line->m_glyphs[found];
    const OdGePoint3d middle = hit.m_position + hit.m_width / 2 * m_textDirection;
    // A point exactly on the middle of a glyph goes before it.
    return start + offsetTo(middle) < distance ? found + 1 : found;
}

int CLuNoteEditor::getGlyphPositionAtPoint(const OdGePoint3d& point, int lineIndex, bool place)
{
    const std::optional<int> found = glyphAtPoint(point, lineIndex);
    if (!found) {
        if (place)
            setMarkerPosition(0, 0, true, false, false);
        return 0;
    }
    if (!place)
        return *found;
    setMarkerPosition(lineIndex, *found, true, false, false);
    return m_cursor.glyph();
}

bool CLuNoteEditor::getLinePositionAtPoint(const OdGePoint3d& point, bool collapse)
{
    const std::optional<int> line = lineAtPoint(point, m_mode != kTableCell);
    if (!line) {
        setMarkerPosition(0, 0, false, false, false);
        return false;
    }
    const int glyph = getGlyphPositionAtPoint(point, *line, true);
    m_cursor.moveTo(std::max(*line, 0), glyph);
    if (collapse)
        m_cursor.setSelectionStart(glyph, m_cursor.line());
    m_cursor.setSelectionEnd(glyph, m_cursor.line());
    return true;
}

bool CLuNoteEditor::getLinePositionAtPoint_ex(const OdGePoint3d& point)
{
    const std::optional<int> line = lineAtPoint(point, true);
    if (!line) {
        setMarkerPosition(0, 0, false, false, false);
        return false;
    }
    const int glyph = getGlyphPositionAtPoint(point, *line, true);
    setMarkerPosition(*line, glyph, false, false, false);
    return true;
}

bool CLuNoteEditor::clickedOnHasSelectionRect(const OdGePoint3d& point, int* lineIndex, int* glyphIndex)
{
    const std::optional<int> line = lineAtPoint(point, true);
    const int glyph = line ? getGlyphPositionAtPoint(point, *line, true) : 0;
    if (lineIndex)
        *lineIndex = line ? *line : 0;
    if (glyphIndex)
        *glyphIndex = glyph;
    return line && isInsideSelection(point);
}

bool CLuNoteEditor::getcurrentWordIndex(const OdGePoint3d& point, int& lineIndex, int& glyphIndex)
{
    const std::optional<int> line = lineAtPoint(point, true);
    if (!line)
        return false;
    const std::optional<int> glyph = glyphAtPoint(point, *line);
    if (!glyph)
        return false;
    lineIndex = *line;
    glyphIndex = *glyph;
    return true;
}

bool CLuNoteEditor::isInsideSelection(const OdGePoint3d& point) const
{
    if (!hasSelection())
        return false;
    const auto [startGlyph, startLine, endGlyph, endLine] = selectionInOrder();
    // The same ranges as the highlight shows, so that a press lands inside the selection only where it is seen.
    bool inside = false;
    forEachSelectedRange(startGlyph, startLine, endGlyph, endLine, [&](const CLuNoteLine& line, int from, int to) {
        if (!inside && from < to)
            inside = rangeContains(line, from, to, point, m_textDirection, m_yDirection);
    });
    return inside;
}

bool CLuNoteEditor::pointInRect(const OdGePoint3d* corners, const QPoint& point, int count) const
{
    const CLuDocument* holder = document();
    const CLuView* view = holder ? holder->GetActiveView() : nullptr;
    if (!view || !corners)
        return false;
    // In the whole pixels of the view, as the shapes were drawn, but not held to the pixels that a view can count: a
    // corner far off the screen would turn the edges toward it.
    QPolygonF polygon;
    for (int index = 0; index < count; ++index) {
        const QPointF pixel = view->WorldToScreen(corners[index]);
        if (!std::isfinite(pixel.x()) || !std::isfinite(pixel.y()))
            return false;
        polygon << QPointF(std::floor(pixel.x() + 0.5), std::floor(pixel.y() + 0.5));
    }
    QPainterPath path;
    path.addPolygon(polygon);
    return path.contains(QPointF(point));
}

std::array<OdGePoint3d, 4> CLuNoteEditor::specialObjectBox(const CLuNoteGlyph& glyph) const
{
    const bool stack = glyph.m_glyphType == CLuNoteGlyph::kStack;
    const double height = stack ? glyph.m_overallHeight : glyph.m_textStyle.textSize();
    const double margin = height / 5;
    double above = height + margin;
    double below = above * 2 / 3 - 2 * margin;
    // In a vertical note it stands on the axis down the middle of its line, and reaches as far to either side.
    if (isVerticalNote())
        above = below = (height + margin) / 2;
    const OdGeVector3d along = (stack ? glyph.m_overallWidth : glyph.m_width) * m_textDirection;
    const OdGePoint3d bottom = glyph.m_position - below * m_yDirection;
    const OdGePoint3d top = glyph.m_position + above * m_yDirection;
    return {top, top + along, bottom + along, bottom};
}

namespace {

bool isSpecialObject(const CLuNoteGlyph& glyph)
{
    return glyph.m_glyphType == CLuNoteGlyph::kStack || glyph.m_glyphType == CLuNoteGlyph::kField ||
           glyph.m_glyphType == CLuNoteGlyph::kPlaceholder;
}

} // namespace

bool CLuNoteEditor::notifySpecialObjectEvent(bool activate, const QPoint& point, bool toCaret, bool backward,
                                             bool forward, bool fromMousePress, bool fromKeyboard)
{
    if (pointInRect(m_rulerRect.data(), point, int(m_rulerRect.size())))
        return false;
    if (m_lines.empty())
        return false;
    m_cursor.setLine(std::clamp(m_cursor.line(), 0, lineCount() - 1));
    const CLuNoteLine* line = m_lines[m_cursor.line()];
    int count = line->glyphCount();
    if (!toCaret && forward && m_cursor.glyph() < count)
        m_cursor.stepGlyph(1);

    // An empty line lends a backward word key the end of the line before it.
    if (count == 0) {
        if (!fromKeyboard || !backward || m_cursor.line() == 0)
            return false;
        m_cursor.stepLine(-1);
        line = m_lines[m_cursor.line()];
        count = line->glyphCount();
        m_cursor.setGlyph(count);
        if (count == 0)
            return false;
    }
    const int caret = std::clamp(m_cursor.glyph(), 0, count);
    int index = caret == 0 ? 0 : caret - 1;
    CLuNoteGlyph* candidate = line->m_glyphs[index];
    CLuNoteGlyph* neighbour = caret > 0 && caret < count ? line->m_glyphs[caret].get() : nullptr;

    if (fromMousePress && index == 0 && candidate->m_glyphType == CLuNoteGlyph::kStack)
        return false;
    if (!isSpecialObject(*candidate) && neighbour && !fromKeyboard && isSpecialObject(*neighbour)) {
        candidate = neighbour;
        index = caret;
    }

    const auto inside = [&](const CLuNoteGlyph& glyph) {
        const std::array<OdGePoint3d, 4> box = specialObjectBox(glyph);
        return pointInRect(box.data(), point, int(box.size()));
    };
    if (isSpecialObject(*candidate) && inside(*candidate)) {
        if (!activate) {
            SetSel(index, m_cursor.line(), index + 1, m_cursor.line());
            caretMovedByUser();
            return true;
        }
        switch (candidate->m_glyphType) {
        case CLuNoteGlyph::kField:
            if (!OnEditField() && candidate->m_field)
                editGlyphField(*candidate);
            return true;
        case CLuNoteGlyph::kStack:
            OnStackProp(candidate);
            return true;
        default:
            return false;
        }
    }
    if (!activate)
        return false;

    // A word, or a run of punctuation, symbols or spaces.
    const CLuString& text = (neighbour && inside(*neighbour) ? *neighbour : *candidate).m_text;
    if (neighbour && inside(*neighbour))
        m_cursor.stepGlyph(1);
    const wchar_t character = text.isEmpty() ? L'\0' : static_cast<wchar_t>(text[0].unicode());
    int start = index;
    int end = index + 1;
    int endLine = m_cursor.line();
    if (doubleClickSel(character, m_cursor.glyph(), &start, &end, forward)) {
        if (!toCaret) {
            if (end == 0 && start >= 0 && m_cursor.line() + 1 < lineCount())
                endLine = m_cursor.line() + 1;
        } else if (backward) {
            end = caret;
        } else {
            start = caret;
        }
    } else {
        start = index;
        end = index + 1;
    }
    SetSel(start, m_cursor.line(), end, endLine);
    return true;
}
