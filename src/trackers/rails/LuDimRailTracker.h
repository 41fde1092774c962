#pragma once

#include "kernel/trackers/LuTracker.h"
#include "sdk/database/OdDbObjectId.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/geometry/OdGeVector3d.h"

#include <memory>

namespace LuDimRail {
class SnapStrategy;
}

/// Makes the dimension line of a dimension that is being placed or grip-edited come to rest on the drawing's
/// dimension rails: at every update it moves the input point to the nearest rail, and it shows, as a faint yellow
/// construction line, the dimension line of another dimension that the point went to. Built without a dimension, it
/// takes the dimension whose one grip is being dragged, and snaps only while that drag goes on, so that a tracker kept
/// among a document's screen trackers leaves other input alone.
///
/// The rail settings are read from the drawing when the tracker takes a dimension. An object snap, and a point that
/// another tracker holds, as dynamic input does for a typed length, take precedence over the rails.
class CLuDimRailTracker : public CLuTracker {
public:
    CLuDimRailTracker();
    /// `textDrag`: what moves is the text of a radial or diametric dimension. The dimension must not be null.
    CLuDimRailTracker(OdSmartPtr<OdDbDimension> dimension, bool textDrag);
    /// `objects` are what the dimension measures.
    CLuDimRailTracker(OdSmartPtr<OdDbDimension> dimension, OdArray<OdDbObjectId> objects, bool textDrag);
    ~CLuDimRailTracker() override;

    /// Takes the dimension with the geometry that it is associated with.
    void SetDimension(OdSmartPtr<OdDbDimension> dimension, bool textDrag);
    /// Keeps everything when it is the dimension held already.
    void SetDimension(OdSmartPtr<OdDbDimension> dimension, OdArray<OdDbObjectId> objects, bool textDrag);
    /// The geometry that the dimension's association names.
    static OdArray<OdDbObjectId> getAssocObjIds(OdSmartPtr<OdDbDimension> dimension);
    /// From the point that must lie on a rail to the cursor point.
    void SetOffset(const OdGeVector3d& offset) { m_offset = offset; }

    /// Null while the dimension has no rails.
    const LuDimRail::SnapStrategy* GetStrategy() const { return m_strategy.get(); }

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void DrawTracker(CLuTrackerContext*, const CLuHitTestInfo*) const override {}
    void DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;

private:
    /// Takes the dimension of the one grip being dragged; false when no dimension's grip is.
    bool FollowDraggedGrip(CLuTrackerContext* context);
    /// Offers the strategy the dimensions in view: those near the point at every update, and all of them once.
    void OfferDimensionsNear(CLuTrackerContext* context, const OdGePoint3d& point);
    void Offer(const OdDbObjectIdArray& ids);

    std::unique_ptr<LuDimRail::SnapStrategy> m_strategy;
    OdDbDimensionPtr m_dimension;
    OdGeVector3d m_offset;
    /// Built without a dimension: it works for grip drags only.
    bool m_followsGrips = false;
    /// The last update went to a rail; only then is the rail of another dimension shown.
    bool m_snapped = false;
};
