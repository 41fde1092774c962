#pragma once

#include "kernel/views/LuView.h"
#include "sdk/database/OdGiDrawable.h"

#include <vector>

class OdGeBoundBlock3d;

/// A view of a list of drawables of its own, which need not be in a block: a render window's. Its camera and pixels
/// are those of any view; the block it was made for only gives the drawing that the drawables read their layers and
/// styles from.
class CLuDrawableView : public CLuView {
    ODRX_DECLARE_MEMBERS(CLuDrawableView);

    /// How surfaces are to be shown.
    enum RenderMode { kWireframe, kGouraudShaded, kGouraudShadedWithWireframe };

    explicit CLuDrawableView(OdDbObjectId block);

    /// In the order drawn.
    void AddDrawable(OdGiDrawablePtr drawable) { m_drawables.push_back(std::move(drawable)); }
    int GetRootDrawableCount() const { return int(m_drawables.size()); }
    const OdGiDrawable* GetRootDrawable(int index) const { return m_drawables.at(std::size_t(index)).get(); }

    /// The world box round all the drawables draw; invalid when they draw nothing finite.
    OdGeExtents3d GetContentExtents() const;
    /// Shows all of a world box, seen along the view's direction, with the usual margin.
    void FitTo(const OdGeBoundBlock3d& box);

    RenderMode GetRenderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode mode) { m_renderMode = mode; }

private:
    std::vector<OdGiDrawablePtr> m_drawables;
    RenderMode m_renderMode = kWireframe;
};

using CLuDrawableViewPtr = OdSmartPtr<CLuDrawableView>;
