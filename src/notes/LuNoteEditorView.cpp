/*
 * Fits the note's frame to its text and draws the background, mask, selection, text, caret, frame
 * and width marks. updateView measures the lines and stores the result in m_frame, from which the
 * drawing methods take their corners. subWorldDraw paints from the back to the front and refits
 * first if the inputs have changed; subViewportDraw follows with what depends on the zoom, turning
 * pixels into drawing units. drawParts is the other way in: it draws the background and selection
 * through subWorldDraw, then hands over the lines in groups that can be kept, and the caret last.
 */
#include "notes/LuNoteEditor.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/trackers/LuKeptDrawing.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "notes/ILuNoteEditorHost.h"
#include "notes/ILuNoteToolbar.h"
#include "notes/LuNoteEditorAxes.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/graphics/OdGiProjection.h"
#include "sdk/graphics/OdGiViewportDraw.h"

#include <QScopedValueRollback>

#include <cmath>
#include <functional>

// What the editor draws of itself: its background and mask in the drawing, and its frame and width marks in pixels
// that stay the same at every zoom.

namespace {

constexpr double kTiny = 1e-10;
// Both lengths are in screen pixels and are divided by the pixels per unit before use, so a dash
// and its gap take up 8 pixels.
constexpr double kDash = 5;
constexpr double kGap = 3;
constexpr std::uint8_t kModelFrameGrey = 127;
constexpr std::uint8_t kSheetFrameGrey = 140;

/// An edge of a table cell's frame, dashed at the screen's pixel size in the plane of the text.
struct DashedEdge {
    OdGePoint3d from;
    OdGePoint3d to;
    // Taken to have length one and to point from `from` to `to`, as distances along the edge are
    // multiplied into it.
    OdGeVector3d direction;
    double dash;
    double step;
    // The number of dashes on the whole edge. It is a double because, zoomed far in, it can exceed
    // what an int holds.
    double count;
    OdGiGeometry& geometry;

    /// The dashes from the first index to before the last. They are counted from the first, as far along an edge the
    /// index of a dash may be too large to step by one.
    void drawDashes(double first, double last) const
    {
        const double total = from.distanceTo(to);
        const OdGePoint3d firstStart = from + direction * (first * step);
        for (double index = 0; index < last - first; ++index) {
            const OdGePoint3d start = firstStart + direction * (index * step);
            // The last dash is cut at the end of the edge. With a dash of 5 and a step of 8 on an
            // edge of 100, the dash at 96 has just 4 left and is drawn to the end.
            if (total - from.distanceTo(start) < dash) {
                geometry.worldLine(start, to);
                return;
            }
            geometry.worldLine(start, start + direction * dash);
        }
    }

