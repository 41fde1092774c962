/*
 * Draws the ruler into a viewport and, while drawing, stores the boxes of its parts in members
 * that the hit tests read later, so a click is judged against the most recent draw.
 * drawRulerContainer takes the bar's bottom edge from rulerFoot, lays out the bar, button, handle
 * and strip from it, then hands the strip to the tick, indent and tab code. drawRulerArea is a
 * second layout that writes the strip and the stretch boxes too, so those members belong to
 * whichever layout drew last. Boxes are addressed by corner number: top left, top right, bottom
 * right, bottom left, then top left again to close them. Lengths are in drawing units, and pixel
 * sizes go through rulerPixels first.
 */
#include "notes/LuNoteEditor.h"

#include "core/tooltips/LuToolTip.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewportExtents.h"
#include "notes/LuNoteEditorAxes.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDb3dPolyline.h"
#include "sdk/geometry/OdGeExtents3d.h"
#include "sdk/graphics/OdGiViewportDraw.h"

#include <QCoreApplication>
#include <QWidget>

#include <cmath>

// The ruler over a note being edited: its bar, the strip with ticks every text height, the tab kind button, the width
// handle, and the indent and tab markers of the caret's paragraph. Everything is sized in pixels at each redraw, so
// the ruler keeps its size at any zoom while its length follows the defined width.

namespace {

constexpr double kTiny = 1e-10;
constexpr double kBar = 26;
constexpr double kStrip = 18;
// Centres the strip in the bar: (26 - 18) / 2 leaves 4 pixels of grey above and below it.
constexpr double kStripInset = (kBar - kStrip) / 2;
constexpr double kTopGap = 1;
// The foot of a bar below the text lies a whole bar height plus one pixel down, 27 pixels, which
// leaves a one pixel gap between the text frame and the bar's top.
constexpr double kBottomGap = 1 + kBar;
// The insets are distances along a corner's diagonal, as drawReduceRect applies them, not
// distances between parallel sides.
constexpr double kFieldInset = 5;
constexpr double kHandleInsetWithWidth = 5;
constexpr double kHandleInsetWithoutWidth = 3;
constexpr double kLongTick = 5;
constexpr double kShortTick = 2;
constexpr double kSolidBar = 5;
// Above this number of ticks the row is painted as one solid bar, which bounds the work of a
// redraw when the text is tiny against the width.
constexpr int kMostTicks = 5000;
constexpr double kTabSide = 6;
constexpr double kTabStroke = 1;
constexpr std::uint16_t kRulerGrey = 254;

OdCmEntityColor rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
{
    OdCmEntityColor color;
    color.setRGB(red, green, blue);
    return color;
}

const OdCmEntityColor kBlack = rgb(0, 0, 0);
const OdCmEntityColor kWhite = rgb(255, 255, 255);
const OdCmEntityColor kMarkerGrey = rgb(128, 128, 128);

// Attachments are numbered row by row from the top left, three to a row, so 3, 6 and 9 form the
// right column and 4 to 6 the middle row. A value outside 1 to 9 fails all these tests and is laid
// out like a top left one.
bool inRightColumn(int attachment)
{
    return attachment == 3 || attachment == 6 || attachment == 9;
}

bool inMiddleRow(int attachment)
{
    return attachment >= 4 && attachment <= 6;
}

bool inBottomRow(int attachment)
{
    return attachment >= 7 && attachment <= 9;
}

/// A closed box of four corners, top left first.
std::array<OdGePoint3d, 5> closedBox(const OdGePoint3d& topLeft, const OdGePoint3d& topRight,
                                     const OdGePoint3d& bottomRight, const OdGePoint3d& bottomLeft)
{
    return {topLeft, topRight, bottomRight, bottomLeft, topLeft};
}

// Sets the fill type back to never afterwards, so that shapes drawn later are not filled by
// accident. The colour is not restored, so a caller that draws next must set its own.
void fill(OdGiViewportDraw* draw, std::span<const OdGePoint3d> points, const OdCmEntityColor& color)
{
    draw->subEntityTraits().setFillType(kOdGiFillAlways);
    draw->subEntityTraits().setTrueColor(color);
    draw->geometry().polygon(points);
    draw->subEntityTraits().setFillType(kOdGiFillNever);
}

/// In black, one segment for each side.
void outline(OdGiViewportDraw* draw, std::span<const OdGePoint3d> points)
{
    draw->subEntityTraits().setTrueColor(kBlack);
    for (std::size_t index = 0; index + 1 < points.size(); ++index)
        draw->geometry().worldLine(points[index], points[index + 1]);
}

void fillAndOutline(OdGiViewportDraw* draw, std::span<const OdGePoint3d> points, const OdCmEntityColor& color)
{
    // The fill has to come first, or it would cover the inner half of the black border.
    fill(draw, points, color);
    outline(draw, points);
}

// Takes the midpoint of the diagonal from corner 0 to corner 2, so it needs at least three points
// and works for a rotated box too.
OdGePoint3d centreOf(const OdGePoint3d* box)
{
    return box[0] + (box[2] - box[0]) / 2;
}

} // namespace

// Turns a pixel count into drawing units: 26 pixels at 13 pixels per unit are 2 units. The caller
// must pass a ppu other than zero.
double CLuNoteEditor::rulerPixels(double pixels, double ppu)
{
    return pixels / ppu;
}

