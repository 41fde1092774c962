#pragma once

#include "sdk/database/OdDbEntity.h"

/// The polyline that a preview starts from: given by its id, or as an object, which need not be in a drawing yet.
/// An object that is no entity throws OdError_NotThatKindOfClass.
struct CLuPlineSource {
    CLuPlineSource(OdDbObjectId id) : entity(id.openObject()) {}
    template <class Object>
    CLuPlineSource(const OdSmartPtr<Object>& object) : entity(object)
    {}

    OdDbEntityPtr entity;
};
