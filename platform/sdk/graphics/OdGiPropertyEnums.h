/*
 * Unscoped enumerations over int, whose values follow from the order of their names, so that
 * inserting or moving a name changes the meaning of numbers already in use.
 */
#pragma once

// The meanings of numbers that describe how something is drawn.

enum OdGiOrientationType : int { kOdGiCounterClockwise = -1, kOdGiNoOrientation, kOdGiClockwise };
enum OdGiArcType : int { kOdGiArcSimple = 0, kOdGiArcSector, kOdGiArcChord };

namespace OdGiRasterImage {
// Not ordered by size: kInch is 5, kMile 8 and kParsecs 20.
enum Units : int {
    kNone = 0,
    kMillimeter,
    kCentimeter,
    kMeter,
    kKilometer,
    kInch,
    kFoot,
    kYard,
    kMile,
    kMicroinches,
    kMils,
    kAngstroms,
    kNanometers,
    kMicrons,
    kDecimeters,
    kDekameters,
    kHectometers,
    kGigameters,
    kAstronomical,
    kLightYears,
    kParsecs,
};
}

namespace OdGsView {
// Counting starts at -1, which makes k2DOptimized 0 and kGouraudShadedWithWireframe 6.
enum RenderMode : int {
    kBoundingBox = -1,
    k2DOptimized,
    kWireframe,
    kHiddenLine,
    kFlatShaded,
    kGouraudShaded,
    kFlatShadedWithWireframe,
    kGouraudShadedWithWireframe,
};
}

namespace OdGsLight {
enum LightType : int { kPointLight = 0, kDistantLight, kSpotlight };
}

namespace OdAve {
enum MaterialType : int { kStandard = 0, kGranite, kMarble, kWood };
}
