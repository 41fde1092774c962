#pragma once

#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "trackers/previews/LuChainedPreview.h"

class CLuDatabase;

/// A plain rectangle from a fixed corner to the cursor, turned by a fixed angle in the working plane.
class CLuElasticTracker : public CLuChainedPreview {
public:
    CLuElasticTracker(CLuEdInputTracker* parent, CLuDocument* document, const OdGePoint3d& firstPoint,
                      OdGePoint3d secondPoint, double rotation);
    ~CLuElasticTracker() override;

    /// Off, the rectangle has the drawing's current properties again.
    void setContinuousLine(CLuDatabase* database, bool on);

    void setValue(const OdGePoint3d& cursor) override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    /// Fills the empty polyline. The sides lead away from the first point, and `corner` lies opposite it.
    virtual void drawRectangle(OdGePoint3d corner, const OdGeVector3d& sideA, const OdGeVector3d& sideB);

protected:
    CLuDocument* document() const { return m_document; }
    const OdDbPolylinePtr& polyline() const { return m_polyline; }
    /// Null while there is no rectangle to show.
    const OdDbPolyline* shownPolyline() const;
    const OdGePoint3d& firstPoint() const { return m_firstPoint; }
    const OdGePoint3d& secondPoint() const { return m_secondPoint; }

private:
    OdSmartPtr<CLuDocument> m_document;
    OdDbPolylinePtr m_polyline = OdDbPolyline::createObject();
    OdGePoint3d m_firstPoint;
    OdGePoint3d m_secondPoint;
    double m_rotation;
};
