/*
 * Fills a header's outline and then writes its caption over the middle, working out the placement
 * afresh at each draw. The setters only store what they are given, so the outline, directions,
 * text height and caption have to be in place before subViewportDraw runs. That method sets the
 * fill traits and paints the polygon, and drawCaption then measures the text and places it around
 * the point from CalcTextInsPt.
 */
#include "tables/LuTableBorderCell.h"

#include "sdk/database/objects/OdDbTableStyle.h"
#include "sdk/graphics/OdGiViewportDraw.h"
#include "sdk/runtime/OdRxClass.h"
#include "sdk/text/OdGiContextForDbDatabase.h"
#include "sdk/text/OdGiTextStyle.h"
#include "tables/LuTableSelection.h"

#include <numbers>

ODRX_DEFINE_MODULE_MEMBERS(CLuTableBorderCell, OdGiDrawable, "CLuTableBorderCell", "");

namespace {

const OdCmEntityColor kHeaderColor(192, 192, 192);
/// The headers of the rows and columns being edited.
const OdCmEntityColor kSelectedHeaderColor(244, 204, 133);
const OdCmEntityColor kCaptionColor(0, 0, 0);

} // namespace

void CLuTableBorderCell::setData(const OdDbObjectId& tableStyleId, const OdGeVector3d& direction,
                                 const OdGeVector3d& normal, double textHeight)
{
    m_tableStyleId = tableStyleId;
    m_direction = direction;
    m_normal = normal;
    m_textHeight = textHeight;
}

void CLuTableBorderCell::setRect(const OdGePoint3d* points)
{
    std::copy(points, points + m_rect.size(), m_rect.begin());
}

OdGePoint3d CLuTableBorderCell::CalcTextInsPt() const
{
    return LuTableSelection::diagonalsCrossing(m_rect);
}

CLuString CLuTableBorderCell::CalcTextString() const
{
    return m_mode == kColumnHeader && m_cellSerialNo != 0 ? "C" : "R";
}

void CLuTableBorderCell::subViewportDraw(OdGiViewportDraw* draw) const
{
    OdGiSubEntityTraits& traits = draw->subEntityTraits();
    traits.setFillType(kOdGiFillAlways);
    traits.setLineWeight(OdDb::kLnWt000);
    traits.setTransparency(OdCmTransparency::fromAlpha(OdCmTransparency::kOpaque));
    traits.setTrueColor(m_bIsCellSelected ? kSelectedHeaderColor : kHeaderColor);
    draw->geometry().polygon(m_rect);
    drawCaption(*draw);
}

void CLuTableBorderCell::drawCaption(OdGiWorldDraw& draw) const
{
    // A table without a style of its own writes its captions in the drawing's standard text style.
    const OdDbTableStylePtr tableStyle = m_tableStyleId.openAs<OdDbTableStyle>();
    OdGiTextStyle style;
    giFromDbTextStyle(tableStyle ? tableStyle->cellStyle(OdDb::kHeaderRow).textStyle : OdDbObjectId(), style);
    // The centring below takes the advance along x and the height along y, which fits only upright
    // text read from left to right, so these flags of the text style are overridden.
    style.setBackward(false);
    style.setUpsideDown(false);
    style.setVertical(false);
    style.setTextSize(m_textHeight);

    OdGePoint3d low;
    OdGePoint3d high;
    OdGePoint3d end;
    const OdGiContextForDbDatabase context(tableStyle ? m_tableStyleId.database() : draw.database());
    context.textExtentsBox(style, m_textString, -1, OdGiDefaultContext::kDecodeCodes, &low, &high, &end);

    // The caption's box is centred on the cell: half its advance back, half its height down.
    const OdGeVector3d down = OdGeVector3d(m_direction).rotateBy(3 * std::numbers::pi / 2, m_normal);
    // With direction (1, 0, 0) and normal (0, 0, 1), down is (0, -1, 0): an advance of 6 and a
    // height of 2 start the text 3 left of and 1 below the crossing. m_direction is scaled as it
    // stands, so it must have unit length.
    const OdGePoint3d start = CalcTextInsPt() - m_direction * (0.5 * end.x) + down * (0.5 * (high.y - low.y));
    draw.subEntityTraits().setTrueColor(kCaptionColor);
    draw.geometry().text(start, m_normal, m_direction, m_textString, style, false);
}