    /// The part between two shares of the edge, which the screen shows over so many pixels.
    void drawInSight(double start, double end, double pixels, const OdGiProjection& projection, int depth = 0) const
    {
        // A part no longer than this is not halved again.
        constexpr double kFewPixels = 4;
        // Bounds the recursion even where the pixel lengths fail to shrink as the part is halved.
        constexpr int kDeepest = 40;
        const double total = from.distanceTo(to);
        // Rounding down takes in a dash that begins before the part and reaches into it. On an
        // edge of 800 with a step of 8, the part from 0.5 to 0.6 gives 50 and 61, so dashes 50 to
        // 60 are drawn, in the places they have when the whole edge is seen.
        const double first = std::floor(start * total / step);
        const double last = std::min(count, std::ceil(end * total / step) + 1);
        // Seen face on, a dash and its gap cover several pixels, so this holds at once and nothing
        // is halved.
        if (last - first <= pixels + 2) {
            drawDashes(first, last);
            return;
        }
        // Seen end on, or nearly, the dashes in sight lie closer together on the screen than its pixels, and could be
        // millions in one: they look like a line, and are drawn as one. In perspective they crowd only towards the
        // far end, and the part is halved until each half is wide enough for its dashes or a few pixels long.
        const auto at = [&](double share) { return from + (to - from) * share; };
        if (!projection.camera().perspective || pixels <= kFewPixels || depth == kDeepest) {
            geometry.worldLine(at(start), at(end));
            return;
        }
        const double middle = (start + end) / 2;
        const QPointF pixel = projection.toPixel(at(middle));
        const double before = QLineF(projection.toPixel(at(start)), pixel).length();
        const double after = QLineF(pixel, projection.toPixel(at(end))).length();
        // The halves of a part share its pixels. Where they come to more, the rounding of points far from the origin
        // outweighs the part, which is drawn as it stands: halved further, each part could branch again.
        if (before + after > pixels + 1) {
            geometry.worldLine(at(start), at(end));
            return;
        }
        drawInSight(start, middle, before, projection, depth + 1);
        drawInSight(middle, end, after, projection, depth + 1);
    }
};

// Attachments 1 to 9 form a grid of three rows by three columns, so 5 lies in the centre column
// and the middle row. Those from 10 to 15 belong to a column but to none of the rows below, and
// from 16 on the column tests fail too.
bool inLeftColumn(int attachment)
{
    return attachment == 1 || attachment == 4 || attachment == 7 || attachment == 10 || attachment == 14 ||
           attachment == 15;
}

bool inCentreColumn(int attachment)
{
    return attachment == 2 || attachment == 5 || attachment == 8 || attachment == 11 || attachment == 13;
}

bool inRightColumn(int attachment)
{
    return attachment == 3 || attachment == 6 || attachment == 9 || attachment == 12;
}

bool inTopRow(int attachment)
{
    return attachment >= 1 && attachment <= 3;
}

bool inMiddleRow(int attachment)
{
    return attachment >= 4 && attachment <= 6;
}

bool inBottomRow(int attachment)
{
    return attachment >= 7 && attachment <= 9;
}

// Builds the colour anew from its red, green and blue parts, so that it is passed on as a true
// colour however it was given.
OdCmEntityColor trueColor(const OdCmEntityColor& color)
{
    OdCmEntityColor rgb;
    rgb.setRGB(color.red(), color.green(), color.blue());
    return rgb;
}

/// The foot of the perpendicular from the point onto the line through `from` and `to`.
OdGePoint3d footOn(const OdGePoint3d& point, const OdGePoint3d& from, const OdGePoint3d& to)
{
    const OdGeVector3d along = to - from;
    // This is the squared length, which is what the projection divides by. For the point (3, 4)
    // and a line from (0, 0) to (10, 0) the share is 30 / 100, and the foot is (3, 0). Where the
    // ends coincide there is no direction to project on, and `from` is returned.
    const double length = along.lengthSqrd();
    return length < kTiny ? from : from + along * ((point - from).dotProduct(along) / length);
}

} // namespace

// Looks at the one line and not at its place; fillBackground makes it a test of trailing lines by
// walking back from the end. A line without glyphs counts if the note has others, and a line that
// starts with a line break counts in any case.
bool CLuNoteEditor::isEmptyTrailingLine(int index) const
{
    const CLuNoteLine& line = *m_lines[index];
    return (line.glyphCount() == 0 && lineCount() > 1) || (line.glyphCount() > 0 && line.m_glyphs[0]->m_isLineBreak);
}

// Single-line text lies in the working plane of its database, while the other modes measure from
// the world's axes.
std::pair<OdGeVector3d, OdGeVector3d> CLuNoteEditor::baseAxes() const
{
    if (m_mode != kSingleLineText)
        return {OdGeVector3d::kXAxis, OdGeVector3d::kYAxis};
    const CLuPlaneAxes plane = workingPlaneOf(m_database);
    return {plane.x, plane.y};
}

// Gathers what the fit depends on, so that subWorldDraw can tell by one comparison whether the
// frame is out of date. A new input to updateView or textWidth belongs in here too, or a change of
// it would leave the old frame standing until the view pass.
CLuNoteEditor::FitInputs CLuNoteEditor::fitInputs() const
{
    FitInputs inputs{.opened = m_frame.opened(),
                     .minimumWidth = m_frame.minimumWidth(),
                     .definedWidth = m_definedWidth,
                     .definedHeight = m_definedHeight,
                     .textHeight = m_textHeight,
                     .attachment = m_attachment,
                     .mode = m_mode,
                     .along = m_textDirection,
                     .up = m_yDirection,
                     .lines = lineCount()};
    // The newest revision stands for the content of the lines: an edit that gives a line a higher
    // one makes the inputs differ.
    for (const CLuNoteLinePtr& line : m_lines)
        inputs.newestLine = std::max(inputs.newestLine, line->drawRevision());
    return inputs;
}

