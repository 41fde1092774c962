#pragma once

#include "sdk/dxf/unmodelled/OdDbUnmodelledRecord.h"

/// Stands for an object of a file that no class models, and is written back as it was read.
class OdDbProxyObject : public OdDbObject, public OdDbUnmodelledRecord {
    ODRX_DECLARE_MEMBERS(OdDbProxyObject);

    void describe(OdDbFiler& filer) override;
    bool subLoaded() override;
    void subAdded() override { renameOwned(*this); }
};

using OdDbProxyObjectPtr = OdSmartPtr<OdDbProxyObject>;
