/*
 * Carries members whose stored form differs from the one in memory: vectors travel as points,
 * radians become degrees in a file, and a colour goes either packed or as an index with a true
 * colour. The work ends in the concrete filer's `field` overloads and list hooks, so the same call
 * reads or writes according to `isLoading`.
 */
#include "sdk/database/OdDbFiler.h"

#include "sdk/database/values/OdCmColor.h"
#include "sdk/geometry/OdGePoint2d.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/geometry/OdGeVector2d.h"
#include "sdk/geometry/OdGeVector3d.h"

bool OdDbFiler::field(int code, OdGeVector2d& value)
{
    return exact([&] {
        return through(
            code, value, [](const OdGeVector2d& from) { return OdGePoint2d(from.x, from.y); },
            [](const OdGePoint2d& from) { return OdGeVector2d(from.x, from.y); });
    });
}

bool OdDbFiler::field(int code, OdGeVector3d& value)
{
    return exact([&] {
        return through(
            code, value, [](const OdGeVector3d& from) { return OdGePoint3d(from.x, from.y, from.z); },
            [](const OdGePoint3d& from) { return OdGeVector3d(from.x, from.y, from.z); });
    });
}

bool OdDbFiler::degrees(int code, double& radians)
{
    return exact([&] { return converted(code, radians, OdGe::toDegrees, OdGe::toRadians); });
}

void OdDbFiler::sequence(OdDbOwnedList& entities)
{
    list(kUnstored, kUnstored, entities);
}

void OdDbFiler::color(int code, int trueColorCode, OdCmColor& value)
{
    if (!isFile()) {
        std::uint32_t packed = value.color();
        if (field(code, packed) && isLoading())
            value.setColor(packed);
        return;
    }

    constexpr std::uint32_t kRgbMask = 0xFFFFFF;
    int index = value.colorIndex();
    std::uint32_t rgb = value.color() & kRgbMask;
    const bool storesTrueColor = trueColorCode != kUnstored;
    if (!isLoading()) {
        field(code, index);
        if (storesTrueColor && value.isByColor() && version() >= OdDb::kDwgR2004)
            field(trueColorCode, rgb);
        return;
    }

    // A negative index marks a layer that is off; one beyond the table is damage.
    constexpr int kHighestIndex = 257;
    // An index of -7 is read as 7, while 300 or an absent group leaves the colour as it was.
    if (field(code, index) && index >= -kHighestIndex && index <= kHighestIndex)
        value = OdCmColor::fromIndex(std::abs(index));
    // Must follow the index: `fromIndex` replaces the whole colour and would wipe out a true
    // colour set before it.
    if (storesTrueColor && field(trueColorCode, rgb))
        value.setRGB(rgb & kRgbMask);
}