void CLuNoteEditor::updateView() const
{
    // The frame stays as it is in these states, and m_fittedTo is not touched either, so a later
    // draw still sees the difference and fits then.
    if (m_closing || m_rulerDragged || m_deleting)
        return;
    m_fittedTo = fitInputs();
    const auto& opened = m_frame.opened();
    const OdGeVector3d& along = m_textDirection;
    const OdGeVector3d& up = m_yDirection;
    const double openedWidth = opened[0].distanceTo(opened[1]);
    const double openedHeight = opened[0].distanceTo(opened[3]);

    const double width = textWidth();
    double height = std::max(openedHeight, m_definedHeight);
    double lines = 0;
    for (int index = 0; index < lineCount(); ++index) {
        const CLuNoteLine& line = *m_lines[index];
        // The last line reaches down by its text, not by the distance to a next one.
        const bool last = index == lineCount() - 1;
        const double textHeight = line.m_maxGlyphHeight > 0 ? line.m_maxGlyphHeight : m_textHeight;
        // For three lines of height 5 whose last text is 3 high, the sums are 5, 10 and 13, and
        // the text needs 13. The height starts from the opened box and the defined height, so it
        // never falls below either.
        height = std::max(height, lines + (last ? textHeight : line.m_lineHeight));
        lines += line.m_lineHeight;
    }
    // The size is stored even when the method returns below with the rectangle unchanged, as other
    // drawing methods read it by itself.
    m_frame.setFittedSize(width, height);
    if (m_attachment >= 16 || openedWidth + openedHeight <= kTiny)
        return;

    // The box that the note was opened with stays where it is, and grows from the side that the attachment holds:
    // an unchanged note keeps its frame.
    const double wider = width - openedWidth;
    // Neither difference can be negative, as width and height are at least those of the opened
    // box. If a box 10 wide has to be 14, its left side moves by 2 in the centre column and by 4
    // in the right one; in the left column it stays.
    const double taller = height - openedHeight;
    OdGePoint3d topLeft = opened[0];
    if (inCentreColumn(m_attachment))
        topLeft -= along * (wider / 2);
    else if (inRightColumn(m_attachment))
        topLeft -= along * wider;
    // Table cells and single-line text grow downwards whatever their attachment. So do attachments
    // outside the three rows, as neither branch below applies to them.
    const bool fromTop = m_mode == kTableCell || m_mode == kSingleLineText || inTopRow(m_attachment);
    if (!fromTop && inBottomRow(m_attachment))
        topLeft += up * taller;
    else if (!fromTop && inMiddleRow(m_attachment))
        topLeft += up * (taller / 2);
    // The corners run from top left by way of top right, bottom right and bottom left, and the
    // first is repeated to close the outline. The other methods unpack them in this order.
    m_frame.setRectangle(
        {topLeft, topLeft + along * width, topLeft + along * width - up * height, topLeft - up * height, topLeft});
}

// The result is the widest of the opened box, the minimum width, the defined width and the lines,
// so text shorter than the box does not narrow it.
double CLuNoteEditor::textWidth() const
{
    const auto& opened = m_frame.opened();
    double width = std::max({opened[0].distanceTo(opened[1]), m_frame.minimumWidth(), m_definedWidth});
    const bool marginCounts = inLeftColumn(m_attachment) && m_attachment < 11;
    for (int index = 0; index < lineCount(); ++index) {
        const CLuNoteLine& line = *m_lines[index];
        double lineWidth = line.overallGlyphsWidth();
        // A paragraph's end shows nothing, and the drawing does not count it.
        if (line.glyphCount() > 0 && line.glyphAt(line.glyphCount() - 1)->m_isLineBreak)
            lineWidth -= line.glyphAt(line.glyphCount() - 1)->m_width;
        if (marginCounts) {
            // A line that goes on from a wrapped one starts at the left margin, and the first of a
            // paragraph at the indent. Both are multiples of the text height: at a height of 2.5,
            // an indent of 2 adds 5 and a left margin of 1 adds 2.5.
            const bool continuation = index > 0 && std::as_const(*m_lines[index - 1]).isCurrentLineWrapped();
            lineWidth += (continuation ? line.m_left : line.m_indent) * m_textHeight;
        }
        // An aligned line is as wide wherever it stands, so it widens the frame as any other does.
        width = std::max(width, lineWidth);
    }
    return width;
}

