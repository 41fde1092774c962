#pragma once

#include "sdk/database/OdDbFullSubentPath.h"

/// A path that may lead into an external reference. The objects there are named by their handles in that drawing.
class OdDbXrefFullSubentPath : public OdDbFullSubentPath {
public:
    using OdDbFullSubentPath::OdDbFullSubentPath;

    const OdArray<OdDbHandle>& xrefObjHandles() const { return m_xrefHandles; }
    OdArray<OdDbHandle>& xrefObjHandles() { return m_xrefHandles; }

    bool operator==(const OdDbXrefFullSubentPath&) const = default;

private:
    OdArray<OdDbHandle> m_xrefHandles;
};
