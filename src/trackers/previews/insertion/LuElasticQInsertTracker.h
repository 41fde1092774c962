#pragma once

#include "kernel/trackers/LuTracker.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/geometry/OdGePlane.h"
#include "sdk/geometry/OdGeScale3d.h"

#include <vector>

class CLuDocument;

/// The block that is being inserted, at the cursor, as a reference in no database. It offers the block's base point
/// and the insertion grips of a block with parameters as the point to insert by; releasing Ctrl (the Command key)
/// takes the next one, which then lies under the cursor.
///
/// The command installs it for its requests and owns it. `DisableUpdate(true)` puts the reference into the space that
/// was current at construction and stops following the cursor; `DisableUpdate(false)` takes it out again.
class CLuElasticQInsertTracker : public CLuTracker {
public:
    /// A point to insert by, in the block's coordinates.
    struct CyclePoint {
        OdGePoint3d point;
        /// Larger keys are offered first.
        unsigned key = 0;
    };
    /// The key of the block's base point.
    static constexpr unsigned kBasePointKey = 999;

    CLuElasticQInsertTracker(CLuDocument* doc, OdDbObjectId& blockId, const OdGeScale3d& scale, double rotation);
    ~CLuElasticQInsertTracker() override;

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;

    /// Follows the cursor, with the chosen point under it. Releasing Ctrl takes the next point to insert by.
    virtual void setValue(const OdGePoint3d& cursor);

    /// The reference in no database; or, while there is none, the one in the drawing; null when neither is there.
    OdDbBlockReferencePtr GetBlockRef(OdDb::OpenMode mode) const;
    /// Steps on to the next point to insert by; zeros when the block offers none.
    CyclePoint GetNextCyclePoint();
    /// From now on the reference is placed with this vector of the block under the cursor.
    void OverrideInsertionPoint(const OdGeVector3d& candidate, unsigned key);
    /// The vector of the point inserted by.
    OdGeVector3d GetBaseReferenceVector() const { return -m_offset; }
    void DisableUpdate(bool disable);
    OdGePlane GetWorkingPlane() const { return m_plane; }
    /// Whether a point to insert by has been chosen since construction.
    bool IsCycled() const { return m_cycled; }
    const std::vector<CyclePoint>& GetCyclePoints() const { return m_candidates; }

    /// Between an angle in a working plane and the rotation of an entity whose normal is the plane's.
    static double AngleToRotation(const OdGePlane& plane, double angle);
    static double RotationToAngle(const OdGePlane& plane, double rotation);
    /// Brings the reference's attributes from its placement `before` to the present one.
    static void MoveAttributes(const OdDbBlockReference& reference, const OdGeMatrix3d& before);

protected:
    CLuDocument* document() const { return m_document; }
    const OdGePoint3d& insertionPoint() const { return m_insertionPoint; }
    void setInsertionPoint(const OdGePoint3d& point) { m_insertionPoint = point; }
    const OdGeVector3d& offset() const { return m_offset; }
    void markValueSet() { m_valueSet = true; }

private:
    void collectCandidates(OdDbObjectId block);

    CLuDocument* m_document;
    OdDbBlockReferencePtr m_preview;
    OdDbObjectId m_committed;
    OdGePoint3d m_insertionPoint;
    OdGeVector3d m_offset;
    unsigned m_insertionKey = 0;
    OdDbObjectId m_targetBlock;
    OdGePlane m_plane;
    OdGeMatrix3d m_savedTransform;
    bool m_updatesDisabled = false;
    std::vector<CyclePoint> m_candidates;
    int m_counter = 0;
    bool m_cycled = false;
    bool m_annotative = false;
    bool m_valueSet = false;
};