bool CLuNoteEditor::isInFrame(const QPoint& pixel) const
{
    // Until drawEditorRect has run, the drawn corners are all default points and enclose nothing,
    // so the fitted rectangle is tested instead.
    const bool drawn =
        std::ranges::any_of(m_frame.drawnCorners(), [](const OdGePoint3d& corner) { return corner != OdGePoint3d(); });
    return drawn ? pointInRect(m_frame.drawnCorners().data(), pixel, 4)
                 : pointInRect(m_frame.rectangle().data(), pixel);
}

// What is drawn later covers what came before, so the order must stay: background, mask,
// selection, text, caret. While closing, nothing is drawn and the result is true.
bool CLuNoteEditor::subWorldDraw(OdGiWorldDraw* draw) const
{
    if (!draw)
        return false;
    if (m_closing)
        return true;
    // The view pass fits the box to the text, but it follows this draw: the first draw, and the first after a change,
    // fit it here, or the mask would have no width or lag a keystroke behind the text.
    if (m_fittedTo != fitInputs())
        updateView();
    OdGiSubEntityTraits& traits = draw->subEntityTraits();
    OdGiGeometry& geometry = draw->geometry();
    const bool maskOwnColour = m_maskOn && !m_maskUseBackground;
    if ((m_maskOn && m_maskUseBackground) || m_settings.opaqueBackground || m_mode == kDimensionText ||
        m_mode == kTableCell) {
        traits.setFillType(kOdGiFillAlways);
        traits.setTrueColor(trueColor(m_backgroundColor));
        geometry.polygon(m_frame.rectangle());
    }
    // A mask that takes the background's colour was already painted by the block above. For a
    // table cell a mask with its own colour goes over the background just drawn, and the other
    // modes leave it to fillBackground, which does nothing if there is no such mask.
    if (!(m_maskOn && m_maskUseBackground)) {
        if (m_mode == kTableCell && maskOwnColour) {
            traits.setFillType(kOdGiFillAlways);
            traits.setTrueColor(trueColor(m_maskColor));
            geometry.polygon(m_frame.rectangle());
        } else if (m_mode != kTableCell) {
            fillBackground(draw, maskOwnColour);
        }
    }
    traits.setFillType(kOdGiFillNever);
    traits.setColor(7);
    if (hasSelection()) {
        int startGlyph = 0;
        int startLine = 0;
        int endGlyph = 0;
        int endLine = 0;
        GetSel(startGlyph, startLine, endGlyph, endLine);
        // A selection dragged backwards has its end before its start, and the methods that draw it
        // step from the first line forwards.
        if (startLine > endLine || (startLine == endLine && startGlyph > endGlyph)) {
            std::swap(startGlyph, endGlyph);
            std::swap(startLine, endLine);
        }
        if (m_rtlCharset && m_tracker && m_tracker->isHebrewSupportEnabled())
            drawHebrewSelection(draw, startGlyph, startLine, endGlyph, endLine);
        else
            drawSelection(draw, startGlyph, startLine, endGlyph, endLine);
        // Drawing the selection leaves the fill on and its own colour set, and either would carry
        // over into the text.
        traits.setFillType(kOdGiFillNever);
        traits.setColor(7);
    }
    // Set by drawParts, which hands over the lines and the caret itself after this call.
    if (m_drawingApart)
        return false;
    // The text over the highlight.
    for (const CLuNoteLinePtr& line : m_lines)
        line->subWorldDraw(draw);
    // The caret hides itself while there is a selection.
    if (m_marker)
        m_marker->subWorldDraw(draw);
    return false;
}

