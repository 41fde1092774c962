#include "notes/LuNoteEditor.h"

#include "notes/LuNoteTextMetrics.h"
#include "notes/LuStackText.h"
#include "sdk/text/OdMTextLines.h"
#include "sdk/text/OdTextLineRules.h"

namespace {

constexpr double kTolerance = 1e-10;

using TabStop = OdMTextParagraphFormat::TabStop;

/// A line's stops as the drawing reads them from its paragraph code, in order of position.
std::vector<TabStop> stopsOf(const CLuTabulationArray& tabs)
{
    std::vector<TabStop> stops;
    stops.reserve(tabs.size());
    for (const CLuTabulation& tab : tabs) {
        switch (tab.kind) {
        case CLuTabulation::kCenter:
            stops.push_back({.position = tab.position, .kind = TabStop::kCenterStop});
            break;
        case CLuTabulation::kRight:
            stops.push_back({.position = tab.position, .kind = TabStop::kRightStop});
            break;
        case CLuTabulation::kDecimalPoint:
        case CLuTabulation::kDecimalComma:
        case CLuTabulation::kDecimalSpace: {
            const char separator = tab.kind == CLuTabulation::kDecimalPoint   ? '.'
                                   : tab.kind == CLuTabulation::kDecimalComma ? ','
                                                                              : ' ';
            stops.push_back({.position = tab.position, .kind = TabStop::kDecimalStop, .separator = QChar(separator)});
            break;
        }
        default:
            stops.push_back({.position = tab.position});
            break;
        }
    }
    std::ranges::stable_sort(stops, {}, &TabStop::position);
    return stops;
}

/// How much of the text after a tab comes to stand before its stop: as the drawing counts it, up to the next tab or
/// the end of the paragraph, or up to the separator of a decimal stop.
double widthBeforeStop(const CLuNoteLine& line, int firstFollowing, const TabStop& stop)
{
    if (stop.kind == TabStop::kLeftStop)
        return 0;
    double width = 0;
    for (int index = firstFollowing; index < line.glyphCount(); ++index) {
        const CLuNoteGlyph* glyph = line.m_glyphs[index];
        if (glyph->m_glyphType == CLuNoteGlyph::kTab || glyph->m_isLineBreak)
            break;
        if (stop.kind == TabStop::kDecimalStop && !glyph->m_text.isEmpty() && glyph->m_text[0] == stop.separator)
            break;
        width += glyph->m_width;
    }
    return stop.kind == TabStop::kCenterStop ? width / 2 : width;
}

/// A backwards text runs against the editor's direction already, so that its glyphs advance by their widths as they
/// read: measured backwards too, they would advance the other way.
OdGiTextStyle forwards(const OdGiTextStyle& style)
{
    if (!style.isBackward())
        return style;
    OdGiTextStyle forwards = style;
    forwards.setBackward(false);
    return forwards;
}

} // namespace

double CLuNoteEditor::tabWidthFrom(const CLuNoteLine& line, int firstFollowing, double x, double margin,
                                   double unit) const
{
    const TabStop stop = nextTabStop(x, stopsOf(line.m_tabs), margin, unit);
    const double before = firstFollowing < line.glyphCount() ? widthBeforeStop(line, firstFollowing, stop) : 0;
    return tabWidth(x, stop, before);
}

