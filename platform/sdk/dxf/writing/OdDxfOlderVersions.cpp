/*
 * Decides from fixed lists which record types and group codes an older version can hold, and
 * builds the extended data that carries the view of an R12 viewport. For R12 the lists name the
 * types that are allowed, and for later versions those that came after R13, so an unknown type is
 * refused in R12 and accepted from R13 on. The functions keep no state, and the tests of records
 * and of groups do not depend on each other.
 */
#include "sdk/dxf/writing/OdDxfOlderVersions.h"

#include "sdk/database/tables/OdDbSymUtil.h"
#include "sdk/database/tables/OdDbSymbolTableRecord.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/OdDbViewportR12View.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/geometry/OdGeConstants.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

/// The entities of R12, and the records that frame blocks and sequences.
constexpr std::string_view kR12Entities[] = {
    "LINE",   "POINT",    "CIRCLE", "ARC",    "TRACE",  "SOLID",    "TEXT",      "SHAPE", "INSERT", "ATTDEF",
    "ATTRIB", "POLYLINE", "VERTEX", "SEQEND", "3DFACE", "VIEWPORT", "DIMENSION", "BLOCK", "ENDBLK",
};

/// The records that R13 added to and that came later; those not named here are in R13 already.
struct Since {
    std::string_view type;
    // The first version that holds the type.
    OdDb::DwgVersion version;
};
constexpr Since kLaterRecords[] = {
    {"LWPOLYLINE", OdDb::kDwgR14},
    {"HATCH", OdDb::kDwgR14},
    {"IMAGE", OdDb::kDwgR14},
    {"WIPEOUT", OdDb::kDwgR14},
    {"ACAD_TABLE", OdDb::kDwgR2004},
    {"ARC_DIMENSION", OdDb::kDwgR2004},
    {"LARGE_RADIAL_DIMENSION", OdDb::kDwgR2004},
    {"MULTILEADER", OdDb::kDwgR2007},
};

/// The tables of R12 and their records.
constexpr std::string_view kR12TableRecords[] = {"TABLE", "VPORT", "LTYPE", "LAYER",   "STYLE",
                                                 "VIEW",  "UCS",   "APPID", "DIMSTYLE"};

// Both ends belong to the range.
constexpr bool between(int code, int first, int last)
{
    return code >= first && code <= last;
}

bool isOneOf(int code, std::initializer_list<int> codes)
{
    return std::ranges::find(codes, code) != codes.end();
}

bool isExtendedData(int code)
{
    return between(code, 1000, 1071);
}

// Goes from the particular to the general: exceptions for single types return first, and only what
// they leave reaches the ranges at the end.
bool holdsR12Group(std::string_view type, int code)
{
    constexpr int kDimStyleHandle = 105;
    // A viewport is held to a closed list and never reaches the general ranges. Its code 40
    // passes, while 42 is refused although it lies between 0 and 79.
    if (type == "VIEWPORT")
        return isOneOf(code, {0, 5, 6, 8, 10, 20, 30, 40, 41, 62, 67, 68, 69}) || isExtendedData(code);
    // Code 105 lies outside the ranges at the end and would be refused there.
    if (type == "DIMSTYLE" && code == kDimStyleHandle)
        return true;
    // The elements of complex linetypes: shapes and texts, with their offsets, scales and turns.
    if (type == "LTYPE" && isOneOf(code, {9, 44, 45, 46, 50, 74, 75}))
        return false;
    // Text attachment and spacing and the measurement, which dimensions of R12 do not keep.
    if (type == "DIMENSION" && isOneOf(code, {41, 42, 71, 72}))
        return false;
    // An entity's linetype scale and visibility; a dimension style's minus tolerance has the one code too.
    if (type != "DIMSTYLE" && isOneOf(code, {48, 60}))
        return false;
    // An entity's color in 62 passes, while its subclass marker in 100 and its owner in 330 lie
    // outside these ranges and are refused.
    return between(code, 0, 79) || between(code, 140, 178) || between(code, 210, 239) || code == 999 ||
           isExtendedData(code);
}

} // namespace

bool OdDxfOlderVersions::holdsRecord(OdDb::DwgVersion version, std::string_view type)
{
    if (version <= OdDb::kDwgR12)
        return std::ranges::find(kR12Entities, type) != std::end(kR12Entities) ||
               std::ranges::find(kR12TableRecords, type) != std::end(kR12TableRecords);
    const auto later = std::ranges::find(kLaterRecords, type, &Since::type);
    // HATCH is refused for R13, since its R14 is later, and accepted for R14. LINE is not in the
    // list and is accepted for both.
    return later == std::end(kLaterRecords) || later->version <= version;
}

// Judges the group alone and does not ask whether the version holds the record. For R14 a LINE
// loses its 370, while a DIMSTYLE keeps the same code.
bool OdDxfOlderVersions::holdsGroup(OdDb::DwgVersion version, std::string_view type, int code)
{
    if (version >= OdDb::kDwgR2000)
        return true;
    if (version <= OdDb::kDwgR12)
        return holdsR12Group(type, code);
    // Lineweights, plot styles, materials, visual styles and shadows came with R2000 and later. A dimension style
    // has other variables under some of their codes, and its record holds only those of the version.
    return type == "DIMSTYLE" || !isOneOf(code, {284, 347, 348, 370, 380, 390});
}

