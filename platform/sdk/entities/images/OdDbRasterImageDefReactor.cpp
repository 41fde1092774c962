/*
 * Has an image drawn again when its definition changes, by recording a graphics change on the
 * owner, and files the owner's id.
 */
#include "sdk/entities/images/OdDbRasterImageDefReactor.h"

#include "sdk/database/OdDbEntity.h"
#include "sdk/database/OdDbFiler.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbRasterImageDefReactor, OdDbObject, "AcDbRasterImageDefReactor", "IMAGEDEF_REACTOR");

void OdDbRasterImageDefReactor::modified(const OdDbObject*)
{
    if (const OdDbEntityPtr image = OdDbEntity::cast(ownerId().openObject(OdDb::kForWrite, false, true)))
        image->recordGraphicsModified();
}

void OdDbRasterImageDefReactor::describe(OdDbFiler& filer)
{
    OdDbObject::describe(filer);
    // Filers that do not work on a file get the base data alone.
    if (!filer.isFile())
        return;
    int classVersion = 2;
    // A local copy: what loading puts here does not change the owner.
    OdDbObjectId image = ownerId();
    filer.subclass("AcDbRasterImageDefReactor");
    filer.field(90, classVersion);
    filer.field(330, image);
}
