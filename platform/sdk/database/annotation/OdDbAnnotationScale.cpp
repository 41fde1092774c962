/*
 * Turns a stored scale into a separate context by copying its name and units and noting its id, so
 * later edits to the context leave the record alone.
 */
#include "sdk/database/annotation/OdDbAnnotationScale.h"

#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_MEMBERS(OdDbAnnotationScale, OdRxObject);

OdDbAnnotationScalePtr OdDbAnnotationScale::of(OdDbObjectId scale)
{
    const auto stored = scale.openAs<OdDbScale>();
    if (!stored)
        return nullptr;
    OdDbAnnotationScalePtr context = createObject();
    context->m_name = stored->scaleName();
    context->m_paperUnits = stored->paperUnits();
    context->m_drawingUnits = stored->drawingUnits();
    context->m_id = scale;
    return context;
}
