#pragma once

namespace OdGe {

/// The kinds of curve. Callers compare the numbers, so they are fixed.
enum EntityId {
    kCircArc2d = 10,
    kCircArc3d = 11,
    kEllipArc2d = 16,
    kEllipArc3d = 17,
    kLine2d = 18,
    kLine3d = 19,
    kLineSeg2d = 22,
    kLineSeg3d = 23,
    kRay2d = 26,
    kRay3d = 27,
    kNurbCurve2d = 36,
    kNurbCurve3d = 42,
};

/// Why a construction left its object as it was.
enum ErrorCondition { kOk = 0, kZeroLength, kCollinearPoints };

/// How another box lies to this one.
enum IntersectionStatus {
    kIntersectUnknown = 0, ///< One of the two is invalid.
    kIntersectNot = 1,
    kIntersectOpIn = 2,  ///< The other lies inside this one.
    kIntersectOpOut = 3, ///< The other encloses this one.
    kIntersectOk = 4,
};

/// Which of two curves count with their extensions: a segment or ray as its line, an arc as its circle or ellipse.
/// A spline has no extension.
enum Extend { kExtendNone = 0, kExtendThis = 1, kExtendOther = 2, kExtendBoth = 3 };

/// How a spline through fit points spaces its knots. Drawings store the numbers.
enum KnotParameterization { kChord = 0, kSqrtChord = 1, kUniform = 2, kCustomParameterization = 15 };

} // namespace OdGe
