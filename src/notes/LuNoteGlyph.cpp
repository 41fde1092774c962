/*
 * Draws a single glyph of a note: its background fill, its colour, its lines and its text, or the
 * two parts of a stack. subWorldDraw leads the way, and the order of its steps matters because the
 * fill and the text share the draw's colour trait. Up direction, WYSIWYG mode, vertical text and
 * the resolving of layer and block colours come from the editor; a glyph without one falls back on
 * its own geometry and colour. Drawing leaves the glyph unchanged, but a stack reports itself to
 * the editor.
 */
#include "notes/LuNoteGlyph.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/views/LuDisplayColors.h"
#include "notes/ILuNoteEditorHost.h"
#include "notes/LuNoteEditor.h"
#include "notes/LuNoteEditorAxes.h"
#include "notes/LuStackText.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/runtime/OdRxClass.h"
#include "sdk/text/OdFont.h"
#include "sdk/text/OdGiTextShape.h"

ODRX_DEFINE_MODULE_MEMBERS(CLuNoteGlyph, OdGiDrawable, "CLuNoteGlyph", "");

namespace {

// Lengths and offsets up to this count as zero: such lines are not drawn and such shifts not
// applied.
constexpr double kTolerance = 1e-10;
/// The diagonal stroke of a "#" stack leans by 55 degrees.
constexpr double kDiagonalBarAngle = 0.959931;

const CLuDatabase* activeDatabase()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    return document ? document->GetDatabase() : nullptr;
}

/// The packed background colour of the drawing's area, of its model or of a sheet as it shows, red in the low byte.
std::uint32_t backgroundValue(const CLuDatabase* database)
{
    const QColor color = modelLayoutOf(database) ? GetLuDisplayColors()->GetModelBackgroundColor()
                                                 : GetLuDisplayColors()->GetLayoutBackgroundColor();
    return std::uint32_t(color.blue()) << 16 | std::uint32_t(color.green()) << 8 | std::uint32_t(color.red());
}

// White stands in when there is no entity or its layer cannot be opened as a layer record, so
// callers always get a usable colour.
OdCmColor layerColorOf(const OdDbEntity* entity)
{
    if (!entity)
        return OdCmColor::fromIndex(OdCmEntityColor::kIndexWhite);
    const OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(entity->layerId().openObject());
    return layer ? layer->color() : OdCmColor::fromIndex(OdCmEntityColor::kIndexWhite);
}

/// Grey for an index-255 colour on the drawing's paper, where that index would not show.
void greyOnPaper(OdCmColor& color, const CLuDatabase* database)
{
    // A true colour is left alone, since its index does not decide how it shows.
    if (!modelLayoutOf(database) && !color.isByColor() && color.colorIndex() == OdCmEntityColor::kIndexMaximum)
        color.setRGB(179, 179, 179);
}

} // namespace

// A glyph knows no editor yet: the editor that makes a stack of it gives it the size of the note's own drawing.
CLuNoteGlyph::CLuNoteGlyph() : m_stackPercent(stackSizeOf(activeDatabase())) {}

OdSmartPtr<CLuNoteGlyph> CLuNoteGlyph::copy() const
{
    CLuNoteGlyphPtr twin = createObject();
    *twin = *this;
    return twin;
}

// Where the next glyph starts. From (10, 0), with width 4 along the x axis, that is (14, 0). A
// line break takes no room and stays at (10, 0), as does a right-to-left glyph while the tracker
// has Hebrew support on.
OdGePoint3d CLuNoteGlyph::glyphNextPoint() const
{
    const double advance = m_isLineBreak ? 0 : m_width;
    if (m_isRightToLeft && m_editor && m_editor->m_tracker && m_editor->m_tracker->isHebrewSupportEnabled())
        return m_position;
    return m_position + advance * m_direction;
}

