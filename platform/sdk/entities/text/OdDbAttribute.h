#pragma once

#include "sdk/entities/text/OdDbTaggedText.h"

class OdDbAttributeDefinition;

/// A value that one block reference shows. It lies in the same space as the reference, not in the block's.
class OdDbAttribute : public OdDbTaggedText {
    ODRX_DECLARE_MEMBERS(OdDbAttribute);

    /// Becomes what the definition describes, with its default value, placed by the reference's block transformation.
    OdResult setAttributeFromBlock(const OdDbAttributeDefinition* definition, const OdGeMatrix3d& blockTransform);
    /// Follows its reference from one placement to another: transforms it in place, keeping its alignment.
    OdResult setAttributeFromBlock(const OdGeMatrix3d& blockTransform);

    OdResult getGeomExtents(OdGeExtents3d& extents) const override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void describe(OdDbFiler& filer) override;
};

using OdDbAttributePtr = OdSmartPtr<OdDbAttribute>;
