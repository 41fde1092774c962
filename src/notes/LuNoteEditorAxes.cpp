/*
 * Reads from a drawing, or from a text style, the few values by which the note editor orients
 * itself: plane, angle, default sizes, font measures. The functions keep no state and read anew at
 * the call. Those that take a database accept null and answer with a fallback. The font measures
 * start from a fresh style filled from the style's record, so the size and slant they set on it
 * stay local.
 */
#include "notes/LuNoteEditorAxes.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/views/LuView.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/text/OdFont.h"
#include "sdk/text/OdGiTextShape.h"
#include "sdk/text/OdGiTextStyle.h"

#include <QPoint>

#include <algorithm>
#include <numbers>

namespace {

OdGiTextStyle giStyleOf(OdDbObjectId textStyle)
{
    OdGiTextStyle style;
    giFromDbTextStyle(textStyle, style);
    return style;
}

} // namespace

OdGeMatrix3d CLuPlaneAxes::toWorld() const
{
    OdGeMatrix3d matrix;
    matrix.setCoordSystem(origin, x, y, normal());
    return matrix;
}

CLuPlaneAxes workingPlaneOf(const CLuDatabase* database)
{
    if (!database)
        return {};
    const OdGePlane plane = database->GetWorkingPlane();
    OdGePoint3d origin;
    OdGeVector3d x, y;
    plane.getCoordSystem(origin, x, y);
    // The plane may give axes of another length, and toWorld() puts them into its matrix as they
    // are, so a longer axis would scale the text as well as turn it.
    return {origin, x.normal(), y.normal()};
}

double angleFromWorldX(const OdGeVector3d& axis, const OdGeVector3d& normal)
{
    OdGeVector3d worldX = OdGeVector3d::kXAxis;
    if (normal.isEqualTo(-OdGeVector3d::kZAxis))
        worldX.rotateBy(std::numbers::pi, OdGeVector3d::kZAxis);
    // No angle can be measured to or about a vector without length, so the answer is 0.
    if (axis.isZeroLength() || normal.isZeroLength())
        return 0;
    return worldX.angleTo(axis, normal);
}

bool modelLayoutOf(const CLuDatabase* database)
{
    return !database || database->IsModelLayoutActive();
}

int orthographicViewOf(const CLuDatabase* database)
{
    return database ? database->get(OdVar::UCSORTHOVIEW) : 0;
}

double defaultTextHeightOf(const CLuDatabase* database)
{
    return database ? database->get(OdVar::TEXTSIZE) : odGetVar(OdVar::TEXTSIZE);
}

double stackSizeOf(const CLuDatabase* database)
{
    constexpr int kDefaultPercent = 70;
    const int size = database ? database->get(OdVar::TSTACKSIZE) : odGetVar(OdVar::TSTACKSIZE);
    return size > 0 ? size : kDefaultPercent;
}

double textDescent(OdDbObjectId textStyle, double height)
{
    OdGiTextStyle style = giStyleOf(textStyle);
    style.setTextSize(height);
    const OdFont* font = style.getFont();
    // The text size is the height of the font above its baseline, by which the drawing drops a text set on its
    // bottom.
    if (!font || font->getAbove() <= 0)
        return 0;
    // The depth scales with the height above the baseline: 0.8 above and 0.2 below at height 2.5
    // give 0.2 / 0.8 * 2.5 = 0.625.
    return std::abs(font->getBelow()) / font->getAbove() * style.textSize();
}

double textInkMiddle(const OdDbText& text, double height)
{
    OdGiTextStyle style = giStyleOf(text.textStyle());
    style.setTextSize(height);
    style.setXScale(text.widthFactor());
    style.setObliquingAngle(text.oblique());
    const OdGiTextExtents extents = textExtentsBox(style, text.textString());
    // A text of blanks leaves the ink box invalid, and its centre would mean nothing.
    return extents.ink.isValidExtents() ? extents.ink.center().y : 0;
}

bool isVerticalTextStyle(OdDbObjectId textStyle, bool flowsTopToBottom)
{
    const OdGiTextStyle style = giStyleOf(textStyle);
    const OdFont* font = style.getFont();
    return (style.isVertical() || flowsTopToBottom) && font && font->supportsVerticalMode();
}

bool isRightToLeftTextStyle(OdDbObjectId textStyle)
{
    return isRightToLeftCharset(giStyleOf(textStyle).ttfDescriptor().charSet());
}

bool isRightToLeftCharset(int charset)
{
    return charset == 177 || charset == 176;
}
