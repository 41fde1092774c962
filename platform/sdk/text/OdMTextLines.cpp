#include "sdk/text/OdMTextLines.h"

#include "sdk/text/OdGiTextShape.h"
#include "sdk/text/OdTextCodes.h"
#include "sdk/text/OdTextLineBreaker.h"
#include "sdk/text/OdTextLineRules.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <span>
#include <utility>

namespace {

using ParagraphFormat = OdMTextParagraphFormat;
using TabStop = ParagraphFormat::TabStop;

using OdTextLineRules::isIdeograph;
using OdTextLineRules::kDefaultTabDistance;
using OdTextLineRules::kStackGap;
using OdTextLineRules::kStackMargin;
/// Keeps a line that was made to fit its frame from wrapping by rounding.
constexpr double kSlack = 1e-6;

double widthOf(QStringView text, const OdGiTextStyle& style)
{
    return textExtentsBox(style, text.toString(), true).advance.length();
}

double widthBeforeDecimals(const OdString& text, const OdGiTextStyle& style)
{
    const auto separator = std::ranges::find_if(text, [](QChar each) { return each == '.' || each == ','; });
    return widthOf(QStringView(text.begin(), separator), style);
}

/// Removes a word or a stretch of blanks from the front of a text. An ideograph is a piece of its own, so that a line
/// may break after it whether a code or the end of a run stands there or not.
QStringView takePiece(QStringView& text, bool singleCharacter)
{
    const QStringView whole = text;
    const char32_t first = OdTextCodes::takeCharacter(text);
    const bool blank = first == ' ';
    for (QStringView ahead = text; !singleCharacter && !isIdeograph(first) && !ahead.isEmpty(); text = ahead) {
        const char32_t next = OdTextCodes::takeCharacter(ahead);
        if ((next == ' ') != blank || isIdeograph(next))
            break;
    }
    return whole.chopped(text.size());
}

std::vector<OdMTextCell> cellsOf(const OdMTextParagraph& paragraph)
{
    const bool byCharacter = paragraph.format.alignment == ParagraphFormat::kDistributed;
    std::vector<OdMTextCell> cells;
    // A list's label keeps its tab, and the text after them goes on the next line when it does not fit.
    bool labelOpen = paragraph.labelled;
    for (const OdMTextRun& run : paragraph.runs) {
        const OdGiTextStyle& style = run.format.style;
        // Vertical text reaches as far down as its characters advance: their ink is not measured along the line.
        const bool vertical = style.isVertical() && style.getFont()->supportsVerticalMode();
        if (run.kind == OdMTextRun::kTab) {
            const bool endsLabel = std::exchange(labelOpen, false);
            cells.push_back({.run = &run,
                             .isBlank = true,
                             .mayBreakBefore = !endsLabel,
                             .mayBreakAfter = endsLabel,
                             .height = style.textSize(),
                             .ascent = style.textSize()});
        } else if (run.kind != OdMTextRun::kText) {
            const OdGeVector2d size = OdMTextStack(run).size;
            cells.push_back({.run = &run, .width = size.x, .wrapEnd = size.x, .height = size.y, .ascent = size.y});
        } else {
            for (QStringView rest = run.text; !rest.isEmpty();) {
                const QStringView piece = takePiece(rest, byCharacter);
                const OdGiTextExtents extents = textExtentsBox(style, piece.toString(), true);
                const bool ideograph = isIdeograph(piece[0].unicode());
                const bool blank = piece[0] == ' ';
                cells.push_back(
                    {.run = &run,
                     .text = piece,
                     .isBlank = blank,
                     .mayBreakBefore = ideograph,
                     .mayBreakAfter = ideograph || blank,
                     .width = extents.advance.length(),
                     .wrapEnd = vertical ? extents.advance.length() : OdTextLineRules::wrapEndOf(style, piece),
                     .height = style.textSize(),
                     .ascent = OdTextLineRules::ascentOf(extents, style.textSize())});
            }
        }
    }
    return cells;
}

/// How much of the text up to the next tab comes to lie before a stop.
double widthBeforeStop(const TabStop& stop, std::span<const OdMTextCell> following)
{
    if (stop.kind == TabStop::kLeftStop)
        return 0;
    double width = 0;
    for (const OdMTextCell& cell : following) {
        if (cell.isTab())
            break;
        if (const auto at = cell.text.indexOf(stop.separator); stop.kind == TabStop::kDecimalStop && at >= 0)
            return width + widthOf(cell.text.left(at), cell.run->format.style);
        width += cell.width;
    }
    return stop.kind == TabStop::kCenterStop ? width / 2 : width;
}

/// Places cells from `left` on, and returns how many of them the line takes before `limit`, the right edge.
std::size_t fillLine(std::span<OdMTextCell> cells, double left, double limit, const ParagraphFormat& format,
                     double textHeight)
{
    OdTextLineBreaker breaker(left, limit, textHeight);
    for (std::size_t index = 0; index < cells.size(); ++index) {
        OdMTextCell& cell = cells[index];
        if (cell.isTab()) {
            const TabStop stop = nextTabStop(breaker.pen(), format.tabStops, format.leftMargin, textHeight);
            cell.width = tabWidth(breaker.pen(), stop, widthBeforeStop(stop, cells.subspan(index + 1)));
        }
        cell.x = breaker.pen();
        if (!breaker.place({cell.width, cell.wrapEnd, cell.isBlank, cell.mayBreakBefore, cell.mayBreakAfter}))
            return breaker.taken();
    }
    return cells.size();
}

/// The first character of a cell of text, or nothing for a tab, a stack or an empty cell.
std::optional<OdGiTextExtents> firstCharacterOf(const OdMTextCell& cell)
{
    if (cell.isTab() || cell.isStack() || cell.text.isEmpty())
        return std::nullopt;
    QStringView rest = cell.text;
    const char32_t character = OdTextCodes::takeCharacter(rest);
    return textExtentsBox(cell.run->format.style, QString::fromUcs4(&character, 1), true);
}

/// Where the ink of a cell ends: that of its last character, or its advance when that has no ink.
double inkEndOf(const OdMTextCell& cell)
{
    const double end = cell.x + cell.width;
    if (cell.isTab() || cell.isStack() || cell.text.isEmpty())
        return end;
    qsizetype at = cell.text.size() - 1;
    if (at > 0 && cell.text[at].isLowSurrogate() && cell.text[at - 1].isHighSurrogate())
        --at;
    const OdGiTextExtents last = textExtentsBox(cell.run->format.style, cell.text.mid(at).toString(), true);
    if (!last.ink.isValidExtents())
        return end;
    return end - last.advance.length() + last.ink.maxPoint().x;
}

void measure(OdMTextLine& line)
{
    constexpr double kTie = 1e-10;
    line.right = line.inkRight = line.left;
    if (!line.cells.empty()) {
        const OdMTextCell& first = line.cells.front();
        if (const auto extents = firstCharacterOf(first))
            line.bearing = OdTextLineRules::leftBearingOf(*extents, first.run->format.style);
    }
    double tallestStack = -1;
    double overlined = 0;
    for (const OdMTextCell& cell : line.cells) {
        if (cell.run->format.style.isOverlined())
            overlined = std::max(overlined, OdTextLineRules::kOverlineRoom * cell.ascent);
        if (!cell.isBlank) {
            line.right = cell.x + cell.width;
            line.inkRight = inkEndOf(cell);
        }
        line.height = std::max(line.height, cell.ascent);
        line.alignedHeight = std::max(line.alignedHeight, cell.height);
        line.textHeight = std::max(line.textHeight, cell.run->format.style.textSize());
        if (cell.isStack())
            tallestStack = std::max(tallestStack, cell.height);
    }
    line.isStackTallest = tallestStack >= 0 && line.height <= tallestStack + kTie;
    line.overlineDrop = std::max(0.0, overlined - line.height);
    if (line.cells.empty())
        line.height = line.textHeight = line.alignedHeight = line.paragraph->finalHeight;
}

/// Shares out room among the words after the last tab, or among all their characters.
void spread(OdMTextLine& line, double room, bool amongCharacters)
{
    std::vector<OdTextLineRules::SpreadItem> items;
    items.reserve(line.cells.size());
    for (const OdMTextCell& cell : line.cells)
        items.push_back({.isBlank = cell.isBlank,
                         .isTab = cell.isTab(),
                         .beginsWord = cell.mayBreakBefore || (!items.empty() && items.back().isBlank)});
    const std::vector<double> shifts = OdTextLineRules::spreadShifts(items, room, amongCharacters);
    for (std::size_t index = 0; index < shifts.size(); ++index)
        line.cells[index].x += shifts[index];
    if (!shifts.empty())
        line.right += shifts.back();
}

} // namespace