// The editor's y direction is returned at its own length, and callers multiply it by text heights,
// so it has to be a unit vector. Without it, normal times direction serves, z and x giving y; if
// those two are parallel or zero, the y axis is used.
OdGeVector3d CLuNoteGlyph::upVector() const
{
    if (m_editor && !m_editor->m_yDirection.isZeroLength())
        return m_editor->m_yDirection;
    const OdGeVector3d up = m_normal.crossProduct(m_direction);
    return up.isZeroLength() ? OdGeVector3d::kYAxis : up.normal();
}

void CLuNoteGlyph::drawLine(OdGiWorldDraw* draw, const OdGePoint3d& from, double length,
                            const OdGeVector3d& direction) const
{
    const OdGePoint3d to = from + length * direction;
    if (from.distanceTo(to) > kTolerance)
        draw->geometry().worldLine(from, to);
}

bool CLuNoteGlyph::subWorldDraw(OdGiWorldDraw* draw) const
{
    if (!draw)
        return false;
    // The fill has to be drawn before the text, or it would cover it.
    if (static_cast<std::int16_t>(m_glyphType) > 0 && m_editor)
        drawSpecialGlyph(draw);
    // Sets the colour for all that follows. It must come after the fill, which leaves its own
    // colour in the traits.
    drawGlyphColor(draw);

    const OdGeVector3d up = upVector();
    const double size = m_textStyle.textSize();
    const OdFont& font = *m_textStyle.getFont();
    if (m_dashedUnderline && m_width > 0) {
        const OdGePoint3d start = m_position + 0.75 * font.getUnderlinePos(size) * up;
        // Gives three dashes, at 0, 0.35 and 0.7 of the width, each a quarter of the width long;
        // the last ends at 0.95.
        for (double at = 0; at < 1; at += 0.35)
            drawLine(draw, start + at * m_width * m_direction, 0.25 * m_width, m_direction);
    }
    // A stack is left out because drawStack draws these lines for each of its parts, at their
    // smaller size.
    if (!m_isBlank && m_glyphType != kListPrefix && m_glyphType != kStack && !m_isLineBreak) {
        if (m_underline)
            drawLine(draw, m_position + font.getUnderlinePos(size) * up, m_width, m_direction);
        if (m_overline)
            drawLine(draw, m_position + font.getOverlinePos(size) * up, m_width, m_direction);
        if (m_strikeThrough)
            drawLine(draw, m_position + 0.5 * size * up, m_width, m_direction);
    }

    const bool wysiwyg = m_editor && m_editor->getWysiwyg();
    OdGeVector3d direction = m_direction;
    // Only the local direction is turned by half a circle; the lines above still run along
    // m_direction.
    if (m_textStyle.isBackward() && wysiwyg)
        direction.rotateBy(kPi, m_normal);
    OdGiTextStyle style = m_textStyle;
    // Outside WYSIWYG the text is shown upright and unmirrored. The change is made on a copy, so
    // the glyph keeps its style.
    if (!wysiwyg) {
        style.setBackward(false);
        style.setUpsideDown(false);
    }

    switch (m_glyphType) {
    // A tab has no text to draw, but its underline and other lines have been drawn by now.
    case kTab:
        break;
    case kStack:
        drawStack(draw, direction, style);
        break;
    case kListPrefix: {
        CLuString counter = m_text;
        counter.remove(QChar('\t'));
        draw->geometry().text(m_position, m_normal, direction, counter, style);
        break;
    }
    default:
        // The quarter turn for vertical text applies to ordinary glyphs alone; stacks and list
        // prefixes keep their direction.
        if (m_editor && m_editor->getVerticalSupport())
            direction.rotateBy(kPi / 2, m_normal);
        draw->geometry().text(m_position, m_normal, direction, m_text, style);
        break;
    }
    return true;
}

