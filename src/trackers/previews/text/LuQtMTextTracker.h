#pragma once

#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/text/OdDbMText.h"
#include "trackers/previews/LuChainedPreview.h"

/// The base of the previews that place a note by a frame: it draws the frame, the command's text and a sample text.
class CLuQtMTextTracker : public CLuChainedPreview {
public:
    CLuQtMTextTracker(CLuEdInputTracker* parent, CLuDocument* document, const OdGePoint3d& firstCorner,
                      OdGePoint3d secondPoint, double angle);

    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    /// Makes the frame anew. The sides lead away from the first corner, and `corner` lies opposite it.
    virtual void drawRectangle(OdGePoint3d corner, const OdGeVector3d& sideA, const OdGeVector3d& sideB,
                               const OdGeVector3d& diagonal);

protected:
    OdGePoint3d m_firstCorner;
    double m_angle;
    /// Both may be null.
    OdDbMTextPtr m_text;
    OdDbMTextPtr m_sample;

private:
    OdDbPolylinePtr m_frame = OdDbPolyline::createObject();
};
