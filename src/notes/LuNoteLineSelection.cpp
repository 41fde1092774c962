/*
 * Handles a run of glyphs on one line: finds the area that a selection covers, reads its text, and
 * draws the whole line. A range runs from its start up to, but not including, its end, and an end
 * past the last glyph is clipped. The rectangles join the glyphs' stored positions and widths with
 * the line's origin and direction, so the layout has to be done before they are asked for. The two
 * text methods walk the glyphs alike but write labels, stacks and placeholders differently.
 */
#include "notes/LuNoteEditor.h"
#include "notes/LuNoteLine.h"

#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/text/OdFont.h"
#include "sdk/text/OdTextLineRules.h"

namespace {

constexpr double kTolerance = 1e-10;

/// The foot of the perpendicular from a point on the line through `origin` along `direction`.
OdGePoint3d footOn(const OdGePoint3d& origin, const OdGeVector3d& direction, const OdGePoint3d& point)
{
    // A zero direction has no unit vector, so the X axis stands in for it.
    const OdGeVector3d along = direction.isZeroLength() ? OdGeVector3d::kXAxis : direction.normal();
    // With the origin at (0, 0), direction (1, 0) and point (5, 2), the dot product is 5 and the
    // foot is (5, 0).
    return origin + (point - origin).dotProduct(along) * along;
}

// Pairs a style flag with the text code that switches it. The same code turns the flag on and off
// again.
struct LineToggle {
    unsigned flag;
    const char* code;
};
constexpr LineToggle kToggles[] = {
    {OdGiTextStyle::kUnderlined, "%%U"}, {OdGiTextStyle::kOverlined, "%%O"}, {OdGiTextStyle::kStriked, "%%K"}};

bool isToggleCode(const CLuString& text)
{
    return std::ranges::any_of(kToggles, [&](const LineToggle& toggle) {
        // The whole text must be the code, in either case: "%%u" matches, "%%uA" does not.
        return text.compare(QLatin1String(toggle.code), Qt::CaseInsensitive) == 0;
    });
}

/// How wide the glyphs from `start` to `end` are, and how far a list label among them puts them from the line's origin.
std::pair<double, double> selectedWidth(const CLuNoteLine& line, int start, int end)
{
    const bool listed = line.m_listType != CLuNoteLine::kNoList;
    double width = 0;
    double offset = 0;
    for (int index = std::max(start, 0); index < end && index < line.glyphCount(); ++index) {
        // The label goes to the offset and not to the width. In a listed line with widths 3, 2 and
        // 2, the range 0 to 3 gives width 4 and offset 3, while 1 to 3 gives width 4 and offset 0.
        if (index == 0 && listed)
            offset = line.m_glyphs[0]->m_width;
        else
            width += line.m_glyphs[index]->m_width;
    }
    return {width, offset};
}

/// How high the line's selection is drawn: the line's height, or in a table cell its tallest glyph or stack.
double selectionHeight(const CLuNoteLine& line)
{
    if (!line.m_editor || line.m_editor->m_mode != CLuNoteEditor::kTableCell)
        return line.m_lineHeight;
    // A glyph height of 3 with a stack height of 2 gives 4. A stack taller than the glyphs is
    // taken as it is, without the extra third.
    return line.m_maxStackHeight > line.m_maxGlyphHeight ? line.m_maxStackHeight : line.m_maxGlyphHeight * 4 / 3;
}

/// How far the line's first glyph was moved back so that its ink begins where the line begins (as the glyph's extent
/// moves it when it is measured).
double movedBackBy(const CLuNoteLine& line)
{
    const CLuNoteGlyph& first = *line.m_glyphs[0];
    // These conditions have to stay in step with the ones used when the extent is measured, or the
    // selection would be shifted for a glyph that was never moved.
    const bool note = line.m_editor && line.m_editor->m_mode != CLuNoteEditor::kSingleLineText &&
                      !line.m_editor->getVerticalSupport();
    if (!note || first.m_glyphType == CLuNoteGlyph::kStack || !OdTextLineRules::shiftsByLeftBearing(first.m_textStyle))
        return 0;
    return first.m_leftBearing;
}

/// How far the selection reaches from its start: to the end of its last glyph where the layout placed it, which on a
/// justified or distributed line lies beyond the sum of the glyphs' widths. Right-to-left text keeps that sum.
double selectedLength(const CLuNoteLine& line, int start, int end, const OdGePoint3d& from, double width)
{
    // The index of the last selected glyph, after clipping the end to the line.
    const int last = std::min(end, line.glyphCount()) - 1;
    if (last < start || !line.m_glyphs[last] || line.m_glyphs[last]->m_isRightToLeft)
        return width;
    // A paragraph end is shown as wide as it is measured, though the text after it does not move on.
    const CLuNoteGlyph& glyph = *line.m_glyphs[last];
    const OdGeVector3d along = line.m_direction.isZeroLength() ? OdGeVector3d::kXAxis : line.m_direction.normal();
    // A last glyph that begins 12 from the start and is 2 wide gives 14, even if justified gaps
    // leave the sum of the widths at 10.
    return (glyph.m_position - from).dotProduct(along) + glyph.m_width;
}

CLuString evaluatedText(const CLuNoteGlyph& glyph)
{
    return glyph.m_field ? CLuString(glyph.m_field->getFieldCode(OdDbField::kEvaluatedText)) : CLuString();
}

} // namespace