TabStop nextTabStop(double x, std::span<const TabStop> stops, double leftMargin, double textHeight)
{
    const double beyond = x + kSlack * textHeight;
    const auto stop = std::ranges::upper_bound(stops, beyond, {}, &TabStop::position);
    const bool found = stop != stops.end();
    // The margin of a hanging paragraph serves as a stop, which is what lines up the text of a list.
    if (beyond < leftMargin && (!found || stop->position > leftMargin))
        return {.position = leftMargin};
    if (found)
        return *stop;
    const double distance = kDefaultTabDistance * textHeight;
    return {.position = distance > 0 ? (std::floor(beyond / distance) + 1) * distance : x};
}

double tabWidth(double x, const TabStop& stop, double before)
{
    return std::max(0.0, stop.position - x - before);
}

OdMTextStack::OdMTextStack(const OdMTextRun& run)
{
    const OdGiTextStyle& style = run.format.style;
    const double height = style.textSize();
    const double margin = kStackMargin * height;
    const double upperWidth = widthOf(run.text, style);
    const double lowerWidth = widthOf(run.lowerText, style);

    if (run.kind == OdMTextRun::kDiagonalFraction) {
        upper.y = height;
        lower.x = upperWidth + margin;
        const OdGeVector2d middle(upperWidth + margin / 2, height);
        const OdGeVector2d half(height / 2, height);
        bar = {middle - half, middle + half};
        size = {lower.x + lowerWidth, 2 * height};
        return;
    }
    upper = {margin / 2, (1 + kStackGap) * height};
    lower = {margin / 2, 0};
    if (run.kind == OdMTextRun::kFraction) {
        const double width = std::max(upperWidth, lowerWidth);
        const double level = (1 + kStackGap / 2) * height;
        upper.x += (width - upperWidth) / 2;
        lower.x += (width - lowerWidth) / 2;
        bar = {{0, level}, {width + margin, level}};
    } else if (run.kind == OdMTextRun::kDecimalTolerance) {
        const double lead = widthBeforeDecimals(run.text, style) - widthBeforeDecimals(run.lowerText, style);
        (lead > 0 ? lower : upper).x += std::abs(lead);
    }
    size = {std::max(upper.x + upperWidth, lower.x + lowerWidth) + margin / 2, upper.y + height};
}

