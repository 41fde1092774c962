/*
 * Names the values of stored integer properties. Except in the last enumeration, numbering starts
 * at 0 and follows from position, so inserting or reordering a name would change what existing
 * drawings mean; new names belong at the end.
 */
#pragma once

// The meanings of numbers that drawings store and listings show.

namespace OdDb {

enum Vertex2dType : int { k2dVertex = 0, k2dSplineCtlVertex, k2dSplineFitVertex, k2dCurveFitVertex };
enum Vertex3dType : int { k3dSimpleVertex = 0, k3dControlVertex, k3dFitVertex };
enum EndCaps : int { kEndCapNone = 0, kEndCapRound, kEndCapAngle, kEndCapSquare };
enum JoinStyle : int { kJnStylNone = 0, kJnStylRound, kJnStylAngle, kJnStylFlat };
enum ProxyImage : int { kProxyNotShow = 0, kProxyShow, kProxyBoundingBox };
enum RenderMode : int {
    k2DOptimized = 0,
    kWireframe,
    kHiddenLine,
    kFlatShaded,
    kGouraudShaded,
    kFlatShadedWithWireframe,
    kGouraudShadedWithWireframe,
};
// Counting from 0, kUnitsMillimeters is 4, kUnitsMeters is 6 and kUnitsParsecs is 20.
enum UnitsValue : int {
    kUnitsUndefined = 0,
    kUnitsInches,
    kUnitsFeet,
    kUnitsMiles,
    kUnitsMillimeters,
    kUnitsCentimeters,
    kUnitsMeters,
    kUnitsKilometers,
    kUnitsMicroinches,
    kUnitsMils,
    kUnitsYards,
    kUnitsAngstroms,
    kUnitsNanometers,
    kUnitsMicrons,
    kUnitsDecimeters,
    kUnitsDekameters,
    kUnitsHectometers,
    kUnitsGigameters,
    kUnitsAstronomical,
    kUnitsLightYears,
    kUnitsParsecs,
};
enum XrefStatus : int {
    kXrfNotAnXref = 0,
    kXrfResolved,
    kXrfUnloaded,
    kXrfUnreferenced,
    kXrfFileNotFound,
    kXrfUnresolved,
};

} // namespace OdDb

// Numbering starts at 1 here, so 0 is none of these and kCenter is 4. The names are global, as the
// enumeration is unscoped and outside the namespace.
enum OdArcTextAlignment : int { kFit = 1, kLeft, kRight, kCenter };