// Appends four corners to the array and leaves what it already holds. A start outside the line
// appends nothing.
void CLuNoteLine::getSelectionRect(int start, int end, OdGePoint3dArray& corners) const
{
    const bool listed = m_listType != kNoList;
    auto [width, offset] = selectedWidth(*this, start, end);
    if (start < 0 || start >= glyphCount())
        return;
    // A selection that begins with the label starts at the label's next point, in keeping with the
    // width, which leaves the label out.
    OdGePoint3d from = start == 0 && listed ? m_glyphs[0]->glyphNextPoint() : m_glyphs[start]->m_position;
    // The first glyph of a note's line is moved back by its left bearing, so that its ink begins where the line does:
    // so does the selection, which would otherwise begin that far before the frame.
    if (start == 0 && !listed && width != 0) {
        const double moved = movedBackBy(*this);
        from += moved * m_direction;
        // The bearing may exceed the selected width; the clamp then gives zero, which is handled
        // below as an empty selection.
        width = std::max(0.0, width - moved);
    }
    // The corners are added before the width is tested, so a valid start with an empty width still
    // yields four points, all at the origin.
    for (int corner = 0; corner < 4; ++corner)
        corners.append(OdGePoint3d::kOrigin);
    if (width == 0)
        return;

    // Projecting onto the line drops any offset across it, so a raised or lowered glyph does not
    // tilt or lift the rectangle.
    const OdGePoint3d top = footOn(m_origin + offset * m_direction, m_direction, from);
    const OdGeVector3d up = m_editor ? m_editor->m_yDirection : OdGeVector3d::kYAxis;
    const double height = selectionHeight(*this);
    const int first = corners.size() - 4;
    // The order is start, end, then below the end and below the start. The rectangle hangs down
    // from the line through the origin, against the up direction.
    corners[first] = top;
    corners[first + 1] = top + selectedLength(*this, start, end, top, width) * m_direction;
    corners[first + 2] = corners[first + 1] - height * up;
    corners[first + 3] = top - height * up;
}

