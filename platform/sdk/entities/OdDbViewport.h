#pragma once

#include "sdk/database/OdDbEntity.h"
#include "sdk/database/tables/OdDbViewHolder.h"

class OdDbAnnotationScale;

/// A window on a sheet that shows the model. The first one of a sheet is not seen: it holds the view of the sheet.
/// It draws only its frame; whoever draws the sheet draws the model through `modelToPaper`.
class OdDbViewport : public OdDbEntity, public OdDbViewHolder {
    ODRX_DECLARE_MEMBERS(OdDbViewport);

    enum ShadePlotType : int { kAsDisplayed = 0, kWireframe = 1, kHidden = 2, kRendered = 3 };
    enum StandardScaleType : int { kScaleToFit = 0, k1_1 = 2 };

    // The frame, on the paper

    OdGePoint3d centerPoint() const { return m_center; }
    void setCenterPoint(const OdGePoint3d& center) { update(m_center, center); }
    double width() const { return m_width; }
    void setWidth(double width) { update(m_width, width); }
    double height() const { return m_height; }
    void setHeight(double height) { update(m_height, height); }
    /// A closed entity that takes the frame's place. It gets the viewport as a persistent reactor.
    OdDbObjectId nonRectClipEntityId() const { return m_clipEntity; }
    void setNonRectClipEntityId(OdDbObjectId entity);
    bool isNonRectClipOn() const;

    bool isOn() const { return !(m_status & kOff); }
    void setOn(bool on = true) { setStatus(kOff, !on); }
    /// The user cannot zoom or pan inside it.
    bool isLocked() const { return m_status & kLocked; }
    void setLocked(bool locked = true) { setStatus(kLocked, locked); }
    bool isOverall() const;
    /// 1 for the overall viewport, and counting on from there; 0 when it is on no sheet.
    int number() const;
    ShadePlotType shadePlot() const { return m_shadePlot; }
    void setShadePlot(ShadePlotType type) { update(m_shadePlot, type); }

    // The model in it

    /// Paper units for one unit of the model.
    double customScale() const { return m_height / viewHeight(); }
    void setCustomScale(double scale);
    void setStandardScale(StandardScaleType scale);
    /// Fits the model into the frame.
    void zoomExtents();
    OdGeMatrix3d modelToPaper() const;
    /// The drawing's current one when the viewport has none of its own; may be null.
    OdSmartPtr<OdDbAnnotationScale> annotationScale() const;
    /// Throws eInvalidInput for a scale that is in no drawing's list.
    void setAnnotationScale(const OdDbAnnotationScale* scale);

    const OdDbObjectIdArray& frozenLayers() const { return m_frozenLayers; }
    bool isLayerFrozenInViewport(OdDbObjectId layer) const { return m_frozenLayers.contains(layer); }
    void freezeLayersInViewport(const OdDbObjectIdArray& layers);
    void thawLayersInViewport(const OdDbObjectIdArray& layers);

    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    std::vector<Edge> edges() const override;
    OdResult getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pickPoint,
                            const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                            OdGePoint3dArray& points) const override;
    /// The corners, counter-clockwise from the lower left, then the middle. Stretching leaves the model where it is.
    OdResult getGripPoints(OdGePoint3dArray& points) const override;
    OdResult moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset) override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void describe(OdDbFiler& filer) override;
    bool subLoaded() override;
    void subClose() override;
    OdResult subErase(bool erasing) override;
    void modified(const OdDbObject* subject) override;
    void erased(const OdDbObject* subject, bool erasing) override;

protected:
    /// Moves and scales the frame, which stays upright. The view is not touched, so its scale changes with the frame.
    OdResult subTransformBy(const OdGeMatrix3d& matrix) override;
    void announceViewChange() override { assertWriteEnabled(); }
    double aspectRatio() const override { return m_width > 0 && m_height > 0 ? m_width / m_height : 1; }
    void adoptAspectRatio(double ratio) override;

private:
    friend class OdDbLayout;
    enum Status { kLocked = 0x4000, kAlwaysSet = 0x8000, kNonRectClip = 0x10000, kOff = 0x20000 };

    void setStatus(Status bit, bool on) { update(m_status, on ? m_status | bit : m_status & ~bit); }
    void describeStatus(OdDbFiler& filer);
    void takeViewFromExtendedData();
    void watchClipEntity();
    OdGePoint3dArray corners() const;
    OdDbEntityPtr frame() const;
    /// Changes the frame and leaves the model where it is on the paper.
    void reframe(const OdGeExtents3d& box);

    OdGePoint3d m_center;
    double m_width = 1;
    double m_height = 1;
    int m_status = kAlwaysSet; ///< Without the bits that stand for the view's mode and the aids.
    int m_numberInFile = 0;
    OdDbObjectIdArray m_frozenLayers;
    OdDbObjectId m_clipEntity;
    OdString m_styleSheet;
    ShadePlotType m_shadePlot = kAsDisplayed;
};

using OdDbViewportPtr = OdSmartPtr<OdDbViewport>;
