#pragma once

#include "sdk/graphics/OdGiProjection.h"

class CLuView;

/// The set-up with which drawables are rendered away from a view: a camera and a size.
class CLuViewDrawInfo {
public:
    /// How a tracker's drawables look.
    enum DrawDecoration { kPlain = 0, kHighlighted = 4, kFaded = 8 };

    void InitializeFromLuView(const CLuView* view);
    /// False, and no change, when the id is not that of a viewport with a usable camera.
    bool InitializeFromDbViewport(OdDbObjectId viewport, int width, int height);
    /// Shows a box in eye coordinates.
    void SetViewExtents(const OdGeExtents3d& eyeBox);

    const OdGiProjection& GetProjection() const { return m_projection; }
    /// For a picture of another size, which shows at least the field that was asked for.
    OdGiProjection GetAdjustedProjectionMatrix(const QSize& size) const;
    OdGeMatrix3d GetWorldToEyeTransform() const { return m_projection.getWorldToEyeTransform(); }

private:
    /// Before the projection widened its field.
    OdGiCamera m_camera;
    OdGiProjection m_projection;
};
