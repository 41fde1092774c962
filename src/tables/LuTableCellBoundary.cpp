/*
 * Draws a thick frame as four filled rectangles centred on the edges of an outline, and works out
 * a frame size from a table's measures. The setters only store; sides() turns the outline into
 * rectangles at each draw, and for linked cells the two border methods then paint green pieces
 * over their ends. Those methods rely on the corner order that sides() gives each kind of side, so
 * the three have to change together.
 */
#include "tables/LuTableCellBoundary.h"

#include "sdk/database/objects/OdDbTableStyle.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/graphics/OdGiViewportDraw.h"
#include "sdk/runtime/OdRxClass.h"
#include "tables/LuTableSelection.h"

#include <numbers>

ODRX_DEFINE_MODULE_MEMBERS(CLuTableCellBoundary, OdGiDrawable, "CLuTableCellBoundary", "");

namespace {

const OdCmEntityColor kSelectionColor(244, 204, 133);
const OdCmEntityColor kLinkedColor(255, 204, 255);
const OdCmEntityColor kBracketColor(0, 255, 0);

/// How far the corner brackets reach along the sides, in frame sizes: the sides along the table's direction reach
/// one size beyond the corners, so both arms cover five sizes from the corner point.
constexpr double kAlongBracket = 6;
constexpr double kAcrossBracket = 5;

} // namespace

void CLuTableCellBoundary::setExtentPoints(const OdGePoint3dArray& points)
{
    std::copy(points.begin(), points.begin() + m_outline.size(), m_outline.begin());
}

void CLuTableCellBoundary::setTableData(const OdGeVector3d& direction, const OdGeVector3d& normal, double size)
{
    m_direction = direction;
    m_normal = normal;
    m_size = size;
}

std::array<CLuTableCellBoundary::Side, 4> CLuTableCellBoundary::sides() const
{
    // m_direction is taken to have unit length; with another length the frame's thickness would no
    // longer be twice m_size.
    const OdGeVector3d x = m_direction * m_size;
    const OdGeVector3d y = OdGeVector3d(m_direction).rotateBy(std::numbers::pi / 2, m_normal) * m_size;
    const auto& e = m_outline;
    // The sides along the table's direction reach beyond the corners and so fill them.
    const auto alongSide = [&](const OdGePoint3d& from, const OdGePoint3d& to) {
        const OdGePoint3d start = from - x;
        const OdGePoint3d end = to + x;
        return Side{start + y, end + y, end - y, start - y, start + y};
    };
    const auto acrossSide = [&](const OdGePoint3d& from, const OdGePoint3d& to) {
        return Side{from - x, from + x, to + x, to - x, from - x};
    };
    // The third side runs from e[3] to e[2], against the order of the outline, because alongSide
    // subtracts x at its start and adds it at its end: reversed, the side would stop short of both
    // corners. With corners at x 0 and 10 and a size of 1 it spans -1 to 11.
    return {alongSide(e[0], e[1]), acrossSide(e[1], e[2]), alongSide(e[3], e[2]), acrossSide(e[0], e[3])};
}

void CLuTableCellBoundary::subViewportDraw(OdGiViewportDraw* draw) const
{
    if (!LuTableSelection::isValid(m_cellRange))
        return;
    OdGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setTrueColor(m_bLinked ? kLinkedColor : kSelectionColor);
    traits.setFillType(kOdGiFillAlways);
    traits.setLineWeight(OdDb::kLnWt000);
    traits.setTransparency(OdCmTransparency::fromAlpha(OdCmTransparency::kOpaque));
    const std::array<Side, 4> frame = sides();
    // The whole frame is filled before the first bracket: the sides overlap at the corners, where
    // a later pink one would cover green already drawn.
    for (const Side& side : frame)
        draw->geometry().polygon(side);
    if (!m_bLinked)
        return;

    drawHorizontalBorder(draw, frame[0].data(), m_direction, kAlongBracket * m_size, kBracketColor);
    drawVerticalBorder(draw, frame[1].data(), m_outline[2] - m_outline[1], kAcrossBracket * m_size, kBracketColor);
    drawHorizontalBorder(draw, frame[2].data(), m_direction, kAlongBracket * m_size, kBracketColor);
    drawVerticalBorder(draw, frame[3].data(), m_outline[3] - m_outline[0], kAcrossBracket * m_size, kBracketColor);
}

void CLuTableCellBoundary::drawHorizontalBorder(OdGiViewportDraw* draw, const OdGePoint3d* side,
                                                const OdGeVector3d& along, double length,
                                                const OdCmEntityColor& color) const
{
    const OdGeVector3d step = along.normal() * length;
    draw->subEntityTraits().setTrueColor(color);
    const OdGePoint3d first[] = {side[0], side[0] + step, side[3] + step, side[3], side[0]};
    const OdGePoint3d last[] = {side[1] - step, side[1], side[2], side[2] - step, side[1] - step};
    draw->geometry().polygon(first);
    draw->geometry().polygon(last);
}

void CLuTableCellBoundary::drawVerticalBorder(OdGiViewportDraw* draw, const OdGePoint3d* side,
                                              const OdGeVector3d& along, double length,
                                              const OdCmEntityColor& color) const
{
    const OdGeVector3d step = along.normal() * length;
    draw->subEntityTraits().setTrueColor(color);
    // In a side from acrossSide, side[0] to side[1] is the thickness, not the length, so the first
    // piece grows from the edge side[1], side[4] and the last ends at side[2], side[3].
    const OdGePoint3d first[] = {side[1], side[1] + step, side[4] + step, side[4], side[1]};
    const OdGePoint3d last[] = {side[2] - step, side[2], side[3], side[3] - step, side[2] - step};
    draw->geometry().polygon(first);
    draw->geometry().polygon(last);
}

double tableFrameSize(const OdDbTable& table)
{
    constexpr double kNought = 1e-10;
    // A found of 0 means that nothing has counted yet. Sizes up to kNought are passed over, so a
    // row that needs no height cannot shrink the frame to nothing.
    const auto smallest = [](int count, auto size) {
        double found = 0;
        for (int index = 0; index < count; ++index) {
            const double candidate = size(index);
            if (candidate > kNought && (found == 0 || candidate < found - kNought))
                found = candidate;
        }
        return found;
    };
    const double rows = smallest(table.numRows(), [&](int row) { return table.minimumRowHeight(row); });
    const double columns = smallest(table.numColumns(), [&](int column) { return table.minimumColumnWidth(column); });
    // Either result is 0 when no row or no column needs space, and one 0 is enough to fall back to
    // the text height. Rows of 9 and columns of 30 give 9 / 15 = 0.6; a side of 9 is then 15 sizes
    // long, room for two brackets of 5.
    if (std::min(rows, columns) > kNought)
        return std::min(rows, columns) / 15;
    const OdDbTableStylePtr style = table.tableStyle().openAs<OdDbTableStyle>();
    return style ? style->cellStyle(OdDb::kDataRow).textHeight * 0.125 : 0;
}
