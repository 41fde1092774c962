#pragma once

#include "sdk/database/OdDbObject.h"

/// An entry of a dictionary that is only its name, as a plot style name is.
class OdDbPlaceHolder : public OdDbObject {
    ODRX_DECLARE_MEMBERS(OdDbPlaceHolder);
};

using OdDbPlaceHolderPtr = OdSmartPtr<OdDbPlaceHolder>;
