#pragma once

#include "sdk/entities/curves/OdDbEllipse.h"
#include "trackers/previews/LuChainedPreview.h"
#include "trackers/previews/ellipses/LuEllipseShape.h"

/// The base of the previews of an ellipse or an elliptical arc parallel to the working plane. Points and vectors are
/// in world coordinates. Nothing is drawn until the ellipse has been given a shape.
class CLuElasticEllipseTracker : public CLuChainedPreview {
public:
    CLuElasticEllipseTracker(CLuEdInputTracker* parent, CLuDocument* document);

    bool subWorldDraw(OdGiWorldDraw* draw) const override;

protected:
    /// A ratio above 1 counts as its reciprocal. A shape that is no ellipse leaves the last one.
    void show(LuEllipseShape shape);
    /// Shows the arc as far as an end angle, and passes the cursor on. An end that is just the start shows the whole
    /// ellipse instead, without the parent's knowing.
    void showArcTo(LuEllipseShape arc, double endAngle, const OdGePoint3d& cursor);

private:
    OdDbEllipsePtr m_ellipse = OdDbEllipse::createObject();
    bool m_hasShape = false;
};