// Gives the two directions along which box corners move. For horizontal text the first points up
// and to the left and the second up and to the right, both turned with the text. They stay at 45
// degrees whatever the box's proportions, so a long bar loses as much at its ends as at its top
// and bottom.
std::pair<OdGeVector3d, OdGeVector3d> CLuNoteEditor::rulerDiagonals() const
{
    const auto [xAxis, yAxis] = baseAxes();
    double alpha = 0;
    if (std::abs(m_textDirection.angleTo(xAxis, m_normal)) > kTiny)
        alpha = xAxis.angleTo(m_textDirection, m_normal);
    const double upright = m_vertical ? M_PI / 2 : 0;
    return {OdGeVector3d(yAxis).rotateBy(alpha + M_PI / 4 + upright, m_normal),
            OdGeVector3d(yAxis).rotateBy(alpha + 7 * M_PI / 4 + 3 * upright, m_normal)};
}

// Moves the four corners in place, inwards or, with grow, outwards. With unit base axes a distance
// of 5 shifts each side by about 3.5, because the move runs along the diagonal. The box must have
// five points.
void CLuNoteEditor::drawReduceRect(OdGePoint3d* box, double distance, OdGiViewportDraw*, bool grow) const
{
    const auto [first, second] = rulerDiagonals();
    const double k = grow ? -1 : 1;
    box[0] -= first * (distance * k);
    box[2] += first * (distance * k);
    box[1] -= second * (distance * k);
    box[3] += second * (distance * k);
    // The closing point repeats the first corner, so it has to follow it or the outline would end
    // at the old position.
    box[4] = box[0];
}

// Works on a copy of the corners, so a stored hit box passed in keeps its full size while the
// white field inside it is drawn smaller.
void CLuNoteEditor::drawInvertRect(const OdGePoint3d* corners, double inset, OdGiViewportDraw* draw, bool outward) const
{
    std::array<OdGePoint3d, 5> field = closedBox(corners[0], corners[1], corners[2], corners[3]);
    drawReduceRect(field.data(), inset, draw, outward);
    fillAndOutline(draw, field, kWhite);
}

// The drawing methods here do not test this themselves, so the decision to draw a ruler rests with
// their caller.
bool CLuNoteEditor::showsRuler() const
{
    return (m_mode == kMText || m_mode == kMultilineAttribute) && m_settings.ruler;
}

// Returns the left and right ends of the bar's bottom edge, from which both the drawing and
// rulerOutline are built. A change here therefore moves the bar, its end boxes and the outline
// together.
std::pair<OdGePoint3d, OdGePoint3d> CLuNoteEditor::rulerFoot(double ppu) const
{
    const OdGeVector3d& x = m_textDirection;
    const OdGeVector3d& y = m_yDirection;
    if (inMiddleRow(m_attachment)) {
        // The frame's height is the fitted one while the defined height may differ, so the foot is
        // shifted by half the difference: fitted 10 and defined 6 raise it by 2 units.
        const OdGePoint3d left = m_frame.topLeft() + y * ((m_frame.fittedHeight() - m_definedHeight) / 2);
        return {left, left + x * m_definedWidth};
    }
    if (inBottomRow(m_attachment)) {
        // Measured back from the bottom right corner, so the right end stays on the frame when the
        // fitted width differs from the defined one.
        const OdGePoint3d right = m_frame.bottomRight() - y * rulerPixels(kBottomGap, ppu);
        return {right - x * m_definedWidth, right};
    }
    const OdGePoint3d left = m_frame.topLeft() + y * rulerPixels(kTopGap, ppu);
    return {left, left + x * m_definedWidth};
}

// Computed afresh from the frame, without reading the stored boxes, so it does not depend on an
// earlier draw. It reserves room at both ends whatever the attachment: a width of 100 at 2 pixels
// per unit gives 13 units on each side, 126 in all. The four corners are not closed.
std::array<OdGePoint3d, 4> CLuNoteEditor::rulerOutline(double ppu) const
{
    const auto [bottomLeft, bottomRight] = rulerFoot(ppu);
    // The tab kind button and the width handle stand one at each end of the bar.
    const OdGeVector3d side = m_textDirection * rulerPixels(kBar, ppu);
    const OdGeVector3d up = m_yDirection * rulerPixels(kBar, ppu);
    return {bottomLeft - side + up, bottomRight + side + up, bottomRight + side, bottomLeft - side};
}

