/*
 * Lays out a multi-line note: parsed paragraphs are broken into lines, the lines are stacked into
 * columns, and their cells become text fragments and fraction bars. Composer works in coordinates
 * where lines run along x and follow each other down y from the first column's top; placed() turns
 * these for vertical text. Each line is aligned, then given its baseline, then added, and attach()
 * finally moves the whole to the attachment point. A Composer lays out one note, as its layout is
 * moved out at the end.
 */
#include "sdk/text/OdMTextLayout.h"

#include "sdk/text/OdGiTextShape.h"
#include "sdk/text/OdMTextLines.h"
#include "sdk/text/OdTextCodes.h"
#include "sdk/text/OdTextLineRules.h"

#include <algorithm>
#include <optional>

namespace {

using ParagraphFormat = OdMTextParagraphFormat;

using OdTextLineRules::kLeading;

/// Sets lines below each other and columns side by side, from the top left corner of the first.
class Composer {
public:
    explicit Composer(const OdMTextFrame& frame)
        : m_frame(frame), m_vertical(frame.style.isVertical() && frame.style.getFont()->supportsVerticalMode())
    {}

    OdMTextLayout compose(const std::vector<OdMTextParagraph>& paragraphs)
    {
        std::vector<OdMTextLine> lines;
        for (const OdMTextParagraph& paragraph : paragraphs)
            std::ranges::move(breakIntoLines(paragraph, m_frame.width, m_frame.style.textSize()),
                              std::back_inserter(lines));
        // Without a set width, the lines must all be broken before the first can be aligned, as
        // the widest decides.
        m_width = m_frame.width > 0 ? m_frame.width : widestOf(lines);

        const OdMTextLine* previous = nullptr;
        for (OdMTextLine& line : lines) {
            alignLine(line, alignmentOf(*line.paragraph), m_width, m_vertical);
            moveToNextBaseline(previous, line);
            add(line);
            previous = &line;
        }
        attach();
        return std::move(m_layout);
    }

private:
    /// How wide a note without a width of its own is: as its widest line of text. An empty line shows nothing, so its
    /// indent widens nothing, and the empty paragraphs that end a note may go without moving the lines above.
    static double widestOf(const std::vector<OdMTextLine>& lines)
    {
        // If a line of text ends at 40 and an empty, indented one at 60, the width is 40. Where no
        // line has cells, the greatest right end counts, which needs at least one line.
        std::optional<double> widest;
        for (const OdMTextLine& line : lines) {
            if (!line.cells.empty())
                widest = std::max(widest.value_or(line.right), line.right);
        }
        return widest ? *widest : std::ranges::max_element(lines, {}, &OdMTextLine::right)->right;
    }

    ParagraphFormat::Alignment alignmentOf(const OdMTextParagraph& paragraph) const
    {
        if (paragraph.format.alignment != ParagraphFormat::kByAttachment)
            return paragraph.format.alignment;
        // Vertical lines run down, so the vertical share of the attachment decides where they
        // start: 0 aligns them to the top, 1 to the bottom.
        const double share = m_vertical ? m_frame.attachment.y : m_frame.attachment.x;
        return share == 0 ? ParagraphFormat::kLeft : share == 1 ? ParagraphFormat::kRight : ParagraphFormat::kCenter;
    }

    /// Whether lines of the paragraph are set by the height of their text, not by a spacing of their own.
    bool followsSpacingOfNote(const OdMTextParagraph& paragraph) const
    {
        return !paragraph.format.spacing && m_frame.spacingStyle != OdDb::kExactly;
    }