// Gives each glyph its own rectangle at its own position, so selected glyphs that do not stand
// side by side are still covered. The array is replaced, but an empty width returns first and
// leaves it untouched. A selected label gets a rectangle too, though it does not count towards
// that width.
void CLuNoteLine::getHebrewSelectionRect(int start, int end, OdArray<OdGePoint3dArray>& rects) const
{
    const auto [width, offset] = selectedWidth(*this, start, end);
    if (width == 0)
        return;
    rects.clear();
    const OdGeVector3d up = m_editor ? m_editor->m_yDirection : OdGeVector3d::kYAxis;
    const double height = selectionHeight(*this);
    const OdGePoint3d origin = m_origin + offset * m_direction;
    for (int index = std::max(start, 0); index < end && index < glyphCount(); ++index) {
        const CLuNoteGlyph* glyph = m_glyphs[index];
        const OdGePoint3d left = footOn(origin, m_direction, glyph->m_position);
        const OdGePoint3d right = left + glyph->m_width * m_direction;
        rects.append(OdGePoint3dArray{left, right, right - height * up, left - height * up});
    }
}

// Unlike the width used for the rectangles, this sum includes a list label and leaves out line
// breaks.
double CLuNoteLine::getSelectionWidth(int start, int end) const
{
    double width = 0;
    for (int index = std::max(start, 0); index < std::min(end, glyphCount()); ++index) {
        if (!m_glyphs[index]->m_isLineBreak)
            width += m_glyphs[index]->m_width;
    }
    return width;
}

// The start is used as given and must not be negative; a start at or past the end gives an empty
// array.
CLuNoteGlyphArray CLuNoteLine::getSelectedGlyphs(int start, int end) const
{
    CLuNoteGlyphArray selected;
    for (int index = start; index < std::min(end, glyphCount()); ++index)
        selected.append(m_glyphs[index]);
    return selected;
}

// Builds the plain text of the range, without the list label. While a single-line text editor is
// closing, it also writes the codes that turn line styles on and off.
CLuString CLuNoteLine::getSelectionText(int start, int end) const
{
    const bool writingSingleLine =
        m_editor && m_editor->m_mode == CLuNoteEditor::kSingleLineText && m_editor->isClosing();
    // The flags that the codes written so far have left on.
    unsigned switchedOn = 0;
    CLuString text;
    for (int index = std::max(start, 0); index < std::min(end, glyphCount()); ++index) {
        const CLuNoteGlyph* glyph = m_glyphs[index];
        if (!glyph || glyph->m_isLineBreak)
            continue;
        if (writingSingleLine) {
            for (const LineToggle& toggle : kToggles) {
                const unsigned glyphFlag = glyph->m_textStyle.flags() & toggle.flag;
                const bool isOwnCode = glyph->m_text.compare(QLatin1String(toggle.code), Qt::CaseInsensitive) == 0;
                // A code is written only where a flag changes. An underlined "A" followed by a
                // plain "B" gives "%%UA%%UB": the first code sets the bit and the second clears
                // it. A glyph that is itself the code does not trigger it, which would write the
                // code twice.
                if (glyphFlag != (switchedOn & toggle.flag) && !isOwnCode) {
                    text += QLatin1String(toggle.code);
                    switchedOn = (switchedOn & ~toggle.flag) | glyphFlag;
                }
            }
            // Typed codes are dropped, since the flags of the glyphs around them already produce
            // the codes.
            if (isToggleCode(glyph->m_text))
                continue;
        }
        switch (glyph->m_glyphType) {
        case CLuNoteGlyph::kTab:
            text += '\t';
            break;
        case CLuNoteGlyph::kField:
            text += evaluatedText(*glyph);
            break;
        case CLuNoteGlyph::kPlaceholder:
            text += QLatin1String("<>");
            break;
        case CLuNoteGlyph::kListPrefix:
            break;
        case CLuNoteGlyph::kAltPlaceholder:
            text += QLatin1String("[]");
            break;
        default:
            text += glyph->m_text;
            break;
        }
    }
    return text;
}