void CLuNoteEditor::drawParts(CLuTrackerContext& context, bool caret) const
{
    const std::pair against(context.GetBackgroundColor(), m_runDrawing);
    // Lines drawn earlier fit the background and the m_runDrawing they were drawn with. When
    // either changes they are forgotten, before the groups below could use them again.
    if (m_drawnAgainst != against) {
        m_drawnAgainst = against;
        forgetDrawnLines();
    }
    {
        // The rollback clears the flag again at the end of this block, even if drawing throws;
        // left set, it would keep the text out of the next ordinary draw.
        const QScopedValueRollback apart(m_drawingApart, true);
        context.DrawObject(this);
    }
    if (m_closing)
        return;
    // A keystroke changes a line or two: the runs of lines that it leaves alone go to the view as they were.
    const int groups = (lineCount() + kLinesInDrawingGroup - 1) / kLinesInDrawingGroup;
    // The number of groups is rounded up, so the last may be partly filled: if a group took 8
    // lines, 17 lines would need 3 groups, the last with one line. Resizing also drops the groups
    // of lines that are gone.
    m_lineDrawingGroups.resize(groups);
    std::array<CLuTrackerContext::KeptPart, kLinesInDrawingGroup> parts;
    for (int group = 0; group < groups; ++group) {
        const int first = group * kLinesInDrawingGroup;
        const int count = std::min(kLinesInDrawingGroup, lineCount() - first);
        for (int index = 0; index < count; ++index) {
            const CLuNoteLine& line = *m_lines[first + index];
            // The larger of the two revisions counts, so raising m_linesRevision above those of
            // the lines gives them all a new one without touching any.
            parts[index] = {&line, std::max(line.drawRevision(), m_linesRevision), &line.m_kept};
        }
        context.DrawObjects(std::span(parts.data(), count), m_lineDrawingGroups[group]);
    }
    if (caret && m_marker)
        context.DrawObject(m_marker.get());
}

bool CLuNoteEditor::forEachSelectedRange(int startGlyph, int startLine, int endGlyph, int endLine,
                                         const std::function<void(const CLuNoteLine&, int, int)>& visit) const
{
    for (int index = std::max(startLine, 0); index <= endLine && index < lineCount(); ++index) {
        const CLuNoteLine& line = *m_lines[index];
        // An empty line ends the selection that is shown.
        if (line.glyphCount() == 0)
            return false;
        const int from = startLine == endLine ? startGlyph : index == startLine ? startGlyph : 0;
        const int to = startLine == endLine ? endGlyph : index == endLine ? endGlyph : line.glyphCount();
        visit(line, from, to);
    }
    return true;
}

void CLuNoteEditor::drawSelectionPieces(OdGiWorldDraw* draw, int startGlyph, int startLine, int endGlyph, int endLine,
                                        bool byFragment) const
{
    OdGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setTrueColor(trueColor(m_settings.selectionColor));
    traits.setFillType(kOdGiFillAlways);
    const bool complete =
        forEachSelectedRange(startGlyph, startLine, endGlyph, endLine, [&](const CLuNoteLine& line, int from, int to) {
            OdArray<OdGePoint3dArray> pieces;
            // Text with mixed directions can show one range of glyphs as several separate pieces,
            // so that case may yield more than one polygon for a line.
            if (byFragment) {
                line.getHebrewSelectionRect(from, to, pieces);
            } else {
                OdGePoint3dArray corners;
                line.getSelectionRect(from, to, corners);
                pieces.append(corners);
            }
            for (const OdGePoint3dArray& corners : pieces) {
                if (corners.size() < 4)
                    continue;
                const std::array<OdGePoint3d, 5> polygon{corners[0], corners[1], corners[2], corners[3], corners[0]};
                draw->geometry().polygon(polygon);
            }
        });
    // While the mouse drags the selection out, the tool bar shows what it holds.
    ILuNoteToolbar* toolbar = m_tracker ? m_tracker->toolbar() : nullptr;
    // The tool bar is left alone when an empty line cut the selection short, when no mouse
    // selection is under way, and while its own controls have the focus.
    if (!complete || !m_mouseSelecting || !m_tracker || (toolbar && toolbar->getToolbarControlsFocussed()))
        return;
    if (m_marker)
        m_marker->m_hiddenBySelection = true;
    m_tracker->updateColor(m_currentColor);
    m_tracker->updateControl(getCurrentOdGiTextStyle());
    if (startLine >= 0 && startLine < lineCount())
        m_tracker->updateBullets(m_lines[startLine]->m_listType);
}

