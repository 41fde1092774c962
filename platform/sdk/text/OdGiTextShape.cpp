/*
 * Turns a styled string into placed glyphs and lines, or just into its measures. Both entry points
 * run the same Typesetter, once with a shape to fill and once without, so drawn and measured text
 * agree. It walks the string with a pen counted in text heights; one matrix takes pen positions to
 * drawing units, and a second, which also slants, takes glyph outlines there. A Typesetter serves
 * one string, since its pen and ink are not reset.
 */
#include "sdk/text/OdGiTextShape.h"

#include "sdk/text/OdTextCodes.h"

#include <algorithm>
#include <optional>

namespace {

constexpr double kSteepestSlant = OdGe::toRadians(85);
/// From one character of vertical text to the next, in text heights.
constexpr double kVerticalPitch = 1.4;

/// Sets characters one after the other. The pen moves in text heights, before width factor, slant and mirroring.
class Typesetter {
public:
    /// Without a shape to fill it only measures.
    Typesetter(const OdGiTextStyle& style, OdGiTextShape* shape)
        : m_font(*style.getFont()), m_tracking(style.trackingPercent()),
          m_vertical(style.isVertical() && m_font.supportsVerticalMode()), m_shape(shape)
    {
        const double xSize = style.isBackward() ? -style.textSize() : style.textSize();
        const double ySize = style.isUpsideDown() ? -style.textSize() : style.textSize();
        // The tangent repeats every 180 degrees, so the angle is first brought to within 90 of
        // upright: 350 degrees becomes -10, and 100 becomes -80. The clamp then keeps the tangent
        // from growing without bound near 90.
        const double slant = std::clamp(std::remainder(style.obliquingAngle(), kPi), -kSteepestSlant, kSteepestSlant);
        m_slanted = slant != 0;
        // The pen's matrix has no slant, so vertical text runs straight down while its characters
        // lean. The lean is taken from the text size alone and does not change with the width
        // factor.
        m_penToText.setCoordSystem({}, {xSize * style.xScale(), 0}, {0, ySize});
        m_glyphToText.setCoordSystem({}, {xSize * style.xScale(), 0}, {xSize * std::tan(slant), ySize});

        using enum OdTextCodes::Line;
        // A line that the style asks for starts at the origin, so the first switch for it in the
        // text turns it off.
        for (const auto& [line, on] :
             {std::pair(Under, style.isUnderlined()), {Over, style.isOverlined()}, {Strike, style.isStriked()}}) {
            if (on)
                switchLine(line);
        }
    }

    OdGiTextExtents set(const QString& characters, bool raw)
    {
        for (QStringView text = characters; !text.isEmpty();) {
            if (const auto line = raw ? std::nullopt : OdTextCodes::takeLineSwitch(text))
                switchLine(*line);
            else if (const auto coded = raw ? std::nullopt : OdTextCodes::takeCodedCharacter(text))
                place(m_font.glyph(*coded));
            else
                place(m_font.glyph(OdTextCodes::takeCharacter(text)));
        }
        using enum OdTextCodes::Line;
        // Lines still on at the end are closed here. The test is needed because switchLine would
        // start a line that is off.
        for (const auto line : {Under, Over, Strike}) {
            if (startOf(line))
                switchLine(line);
        }
        return {m_ink, m_penToText * m_pen.asVector()};
    }

    const OdGeMatrix2d& glyphToText() const { return m_glyphToText; }

private:
    void place(const OdGlyph& glyph)
    {
        // Vertical text hangs from its position, with each character centred below it.
        const OdGePoint2d origin = m_vertical ? m_pen + OdGeVector2d(-glyph.advance / 2, -1) : m_pen;
        // With size 10, no tracking change and an advance of 0.8, a vertical character lies at
        // (-4, -10) and the next one hangs 14 lower. Blanks move the pen too, so this comes before
        // the return.
        m_pen += m_tracking * (m_vertical ? OdGeVector2d(0, -kVerticalPitch) : OdGeVector2d(glyph.advance, 0));
        if (glyph.contours.empty())
            return;

        const OdGeVector2d offset = m_penToText * origin.asVector();
        const OdGeMatrix2d placement = OdGeMatrix2d::translation(offset) * m_glyphToText;
        if (m_shape)
            m_shape->glyphs.push_back({&glyph, offset});
        // Without slant the matrix only scales and mirrors along the axes, so two opposite corners
        // give the exact box. A slanted box would reach beyond the outline, hence the walk over
        // the points below.
        if (!m_slanted) {
            m_ink.addPoint(placement * glyph.ink.minPoint()).addPoint(placement * glyph.ink.maxPoint());
            return;
        }
        for (const auto& contour : glyph.contours) {
            for (const OdGePoint2d& point : contour)
                m_ink.addPoint(placement * point);
        }
    }

    std::optional<OdGePoint2d>& startOf(OdTextCodes::Line line) { return m_lineStarts[static_cast<int>(line)]; }

    void switchLine(OdTextCodes::Line line)
    {
        std::optional<OdGePoint2d>& start = startOf(line);
        // A line on which the pen has not moved is dropped.
        if (start && *start != m_pen && m_shape) {
            const double level = line == OdTextCodes::Line::Under  ? m_font.getUnderlinePos(1)
                                 : line == OdTextCodes::Line::Over ? m_font.getOverlinePos(1)
                                                                   : m_font.getStrikePos(1);
            // In vertical text the level becomes a distance sideways from the axis: 0.5 runs
            // through the middle, and 1.2 lies 0.7 to the right.
            const OdGeVector2d offset = m_vertical ? OdGeVector2d(level - 0.5, 0) : OdGeVector2d(0, level);
            m_shape->lines.push_back({m_penToText * (*start + offset), m_penToText * (m_pen + offset)});
        }
        start = start ? std::nullopt : std::optional(m_pen);
    }

    // Must stay declared before m_vertical, whose initialiser asks the font.
    const OdFont& m_font;
    double m_tracking = 1;
    bool m_vertical = false;
    bool m_slanted = false;
    OdGiTextShape* m_shape = nullptr;
    OdGeMatrix2d m_penToText;
    OdGeMatrix2d m_glyphToText;
    OdGePoint2d m_pen;
    OdGeExtents2d m_ink;
    std::array<std::optional<OdGePoint2d>, 3> m_lineStarts;
};

} // namespace

OdGiTextShape shapeText(const OdGiTextStyle& style, const OdString& text, bool raw)
{
    OdGiTextShape shape;
    shape.glyphs.reserve(text.size());
    Typesetter typesetter(style, &shape);
    // Assigns the measures alone; the glyphs and lines that set() has put into the shape stay.
    static_cast<OdGiTextExtents&>(shape) = typesetter.set(text, raw);
    shape.glyphToText = typesetter.glyphToText();
    return shape;
}

OdGiTextExtents textExtentsBox(const OdGiTextStyle& style, const OdString& text, bool raw)
{
    return Typesetter(style, nullptr).set(text, raw);
}
