#pragma once

#include "sdk/database/OdDbEntity.h"
#include "sdk/database/OdDbOwned.h"

class QImage;

/// Shows the picture of an OdDbRasterImageDef on a parallelogram, within a frame.
class OdDbRasterImage : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(OdDbRasterImage);

    enum ImageDisplayOpt : int { kShow = 1, kShowUnAligned = 2, kClip = 4, kTransparent = 8 };
    enum ClipBoundaryType : int { kInvalid = 0, kRect = 1, kPoly = 2 };

    OdDbObjectId imageDefId() const { return m_definition; }
    /// The image takes the definition's size in pixels and keeps the size of one pixel.
    void setImageDefId(OdDbObjectId definition);

    /// The lower left corner and the two sides of the whole image. So before there is a definition, the sides are
    /// those of one pixel.
    void getOrientation(OdGePoint3d& origin, OdGeVector3d& width, OdGeVector3d& height) const;
    void setOrientation(const OdGePoint3d& origin, const OdGeVector3d& width, const OdGeVector3d& height);

    bool isSetDisplayOpt(ImageDisplayOpt option) const { return m_options & option; }
    void setDisplayOpt(ImageDisplayOpt option, bool on);

    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    /// The frame.
    std::vector<Edge> edges() const override;
    /// The middle, which moves the image, and the four corners, which scale it about the opposite one.
    OdResult getGripPoints(OdGePoint3dArray& points) const override;
    OdResult moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset) override;

    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void describe(OdDbFiler& filer) override;
    OdResult subErase(bool erasing) override;
    void subClose() override;
    bool subLoaded() override { return m_size.x > 0 && m_size.y > 0; }

protected:
    OdResult subTransformBy(const OdGeMatrix3d& matrix) override;

private:
    bool isClipped() const { return m_clipped && isSetDisplayOpt(kClip) && m_clip.size() >= 2; }
    /// The corners of what is shown, in pixels from the upper left corner.
    OdGePoint2dArray outline() const;
    /// The outline in the world, with its first point again at the end.
    OdGePoint3dArray frame() const;
    OdGePoint3dArray corners() const;
    QImage clippedAndFaded(const QImage& picture) const;

    OdGePoint3d m_origin;
    OdGeVector3d m_pixelWidth = OdGeVector3d::kXAxis;
    OdGeVector3d m_pixelHeight = OdGeVector3d::kYAxis;
    OdGeVector2d m_size{1, 1};
    OdDbObjectId m_definition;
    OdDbOwned m_reactor;
    int m_options = kShow | kShowUnAligned;
    int m_brightness = 50;
    int m_contrast = 50;
    int m_fade = 0;
    ClipBoundaryType m_clipType = kRect;
    /// In pixels from the middle of the upper left one.
    OdGePoint2dArray m_clip;
    bool m_clipped = false;
    bool m_clipInverted = false;
};

using OdDbRasterImagePtr = OdSmartPtr<OdDbRasterImage>;
