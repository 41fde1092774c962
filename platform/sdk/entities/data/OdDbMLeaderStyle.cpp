#include "sdk/entities/data/OdDbMLeaderStyle.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/runtime/OdRxClass.h"

#include <array>
#include <cmath>
#include <numbers>
#include <optional>

ODRX_DEFINE_STORED_MEMBERS(OdDbMLeaderStyle, OdDbObject, "AcDbMLeaderStyle", "MLEADERSTYLE");

namespace {

/// A file holds a segment's angle constraint as its angle in radians; each kind is so many steps of 15 degrees.
constexpr double kAngleStep = std::numbers::pi / 12;
constexpr std::array kAngleTypes = {OdDbMLeaderStyle::kAny, OdDbMLeaderStyle::k15, OdDbMLeaderStyle::k30,
                                    OdDbMLeaderStyle::k45,  OdDbMLeaderStyle::k60, OdDbMLeaderStyle::k90,
                                    OdDbMLeaderStyle::kHorz};

std::optional<OdDbMLeaderStyle::SegmentAngleType> angleTypeOf(double radians)
{
    if (!std::isfinite(radians))
        return {};
    const double steps = radians / kAngleStep;
    for (const OdDbMLeaderStyle::SegmentAngleType type : kAngleTypes)
        if (std::abs(steps - static_cast<int>(type)) < 1e-6)
            return type;
    return {};
}

void describeAngleType(OdDbFiler& filer, int code, OdDbMLeaderStyle::SegmentAngleType& type)
{
    if (!filer.isFile()) {
        filer.field(code, type);
        return;
    }
    double radians = static_cast<int>(type) * kAngleStep;
    // Rounded, 15 degrees would read as no constraint at all.
    if (!filer.exact(code, radians) || !filer.isLoading())
        return;
    if (const auto read = angleTypeOf(radians)) {
        type = *read;
    } else {
        type = OdDbMLeaderStyle::kAny;
        filer.noteRepair(QString("A multileader style's segment angle of %1 radians, no multiple of 15 degrees that a "
                                 "style offers, was read as any angle.")
                             .arg(radians));
    }
}

} // namespace

void OdDbMLeaderStyle::setSettings(const Settings& settings)
{
    assertWriteEnabled();
    m_settings = settings;
}

// In the order in which other programs write them; what the style does not model stays among the kept groups.
void OdDbMLeaderStyle::describe(OdDbFiler& filer)
{
    OdDbObject::describe(filer);
    filer.subclass("AcDbMLeaderStyle");
    filer.field(171, m_settings.drawMLeaderOrderType);
    filer.field(172, m_settings.drawLeaderOrderType);
    filer.field(90, m_settings.maxLeaderSegmentsPoints);
    describeAngleType(filer, 40, m_settings.firstSegmentAngleConstraint);
    describeAngleType(filer, 41, m_settings.secondSegmentAngleConstraint);
    filer.field(296, m_settings.annotative);
}
