#pragma once

#include <QPixmap>

class OdDbLinetypeTableRecord;

/// The picture of a linetype's pattern that the lists of linetypes offer their callers, the tool bar's box and the
/// heads-up list alike.
namespace LuLinetypeSample {

/// The width of every picture, in pixels.
constexpr int kWidth = 50;

/// The pattern drawn on white, one pixel to a drawing unit from the left edge: its dashes and dots along the middle
/// row and its texts below it; shapes are not drawn. A linetype without dashes is one line across, and no record
/// gives a blank picture. A height below one pixel counts as one.
QPixmap picture(const OdDbLinetypeTableRecord* record, int height);

} // namespace LuLinetypeSample
