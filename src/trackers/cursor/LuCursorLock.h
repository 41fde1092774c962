#pragma once

#include "core/state/LuPerDocument.h"

struct OdGePoint3d;

class CLuCursorLock;
extern template class CLuPerDocument<CLuCursorLock>;

/// Typed values that hold the cursor of a document, such as the locked boxes of dynamic input. The cursor's final
/// point follows them while they hold it. Registered for as long as it lives; until one is, the cursor is free.
class CLuCursorLock : public CLuPerDocument<CLuCursorLock> {
public:
    /// A typed value is locked, so that the cursor follows it.
    virtual bool isLockedStrictly() = 0;
    /// Writes the point that the locked values fix; leaves `point` as it is when nothing is locked.
    virtual void GetLockedPoint(OdGePoint3d& point) = 0;
    /// A box is being typed into: the cursor then stays where it is, unsnapped.
    virtual bool isControlOpenedForEditing() = 0;

protected:
    explicit CLuCursorLock(const CLuDocument* document) : CLuPerDocument(document) {}
    ~CLuCursorLock() = default;
};
