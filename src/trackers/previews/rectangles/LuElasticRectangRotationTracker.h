#pragma once

#include "trackers/previews/rectangles/LuElasticRectangTracker.h"

/// A square whose side is the distance of the two corners, turned to the cursor's direction less the base angle.
/// The sense in which the drawing counts angles does not change it.
class CLuElasticRectangRotationTracker : public CLuElasticRectangTracker {
public:
    CLuElasticRectangRotationTracker(CLuEdInputTracker* parent, CLuDocument* document, const OdGePoint3d& firstCorner,
                                     OdGePoint3d otherCorner, double chamfer1, double chamfer2, double elevation,
                                     double fillet, double thickness, double width, double rotation, bool clockwise,
                                     double baseAngle);

    void setValue(const OdGePoint3d& cursor) override;

private:
    double m_baseAngle;
};
