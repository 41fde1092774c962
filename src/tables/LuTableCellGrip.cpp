/*
 * Draws the grips of a range of table cells, works out where they stand and finds the one under a
 * pixel. The points are worked out in the table's own plane from its corner cells, while the
 * drawing is done in eye coordinates, so that a grip faces the viewer. Drawing and hit testing
 * both read GRIPSIZE at each call and so agree on the size. A hit is a position in the array of
 * points, so its meaning rests on the order in which the points were appended.
 */
#include "tables/LuTableCellGrip.h"

#include "core/tooltips/LuToolTip.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/views/LuView.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/graphics/OdGiViewportDraw.h"
#include "tables/LuTableSelection.h"

#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QWidget>

#include <numbers>

namespace {

const OdCmEntityColor kFillGripColor(0, 255, 255);
const OdCmEntityColor kOutlineColor(127, 127, 127);

} // namespace

OdSmartPtr<CLuTableCellGrip> CLuTableCellGrip::createObject(const OdGePoint3d& point, bool bDragGrip)
{
    OdSmartPtr<CLuTableCellGrip> grip = odNew<CLuTableCellGrip>();
    grip->m_point = point;
    grip->m_bDragGrip = bDragGrip;
    return grip;
}

unsigned CLuTableCellGrip::subSetAttributes(OdGiSubEntityTraits* traits) const
{
    if (traits)
        traits->setLayer(OdDbObjectId());
    return kDrawableRegenDraw;
}

// Both the showing of the tip and the test whether the tip on screen is this grip's use this text,
// so the two match in every language.
CLuString CLuTableCellGrip::fillGripTip()
{
    return QCoreApplication::translate("CLuTableCellDragGrip", "Click and drag to auto-fill cells");
}

void CLuTableCellGrip::subViewportDraw(OdGiViewportDraw* draw) const
{
    // As large in pixels as the drawing's own grips, whatever the zoom.
    const int size = odGetVar(OdVar::GRIPSIZE);
    const OdGiViewport& viewport = draw->viewport();
    // GRIPSIZE pixels become a world length at the grip's point, then an eye length. With GRIPSIZE
    // 5 and 10 pixels to the unit that is 0.5, half the side of a square 10 pixels wide.
    const OdGeMatrix3d toEye = viewport.getWorldToEyeTransform();
    const double halfSide =
        OdGeVector3d(size / std::abs(viewport.getNumPixelsInUnitSquare(m_point)), 0, 0).transformBy(toEye).length();
    const OdGePoint3d eye = toEye * m_point;

    std::array<OdGePoint3d, 5> outline;
    if (m_bDragGrip) {
        // The factor makes the diamond the square turned by 45 degrees: its sides are as long as
        // the square's, 2 * halfSide.
        const double half = halfSide * std::numbers::sqrt2;
        outline = {OdGePoint3d(eye.x - half, eye.y, eye.z), OdGePoint3d(eye.x, eye.y + half, eye.z),
                   OdGePoint3d(eye.x + half, eye.y, eye.z), OdGePoint3d(eye.x, eye.y - half, eye.z)};
    } else {
        outline = {OdGePoint3d(eye.x - halfSide, eye.y - halfSide, eye.z),
                   OdGePoint3d(eye.x + halfSide, eye.y - halfSide, eye.z),
                   OdGePoint3d(eye.x + halfSide, eye.y + halfSide, eye.z),
                   OdGePoint3d(eye.x - halfSide, eye.y + halfSide, eye.z)};
    }
    // The polyline needs its first point again to close; the polygon below takes just the four
    // corners.
    outline[4] = outline[0];

    OdGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setFillType(kOdGiFillAlways);
    traits.setTransparency(OdCmTransparency::fromAlpha(OdCmTransparency::kOpaque));
    traits.setLineWeight(OdDb::kLnWt000);
    // Later settings win: hot over hover, and the fill grip's fixed colour over both.
    traits.setColor(odGetVar(m_bHover ? OdVar::GRIPHOVER : OdVar::GRIPCOLOR));
    if (m_bHot)
        traits.setColor(odGetVar(OdVar::GRIPHOT));
    if (m_bDragGrip)
        traits.setTrueColor(kFillGripColor);
    draw->geometry().polygonEye(std::span(outline).first(4));
    traits.setTrueColor(m_bDragGrip ? kFillGripColor : kOutlineColor);
    draw->geometry().polylineEye(outline);

    // The tip is brought up to date as part of drawing, so a change of m_bHover reaches it with
    // the next draw.
    if (m_bDragGrip)
        showFillGripTip();
}

