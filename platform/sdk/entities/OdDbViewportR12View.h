#pragma once

#include <cstddef>

/// The view data that R12 keeps of a sheet viewport in the extended data of the format's own application. Its points,
/// its reals and its integers each stand in a row of their own, and a value is known by its place in its row; a
/// reader takes what the rows hold and leaves the rest as it was, as data of an earlier release has shorter rows.
///
/// In the file, the rows are interleaved: the data's version, the points, the view's reals up to the snap angle, the
/// other integers up to the hidden lines in plots, the reals of the aids, then the hidden lines.
namespace OdDbViewportR12View {

enum Point { kTarget, kDirection, kPointCount };

/// An angle is in degrees.
enum Real {
    kTwist,
    kViewHeight,
    kCenterX,
    kCenterY,
    kLensLength,
    kFrontClip,
    kBackClip,
    kSnapAngle,
    kSnapBaseX,
    kSnapBaseY,
    kSnapIncrementX,
    kSnapIncrementY,
    kGridIncrementX,
    kGridIncrementY,
    kRealCount
};

/// The view's mode carries whether the system follows the view. The UCS icon holds 1 for shown and 2 for at the origin.
enum Integer {
    kDataVersion,
    kViewMode,
    kCircleSides,
    kFastZoom,
    kUcsIcon,
    kSnapOn,
    kGridOn,
    kSnapIsometric,
    kSnapIsoPair,
    kHiddenLinesInPlot,
    kIntegerCount
};

/// Whether a row of the size holds the value at the place.
constexpr bool holds(std::size_t size, int place)
{
    return place >= 0 && static_cast<std::size_t>(place) < size;
}

} // namespace OdDbViewportR12View
