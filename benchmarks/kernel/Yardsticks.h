#pragma once

#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>

/// The drawing area of the workbench's first window, off screen.
inline constexpr QSize kWorkbenchViewSize(1280, 470);

/// The least work that reading a file needs: every line read, and each group code turned into a number.
std::int64_t tokenize(const QString& path);
/// How long dxflib takes, at best of two, to parse the file, handing each entity to a reader that ignores it.
double secondsOfDxflibParse(const QString& path);
/// How long a bare `QPainter` loop takes, at best, to draw the flattened curves of the file's model as a view of the
/// workbench's size shows all of it, into an image of that size.
double secondsOfBarePainting(const QString& path);
/// The least of a few times of `work`.
double bestSecondsOf(int times, const std::function<void()>& work);
