/*
 * Tells which kind of value belongs to a type code. Codes from 0 to the table's end are read from
 * an array filled from the ranges at compile time; other codes go through a switch over OdResBuf's
 * own codes, and what neither knows is None.
 */
#include "sdk/database/values/OdDxfCode.h"

#include "sdk/database/values/OdResBuf.h"

#include <array>

namespace OdDxfCode {

namespace {

using enum Type;

// Both ends are included.
struct Range {
    int first;
    int last;
    Type type;
};

// A later range takes precedence.
constexpr Range kRanges[] = {
    {0, 9, String},       {5, 5, Handle},      {10, 18, Point},      {19, 59, Double},     {60, 79, Int16},
    {90, 99, Int32},      {100, 102, String},  {105, 105, Handle},   {110, 112, Point},    {113, 149, Double},
    {160, 169, Int64},    {170, 179, Int16},   {210, 219, Point},    {220, 239, Double},   {270, 279, Int16},
    {280, 289, Int8},     {290, 299, Bool},    {300, 309, String},   {310, 319, Binary},   {320, 329, Handle},
    {330, 369, ObjectId}, {370, 389, Int16},   {390, 399, ObjectId}, {400, 409, Int16},    {410, 419, String},
    {420, 429, Int32},    {430, 439, String},  {440, 459, Int32},    {460, 469, Double},   {470, 479, String},
    {480, 481, ObjectId}, {999, 1009, String}, {1004, 1004, Binary}, {1005, 1005, Handle}, {1010, 1013, Point},
    {1014, 1059, Double}, {1060, 1070, Int16}, {1071, 1071, Int32},
};

// Entries start as None, the first enumerator, so a gap between ranges, such as 103, stays None.
// Ranges are written in their order: 1004 is first String, then Binary. A range past the array's
// end would fail to compile.
constexpr auto kGroupTypes = [] {
    std::array<Type, OdResBuf::kDxfXdInteger32 + 1> types{};
    for (const Range& range : kRanges) {
        for (int code = range.first; code <= range.last; ++code)
            types[code] = range.type;
    }
    return types;
}();

} // namespace

Type typeOf(int code)
{
    // Negative codes must not index the array; they go on to the switch.
    if (code >= 0 && code < int(kGroupTypes.size()))
        return kGroupTypes[code];

    switch (code) {
    case OdResBuf::kRtDouble:
    case OdResBuf::kRtAngle:
    case OdResBuf::kRtOrient:
        return Double;
    case OdResBuf::kRtPoint2d:
    case OdResBuf::kRtPoint3d:
        return Point;
    case OdResBuf::kRtInt16:
        return Int16;
    case OdResBuf::kRtInt32:
        return Int32;
    case OdResBuf::kRtString:
    case OdResBuf::kRtDxf0:
    case OdResBuf::kDxfOperator:
        return String;
    case OdResBuf::kRtEntName:
    case OdResBuf::kDxfEName:
        return ObjectId;
    case OdResBuf::kRtColor:
        return Color;
    default:
        return None;
    }
}

} // namespace OdDxfCode