void CLuNoteEditor::createExtent(CLuNoteGlyph* glyph, CLuNoteLine* line, int glyphIndex, bool naturalOnly,
                                 int lineIndex)
{
    if (!glyph)
        return;
    const OdGiTextStyle& style = glyph->m_textStyle;
    const double size = style.textSize();
    // An editor that read no height from its entity still gets finite tabs: its glyphs' size stands in.
    const double unit = m_textHeight > kTolerance ? m_textHeight : size;
    const int type = glyph->m_glyphType;
    // A list prefix inks only its label: the TAB after it is room, as the drawing sets it.
    const CLuNoteTextMetrics::Extents extents = CLuNoteTextMetrics::measure(
        m_database, forwards(style), OdString(type == CLuNoteGlyph::kListPrefix ? glyph->listLabel() : glyph->m_text));
    double advance = extents.end.x;

    if ((type == CLuNoteGlyph::kTab || type == CLuNoteGlyph::kListPrefix) && glyphIndex >= 0 && line) {
        // The text after the tab begins after it, or where it would go in when it is not in the line yet.
        const bool inLine = glyphIndex < line->glyphCount() && line->m_glyphs[glyphIndex] == glyph;
        // Where the tab begins: after everything before it on the line, stacks and fields too, as the drawing counts.
        double x = 0;
        for (int index = std::min(glyphIndex, line->glyphCount()) - 1; index >= 0; --index)
            x += line->m_glyphs[index]->m_width;
        if (lineIndex >= 0)
            x += (line->isWrappedLine(lineIndex) ? line->getLeft() : line->getIndent()) * unit;

        // A list prefix is its label and the tab after it, which begins where the label ends.
        const double labelEnd = type == CLuNoteGlyph::kListPrefix ? x + advance : x;
        const double margin = lineIndex >= 0 ? line->getLeft() * unit : 0;
        advance = labelEnd - x + tabWidthFrom(*line, inLine ? glyphIndex + 1 : glyphIndex, labelEnd, margin, unit);
    }

    if (!m_vertical) {
        glyph->m_extraAscent = std::max(0.0, extents.max.y - size);
        glyph->m_inkGap = advance - (extents.max.x - extents.min.x);
        glyph->m_leftBearing = extents.min.x;
        const bool first = line && glyphIndex == 0;
        if (extents.min.x != 0 && first && m_mode != kSingleLineText && type != CLuNoteGlyph::kStack &&
            OdTextLineRules::shiftsByLeftBearing(style))
            glyph->m_position -= extents.min.x * m_textDirection;
        glyph->m_width = advance;
    } else {
        glyph->m_inkGap = std::abs(extents.min.x);
        glyph->m_width = std::abs(extents.end.y);
    }

    if (type == CLuNoteGlyph::kStack) {
        const CLuStackParts parts = LuStackText::split(glyph->m_text, glyph->m_stackType);
        const double part = size * glyph->m_stackPercent / 100;
        const bool vertical = glyph->m_stackType != L'#';
        glyph->m_overallHeight = 2 * part + (vertical ? OdTextLineRules::kStackGap * part : 0);
        glyph->m_extraAscent = glyph->m_overallHeight - size;
        OdGiTextStyle partStyle = style;
        partStyle.setTextSize(part);
        const CLuNoteTextMetrics::Extents top = CLuNoteTextMetrics::measure(m_database, partStyle, parts.top);
        const CLuNoteTextMetrics::Extents bottom = CLuNoteTextMetrics::measure(m_database, partStyle, parts.bottom);
        glyph->m_topWidth = top.end.x;
        glyph->setXTop(top.min.x, top.max.x);
        glyph->m_bottomWidth = bottom.end.x;
        glyph->m_xBottom = bottom.min.x;
        glyph->m_overallWidth =
            OdTextLineRules::kStackMargin * part +
            (vertical ? std::max(glyph->m_topWidth, glyph->m_bottomWidth) : glyph->m_topWidth + glyph->m_bottomWidth);
        glyph->m_width = glyph->m_overallWidth;
        // Across a line a stack is set by its box, as the drawing sets it, not by the ink of its text written out.
        if (!m_vertical) {
            glyph->m_inkGap = 0;
            glyph->m_leftBearing = 0;
        }
    }

    if (type == CLuNoteGlyph::kTab || type == CLuNoteGlyph::kListPrefix || glyph->m_text == " ")
        glyph->m_inkGap = 0;
    if (glyph->m_isLineBreak) {
        glyph->m_width = size / 10;
        glyph->m_extraAscent = 0;
        glyph->m_inkGap = 0;
    }
    if (line && m_mode != kSingleLineText && extents.min.y < 0 && !naturalOnly)
        line->m_lineTextHeight = std::abs(extents.min.y) + line->m_baseTextHeight;
}
