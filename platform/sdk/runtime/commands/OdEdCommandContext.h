#pragma once

#include "sdk/runtime/OdRxObject.h"

/// What a command runs in. The layers above derive from it to add the drawing and the user.
class OdEdCommandContext : public OdRxObject {
    ODRX_DECLARE_MEMBERS(OdEdCommandContext);
};

using OdEdCommandContextPtr = OdSmartPtr<OdEdCommandContext>;
