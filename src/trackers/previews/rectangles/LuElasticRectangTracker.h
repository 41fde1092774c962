#pragma once

#include "trackers/previews/rectangles/LuElasticTracker.h"
#include "trackers/previews/rectangles/RectangCommandData.h"

/// A rectangle to the cursor as it will be made: with its chamfers or fillets, elevation, thickness and width.
class CLuElasticRectangTracker : public CLuElasticTracker {
public:
    CLuElasticRectangTracker(CLuEdInputTracker* parent, CLuDocument* document, const OdGePoint3d& firstCorner,
                             OdGePoint3d otherCorner, double chamfer1, double chamfer2, double elevation, double fillet,
                             double thickness, double width, double rotation);

    void drawRectangle(OdGePoint3d corner, const OdGeVector3d& sideA, const OdGeVector3d& sideB) override;

protected:
    RECTANG_COMMAND_DATA& data() { return m_data; }
    /// Rebuilds the polyline from the record, with this as its other corner.
    void stretchTo(const OdGePoint3d& corner);

private:
    RECTANG_COMMAND_DATA m_data;
};
