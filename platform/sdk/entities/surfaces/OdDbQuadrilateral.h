#pragma once

#include "sdk/database/OdDbEntity.h"
#include "sdk/database/OdDbFileForm.h"

#include <array>

/// What solids, traces and faces share: four corners, which are their grips. A triangle has its third one twice.
class OdDbQuadrilateral : public OdDbEntity {
public:
    static constexpr int kCorners = 4;

    std::vector<Edge> edges() const override;
    OdResult getGripPoints(OdGePoint3dArray& points) const override;
    OdResult moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset) override;

protected:
    using Corners = std::array<OdGePoint3d, kCorners>;

    /// The corners in the order in which the sides join them.
    virtual Corners outline() const { return m_corners; }
    OdResult getCorner(int index, OdGePoint3d& point) const;
    OdResult setCorner(int index, const OdGePoint3d& point);
    OdResult subTransformBy(const OdGeMatrix3d& matrix) override;
    /// A file holds the corners in the plane system of the normal, and may leave out the fourth.
    void describeCorners(OdDbFiler& filer, const OdGeVector3d& normal);

    Corners m_corners;

private:
    std::array<OdDbFileForm<OdGePoint3d>, kCorners> m_cornersInFile;
};