void CLuNoteEditor::drawSelection(OdGiWorldDraw* draw, int startGlyph, int startLine, int endGlyph, int endLine) const
{
    drawSelectionPieces(draw, startGlyph, startLine, endGlyph, endLine, false);
}

void CLuNoteEditor::drawHebrewSelection(OdGiWorldDraw* draw, int startGlyph, int startLine, int endGlyph,
                                        int endLine) const
{
    drawSelectionPieces(draw, startGlyph, startLine, endGlyph, endLine, true);
}

// Paints a mask of its own colour behind the text, with a margin around it. The corners are first
// placed without the margin, from the side that the attachment holds, and then pushed outwards.
void CLuNoteEditor::fillBackground(OdGiWorldDraw* draw, bool maskOn) const
{
    if (!maskOn || m_mode < kMText || m_mode > kMultilineAttribute || m_lines.empty())
        return;
    int kept = lineCount();
    // Empty lines at the end add nothing to the height, so the mask ends with the last line that
    // shows text.
    while (kept > 0 && isEmptyTrailingLine(kept - 1))
        --kept;
    double h = 0;
    for (int index = 0; index < kept; ++index)
        h += m_lines[index]->m_lineHeight;
    if (m_mode == kTableCell && m_table)
        h = m_frame.fittedHeight();

    const OdGeVector3d yAxis = baseAxes().second;
    const OdGeVector3d turnedUp = OdGeVector3d(yAxis).rotateBy(m_rotation, m_normal);
    double w = m_frame.fittedWidth();
    const OdGeVector3d& along = m_textDirection;
    const OdGeVector3d& up = m_yDirection;
    const auto& [topLeft, topRight, bottomRight, bottomLeft, closing] = m_frame.rectangle();
    OdGePoint3d first = topLeft;
    OdGePoint3d third;
    if (w == 0) {
        third = bottomRight;
        w = m_frame.fittedWidth();
    } else if (m_attachment == 1) {
        third = first - turnedUp * h + along * w;
    } else if (m_attachment == 3) {
        // Measured back from the right edge, since that is the side this attachment holds.
        first = topRight - along * w;
        third = first - up * h + along * w;
    } else if (inMiddleRow(m_attachment)) {
        third = first - up * m_frame.fittedHeight() + along * w;
    } else if (inBottomRow(m_attachment)) {
        const OdDbMText* mtext = OdDbMText::cast(m_entity).get();
        const double noteHeight = mtext ? mtext->actualHeight() : m_definedHeight;
        // In the bottom row the lower edge is held and the mask rises from it. With the top left
        // at height 0, a note 10 high and a fitted height of 14, the upper edge comes to 4 and the
        // lower to -10.
        first = m_frame.topLeft() - up * noteHeight + up * m_frame.fittedHeight();
        third = first - up * m_frame.fittedHeight() + along * w;
    } else {
        third = first - up * h + along * w;
    }
    const OdGePoint3d second = first + along * w;
    const OdGePoint3d fourth = third - along * w;

    // The corners move along diagonals, and the square root of two makes each side move by (offset
    // - 1) times the text height. An offset of 1.5 at a height of 2 gives a margin of 1, and an
    // offset of 1 gives none.
    const double reach = (m_maskOffset - 1) * m_textHeight * std::sqrt(2.0);
    const auto diagonal = [&](double angle) {
        return OdGeVector3d(yAxis).rotateBy(m_rotation + angle, m_normal) * reach;
    };
    // The angles turn the upward axis anticlockwise: an eighth of a turn points to the upper left,
    // seven eighths to the upper right, five to the lower right and three to the lower left,
    // matching the order of the corners.
    const std::array<OdGePoint3d, 5> mask{first + diagonal(M_PI / 4), second + diagonal(7 * M_PI / 4),
                                          third + diagonal(5 * M_PI / 4), fourth + diagonal(3 * M_PI / 4),
                                          first + diagonal(M_PI / 4)};
    OdGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setFillType(kOdGiFillAlways);
    traits.setColor(static_cast<std::uint16_t>(m_maskColor.colorIndex()));
    draw->geometry().polygon(mask);
}

