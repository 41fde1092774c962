#pragma once

#include "fillet/splines/LuOffsetFillet.h"

namespace LuOffsetFillet {

/// The fillet of a straight curve, which has the first contact, with a chain of segments.
struct ChainFillet {
    Fillet fillet;
    /// What is left of the chain when it is trimmed.
    OdGePoint3dArray vertices;
};

/// Rounds the corner that is nearest to the pick along the chain, whose first and last segments count as prolonged.
std::variant<ChainFillet, Failure> withChain(const PickedCurve& line, const OdGePoint3dArray& vertices,
                                             const OdGePoint3d& pickOnChain, const OdGePlane& plane, double radius);

/// Whether anything is left of a straight curve that is trimmed to a contact.
bool reaches(const OdGeCurve3d& line, const Contact& contact);

} // namespace LuOffsetFillet
