#pragma once

#include "boundary/LuBoundaryHarvesterOverall.h"
#include "sdk/database/OdDbObjectId.h"

/// Filters what reaches the common harvesting: geometry that cannot lie in the plane is dropped, dimensions give only
/// their texts, feature control frames their outline, and blocks are drawn with the usual visibility rules. While a
/// text box is emitted it reports the extents regeneration type, by which the pieces of a box are told apart.
class CLuHarvesterStandard : public CLuBoundaryHarvesterOverall {
public:
    CLuHarvesterStandard(OdDbDatabase* database, const OdGeMatrix3d& plane);

    OdGiRegenType regenType() const override;
    void draw(const OdGiDrawable* drawable) override;
    void processTextRectangle(int count, OdGePoint3d* points, OdGeMatrix3d& matrix) override;
    /// The object whose id the following pieces carry.
    virtual void SetObject(const OdDbObjectId& /*id*/) {}
    void processFcfEntity(const OdGiDrawable* drawable);

protected:
    bool m_bTextRectangle = false;
    bool m_bInsideDimension = false;
};
