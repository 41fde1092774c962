#pragma once

#include "sdk/entities/surfaces/OdDbFilledQuadrilateral.h"

/// One stretch of a wide line, as a filled quadrilateral.
class OdDbTrace : public OdDbFilledQuadrilateral {
    ODRX_DECLARE_MEMBERS(OdDbTrace);
};

using OdDbTracePtr = OdSmartPtr<OdDbTrace>;