// The style comes by value because it is set to the size of the parts here. Those are
// m_stackPercent of the text size: 2.5 at 70 percent gives 1.75.
void CLuNoteGlyph::drawStack(OdGiWorldDraw* draw, const OdGeVector3d& direction, OdGiTextStyle style) const
{
    if (m_editor)
        m_editor->setEditorHasStack(true);
    const CLuStackParts parts = LuStackText::split(m_text, m_stackType);
    const OdGeVector3d up = upVector();
    const double part = m_textStyle.textSize() * m_stackPercent / 100;
    const double height = m_overallHeight;
    style.setTextSize(part);

    OdGePoint3d top;
    OdGePoint3d bottom;
    // In a "#" stack the bottom part stands on the glyph's base line and the top part half the
    // overall height above it. The other kinds lie on either side of the middle.
    if (m_stackType == L'#') {
        top = m_position + (height / 2) * up - m_xTopLeft * m_direction;
        bottom = m_position + (part / 3 + m_xTopRight - m_xTopLeft - m_xBottom) * m_direction;
    } else {
        // Leaves a sixth of the part size free on each side of the middle. With height 3 and part
        // 1.2, the middle is 1.5, the bottom part stands at 0.1 and reaches 1.3, and the top part
        // stands at 1.7.
        bottom = m_position + (height / 2 - part - part / 6) * up;
        top = m_position + (height / 2 + part / 6) * up;
        if (m_stackType == L'/') {
            // Centres each part in the overall width: a bottom of 4 in a width of 10 moves right
            // by 3.
            bottom += (m_overallWidth / 2 - m_bottomWidth / 2) * m_direction;
            top += (m_overallWidth / 2 - m_topWidth / 2) * m_direction;
        }
        const QChar separator(m_decimalSeparator);
        // Lines up the decimal separators, which needs one in both parts; otherwise both start at
        // the left. If the text up to and including the separator measures 2.5 in the top and 1.5
        // in the bottom, the bottom moves right by 1.
        if (m_stackType == L'~' && m_decimalSeparator && parts.top.contains(separator) &&
            parts.bottom.contains(separator)) {
            const auto advanceTo = [&](const CLuString& text) {
                return textExtentsBox(style, text.left(text.indexOf(separator) + 1)).advance.x;
            };
            const double lead = advanceTo(parts.top) - advanceTo(parts.bottom);
            if (std::abs(lead) > kTolerance)
                (lead >= 0 ? bottom : top) += std::abs(lead) * m_direction;
        }
    }

    draw->geometry().text(top, m_normal, direction, parts.top, style);
    const OdFont& font = *style.getFont();
    // The levels are taken at the part size, not the glyph's text size, so that the lines sit
    // close to the smaller text.
    const std::pair<bool, double> decorations[] = {{m_underline, font.getUnderlinePos(part)},
                                                   {m_overline, font.getOverlinePos(part)},
                                                   {m_strikeThrough, 0.5 * part}};
    for (const auto& [on, level] : decorations) {
        if (!on)
            continue;
        drawLine(draw, top + level * up, m_topWidth, m_direction);
        drawLine(draw, bottom + level * up, m_bottomWidth, m_direction);
    }
    draw->geometry().text(bottom, m_normal, direction, parts.bottom, style);

    if (m_stackType == L'/') {
        drawLine(draw, m_position + (height / 2) * up, m_width, m_direction);
    } else if (m_stackType == L'#') {
        const OdGePoint3d centre = m_position + (part / 6 + m_xTopRight - m_xTopLeft) * m_direction + (height / 2) * up;
        OdGeVector3d slant = m_direction;
        // The bar is turned from the text's own direction, so it keeps its lean against the text
        // in a rotated note.
        slant.rotateBy(kDiagonalBarAngle, m_normal);
        const double angle = m_rotation + kDiagonalBarAngle;
        const OdGePoint3d from = centre + (std::cos(angle) * part) * slant;
        const OdGePoint3d to = centre - (std::sin(angle) * part) * slant;
        if (from.distanceTo(to) > kTolerance)
            draw->geometry().worldLine(from, to);
    }
}