// The order of the steps matters: later parts are painted over earlier ones, and the strip must be
// stored before the ticks, indent markers and tabs, which take their positions from it.
void CLuNoteEditor::drawRulerContainer(double ppu, OdGiViewportDraw* draw) const
{
    const auto px = [ppu](double pixels) { return rulerPixels(pixels, ppu); };
    const OdGeVector3d& x = m_textDirection;
    const OdGeVector3d& y = m_yDirection;
    const double width = m_definedWidth;
    const bool rightColumn = inRightColumn(m_attachment);

    // The bar's bottom edge.
    const auto [bottomLeft, bottomRight] = rulerFoot(ppu);
    const OdGeVector3d up = y * px(kBar);
    m_rulerRect = closedBox(bottomLeft + up, bottomRight + up, bottomRight, bottomLeft);
    drawRulerGrey(draw, m_rulerRect);

    const OdGeVector3d side = x * px(kBar);
    // Without a defined width there is no button, but the handle below is still drawn, so there is
    // something to drag a width out with.
    if (std::abs(width) > kTiny) {
        // The button stands at the end opposite the handle: on the right for a right column
        // attachment, otherwise on the left.
        const OdGePoint3d from = rightColumn ? bottomRight : bottomLeft - side;
        m_tabKindBox = closedBox(from + up, from + side + up, from + side, from);
        drawRulerGrey(draw, m_tabKindBox);
        drawInvertRect(m_tabKindBox.data(), px(kFieldInset), draw, false);
        drawTabsInParagraph(m_tabKindBox.data(), draw);
    }

    // The references pick the pair of members for the side in use, so the code below is the same
    // for both sides. The other side's pair is not touched.
    auto& handle = rightColumn ? m_leftStretchBox : m_rightStretchBox;
    auto& copy = rightColumn ? m_leftStretchBoxCopy : m_rightStretchBoxCopy;
    const OdGePoint3d from = rightColumn ? bottomLeft - side : bottomRight;
    handle = closedBox(from + up, from + side + up, from + side, from);
    drawRulerGrey(draw, handle);
    drawDragRectEx(handle.data(), draw, false);
    // The copy keeps the full box, which the tooltip below is placed from. It must be taken before
    // the handle itself is shrunk.
    copy = handle;
    drawReduceRect(handle.data(), px(std::abs(width) > kTiny ? kHandleInsetWithWidth : kHandleInsetWithoutWidth), draw,
                   false);
    if (rightColumn ? m_leftHandleDragged : m_rightHandleDragged) {
        // With the bar below the text the tooltip sits at the handle's bottom left corner.
        // Otherwise it is lifted by 52 pixels, which puts it one bar height above the bar's top.
        const bool atCorner = rightColumn ? m_attachment == 9 : m_attachment == 7 || m_attachment == 8;
        showTooltipAt(width, copy[3] + (atCorner ? OdGeVector3d() : y * px(2 * kBar)), kColumnWidthTip);
    }

    const OdGePoint3d stripBottomLeft = bottomLeft + y * px(kStripInset);
    const OdGePoint3d stripBottomRight = stripBottomLeft + x * width;
    const OdGeVector3d stripUp = y * px(kStrip);
    // Corners 0 and 3 of the strip are the zero of all ruler positions: indents and tabs are laid
    // off from them along the text direction.
    m_rulerStrip = closedBox(stripBottomLeft + stripUp, stripBottomRight + stripUp, stripBottomRight, stripBottomLeft);
    fillAndOutline(draw, m_rulerStrip, kWhite);
    drawRulerTicks(ppu, draw);

    // A multiline attribute gets the three indent markers only when ATTIPE is 1. Its ticks and
    // tabs are drawn either way.
    const bool attributeOwnMode = m_mode == kMultilineAttribute && odGetVar(OdVar::ATTIPE) != 1;
    if (!attributeOwnMode) {
        for (int which = 0; which < 3; ++which)
            drawIndentButton(m_rulerStrip.data(), draw, which);
    }
    manageTabs(m_rulerStrip.data(), draw);
}

// Fills with a colour index, not a true colour as fill does. The outline then leaves black as the
// current colour.
void CLuNoteEditor::drawRulerGrey(OdGiViewportDraw* draw, std::span<const OdGePoint3d> box) const
{
    draw->subEntityTraits().setFillType(kOdGiFillAlways);
    draw->subEntityTraits().setColor(kRulerGrey);
    draw->geometry().polygon(box);
    draw->subEntityTraits().setFillType(kOdGiFillNever);
    outline(draw, box);
}

