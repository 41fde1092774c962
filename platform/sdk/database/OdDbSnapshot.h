#pragma once

#include "sdk/database/OdDbFiler.h"

#include <variant>
#include <vector>

/// An object's description, held in memory for undo or for a copy. Owned objects are in it as they are, not copied.
class OdDbSnapshot {
public:
    OdDbSnapshot(const OdDbObject& object, OdDbFiler::Purpose purpose);

    /// Gives the data to an object of the same class or of a base class, and calls no hook.
    void applyTo(OdDbObject& object) const;
    /// Goes on with what is left of `other` after `basePart` has read from it.
    void appendRest(const OdDbSnapshot& other, OdDbObject& basePart);

private:
    class Writer;
    class Reader;
    using Shared = std::variant<OdString, QByteArray, OdDbObjectPtr, OdResBufPtr>;

    OdDbFiler::Purpose m_purpose;
    std::vector<char> m_bytes;
    /// The values that are more than their bytes.
    std::vector<Shared> m_shared;
};