    double baselineDistance(const OdMTextLine& previous, const OdMTextLine& line) const
    {
        const ParagraphFormat& format = line.paragraph->format;
        // Room between paragraphs is added after the spacing factor has been applied and so is not
        // scaled by it.
        const double between = line.isFirst ? previous.paragraph->format.spaceAfter + format.spaceBefore : 0;
        if (followsSpacingOfNote(*line.paragraph))
            return OdTextLineRules::baselineDistance(previous.height, line.height, m_frame.spacingFactor,
                                                     previous.isStackTallest ? std::optional(m_frame.style.textSize())
                                                                             : std::nullopt) +
                   between;
        const auto spacing =
            format.spacing.value_or(ParagraphFormat::Spacing{m_frame.spacingStyle, m_frame.spacingFactor});
        // Exact spacing ignores the height of the text in the lines: with factor 2 and text size 3
        // the distance is 6 * (kLeading + 1). The other style grows with the previous line's text
        // and this line's height.
        const double single = spacing.style == OdDb::kExactly ? (kLeading + 1) * m_frame.style.textSize()
                                                              : kLeading * previous.textHeight + line.height;
        return spacing.factor * single + between;
    }

    bool needsNewColumn(const OdMTextLine& line) const
    {
        const auto& columns = m_frame.columns;
        const std::size_t used = m_layout.columns.size();
        // The last of a fixed number of columns takes whatever is left, however deep it gets. A
        // count of 0 never matches, since one column exists by now, so columns go on as needed.
        if (!columns || static_cast<int>(used) == columns->count)
            return false;
        return (line.isFirst && line.paragraph->beginsColumn) || columns->overflows(used, -m_origin.y);
    }

    void moveToNextBaseline(const OdMTextLine* previous, const OdMTextLine& line)
    {
        if (previous) {
            // The baseline moves before the test for a new column, because that test measures how
            // deep this line would reach. If a column does begin, the new depth is discarded
            // below.
            m_origin.y -= baselineDistance(*previous, line);
            if (!needsNewColumn(line))
                return;
            m_origin.x += (m_width + m_frame.columns->gutter) * (m_frame.columns->rightToLeft ? -1 : 1);
        }
        // The room before the first paragraph of a column lies above its first line too.
        const double before = line.isFirst ? line.paragraph->format.spaceBefore : 0;
        // Puts the top of the column at depth 0: with height 2.5 and 1 before, the baseline is at
        // -3.5 and the first point added at 0.
        m_origin.y = -line.height - before;
        m_layout.columns.emplace_back();
        m_layout.columns.back().addPoint(placed({0, line.height + before}));
        m_layout.box.addPoint(placed({line.left, line.height + before}));
    }

    /// A point given from the start of the current baseline. Vertical lines run down and follow each other rightwards.
    OdGePoint2d placed(const OdGeVector2d& offset) const
    {
        // Vertical text swaps the axes: 3 along a line whose baseline is at -10 turns from (3,
        // -10) into (10, -3).
        const OdGePoint2d point = m_origin + offset;
        return m_vertical ? OdGePoint2d(-point.y, -point.x) : point;
    }

    void add(const OdMTextLine& line)
    {
        // Columns take the full width even for short lines, since attach() places the note by
        // them. moveToNextBaseline must have made the column first.
        m_layout.columns.back().addPoint(placed({0, line.height})).addPoint(placed({m_width, 0}));
        // Lines are as wide as their ink, however they are aligned, so that the box stays where it is when the
        // alignment changes.
        const double end = m_vertical ? line.right : line.inkRight - line.bearing;
        m_layout.box.addPoint(placed({line.left, line.height})).addPoint(placed({end, 0}));

        const double bearing = leftBearingOf(line);
        const double drop = followsSpacingOfNote(*line.paragraph) ? line.overlineDrop : 0;
        const OdMTextCell* previous = nullptr;
        for (const OdMTextCell& cell : line.cells) {
            const OdMTextFormat& format = cell.run->format;
            // A rise of 0 sets the cell on the baseline and 1 lifts it to the top: in a line of
            // aligned height 5, a cell 3 high with rise 0.5 goes up by 1.
            const OdGeVector2d corner(cell.x - bearing, (line.alignedHeight - cell.height) * format.rise - drop);
            // Tabs and blanks at or past the line's end draw nothing. Forgetting the previous cell
            // makes the text after them start a fragment at its own position.
            if (cell.isTab() || (cell.isBlank && cell.x >= line.right)) {
                previous = nullptr;
                continue;
            }
            if (cell.isStack())
                addStack(*cell.run, corner);
            else if (previous && previous->run == cell.run && adjoin(*previous, cell))
                m_layout.fragments.back().text.append(cell.text);
            else
                addFragment(cell.text.toString(), format, corner);
            previous = &cell;
        }
    }

