#pragma once

#include "dyninput/dimension/LuCustomDimInputData.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"

class CLuDocument;
class CLuDynamicInputTracker;

namespace workbench {

/// While a circle's radius is asked, dynamic input shows the diameter across the circle beside the radius, and a
/// diameter typed into its box answers with half of it. Lives as long as the request; without dynamic input in the
/// document it does nothing.
class CircleSizeDimensions {
public:
    CircleSizeDimensions(CLuDocument* document, const OdGePoint3d& center, const OdGeVector3d& normal);
    ~CircleSizeDimensions();
    CircleSizeDimensions(const CircleSizeDimensions&) = delete;
    CircleSizeDimensions& operator=(const CircleSizeDimensions&) = delete;

    /// The cursor is at the point: the radius runs to it.
    void follow(const OdGePoint3d& point);

private:
    /// Only looked up in the trackers' map, never used: it may be gone by the end.
    const CLuDocument* m_document;
    CLuDynamicInputTracker* m_tracker;
    OdGePoint3d m_center;
    OdGeVector3d m_normal;
    OdDbAlignedDimensionPtr m_radius;
    OdDbAlignedDimensionPtr m_diameter;
    CLuCustomDimInputData m_radiusData;
    CLuCustomDimInputData m_diameterData;
};

} // namespace workbench