void CLuNoteEditor::subViewportDraw(OdGiViewportDraw* draw) const
{
    if (!draw || m_closing)
        return;
    const double ppu = draw->viewport().getNumPixelsInUnitSquare(OdGePoint3d(10, 10, 0));
    // Written as a negation so that a value that is not a number is turned away as well; the
    // lengths below are divided by it.
    if (!(ppu > 0) || !std::isfinite(ppu))
        return;
    // The fit must come first, as the frame and the width marks are drawn from the rectangle it
    // stores.
    updateView();
    drawEditorRect(m_frame.rectangle().data(), 2 / ppu, draw);
    if (showsRuler()) {
        drawExtendedLinesEx(ppu, draw);
        drawRulerContainer(ppu, draw);
    }
}

OdCmEntityColor CLuNoteEditor::frameColor() const
{
    const std::uint8_t grey = modelLayoutOf(m_database) ? kModelFrameGrey : kSheetFrameGrey;
    OdCmEntityColor color;
    color.setRGB(grey, grey, grey);
    // A grey that maps to the same colour index as the background would not stand out. Combining
    // the two by exclusive or gives another colour: on a background of exactly 127 in each part
    // the frame turns to 0, which is black.
    if (trueColor(m_backgroundColor).colorIndex() == color.colorIndex())
        color.setRGB(grey ^ m_backgroundColor.red(), grey ^ m_backgroundColor.green(), grey ^ m_backgroundColor.blue());
    return color;
}

void CLuNoteEditor::drawEditorRect(const OdGePoint3d* rectangle, double twoPixels, OdGiViewportDraw* draw) const
{
    if (m_modes.reading)
        return;
    const auto [xAxis, yAxis] = baseAxes();
    const double fromWorld = angleFromWorldX(xAxis, m_normal);
    // Brings a negative angle into the range of a full turn, so that -90 degrees becomes 270,
    // before the other angle is taken off.
    double rotation = m_actualRotation < 0 ? m_actualRotation + 2 * M_PI : m_actualRotation;
    double alpha = rotation - fromWorld;
    if (alpha <= kTiny || std::abs(fromWorld) <= kTiny)
        alpha = 0;
    // The same direction can come out as an angle near zero or near a full turn, so both are
    // tested before the rotation is added.
    if (std::abs(m_textDirection.angleTo(xAxis, m_normal)) > kTiny &&
        std::abs(m_textDirection.angleTo(xAxis, m_normal) - 2 * M_PI) > kTiny)
        alpha += m_rotation;
    const double upright = m_vertical ? M_PI / 2 : 0;
    const OdGeVector3d first = OdGeVector3d(yAxis).rotateBy(alpha + M_PI / 4 + upright, m_normal) * twoPixels;
    const OdGeVector3d second = OdGeVector3d(yAxis).rotateBy(alpha + 7 * M_PI / 4 + 3 * upright, m_normal) * twoPixels;

    // Each corner moves outwards along its diagonal by two pixels at the current zoom. Opposite
    // corners use the same vector with its sign turned, so two vectors do for all four.
    OdGePoint3d topLeft = rectangle[0] + first;
    OdGePoint3d topRight = rectangle[1] + second;
    OdGePoint3d bottomRight = rectangle[2] - first;
    OdGePoint3d bottomLeft = rectangle[3] - second;
    if (m_mode != kSingleLineText && m_mode != kTableCell && inBottomRow(m_attachment) && lineCount() > 1 &&
        m_lines.last()->glyphCount() == 0) {
        // An empty last line in the bottom row has the frame reach further down, by 5 for a line
        // height of 3, so that the line lies within it.
        const OdGeVector3d down = m_yDirection * (m_lines.last()->m_lineHeight * 5 / 3);
        bottomRight -= down;
        bottomLeft -= down;
    }
    // isInFrame tests against these corners, so they are stored ahead of the early return for
    // table cells.
    m_frame.setDrawnCorners({topLeft, topRight, bottomRight, bottomLeft});

    OdGiSubEntityTraits& traits = draw->subEntityTraits();
    const OdCmEntityColor color = frameColor();
    if (m_mode == kTableCell) {
        const auto index = static_cast<unsigned>(color.colorIndex());
        const double ppu = 2 / twoPixels;
        drawDottedEditorRect(topLeft, topRight, ppu, m_frame.fittedWidth(), m_textDirection, index, draw);
        drawDottedEditorRect(bottomLeft, bottomRight, ppu, m_frame.fittedWidth(), m_textDirection, index, draw);
        // The upright edges run from bottom to top because m_yDirection points up, and the dashes
        // follow the direction from the first point.
        drawDottedEditorRect(bottomLeft, topLeft, ppu, m_frame.fittedHeight(), m_yDirection, index, draw);
        drawDottedEditorRect(bottomRight, topRight, ppu, m_frame.fittedHeight(), m_yDirection, index, draw);
        return;
    }
    traits.setTrueColor(color);
    const std::array<OdGePoint3d, 5> frame{topLeft, topRight, bottomRight, bottomLeft, topLeft};
    draw->geometry().polyline(frame, nullptr, -1);
}

