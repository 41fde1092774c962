#pragma once

#include "sdk/graphics/OdGiWorldDraw.h"

/// The view that is being drawn.
class OdGiViewport {
public:
    virtual ~OdGiViewport() = default;

    virtual OdGeMatrix3d getWorldToEyeTransform() const = 0;
    OdGeMatrix3d getEyeToWorldTransform() const { return getWorldToEyeTransform().inverse(); }
    /// From the target towards the eye.
    OdGeVector3d viewDir() const { return getEyeToWorldTransform().getCsZAxis(); }
    /// How many pixels one world unit covers at a world point.
    virtual double getNumPixelsInUnitSquare(const OdGePoint3d& at) const = 0;
    /// The viewport whose layer settings apply; may be null.
    virtual OdDbObjectId viewportObjectId() const = 0;
};

/// What a drawable draws with in the pass that is repeated for each view.
class OdGiViewportDraw : public OdGiWorldDraw {
public:
    virtual const OdGiViewport& viewport() const = 0;
};
