#pragma once

#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "trackers/previews/LuChainedPreview.h"

/// The outline of a raster image that is being attached: a rectangle of the image's size, parallel to the working
/// plane. The derived previews decide from the cursor where it lies, how large it is or how it is turned.
///
/// The insertion point is the caller's: it must outlive the preview, and may change meanwhile.
class CLuElasticImageTracker : public CLuChainedPreview {
public:
    /// `width` and `height` are the image's at scale 1, in drawing units.
    CLuElasticImageTracker(CLuEdInputTracker* parent, CLuDocument* doc, const OdGePoint3d& insertionPoint, double width,
                           double height);
    ~CLuElasticImageTracker() override;

    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    /// Shows the outline from `corner`, turned by `rotation` about the plane's normal and scaled.
    void drawRectangle(const OdGePoint3d& corner, double rotation, double scale);

protected:
    const OdGePoint3d& insertionPoint() const { return *m_insertionPoint; }
    /// Whether the cursor is that point, where no size or direction can be taken from it.
    static bool isSamePoint(const OdGePoint3d& cursor, const OdGePoint3d& point);

private:
    OdDbPolylinePtr m_outline = OdDbPolyline::createObject();
    double m_width;
    double m_height;
    const OdGePoint3d* m_insertionPoint;
};
