#pragma once

#include "sdk/entities/surfaces/OdDbFilledQuadrilateral.h"

/// A filled triangle or quadrilateral.
class OdDbSolid : public OdDbFilledQuadrilateral {
    ODRX_DECLARE_MEMBERS(OdDbSolid);
};

using OdDbSolidPtr = OdSmartPtr<OdDbSolid>;
