/*
 * Makes an attribute from its definition and a block's transform, and lets its display state
 * decide whether it has extents and is drawn.
 */
#include "sdk/entities/text/OdDbAttribute.h"

#include "sdk/entities/text/OdDbAttributeDefinition.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbAttribute, OdDbText, "AcDbAttribute", "ATTRIB");

OdResult OdDbAttribute::setAttributeFromBlock(const OdDbAttributeDefinition* definition,
                                              const OdGeMatrix3d& blockTransform)
{
    if (!definition)
        return eInvalidInput;
    // Copied before transforming, because the transform must act on the definition's geometry.
    setPropertiesFrom(definition);
    setTaggedTextFrom(definition);
    const OdResult result = subTransformBy(blockTransform);
    adjustAlignment();
    return result;
}

OdResult OdDbAttribute::setAttributeFromBlock(const OdGeMatrix3d& blockTransform)
{
    // For an attribute already filled in; the alignment is adjusted even if the transform fails.
    const OdResult result = subTransformBy(blockTransform);
    adjustAlignment();
    return result;
}

OdResult OdDbAttribute::getGeomExtents(OdGeExtents3d& extents) const
{
    return isDisplayed(database()) ? OdDbTaggedText::getGeomExtents(extents) : eInvalidExtents;
}

bool OdDbAttribute::subWorldDraw(OdGiWorldDraw* draw) const
{
    // A hidden attribute reports true, meaning that nothing remains to be drawn.
    return !isDisplayed(draw->database()) || OdDbTaggedText::subWorldDraw(draw);
}

void OdDbAttribute::describe(OdDbFiler& filer)
{
    describeTagged(filer, "AcDbAttribute", nullptr);
}
