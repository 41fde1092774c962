#pragma once

#include "sdk/entities/curves/OdDbLine.h"
#include "trackers/previews/rectangles/LuElasticRectangTracker.h"

/// A rectangle in any RECTANG_COMMAND_DATA::Mode, whose last point is the cursor. Those about a centre have a guide
/// line.
class CLuElasticRectangExtendedTracker : public CLuElasticRectangTracker {
public:
    CLuElasticRectangExtendedTracker(CLuEdInputTracker* parent, CLuDocument* document, const OdGePoint3d& firstCorner,
                                     OdGePoint3d thirdPoint, OdGePoint3d otherCorner, OdGePoint3d centre,
                                     double chamfer1, double chamfer2, double elevation, double fillet,
                                     double thickness, double width, double rotation, int mode);

    void setValue(const OdGePoint3d& cursor) override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    /// Renews the guide line.
    void drawLine(OdGePoint3d cursor, const OdGeVector3d& sideA, const OdGeVector3d& sideB);

    OdGePoint3d getStartPoint() const { return firstPoint(); }
    /// Of the guide line; the origin while there is none.
    OdGePoint3d getEndPoint() const { return m_guide ? m_guide->endPoint() : OdGePoint3d::kOrigin; }

private:
    OdGePoint3d guideEndToward(const OdGePoint3d& cursor);

    OdDbLinePtr m_guide;
};
