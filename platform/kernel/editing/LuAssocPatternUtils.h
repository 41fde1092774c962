#pragma once

#include "sdk/database/OdDbObjectId.h"

class OdDbBlockReference;
struct OdGeMatrix3d;
struct OdGePoint3d;

/// What a host that has associative patterns, block references that repeat entities by a rule, knows about them.
class CLuAssocPatternUtils {
public:
    /// Null while the host has installed none.
    static CLuAssocPatternUtils* Get();
    /// The host keeps the object, and withdraws it by installing null.
    static void Install(CLuAssocPatternUtils* utils);

    virtual ~CLuAssocPatternUtils() = default;

    virtual bool IsAssocPattern(const OdDbBlockReference* reference) const = 0;
    /// The pattern's reference was enlarged by the matrix, and now has this position and scale.
    virtual void UpdatePattern(OdDbObjectId reference, const OdGeMatrix3d& matrix, const OdGePoint3d& position,
                               double scale) = 0;
};
