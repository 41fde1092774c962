#pragma once

#include "kernel/trackers/LuTracker.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/entities/curves/OdDbCurve.h"
#include "sdk/geometry/OdGeMatrix3d.h"

class CLuDocument;

/// The preview of the offset command: while the user chooses the distance or the side, it offsets the curve to the
/// cursor (or by the drawing's fixed offset distance), draws the result with a grey connector from the curve, and
/// leaves the gap and the distance in the document's dynamic-input tracker, whose offset input shows them in a box.
/// The command makes it, starts and stops it and hands it to its request; the tracker holds the two curves.
class CLuDynamicOffsetTracker : public CLuTracker {
public:
    /// The distance curve is measured from; the offset curve is the one offset, in the coordinates that `transform`
    /// takes the results out of. The factors multiply a fixed offset distance on either side.
    CLuDynamicOffsetTracker(OdSmartPtr<OdDbCurve> distanceCurve, OdSmartPtr<OdDbCurve> offsetCurve,
                            OdGeMatrix3d transform, int offsetMode, bool offsetFlag, bool bothSides,
                            bool labelWhenFixed, int positiveFactor, int negativeFactor);
    ~CLuDynamicOffsetTracker() override;

    /// Forgets any earlier preview, and puts dynamic input into its offset state.
    void startTracker();
    /// Ends the offset state of dynamic input.
    void stopTracker();

    /// From the distance curve, as seen along `direction`; positive to its left.
    double getSignedDistance(const OdGePoint3d& point, const OdGeVector3d& direction) const;
    /// Appends the offset curves at the distance, with the offset curve's properties. A Result.
    int getOffsetCurvesToEntityArray(double distance, OdArray<OdSmartPtr<OdDbEntity>>& out) const;

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void DrawTracker(CLuTrackerContext*, const CLuHitTestInfo*) const override {}
    void DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;
    /// Draws one side's offset curves and the connector to the last of them.
    void drawTemporaryEntities(CLuDocument* document, CLuTrackerContext* context,
                               const OdArray<OdSmartPtr<OdDbEntity>>& entities) const;

    /// What the last computation of one side gave.
    enum Result : int { kComputed = 0, kOffsetFailed = 3, kNotComputed = 4 };

    double distance() const { return m_dDistance; }
    const OdArray<OdSmartPtr<OdDbEntity>>& entities() const { return m_entities; }
    const OdArray<OdSmartPtr<OdDbEntity>>& oppositeEntities() const { return m_oppositeEntities; }
    int result() const { return m_nResult; }

private:
    /// An inward offset of a circle past its centre, which has nothing to show.
    bool isPastTheCentre() const;

    OdSmartPtr<OdDbCurve> m_pDistanceCurve;
    OdSmartPtr<OdDbCurve> m_pOffsetCurve;
    OdGeMatrix3d m_transform;
    bool m_bBothSides;
    bool m_bLabelWhenFixed;
    int m_nPositiveFactor;
    int m_nNegativeFactor;
    double m_dDistance = 0;
    double m_dLastDistance = 0;
    OdGePoint3d m_cursorPoint;
    int m_nOffsetMode;
    bool m_bOffsetFlag;
    OdArray<OdSmartPtr<OdDbEntity>> m_entities;
    OdArray<OdSmartPtr<OdDbEntity>> m_oppositeEntities;
    int m_nResult = kNotComputed;
    int m_nOppositeResult = kNotComputed;
};