// The version alone decides; the note is not looked at. The inventory relies on this answer to
// reserve handles for the parts, so the writer has to act on the same one.
bool OdDxfOlderVersions::writesAsTexts(OdDb::DwgVersion version, const OdDbMText&)
{
    return version <= OdDb::kDwgR12;
}

// Gathers the values by their place in three arrays and then writes them in runs. The arrays start
// without values, so each place that a run covers must be set before it.
OdResBufPtr OdDxfOlderVersions::r12ViewData(const OdDbViewport& viewport)
{
    using namespace OdDbViewportR12View;
    constexpr int kThisDataVersion = 16;
    constexpr int kFastZoomOn = 1;
    constexpr int kHiddenLinesRemoved = 0;
    const OdDbViewportAids& aids = viewport.aids();

    std::array<OdGePoint3d, kPointCount> points;
    points[kTarget] = viewport.viewTarget();
    // Extended data takes points, so the direction is given as the point it reaches from the
    // origin.
    points[kDirection] = OdGePoint3d::kOrigin + viewport.viewDirection();

    std::array<double, kRealCount> reals;
    // The viewport holds its angles in radians and the data takes degrees, here and for the snap
    // angle.
    reals[kTwist] = OdGe::toDegrees(viewport.twistAngle());
    reals[kViewHeight] = viewport.viewHeight();
    reals[kCenterX] = viewport.viewCenter().x;
    reals[kCenterY] = viewport.viewCenter().y;
    reals[kLensLength] = viewport.lensLength();
    reals[kFrontClip] = viewport.frontClipDistance();
    reals[kBackClip] = viewport.backClipDistance();
    reals[kSnapAngle] = OdGe::toDegrees(aids.snapAngle);
    reals[kSnapBaseX] = aids.snapBase.x;
    reals[kSnapBaseY] = aids.snapBase.y;
    reals[kSnapIncrementX] = aids.snapIncrement.x;
    reals[kSnapIncrementY] = aids.snapIncrement.y;
    reals[kGridIncrementX] = aids.gridIncrement.x;
    reals[kGridIncrementY] = aids.gridIncrement.y;

    std::array<int, kIntegerCount> integers;
    integers[kDataVersion] = kThisDataVersion;
    integers[kViewMode] = viewport.viewMode();
    integers[kCircleSides] = aids.circleSides;
    integers[kFastZoom] = kFastZoomOn;
    // The two flags share one number: 1 for a visible icon, 2 for one at the origin, 3 for both.
    integers[kUcsIcon] = (aids.ucsIconVisible ? 1 : 0) | (aids.ucsIconAtOrigin ? 2 : 0);
    integers[kSnapOn] = aids.snapOn ? 1 : 0;
    integers[kGridOn] = aids.gridOn ? 1 : 0;
    integers[kSnapIsometric] = aids.snapIsometric ? 1 : 0;
    integers[kSnapIsoPair] = aids.snapIsoPair;
    integers[kHiddenLinesInPlot] = kHiddenLinesRemoved;

    OdResBufBuilder data;
    // The end is not included, so a run can start at the very place where the one before it
    // stopped. The order of the enumerators is thus the order in the file.
    const auto addPoints = [&](int first, int end) {
        for (int place = first; place < end; ++place)
            data.add(OdResBuf::kDxfXdXCoord, points[place]);
    };
    const auto addReals = [&](int first, int end) {
        for (int place = first; place < end; ++place)
            data.add(OdResBuf::kDxfXdReal, reals[place]);
    };
    const auto addIntegers = [&](int first, int end) {
        for (int place = first; place < end; ++place)
            data.add(OdResBuf::kDxfXdInteger16, integers[place]);
    };
    data.add(OdResBuf::kDxfRegAppName, OdDbSymUtil::kFormatApplicationName)
        .add(OdResBuf::kDxfXdAsciiString, "MVIEW")
        .add(OdResBuf::kDxfXdControlString, "{");
    // Values of a kind share one group code, so a reader can tell them apart only by position. The
    // order of these calls is part of the format, and each kind is split where another has to come
    // between.
    addIntegers(kDataVersion, kViewMode);
    addPoints(kTarget, kPointCount);
    addReals(kTwist, kSnapAngle);
    addIntegers(kViewMode, kHiddenLinesInPlot);
    addReals(kSnapAngle, kRealCount);
    addIntegers(kHiddenLinesInPlot, kIntegerCount);
    // Opens a second list inside the first for the names of the frozen layers. It is written even
    // when no layer is frozen, and both lists are closed together at the end.
    data.add(OdResBuf::kDxfXdControlString, "{");
    for (const OdDbObjectId layer : viewport.frozenLayers()) {
        // An id that does not lead to a table record has no name to give and is passed over.
        if (const auto record = OdDbSymbolTableRecord::cast(layer.openObject()))
            data.add(OdResBuf::kDxfXdLayerName, record->getName());
    }
    data.add(OdResBuf::kDxfXdControlString, "}").add(OdResBuf::kDxfXdControlString, "}");
    return data.first();
}
