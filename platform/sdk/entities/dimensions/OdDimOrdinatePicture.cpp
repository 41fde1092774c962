#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/dimensions/OdDimPicture.h"

#include <cmath>

namespace {

constexpr double kTiny = 1e-10;

} // namespace

OdResult odDimBuildOrdinatePicture(OdDimPicture& picture, const OdGePoint2d& feature, const OdGePoint2d& leaderEnd,
                                   const OdGeVector2d& measuring)
{
    if (measuring.isZeroLength())
        return eDegenerateGeometry;
    const OdDbDimension& dimension = picture.dimension();
    const bool userPlaced = !dimension.isUsingDefaultTextPosition();
    const OdGePoint2d placedText =
        userPlaced ? (OdGeMatrix3d::worldToPlane(dimension.normal()) * dimension.textPosition()).convert2d()
                   : leaderEnd;
    // DIMTMOVE 0: the leader moved with the text that the user placed, and ends where the text stands.
    const bool leaderFollows = userPlaced && dimension.dimtmove() == 0;
    // The leader runs across the measuring axis, towards its end.
    OdGeVector2d along = measuring.normal().perpVector();
    if (((leaderFollows ? placedText : leaderEnd) - feature).dotProduct(along) < 0)
        along = -along;

    const OdString measured = odDimMeasuredText(dimension, dimension.measurement());
    const auto [above, below] = odDimSplitAtLineBreak(odDimShownText(dimension.dimensionText(), measured));
    // The text runs along the leader, whatever DIMTIH and DIMTOH say, as other programs draw it.
    const OdGeVector2d direction = odDimReadable(along);
    const OdGeVector2d size = picture.textSize(above);
    const double textReach = picture.gap() + odDimHalfExtent(size, direction, along);
    const OdGePoint2d end = leaderFollows ? placedText - along * textReach : leaderEnd;

    const double reach = (end - feature).dotProduct(along);
    const OdGeVector2d aside = (end - feature) - along * reach;
    const double arrow = picture.arrowSize();
    const OdGePoint2d start = feature + along * (dimension.dimexo() * picture.scale());

    if (aside.length() <= kTiny) {
        picture.addExtensionLine(start, end, true);
    } else {
        // The jog takes the last two arrowheads' lengths before the end.
        const double jogStart = std::max(reach - 2 * arrow, dimension.dimexo() * picture.scale());
        const OdGePoint2d bend = feature + along * jogStart;
        const OdGePoint2d rejoin = feature + aside + along * std::max(reach - arrow, jogStart);
        picture.addExtensionLine(start, bend, true);
        picture.addExtensionLine(bend, rejoin, true);
        picture.addExtensionLine(rejoin, end, true);
    }

    const OdGePoint2d middle = userPlaced ? placedText : end + along * textReach;
    const OdGeVector2d placed = picture.addText(above, middle, direction);
    if (!below.isEmpty()) {
        const OdGeVector2d belowSize = picture.textSize(below);
        picture.addText(below, middle - direction.perpVector() * ((placed.y + belowSize.y) / 2 + picture.gap()),
                        direction);
    }
    return eOk;
}
