#pragma once

#include "sdk/database/OdDbOwned.h"

/// What an unmodelled entity and an unmodelled object share. Their data is their kept groups; this adds the type of the
/// record, and makes them the owners of what those groups say they own.
class OdDbUnmodelledRecord {
public:
    /// The record type in a file.
    const OdString& originalDxfName() const { return m_dxfName; }
    void setOriginalDxfName(const OdString& name) { m_dxfName = name; }

protected:
    void describeRecord(OdDbFiler& filer);
    /// Finds the kept groups that name an object whose owner is `self`.
    void findOwned(const OdDbObject& self);
    /// Points those groups to the objects that are owned now, which in a copy are copies.
    void renameOwned(OdDbObject& self) const;

private:
    struct Owned {
        int groupIndex = 0;
        OdDbOwned object;
    };

    OdString m_dxfName;
    /// In the order of their groups.
    std::vector<Owned> m_owned;
};
