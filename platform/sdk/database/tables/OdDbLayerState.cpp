#include "sdk/database/tables/OdDbLayerState.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbXrecord.h"
#include "sdk/database/tables/OdDbLayerStateManager.h"
#include "sdk/database/values/OdResBuf.h"

namespace {

constexpr const char* kStatesKey = "ACAD_LAYERSTATES";

enum Code : int { kMaskCode = 91, kDescriptionCode = 301 };

OdDbDictionaryPtr statesOf(const OdDbDatabase* database, OdDb::OpenMode mode)
{
    const OdDbObjectPtr table = database->getLayerTableId().openObject(mode);
    if (!table)
        return nullptr;
    const OdDbDictionaryPtr extensions = OdDbDictionary::cast(table->openExtensionDictionary(mode));
    if (!extensions)
        return nullptr;
    return mode == OdDb::kForWrite ? extensions->openOrAddDictionary(kStatesKey)
                                   : OdDbDictionary::cast(extensions->getAt(kStatesKey, mode));
}

OdDbXrecordPtr stateOf(const OdDbDatabase* database, const OdString& name, OdDb::OpenMode mode)
{
    const OdDbDictionaryPtr states = statesOf(database, OdDb::kForRead);
    return states ? OdDbXrecord::cast(states->getAt(name, mode)) : nullptr;
}

OdResBufPtr itemOf(const OdDbXrecord& state, int code)
{
    for (OdResBufPtr item = state.rbChain(); item; item = item->next()) {
        if (item->restype() == code)
            return item;
    }
    return nullptr;
}

OdResBufPtr itemsOf(int mask, const OdString& description)
{
    return OdResBufBuilder().add(kMaskCode, mask).add(kDescriptionCode, description).first();
}

} // namespace

bool OdDbLayerState::has(const OdDbDatabase* database, const OdString& name)
{
    return stateOf(database, name, OdDb::kForRead);
}

OdResult OdDbLayerState::save(OdDbDatabase* database, const OdString& name, int mask, const OdString& description)
{
    if (name.isEmpty())
        return eInvalidInput;
    const OdDbDictionaryPtr states = statesOf(database, OdDb::kForWrite);
    if (!states)
        return eNotApplicable;
    const OdDbXrecordPtr state = OdDbXrecord::createObject();
    state->setFromRbChain(itemsOf(mask, description));
    states->setAt(name, state);
    return eOk;
}

int OdDbLayerState::mask(const OdDbDatabase* database, const OdString& name)
{
    const OdDbXrecordPtr state = stateOf(database, name, OdDb::kForRead);
    const OdResBufPtr item = state ? itemOf(*state, kMaskCode) : nullptr;
    return item ? item->getInt32() : kNone;
}

OdResult OdDbLayerState::setMask(OdDbDatabase* database, const OdString& name, int mask)
{
    const OdDbXrecordPtr state = stateOf(database, name, OdDb::kForWrite);
    if (!state)
        return eKeyNotFound;
    state->setFromRbChain(itemsOf(mask, description(database, name)));
    return eOk;
}

OdString OdDbLayerState::description(const OdDbDatabase* database, const OdString& name)
{
    const OdDbXrecordPtr state = stateOf(database, name, OdDb::kForRead);
    const OdResBufPtr item = state ? itemOf(*state, kDescriptionCode) : nullptr;
    return item ? item->getString() : OdString();
}

bool OdDbLayerStateManager::getLayerStateNames(OdStringArray& names, bool includeHidden, bool includeXref) const
{
    names.clear();
    const OdDbDictionaryPtr states = statesOf(m_database, OdDb::kForRead);
    if (!states)
        return true;
    for (const auto& [name, state] : states->entries()) {
        if (!includeXref && QString(name).contains('|'))
            continue;
        if (!includeHidden && (OdDbLayerState::mask(m_database, name) & OdDbLayerState::kHidden))
            continue;
        names.append(name);
    }
    return true;
}
