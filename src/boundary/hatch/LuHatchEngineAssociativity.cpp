/*
 * Takes a hatch off the persistent reactors of its source objects, skipping ids that do not open.
 */
#include "boundary/LuHatchEngine.h"
#include "sdk/database/OdDbObject.h"

void CLuHatchEngine::RemoveAssociativity(OdDbObjectIdArray& ids, OdDbObjectId hatch)
{
    for (const OdDbObjectId id : ids) {
        if (const OdDbObjectPtr source = id.openObject(OdDb::kForWrite))
            source->removePersistentReactor(hatch);
    }
}