void CLuTableCellGrip::showFillGripTip() const
{
    if (m_bHover) {
        CLuToolTip::ShowToolTip(CLuToolTip::kGrip, QCursor::pos(), fillGripTip());
        return;
    }
    // Leaving the grip closes its tip, but not a grip tip that another grip shows.
    QWidget* view = ACTIVE_DOCUMENT() ? ACTIVE_DOCUMENT()->GetViewWidget() : nullptr;
    const QLabel* tip = view ? view->findChild<QLabel*>(CLuToolTip::getName(CLuToolTip::kGrip)) : nullptr;
    if (tip && tip->text().compare(fillGripTip(), Qt::CaseInsensitive) == 0)
        CLuToolTip::ShowToolTip(CLuToolTip::kGrip, QCursor::pos(), {});
}

OdGePoint3dArray tableCellGripPoints(const OdDbTable& table, const CLuCellRange& range, bool withFillGrip)
{
    using enum LuTableSelection::CornerCells::Corner;
    const LuTableSelection::CornerCells cells = LuTableSelection::cornerCells(table, range);
    const OdGePoint3dArray& a = cells.first;
    const OdGePoint3dArray& b = cells.topRight;
    const OdGePoint3dArray& c = cells.bottomLeft;
    const OdGePoint3dArray& d = cells.last;
    const OdGeVector3d along = table.direction();
    const OdGeVector3d normal = table.normal();

    OdGePoint3dArray points;
    if (table.flowDirection() == OdDb::kTtoB) {
        // Measured between corners and laid off along the table's direction, so a turned table
        // works too. For a range 40 wide and 10 high with its upper left at (0, 0), along X, the
        // grips are (20, 0), (40, -5), (0, -5), (20, -10), and the fill grip (40, -10).
        const double halfWidth = (a[kUpperLeft] - b[kUpperRight]).length() / 2;
        const double halfHeight = (d[kLowerRight] - b[kUpperRight]).length() / 2;
        const OdGeVector3d up = OdGeVector3d(along).rotateBy(std::numbers::pi / 2, normal);
        points = {a[kUpperLeft] + along * halfWidth, d[kLowerRight] + up * halfHeight, c[kLowerLeft] + up * halfHeight,
                  c[kLowerLeft] + along * halfWidth};
        if (withFillGrip)
            points.append(c[kLowerLeft] + along * (2 * halfWidth));
    } else {
        // The first row lies at the bottom, so the grips of the first and last rows change places.
        const double width = (c[kUpperLeft] - d[kUpperRight]).length();
        const double halfHeight = (c[kUpperLeft] - a[kLowerLeft]).length() / 2;
        const OdGeVector3d down = OdGeVector3d(along).rotateBy(-std::numbers::pi / 2, normal);
        // The order still follows the rows, not the screen: the first point is the middle of the
        // bottom edge, the fourth that of the top edge, and the fill grip is at the upper right.
        points = {a[kLowerLeft] + along * (width / 2), d[kUpperRight] + down * halfHeight,
                  c[kUpperLeft] + down * halfHeight, c[kUpperLeft] + along * (width / 2)};
        if (withFillGrip)
            points.append(c[kUpperLeft] + along * width);
    }
    return points;
}

int tableCellGripAt(const OdGePoint3dArray& grips, const OdGsDCPoint& pixel, const CLuView& view)
{
    const int size = odGetVar(OdVar::GRIPSIZE);
    // Squares are compared, which spares the root. With GRIPSIZE 5 the reach is 25: a pixel 3 and
    // 4 away gives 25 and hits, one 4 and 4 away gives 32 and misses.
    const double reach = size * size;
    for (int index = 0; index < grips.size(); ++index) {
        if (squaredPixelDistance(view.WorldToScreenPoint(grips[index]), pixel) <= reach)
            return index;
    }
    return -1;
}

double squaredPixelDistance(const OdGsDCPoint& first, const OdGsDCPoint& second)
{
    const double dx = second.x - first.x;
    const double dy = second.y - first.y;
    return dx * dx + dy * dy;
}
