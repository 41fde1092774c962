/*
 * Gives the frame a type that changes only with write access, and describes it after the entity's
 * data as an unstored field.
 */
#include "sdk/entities/data/OdDbOle2Frame.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbOle2Frame, OdDbEntity, "AcDbOle2Frame", "");

void OdDbOle2Frame::setType(Type type)
{
    assertWriteEnabled();
    m_type = type;
}

void OdDbOle2Frame::describe(OdDbFiler& filer)
{
    OdDbEntity::describe(filer);
    filer.field(OdDbFiler::kUnstored, m_type);
}