void CLuNoteGlyph::drawSpecialGlyph(OdGiWorldDraw* draw) const
{
    OdCmEntityColor fill;
    // The types are tested as bits, and the first match decides the fill. A type with none of them
    // returns before the traits are touched.
    if (m_glyphType & kPlaceholder)
        fill.setRGB(125, 125, 222);
    else if (m_glyphType & kAltPlaceholder)
        fill.setRGB(185, 77, 49);
    else if (m_glyphType & kField)
        fill.setRGB(192, 192, 192);
    else
        return;
    draw->subEntityTraits().setTrueColor(fill);
    draw->subEntityTraits().setFillType(kOdGiFillAlways);

    const OdGeVector3d up = upVector();
    const double size = m_textStyle.textSize();
    // Comes to 7/15 of the text size: for size 3 it is 5 - 3 - 0.6 = 1.4. The box thus reaches
    // from one text size above the base line to that far below it.
    const double below = (5 * size / 3 - size) - size / 5;
    const OdGePoint3d top = m_position + size * up;
    const OdGePoint3d corners[] = {top, top + m_width * m_direction, m_position - below * up + m_width * m_direction,
                                   m_position - below * up, top};
    draw->geometry().polygon(corners);
}

// Settles by-layer and by-block colours first and compares with the background last, since only a
// settled colour can be compared. Without an editor there is neither entity nor database to ask,
// so the glyph's own values are used as they are.
void CLuNoteGlyph::drawGlyphColor(OdGiWorldDraw* draw) const
{
    OdCmColor color = m_color;
    if (!m_editor) {
        draw->subEntityTraits().setTrueColor(OdCmEntityColor(color.red(), color.green(), color.blue()));
        return;
    }

    // The text's own drawing decides between model and paper, though another drawing may be the one shown.
    const CLuDatabase* database = m_editor->m_database;
    const std::uint32_t background = backgroundValue(database);
    if (color.isByLayer()) {
        color = layerColorOf(m_editor->m_entity);
        greyOnPaper(color, database);
    } else if (color.isByBlock()) {
        const OdDbEntity* table = m_editor->m_table.get();
        // A by-block glyph in a table cell takes the colour of the table's layer, but only if the
        // table itself is coloured by layer.
        if (m_editor->m_mode == CLuNoteEditor::kTableCell && table && table->color().isByLayer()) {
            color = layerColorOf(table);
            if (!color.isByColor() && color.colorIndex() == OdCmEntityColor::kIndexWhite) {
                if (background == 255)
                    color.setColorIndex(OdCmEntityColor::kIndexByBlock);
                else if (background == 0)
                    color.setColorIndex(OdCmEntityColor::kIndexMaximum);
            }
            greyOnPaper(color, database);
        } else if (background == 0) {
            color.setColorIndex(OdCmEntityColor::kIndexMaximum);
        }
    }

    // Text of the background's own colour would vanish into it: draw it in whatever stands out most. The glyph keeps
    // its colour; only what is shown changes.
    const auto red = static_cast<std::uint8_t>(background);
    // Undoes the packing of backgroundValue: 0x332211 gives red 0x11, green 0x22 and blue 0x33.
    const auto green = static_cast<std::uint8_t>(background >> 8);
    const auto blue = static_cast<std::uint8_t>(background >> 16);
    OdCmEntityColor shown(color.red(), color.green(), color.blue());
    // Compares colour indexes rather than exact values, so a colour that merely comes close to the
    // background is replaced too.
    if (color.colorIndex() == OdCmEntityColor::nearestIndex(red, green, blue)) {
        // The weights add up to 1000, so the limit is a brightness of 128 out of 255. A background
        // of (33, 40, 48) gives 38819, which is dark, and the text turns white.
        const bool darkBackground = 299 * red + 587 * green + 114 * blue < 128000;
        shown = darkBackground ? OdCmEntityColor(255, 255, 255) : OdCmEntityColor(0, 0, 0);
    }
    draw->subEntityTraits().setTrueColor(shown);
}
