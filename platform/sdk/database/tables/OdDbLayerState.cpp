#include "sdk/database/tables/OdDbLayerState.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbXrecord.h"
#include "sdk/database/tables/OdDbLayerStateManager.h"
#include "sdk/database/tables/OdDbLayerStateRecord.h"
#include "sdk/database/values/OdResBuf.h"

OdResult OdDbLayerState::save(OdDbDatabase* database, const OdString& name, int mask, const OdString& description)
{
    OdDbLayerStateManager manager(database);
    if (const OdResult result = manager.saveLayerState(name, mask); result != eOk)
        return result;
    return manager.setLayerStateDescription(name, description);
}

int OdDbLayerState::mask(const OdDbDatabase* database, const OdString& name)
{
    const OdDbXrecordPtr state = OdDbLayerStateRecord::open(database, name, OdDb::kForRead);
    return state ? OdDbLayerStateRecord::read(*state).mask : kNone;
}

OdResult OdDbLayerState::setMask(OdDbDatabase* database, const OdString& name, int mask)
{
    return OdDbLayerStateRecord::setItem(database, name, OdResBuf::newRb(OdDbLayerStateRecord::kMaskCode, mask));
}

OdString OdDbLayerState::description(const OdDbDatabase* database, const OdString& name)
{
    const OdDbXrecordPtr state = OdDbLayerStateRecord::open(database, name, OdDb::kForRead);
    return state ? OdDbLayerStateRecord::read(*state).description : OdString();
}

OdResult OdDbLayerState::setDescription(OdDbDatabase* database, const OdString& name, const OdString& description)
{
    return OdDbLayerStateRecord::setItem(database, name,
                                         OdResBuf::newRb(OdDbLayerStateRecord::kDescriptionCode, description));
}
