#include "workbench/commands/CircleSizeDimensions.h"

#include "dyninput/LuDynamicInputTracker.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/database/values/OdUnitsFormatter.h"
#include "sdk/geometry/OdGeConstants.h"

namespace workbench {
namespace {

// What is typed goes on with the decimals it had.
constexpr int kTypedPrecision = 8;

/// Half the typed diameter, in the drawing's units; what cannot be read goes on as it was typed.
CLuString halved(const CLuDatabase* database, const CLuString& typed)
{
    const CLuUnitsFormatter* units = database ? database->GetUnitsFormatter() : nullptr;
    double diameter = 0;
    CLuString radius;
    if (!units || units->ParseDistance(diameter, typed) != LuResult::kNormal ||
        units->FormatDistance(radius, CLuUnitsFormatter::kDrawingSetting, kTypedPrecision,
                              OdUnitsFormatter::kNoTrailingZeros, diameter / 2) != LuResult::kNormal)
        return typed;
    return radius;
}

} // namespace

CircleSizeDimensions::CircleSizeDimensions(CLuDocument* document, const OdGePoint3d& center, const OdGeVector3d& normal)
    : m_document(document), m_tracker(CLuDynamicInputTracker::GetTracker(document)), m_center(center), m_normal(normal),
      m_radius(OdDbAlignedDimension::createObject()), m_diameter(OdDbAlignedDimension::createObject())
{
    if (!m_tracker)
        return;
    // The radius is the line the cursor drags; the diameter a dimension of its own across the circle.
    m_radiusData.setDimension(m_radius);
    m_radiusData.setBitFlags(OdDbDimData::kDimIsResultantLength | OdDbDimData::kDimIsFocal);
    m_diameterData.setDimension(m_diameter);
    m_diameterData.setBitFlags(OdDbDimData::kDimIsDeltaLength);
    const CLuDatabase* database = document->GetDatabase();
    m_diameterData.SetCustomInputStringFunction([database](const CLuString& typed) { return halved(database, typed); });
    follow(center);
    m_tracker->setCustomDimInputData({&m_radiusData, &m_diameterData});
    m_tracker->setCustomDimInput(true);
}

CircleSizeDimensions::~CircleSizeDimensions()
{
    // The tracker may have gone with its document while the request was cancelled; it is looked up again.
    CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::GetTracker(m_document);
    if (!tracker || tracker != m_tracker)
        return;
    tracker->setCustomDimInput(false);
    tracker->setCustomDimInputData({});
}

void CircleSizeDimensions::follow(const OdGePoint3d& point)
{
    const OdGeVector3d toPoint = point - m_center;
    m_radius->setXLine1Point(m_center);
    m_radius->setXLine2Point(point);
    m_radius->setDimLinePoint(point);
    m_diameter->setXLine1Point(m_center - toPoint);
    m_diameter->setXLine2Point(point);
    // Beside the diameter, a quarter turn on from the cursor. The side of a dimension is read from its first point,
    // so the dimension line passes square beside that point.
    OdGeVector3d aside = toPoint;
    m_diameter->setDimLinePoint(m_center - toPoint + aside.rotateBy(kHalfPi, m_normal));
}

} // namespace workbench
