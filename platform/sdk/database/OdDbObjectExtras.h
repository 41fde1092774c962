#pragma once

#include "sdk/database/OdDbOwned.h"
#include "sdk/runtime/OdReactorList.h"

/// The members of an object that most objects never need.
struct OdDbObject::Extras {
    /// The data of all applications, each led by its name.
    OdResBufPtr xData;
    OdResBufPtr keptGroups;
    OdDbOwned extensionDictionary;
    OdDbObjectIdArray persistentReactors;
    std::unique_ptr<OdReactorList<OdDbObjectReactor>> reactors;
};
