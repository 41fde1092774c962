#pragma once

#include <QMetaType>

/// The formats of a length, as bits that can be combined into a mask.
enum PrecisionType : int {
    kNoFormat = 0,
    kScientificFormat = 1,
    kDecimalFormat = 2,
    kEngineeringFormat = 4,
    kArchitecturalStackedFormat = 8,
    kFractionalStackedFormat = 16,
    kArchitecturalFormat = 32,
    kFractionalFormat = 64,
    kWindowsDesktopFormat = 128,
};

Q_DECLARE_METATYPE(PrecisionType)
