#pragma once

#include "sdk/database/values/OdResBuf.h"

/// An object's kept groups are the groups of its record that its class took no notice of, in their order, mixed with
/// notes that say where they stood. A subclass that the class does not know is among them with its own marker.
namespace OdDxfKept {

/// Note: what follows stood in the subclass of this name, which the class describes. Unless an anchor says otherwise,
/// it goes to the end of it. What precedes the first such note stood in the record's head.
constexpr int kSubclass = OdResBuf::kRtString;

/// Note: what follows stood after the n-th field with some code in its subclass. Of a list, only the fields that begin
/// its items count, so a group stays with its item. Zero stands for the end of the subclass.
constexpr int kAnchor = OdResBuf::kRtInt32;

/// Note: the point before it had only this many coordinates.
constexpr int kCoordinateCount = OdResBuf::kRtInt16;

constexpr std::int64_t kAtEnd = 0;

constexpr std::int64_t anchor(int code, std::int64_t occurrence)
{
    constexpr int kCodeBits = 11;
    return occurrence << kCodeBits | code;
}

} // namespace OdDxfKept