    /// A line that begins with a character begins with its ink.
    double leftBearingOf(const OdMTextLine& line) const { return m_vertical ? 0 : line.bearing; }

    // Cells of one run are joined if they touch. With the first at 2 and 3 wide, the second must
    // start at 5, give or take rounding; one that alignment has moved to 5.2 gets a fragment of
    // its own.
    static bool adjoin(const OdMTextCell& first, const OdMTextCell& second)
    {
        constexpr double kRounding = 1e-9;
        return std::abs(first.x + first.width - second.x) <= kRounding * first.height;
    }

    void addFragment(const OdString& text, const OdMTextFormat& format, const OdGeVector2d& corner)
    {
        // Vertical text is centred on its position, so this is moved from the baseline to the
        // middle of the line: with size 4 and a baseline at -10, the axis lies at x = 8.
        const OdGeVector2d toAxis(0, m_vertical ? format.style.textSize() / 2 : 0);
        if (!text.isEmpty())
            m_layout.fragments.push_back({text, format.style, format.color, placed(corner + toAxis)});
    }

    void addStack(const OdMTextRun& run, const OdGeVector2d& corner)
    {
        const OdMTextStack stack(run);
        addFragment(run.text, run.format, corner + stack.upper);
        addFragment(run.lowerText, run.format, corner + stack.lower);
        if (stack.bar)
            m_layout.bars.push_back(
                {placed(corner + stack.bar->first), placed(corner + stack.bar->second), run.format.color});
    }

    /// Brings the attachment point to the origin, and measures the ink.
    void attach()
    {
        OdGeExtents2d whole;
        for (const OdGeExtents2d& column : m_layout.columns)
            whole.addExt(column);
        // A note from 0 to 100 in x and from -40 to 0 in y, attached at (0.5, 1), shifts by (-50,
        // 40), which brings its bottom centre to the origin.
        const OdGeVector2d shift(-whole.minPoint().x - m_frame.attachment.x * whole.diagonal().x,
                                 -whole.maxPoint().y + m_frame.attachment.y * whole.diagonal().y);
        const auto moved = [](const OdGeExtents2d& box, const OdGeVector2d& step) {
            return box.isValidExtents() ? OdGeExtents2d(box.minPoint() + step, box.maxPoint() + step) : box;
        };

        m_layout.box = moved(m_layout.box, shift);
        for (OdGeExtents2d& column : m_layout.columns)
            column = moved(column, shift);
        for (OdMTextLayout::Bar& bar : m_layout.bars)
            m_layout.ink.addPoint(bar.from += shift).addPoint(bar.to += shift);
        // Positions are shifted before the ink is gathered, so the ink needs no shift of its own.
        // The text is measured raw because parsing has already dealt with its codes.
        for (OdMTextLayout::Fragment& fragment : m_layout.fragments) {
            fragment.position += shift;
            m_layout.ink.addExt(
                moved(textExtentsBox(fragment.style, fragment.text, true).ink, fragment.position.asVector()));
        }
    }

    const OdMTextFrame& m_frame;
    bool m_vertical = false;
    double m_width = 0;
    OdGePoint2d m_origin;
    OdMTextLayout m_layout;
};

} // namespace

bool OdMTextFrame::Columns::overflows(std::size_t used, double depth) const
{
    if (used == 0 || (count > 0 && static_cast<int>(used) >= count))
        return false;
    // The last height serves for further columns: with heights 50 and 30, the third column gets
    // 30. A height of 0, or none given, sets no limit.
    const double height = heights.empty() ? 0 : heights[std::min(used, heights.size()) - 1];
    return height > 0 && depth > height;
}

OdMTextLayout layOutMText(const OdString& contents, const OdMTextFrame& frame)
{
    // The parsed paragraphs are a temporary that lives until compose returns, which matters
    // because the lines point into them.
    return Composer(frame).compose(parseMText(contents, frame.style));
}
