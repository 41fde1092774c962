#pragma once

#include "sdk/runtime/OdArray.h"

/// A tab stop of a paragraph, measured from the start of the line in drawing units.
struct CLuTabulation {
    enum Kind : int {
        kLeft = 0,
        kCenter = 1,
        kRight = 2,
        kDecimalPoint = 3, ///< Aligned on ".".
        kDecimalComma = 4, ///< Aligned on ",".
        kDecimalSpace = 5, ///< Aligned on a blank.
    };

    double position = 0;
    int kind = kLeft;

    bool operator==(const CLuTabulation&) const = default;
};

using CLuTabulationArray = OdArray<CLuTabulation>;

/// How a paragraph spaces its lines. With none, the editor's own spacing factor applies.
enum LineSpacing : int {
    kLineSpacingNone = 0,
    kLineSpacingExactly = 1,
    kLineSpacingAtLeast = 2,
    kLineSpacingMultiple = 3,
};
