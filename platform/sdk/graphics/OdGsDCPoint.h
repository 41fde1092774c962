#pragma once

/// A whole pixel of a view, counted from the upper left corner of the drawing area.
struct OdGsDCPoint {
    int x = 0;
    int y = 0;

    bool operator==(const OdGsDCPoint&) const = default;
};