// Differs from the plain selection text in keeping the list label and in writing placeholders with
// their own text. It never adds style codes.
CLuString CLuNoteLine::getSelectionTextForClipboard(int start, int end) const
{
    CLuString text;
    for (int index = std::max(start, 0); index < std::min(end, glyphCount()); ++index) {
        const CLuNoteGlyph* glyph = m_glyphs[index];
        if (!glyph || glyph->m_isLineBreak)
            continue;
        switch (glyph->m_glyphType) {
        case CLuNoteGlyph::kTab:
            text += '\t';
            break;
        case CLuNoteGlyph::kStack: {
            QString stack = glyph->m_text;
            // Both stack separators become a slash, so "1#2" and "1^2" are copied as "1/2". The
            // change is made on a copy of the glyph's text.
            text += stack.replace('#', '/').replace('^', '/');
            break;
        }
        case CLuNoteGlyph::kListPrefix: {
            QString prefix = glyph->m_text;
            // A label such as "1. " is copied as "1." and a tab, which sets it apart from the text
            // after it.
            text += prefix.replace(' ', '\t');
            break;
        }
        case CLuNoteGlyph::kField:
            text += evaluatedText(*glyph);
            break;
        default:
            text += glyph->m_text;
            break;
        }
    }
    return text;
}

// Draws the line in runs, joining neighbouring glyphs that share their properties into one text
// call. Returns false when there is nothing to draw on or run drawing is off, and true otherwise,
// even for an empty line.
bool CLuNoteLine::generateBoxText(OdGiWorldDraw* draw) const
{
    if (!draw || !m_editor || !m_editor->m_runDrawing)
        return false;
    const OdGeVector3d up = m_editor->m_yDirection;
    for (int index = 0; index < glyphCount();) {
        const CLuNoteGlyph* glyph = m_glyphs[index];
        if (!glyph) {
            ++index;
            continue;
        }
        // A tab draws nothing, and it also ends a run, so the text after it starts at its own
        // glyph's position.
        if (glyph->m_glyphType == CLuNoteGlyph::kTab) {
            ++index;
            continue;
        }
        // The types are tested as bits here. Stacks and fields draw themselves and are checked
        // only at the start of a run, so it is matchProperty that has to keep them out of a run
        // already begun.
        if (glyph->m_glyphType & (CLuNoteGlyph::kStack | CLuNoteGlyph::kField)) {
            glyph->subWorldDraw(draw);
            ++index;
            continue;
        }
        CLuString text = glyph->m_text;
        double width = glyph->m_width;
        int next = index + 1;
        for (; next < glyphCount(); ++next) {
            const CLuNoteGlyph* following = m_glyphs[next];
            if (!following)
                continue;
            // Each glyph is compared with the first of the run, whose colour, style and position
            // serve for the whole run.
            if (following->m_glyphType == CLuNoteGlyph::kTab || !matchProperty(glyph, following))
                break;
            text += following->m_text;
            width += following->m_width;
        }
        // The colour is set before any geometry, because it applies to what is drawn afterwards,
        // strokes and text alike.
        draw->subEntityTraits().setColor(glyph->m_color.colorIndex());
        const OdGiTextStyle& style = glyph->m_textStyle;
        const OdFont& font = *style.getFont();
        const auto stroke = [&](double level) {
            const OdGePoint3d from = glyph->m_position + level * up;
            const OdGePoint3d ends[] = {from, from + width * m_direction};
            // A run with no width would give a line of no length, so its stroke is left out.
            if (from.distanceTo(ends[1]) > kTolerance)
                draw->geometry().polyline(ends);
        };
        if (style.isUnderlined())
            stroke(font.getUnderlinePos(style.textSize()));
        if (style.isOverlined())
            stroke(font.getOverlinePos(style.textSize()));
        draw->geometry().text(glyph->m_position, m_normal, m_direction, text, style);
        // Continues with the glyph that ended the run, so that it is examined afresh as a tab, a
        // stack or the start of a new run.
        index = next;
    }
    return true;
}