std::vector<OdMTextLine> breakIntoLines(const OdMTextParagraph& paragraph, double width, double textHeight)
{
    const ParagraphFormat& format = paragraph.format;
    // Text that is not given a width is not wrapped.
    const double limit = width > 0 ? width - format.rightMargin : std::numeric_limits<double>::infinity();
    std::vector<OdMTextCell> cells = cellsOf(paragraph);
    std::span rest(cells);
    std::vector<OdMTextLine> lines;
    do {
        OdMTextLine line{.paragraph = &paragraph, .isFirst = lines.empty()};
        line.left = format.leftMargin + (line.isFirst ? format.indent : 0);
        const auto taken = rest.first(fillLine(rest, line.left, limit, format, textHeight));
        line.cells.assign(taken.begin(), taken.end());
        rest = rest.subspan(taken.size());
        line.isLast = rest.empty();
        measure(line);
        lines.push_back(std::move(line));
    } while (!rest.empty());
    return lines;
}

void alignLine(OdMTextLine& line, ParagraphFormat::Alignment alignment, double width, bool byAdvance)
{
    const double edge = width - line.paragraph->format.rightMargin;
    const double room = edge - line.right;
    if (alignment == ParagraphFormat::kCenter || alignment == ParagraphFormat::kRight) {
        // The ink, not the advance of the last character, is centred or ends at the edge, as the line begins with
        // its ink too.
        const double inkRoom = byAdvance ? room : edge - (line.inkRight - line.bearing);
        const double shift = alignment == ParagraphFormat::kCenter ? inkRoom / 2 : inkRoom;
        for (OdMTextCell& cell : line.cells)
            cell.x += shift;
        line.left += shift;
        line.right += shift;
        line.inkRight += shift;
    } else if (room > 0 && alignment == ParagraphFormat::kDistributed) {
        spread(line, room, true);
    } else if (room > 0 && alignment == ParagraphFormat::kJustified && !line.isLast) {
        spread(line, room, false);
    }
}