// The caller sets the colour beforehand. At 2 pixels per unit a dash is 2.5 long and the step 4,
// so a length of 100 takes 25 dashes. A length that is zero, negative or not a number draws
// nothing.
void CLuNoteEditor::drawDashes(const OdGePoint3d& from, const OdGePoint3d& to, const OdGeVector3d& direction,
                               double length, double ppu, OdGiViewportDraw* draw) const
{
    const double dash = kDash / ppu;
    const double step = dash + kGap / ppu;
    const double count = std::ceil(length / step);
    if (!(count > 0))
        return;
    const DashedEdge edge{from, to, direction, dash, step, count, draw->geometry()};
    const auto* projection = dynamic_cast<const OdGiProjection*>(&draw->viewport());
    // Without a projection there is no telling which part is in sight, so the whole edge is drawn.
    if (!projection) {
        edge.drawDashes(0, count);
        return;
    }
    // Zoomed far in, an edge holds more dashes than could ever be drawn: only those in sight are.
    if (const auto seen = projection->clip(from, to, projection->screen()))
        edge.drawInSight(seen->start, seen->end, seen->pixels.length(), *projection);
}

void CLuNoteEditor::drawDottedEditorRect(const OdGePoint3d& from, const OdGePoint3d& to, double ppu, double length,
                                         const OdGeVector3d& direction, unsigned colorIndex,
                                         OdGiViewportDraw* draw) const
{
    draw->subEntityTraits().setColor(static_cast<std::uint16_t>(colorIndex));
    drawDashes(from, to, direction, length, ppu, draw);
}

// Marks the defined width once the text has pushed the frame beyond it. A defined width of about
// zero has nothing to mark.
void CLuNoteEditor::drawExtendedLinesEx(double ppu, OdGiViewportDraw* draw) const
{
    if (std::abs(m_definedWidth) <= kTiny || m_frame.fittedWidth() <= m_definedWidth)
        return;
    const auto& [topLeft, topRight, bottomRight, bottomLeft, closing] = m_frame.rectangle();
    std::vector<OdGePoint3d> tops;
    // Brings the point onto the frame's upper edge, so that a mark starts there even if the frame
    // has grown upwards past it.
    const OdGePoint3d foot = footOn(m_frame.topLeft(), topLeft, topRight);
    // The left column needs one mark: with a defined width of 10 in a frame of 14, it stands 10 in
    // from the left edge. In the centre the frame goes past both sides and gets two, and in the
    // right column the mark is on the left. Attachments from 10 on get none.
    if (inLeftColumn(m_attachment) && m_attachment < 10) {
        tops.push_back(topLeft + m_textDirection * m_definedWidth);
    } else if (inCentreColumn(m_attachment) && m_attachment < 10) {
        tops.push_back(foot);
        tops.push_back(foot + m_textDirection * m_definedWidth);
    } else if (inRightColumn(m_attachment) && m_attachment < 10) {
        tops.push_back(foot);
    }
    draw->subEntityTraits().setColor(7);
    const OdGeVector3d down = -m_yDirection;
    for (const OdGePoint3d& top : tops)
        drawDashes(top, top + down * m_frame.fittedHeight(), down, m_frame.fittedHeight(), ppu, draw);
}