/// The part of the tick row from `start` along the defined width that the view of the editor's drawing shows, or the
/// whole row when the view's extents are not known.
std::pair<OdGePoint3d, OdGePoint3d> CLuNoteEditor::visibleTickRow(const OdGePoint3d& start, double length) const
{
    const OdGePoint3d end = start + m_textDirection * length;
    const CLuDocument* holder = document();
    const CLuView* view = holder ? holder->GetActiveView() : nullptr;
    // The extents start out inverted, with the minimum above the maximum, so they count as invalid
    // unless the call below really fills them.
    OdGeExtents3d extents(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
    if (!view || !CLuUtils::GetViewportExtents(view, nullptr, extents) || !extents.isValidExtents())
        return {start, end};
    // The row and the view's rectangle are built as temporary entities only to let intersectWith
    // find where the row enters and leaves the view. Neither is added to a database here.
    const OdDbLinePtr row = OdDbLine::createObject();
    row->setStartPoint(start);
    // The test line runs over the whole defined width, not the shortened length, so that the place
    // where the row leaves the view is found even far along the ruler.
    row->setEndPoint(start + m_textDirection * m_definedWidth);
    row->setNormal(m_normal);
    const OdDb3dPolylinePtr visible = OdDb3dPolyline::createObject();
    const OdGePoint3d& low = extents.minPoint();
    const OdGePoint3d& high = extents.maxPoint();
    for (const OdGePoint3d& corner : {low, OdGePoint3d(low.x, high.y, low.z), high, OdGePoint3d(high.x, low.y, high.z)})
        visible->appendPoint(corner);
    visible->makeClosed();
    OdGePoint3dArray crossings;
    row->intersectWith(visible, OdDb::kOnBothOperands, crossings);
    if (crossings.size() >= 2)
        return {crossings[0], crossings[1]};
    // One crossing means that one end of the row is in view. If that is the start, the row runs
    // from it to the crossing, otherwise from the crossing to the row's end.
    if (crossings.size() == 1) {
        if (CLuUtils::IsPointInsideViewport(view, start, 1.0))
            return {start, crossings[0]};
        return {crossings[0], row->endPoint()};
    }
    // With no crossing the row does not cut the view's border, and the length given by the caller
    // applies.
    return {start, end};
}

void CLuNoteEditor::drawRulerTicks(double ppu, OdGiViewportDraw* draw) const
{
    const auto px = [ppu](double pixels) { return rulerPixels(pixels, ppu); };
    const OdGeVector3d& x = m_textDirection;
    const OdGeVector3d& y = m_yDirection;
    const double h = m_textHeight;
    draw->subEntityTraits().setTrueColor(kBlack);

    const CLuDocument* holder = document();
    const CLuView* view = holder ? holder->GetActiveView() : nullptr;
    double length = m_definedWidth;
    // No more than the view's diagonal can be seen at once, so a longer width is cut to it: a
    // field of 3 by 4 units limits the length to 5.
    if (view)
        length = std::min(length, std::hypot(view->GetFieldWidth(), view->GetFieldHeight()));
    const OdGePoint3d middle = m_rulerStrip[0] - y * px(kStrip / 2);
    const auto [start, end] = visibleTickRow(middle, length);

    // The first test catches a text height of zero, or one too small to change the coordinates,
    // with which the ticks would never advance. The second catches a crowd of ticks: a length of
    // 600 at a height of 0.1 would need 6000, so a solid bar is drawn.
    if ((start + x * h).isEqualTo(start) || std::floor(length / h) > kMostTicks) {
        const OdGeVector3d half = y * px(kSolidBar);
        fill(draw, closedBox(start + half, end + half, end - half, start - half), kBlack);
        return;
    }
    std::optional<OdGePoint3d> lastLongTop;
    int tick = 0;
    for (double along = 0; along <= m_definedWidth + kTiny; along += h, ++tick) {
        const OdGePoint3d at = start + x * along;
        // The first tick and each fourth after it are long, 10 pixels from end to end, and the
        // others are 4 pixels.
        const bool isLong = tick % 4 == 0;
        const OdGeVector3d reach = y * px(isLong ? kLongTick : kShortTick);
        const OdGePoint3d top = at + reach;
        if (!isLong && lastLongTop && top.isEqualTo(*lastLongTop, OdGeTol(kTiny)))
            break;
        if (isLong)
            lastLongTop = top;
        draw->geometry().worldLine(top, at - reach);
        const OdGeVector3d left = end - at;
        // The end is tested after the tick is drawn, so a tick lying exactly on the end is kept.
        // Once the end is behind the current point the loop stops.
        if (at.isEqualTo(end) || !left.isCodirectionalTo(x))
            break;
    }
}

// The markers

void CLuNoteEditor::drawIndentButton(OdGePoint3d* strip, OdGiViewportDraw* draw, int which) const
{
    // A marker that is not drawn cannot be picked: what it covered in an earlier draw, for another paragraph, is
    // forgotten.
    m_indentTriangles[which] = {};
    m_indentMarkers[which] = {};
    const double width = m_definedWidth;
    // Returns before lineAt is called, since without lines there is no paragraph to read the
    // indents from.
    if (std::abs(width) <= kTiny || m_lines.empty())
        return;
    // The scale is sampled at the same fixed point as for the tab signs and the drag arrows, so
    // their pixel sizes agree with one another.
    const double ppu = draw->viewport().getNumPixelsInUnitSquare(OdGePoint3d(10, 10, 0));
    const auto px = [ppu](double pixels) { return rulerPixels(pixels, ppu); };
    const OdGeVector3d& x = m_textDirection;
    const OdGeVector3d& y = m_yDirection;
    const CLuNoteLine& line = *lineAt(m_cursor.line());
    const double h = m_textHeight;
    double position = 0;
    switch (which) {
    case kFirstLineMarker:
        // Indents are kept in text heights from the strip's left end, so an indent of 4 at a
        // height of 2.5 lands at 10 units. A first line marker exactly at the far end is still
        // drawn, but a left marker there is not.
        position = line.getIndent() * h;
        if (position > width)
            return;
        break;
    case kLeftMarker:
        position = line.getLeft() * h;
        if (position >= width)
            return;
        break;
    default:
        // The right indent counts back from the far end: width 10, height 0.2 and indent 5 give 9.
        // An indent wider than the column is held at 0, so this marker stays on the strip.
        position = std::clamp(width - line.getRight() * h, 0.0, width);
        break;
    }

    // The first line marker hangs from the strip's top edge and points down, while the other two
    // stand on the bottom edge and point up. That keeps them apart when the first line and left
    // indents are equal.
    const bool hanging = which == kFirstLineMarker;
    const OdGePoint3d anchor = (hanging ? strip[0] : strip[3]) + x * position;
    const OdGePoint3d base = anchor + y * px(hanging ? 2 : -2);
    const OdGePoint3d tip = anchor + y * px(hanging ? -7 : 7);
    const OdGePoint3d baseLeft = base - x * px(3);
    const OdGePoint3d baseRight = base + x * px(3);
    m_indentTriangles[which] = {tip, baseLeft, baseRight, tip};
    const OdGeVector3d rise = y * px(7);
    auto& box = m_indentMarkers[which];
    // The pick box starts at the triangle's base and reaches 7 of its 9 pixels towards the tip,
    // then grows by one pixel along the diagonals to be easier to hit.
    box = hanging ? closedBox(baseLeft, baseRight, baseRight - rise, baseLeft - rise)
                  : closedBox(baseLeft + rise, baseRight + rise, baseRight, baseLeft);
    drawReduceRect(box.data(), px(1), draw, true);
    const std::array<OdGePoint3d, 5> triangle{tip, baseLeft, baseRight, tip, tip};
    fillAndOutline(draw, triangle, kMarkerGrey);

    // The flags are looked up by marker number, so their order must stay that of the marker
    // constants.
    const bool dragged[3] = {m_indentDragged, m_leftMarginDragged, m_rightMarginDragged};
    if (!dragged[which])
        return;
    const OdGePoint3d foot = strip[3] + x * position;
    const bool growsUp = inBottomRow(m_attachment);
    // The guide line runs across the text: upwards when the bar lies below it, downwards
    // otherwise, over the fitted height.
    const OdGeVector3d along = growsUp ? y : -y;
    draw->subEntityTraits().setColor(7);
    drawDashes(foot, foot + along * m_frame.fittedHeight(), along, m_frame.fittedHeight(), ppu, draw);
    const OdGePoint3d tipAt = growsUp ? foot : foot + y * px(2 * kBar);
    switch (which) {
    case kRightMarker:
        showTooltipAt(line.getRight(), tipAt, kRightTip);
        break;
    case kLeftMarker:
        showTooltipAt(line.getLeft(), tipAt, kLeftTip);
        break;
    default:
        // The first line is shown relative to the left margin, so a hanging indent reads negative:
        // indent 4 with left 6 shows as -2 text heights, converted to drawing units.
        showTooltipAt(line.getIndent() - line.getLeft(), tipAt, kFirstLineTip);
        break;
    }
}

// Rebuilds the list of tab outlines for the caret's paragraph. The list is emptied before the
// checks, so no outline of another paragraph remains when there is nothing to draw.
void CLuNoteEditor::manageTabs(OdGePoint3d* strip, OdGiViewportDraw* draw) const
{
    m_tabMarkers.clear();
    if (m_cursor.line() < 0 || m_lines.empty())
        return;
    const CLuTabulationArray tabs = lineAt(m_cursor.line())->tabPositions();
    for (int index = 0; index < tabs.size(); ++index) {
        tabsRect outlineOf;
        outlineOf.tabIndex = index;
        const bool drawn = drawTab(strip, tabs[index], outlineOf.points.data(), draw);
        // An entry is added even for a tab that was not drawn, so that an entry's place in the
        // list equals the tab's index in the paragraph. IsClickedOnTabs_ex returns that place as
        // the tab index.
        m_tabMarkers.append(outlineOf);
        if (drawn && index == m_tabDragIndex && m_tabDragged)
            showTooltipAt(tabs[index].position, outlineOf.points[0], kTabTip);
    }
}

// Returns false and leaves the outline alone when there is no view or the tab's point falls
// outside the strip on screen, for instance beyond the column width.
bool CLuNoteEditor::drawTab(OdGePoint3d* strip, CLuTabulation tab, OdGePoint3d* outlineOf, OdGiViewportDraw* draw) const
{
    const double stripHeight = strip[0].distanceTo(strip[3]);
    // A tab position is already in drawing units, unlike an indent, so it is not multiplied by the
    // text height.
    const OdGePoint3d anchor = strip[0] + m_textDirection * tab.position - m_yDirection * (stripHeight / 2);
    const CLuDocument* holder = document();
    const CLuView* view = holder ? holder->GetActiveView() : nullptr;
    if (!view || !pointInRect(strip, view->WorldToScreenPixel(anchor)))
        return false;
    // Kinds numbered above the decimal one are drawn with the decimal sign.
    drawTabsGeometry(anchor, std::min(tab.kind, int(kDecimalTab)), outlineOf, draw);
    return true;
}

// Builds the sign from a black stem, 1 by 6 pixels and centred on the anchor, and a foot one pixel
// thick right below it. The foot's direction tells the kind.
void CLuNoteEditor::drawTabsGeometry(OdGePoint3d anchor, int shape, OdGePoint3d* outlineOf,
                                     OdGiViewportDraw* draw) const
{
    const double ppu = draw->viewport().getNumPixelsInUnitSquare(OdGePoint3d(10, 10, 0));
    const OdGeVector3d x = m_textDirection;
    const OdGeVector3d y = m_yDirection;
    const double s = rulerPixels(kTabSide, ppu);
    const double u = rulerPixels(kTabStroke, ppu);
    const OdGePoint3d c0 = anchor - x * (u / 2) + y * (s / 2);
    const OdGePoint3d c1 = anchor + x * (u / 2) + y * (s / 2);
    const OdGePoint3d c2 = c1 - y * s;
    const OdGePoint3d c3 = c0 - y * s;
    fillAndOutline(draw, closedBox(c0, c1, c2, c3), kBlack);

    OdGePoint3d f0;
    OdGePoint3d f1;
    switch (shape) {
    case kLeftTab:
        f0 = c3;
        f1 = c2 + x * s;
        break;
    case kRightTab:
        f0 = c3 - x * s;
        f1 = c2;
        break;
    default:
        // A centre or decimal foot reaches 2.5 pixels out on both sides of the stem, 6 in all with
        // the stem's own width. Left and right feet reach 6 pixels to one side only.
        f0 = c3 - x * (s / 2 - u / 2);
        f1 = c2 + x * (s / 2 - u / 2);
        break;
    }
    const OdGePoint3d f2 = f1 - y * u;
    const OdGePoint3d f3 = f0 - y * u;
    fillAndOutline(draw, closedBox(f0, f1, f2, f3), kBlack);
    // The decimal sign is the centre sign plus a dot of 2 by 2 pixels, set 3 pixels to the right
    // of the stem's top. The dot is not part of the outline handed back.
    if (shape == kDecimalTab) {
        const double dot = rulerPixels(2, ppu);
        const OdGePoint3d corner = c1 + x * rulerPixels(3, ppu);
        fillAndOutline(draw, closedBox(corner, corner + x * dot, corner + x * dot - y * dot, corner - y * dot), kBlack);
    }
    // Each outline is padded with its first corner to nine points. Points 4 and 5 must stay on the
    // two sides of the foot, because IsClickedOnTabs_ex takes the clickable width from them, and
    // point 0 is where the drag tooltip is placed.
    std::array<OdGePoint3d, 9> points;
    switch (shape) {
    case kLeftTab:
        points = {c0, c1, c2, f1, f2, f3, c0, c0, c0};
        break;
    case kRightTab:
        points = {c0, c1, f2, f3, f0, c3, c0, c0, c0};
        break;
    default:
        points = {c0, c1, c2, f1, f2, f3, f0, c3, c0};
        break;
    }
    // The target must have room for nine points. Null skips the copy, as for the button, whose
    // sign is not a tab to be picked.
    if (outlineOf)
        std::copy(points.begin(), points.end(), outlineOf);
}

void CLuNoteEditor::drawTabsInParagraph(OdGePoint3d* box, OdGiViewportDraw* draw) const
{
    drawTabsGeometry(centreOf(box), std::min(m_currentTabKind, int(kDecimalTab)), nullptr, draw);
}

// Draws two arrowheads pointing away from the centre, with their bases 2 pixels and their tips 9
// pixels from it. The box must have its fifth, closing point, as the outline reads all five.
void CLuNoteEditor::drawDragRectEx(OdGePoint3d* box, OdGiViewportDraw* draw, bool vertical) const
{
    const double ppu = draw->viewport().getNumPixelsInUnitSquare(OdGePoint3d(10, 10, 0));
    const auto px = [ppu](double pixels) { return rulerPixels(pixels, ppu); };
    const OdGePoint3d centre = centreOf(box);
    const OdGeVector3d a = vertical ? m_yDirection : m_textDirection;
    const OdGeVector3d b = vertical ? m_textDirection : m_yDirection;
    for (const double sense : {1.0, -1.0}) {
        const OdGePoint3d tip = centre + a * (sense * px(9));
        const OdGePoint3d base = centre + a * (sense * px(2));
        const std::array<OdGePoint3d, 4> head{tip, base + b * px(3), base - b * px(3), tip};
        fillAndOutline(draw, head, kMarkerGrey);
    }
    outline(draw, std::span<const OdGePoint3d>(box, 5));
}

// Hit tests

bool CLuNoteEditor::getClickDirection(OdGePoint3d a, OdGePoint3d b, OdGePoint3d p, OdGePoint3d& foot) const
{
    const OdGeVector3d along = b - a;
    if (along.isZeroLength()) {
        foot = OdGePoint3d();
        return false;
    }
    const OdGeVector3d unit = along.normal();
    foot = a + unit * (p - a).dotProduct(unit);
    const OdGeVector3d ahead = foot - a;
    return !ahead.isZeroLength() && ahead.isCodirectionalTo(along);
}

// Measures to the endless line, not to the segment, so the result of getClickDirection can be
// ignored: the foot is set even behind a. Coinciding ends give 0.
double CLuNoteEditor::getPerpendicularDistance(OdGePoint3d a, OdGePoint3d b, OdGePoint3d p) const
{
    OdGePoint3d foot;
    if ((b - a).isZeroLength())
        return 0.0;
    getClickDirection(a, b, p, foot);
    return p.distanceTo(foot);
}

double CLuNoteEditor::snappedRulerPosition(const OdGePoint3d& from, const OdGePoint3d& to,
                                           const OdGePoint3d& point) const
{
    OdGePoint3d foot;
    if (!getClickDirection(from, to, point, foot) || !(m_textHeight > kTiny))
        return 0;
    const double distance = from.distanceTo(foot);
    return std::floor(distance / m_textHeight + 0.5) * m_textHeight;
}

// Tests a screen point against the tab signs of the last draw. Each sign counts over the strip's
// full height and not just its few pixels, and where signs overlap the lowest index wins. The
// index is left unchanged on a miss.
bool CLuNoteEditor::IsClickedOnTabs_ex(QPoint screen, int& index)
{
    const auto& strip = m_rulerStrip;
    for (int tab = 0; tab < m_tabMarkers.size(); ++tab) {
        const auto& points = m_tabMarkers[tab].points;
        OdGePoint3d top4;
        OdGePoint3d top5;
        OdGePoint3d bottom4;
        OdGePoint3d bottom5;
        // Dropping the foot's two sides onto the strip's top and bottom edges gives the corners of
        // a band across the strip.
        getClickDirection(strip[0], strip[1], points[4], top4);
        getClickDirection(strip[0], strip[1], points[5], top5);
        getClickDirection(strip[3], strip[2], points[4], bottom4);
        getClickDirection(strip[3], strip[2], points[5], bottom5);
        const std::array<OdGePoint3d, 5> across{top4, top5, bottom5, bottom4, top4};
        if (pointInRect(across.data(), screen)) {
            index = tab;
            return true;
        }
    }
    return false;
}

// Works from the paragraph's tabs, not from the drawn signs. The point is snapped to a text height
// first and must then match a tab's position almost exactly: at a height of 2.5 a click at 6 finds
// a tab at 5.
bool CLuNoteEditor::IsClickedOnTabs(OdGePoint3d point, int& index)
{
    if (m_lines.empty() || m_cursor.line() < 0)
        return false;
    const double candidate = snappedRulerPosition(m_rulerStrip[0], m_rulerStrip[1], point);
    const CLuTabulationArray tabs = lineAt(m_cursor.line())->tabPositions();
    for (int tab = 0; tab < tabs.size(); ++tab) {
        if (std::abs(tabs[tab].position - candidate) <= kTiny) {
            index = tab;
            return true;
        }
    }
    return false;
}

// The older layout

namespace {

constexpr double kAreaBar = 20;
constexpr double kAreaOutward = 2;
constexpr double kAreaFieldInset = 4;
constexpr double kAreaTickHalfHeight = 4;
// Counts intervals, so eleven long ticks are drawn, one at each end included.
constexpr int kAreaLongTicks = 10;
constexpr int kAreaShortTicks = 4;
constexpr double kDiamondShare = 5;

bool inCentreColumn(int attachment)
{
    return attachment == 2 || attachment == 5 || attachment == 8;
}

} // namespace

// Lays the ruler out as a single 20 pixel bar with a white field inside. The tick spacing follows
// the field's length, not the text height as in drawRulerContainer.
void CLuNoteEditor::drawRulerArea(double ppu, OdGiViewportDraw* draw) const
{
    // The scale is a divisor in each pixel size below, so zero must not get through.
    if (!draw || ppu <= 0)
        return;
    const auto px = [ppu](double pixels) { return rulerPixels(pixels, ppu); };
    const OdGeVector3d& x = m_textDirection;
    const OdGeVector3d& y = m_yDirection;
    OdGePoint3d base;
    if (inMiddleRow(m_attachment))
        base = m_frame.topLeft() + y * ((m_frame.fittedHeight() - m_definedHeight) / 2);
    else if (inBottomRow(m_attachment))
        base = m_frame.bottomRight() - y * px(kAreaBar) - x * m_definedWidth;
    else
        base = m_frame.topLeft() + (y - x).normal() * px(kAreaOutward);
    const OdGePoint3d end = base + x * m_definedWidth;
    drawMainRuler(base, end, px(kAreaBar), draw);

    // Must follow drawMainRuler, which sets the strip. The field is stored separately because the
    // strip stays the whole bar, while drawRulerLines needs the inner box.
    m_rulerAreaField = m_rulerStrip;
    drawReduceRect(m_rulerAreaField.data(), px(kAreaFieldInset), draw, false);
    drawInvertRect(m_rulerStrip.data(), px(kAreaFieldInset), draw, false);
    drawRulerLines(px(kAreaTickHalfHeight), draw);

    const OdGePoint3d& topLeft = m_rulerStrip[0];
    const OdGePoint3d& topRight = m_rulerStrip[1];
    const OdGePoint3d& bottomRight = m_rulerStrip[2];
    const OdGePoint3d& bottomLeft = m_rulerStrip[3];
    // A left column attachment gets a handle on the right, a right column one on the left, and a
    // centre column one on both sides.
    if (!inRightColumn(m_attachment))
        drawRHorzStretchBox(topRight, bottomRight, px(kAreaBar), draw);
    if (inRightColumn(m_attachment) || inCentreColumn(m_attachment))
        drawLHorzStretchBox(topLeft, bottomLeft, px(kAreaBar), draw);
}

// Takes the ends of the bottom edge and stores the whole grey bar as the strip, from which the
// field and the stretch boxes are then derived.
void CLuNoteEditor::drawMainRuler(const OdGePoint3d& base, const OdGePoint3d& end, double height,
                                  OdGiViewportDraw* draw) const
{
    const OdGeVector3d up = m_yDirection * height;
    m_rulerStrip = closedBox(base + up, end + up, end, base);
    drawRulerGrey(draw, m_rulerStrip);
}

// Divides the field into ten equal parts, so the ticks spread as the column widens. It reads the
// stored field, which must already be shrunk for this draw.
void CLuNoteEditor::drawRulerLines(double halfHeight, OdGiViewportDraw* draw) const
{
    const OdGePoint3d& fieldTopLeft = m_rulerAreaField[0];
    const OdGePoint3d& fieldBottomLeft = m_rulerAreaField[3];
    const OdGeVector3d along = m_rulerAreaField[2] - fieldBottomLeft;
    const double length = along.length();
    // A field without length would give no direction, and the division below would fail.
    if (length <= kTiny)
        return;
    const OdGeVector3d x = along / length;
    const OdGePoint3d middle = fieldBottomLeft + (fieldTopLeft - fieldBottomLeft) / 2;
    const double spacing = length / kAreaLongTicks;
    draw->subEntityTraits().setTrueColor(kBlack);
    const auto tick = [&](double at, double half) {
        const OdGePoint3d point = middle + x * at;
        draw->geometry().worldLine(point + m_yDirection * half, point - m_yDirection * half);
    };
    for (int long_ = 0; long_ <= kAreaLongTicks; ++long_) {
        const double at = long_ * spacing;
        tick(at, halfHeight);
        for (int short_ = 1; short_ <= kAreaShortTicks; ++short_) {
            // Four short steps fill one long interval: in a field of 100 the long ticks are 10
            // apart and the short ones follow at 2.5, 5, 7.5 and 10. After the last long tick the
            // first short one would be at 102.5, so the loop ends there.
            const double shortAt = at + short_ * spacing / kAreaShortTicks;
            if (shortAt > length + kTiny)
                break;
            tick(shortAt, halfHeight / 2);
        }
    }
}

void CLuNoteEditor::drawRHorzStretchBox(const OdGePoint3d& top, const OdGePoint3d& bottom, double width,
                                        OdGiViewportDraw* draw) const
{
    const OdGeVector3d side = m_textDirection * width;
    m_rightStretchBox = closedBox(top, top + side, bottom + side, bottom);
    // Here the copy and the handle are the same full box, whereas drawRulerContainer shrinks the
    // handle after copying it.
    m_rightStretchBoxCopy = m_rightStretchBox;
    drawRulerGrey(draw, m_rightStretchBox);
    // The box is 20 pixels wide, so a share of 4 / 20 of its width gives the 4 pixel inset without
    // needing the scale.
    drawInvertRect(m_rightStretchBox.data(), width * kAreaFieldInset / kAreaBar, draw, false);
    drawDiamondRect(m_rightStretchBox.data(), draw);
}

void CLuNoteEditor::drawLHorzStretchBox(const OdGePoint3d& top, const OdGePoint3d& bottom, double width,
                                        OdGiViewportDraw* draw) const
{
    const OdGeVector3d side = m_textDirection * width;
    m_leftStretchBox = closedBox(top - side, top, bottom, bottom - side);
    m_leftStretchBoxCopy = m_leftStretchBox;
    drawRulerGrey(draw, m_leftStretchBox);
    drawInvertRect(m_leftStretchBox.data(), width * kAreaFieldInset / kAreaBar, draw, false);
    drawDiamondRect(m_leftStretchBox.data(), draw);
}

// Draws the same kind of box to the left of the given edge but stores nothing, so no hit box
// results from it.
void CLuNoteEditor::drawHeightStretchBox(const OdGePoint3d& top, const OdGePoint3d& bottom, double width,
                                         OdGiViewportDraw* draw) const
{
    const OdGeVector3d side = m_textDirection * width;
    const std::array<OdGePoint3d, 5> box = closedBox(top - side, top, bottom, bottom - side);
    drawRulerGrey(draw, box);
    drawInvertRect(box.data(), width * kAreaFieldInset / kAreaBar, draw, false);
    drawDiamondRect(box.data(), draw);
}

// The half diagonal is a fifth of the box's top side, so a 20 pixel box gets a diamond reaching 4
// pixels from its centre.
void CLuNoteEditor::drawDiamondRect(const OdGePoint3d* box, OdGiViewportDraw* draw) const
{
    const double half = box[0].distanceTo(box[1]) / kDiamondShare;
    const auto [xAxis, yAxis] = baseAxes();
    double rotation = 0;
    // The base y axis is turned by the angle of the text, as in rulerDiagonals, so the diamond
    // follows rotated text.
    if (std::abs(m_textDirection.angleTo(xAxis, m_normal)) > kTiny)
        rotation = xAxis.angleTo(m_textDirection, m_normal);
    const OdGeVector3d across = m_textDirection.normal() * half;
    const OdGeVector3d up = OdGeVector3d(yAxis).rotateBy(rotation, m_normal).normal() * half;
    const OdGePoint3d centre = centreOf(box);
    const std::array<OdGePoint3d, 5> diamond = {centre + up, centre + across, centre - up, centre - across,
                                                centre + up};
    fill(draw, diamond, kBlack);
}

// Tooltips

QString CLuNoteEditor::rulerTooltipText(double value, int kind, const CLuDatabase* database)
{
    // The tip kind is the index into this table, so the order has to match the tip constants. The
    // macro only marks the texts for translation, and the lookup happens in the translate call
    // below, which must use the same context name.
    const char* texts[] = {
        QT_TRANSLATE_NOOP("CLuNoteEditor", "Right: %1"), QT_TRANSLATE_NOOP("CLuNoteEditor", "First line: %1"),
        QT_TRANSLATE_NOOP("CLuNoteEditor", "Left: %1"), QT_TRANSLATE_NOOP("CLuNoteEditor", "Column width: %1"),
        QT_TRANSLATE_NOOP("CLuNoteEditor", "Tab: %1")};
    // An unknown kind gives an empty text and never reads past the table.
    if (kind < 0 || kind >= int(std::size(texts)))
        return {};
    CLuString shown;
    const CLuUnitsFormatter* formatter = database ? database->GetUnitsFormatter() : nullptr;
    if (formatter) {
        formatter->FormatDistance(shown, CLuUnitsFormatter::kDrawingSetting, CLuUnitsFormatter::kDrawingSetting,
                                  CLuUnitsFormatter::kDrawingSetting, value);
    } else {
        // Without a database or its formatter the bare number is shown, not formatted by the
        // drawing's units settings.
        shown = QString::number(value);
    }
    return QCoreApplication::translate("CLuNoteEditor", texts[kind]).arg(shown);
}

void CLuNoteEditor::showTooltip(double value, QPoint globalPosition, int kind) const
{
    // Indents and margins are kept in text heights; the tooltip shows drawing units.
    if (kind != kColumnWidthTip && kind != kTabTip)
        value *= m_textHeight;
    m_lastTooltip = rulerTooltipText(value, kind, m_database);
    CLuToolTip::ShowToolTip(CLuToolTip::kPlain, globalPosition, m_lastTooltip, Qt::black, QColor(255, 255, 220));
}

void CLuNoteEditor::showTooltipAt(double value, const OdGePoint3d& anchor, int kind) const
{
    const CLuDocument* holder = document();
    const CLuView* view = holder ? holder->GetActiveView() : nullptr;
    QWidget* widget = holder ? holder->GetViewWidget() : nullptr;
    // Without a view or widget nothing is shown, and the last tooltip text stays as it was.
    if (!view || !widget)
        return;
    // The view gives a pixel inside its widget, while the tooltip wants a position on the whole
    // screen.
    showTooltip(value, widget->mapToGlobal(view->WorldToScreenPixel(anchor)), kind);
}

// Brings an angle in radians into one positive turn. fmod keeps the sign of its input, so a
// negative remainder needs one more turn: -π/2 becomes 3π/2, and 5π becomes π.
double normAngle(double angle, double)
{
    double turned = std::fmod(angle, 2 * M_PI);
    if (turned < 0)
        turned += 2 * M_PI;
    return turned;
}
