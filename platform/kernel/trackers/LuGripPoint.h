#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/geometry/OdGePoint3d.h"

/// A grip of a selected entity, as the kernel and dynamic input see it. The library makes and keeps them.
class CLuGripPoint {
public:
    CLuGripPoint() = default;
    CLuGripPoint(const CLuGripPoint&) = default;
    CLuGripPoint& operator=(const CLuGripPoint&) = default;
    virtual ~CLuGripPoint() = default;

    virtual const OdGePoint3d& GetPoint() const = 0;
    /// In the entity's list of plain grip points; -1 for a grip that is not from that list.
    virtual int GetIndex() const = 0;
    virtual OdDbObjectId GetEntityId() const = 0;
    virtual bool IsHot() const = 0;
    /// Makes the grip hot whatever the argument.
    virtual void SetIsHot(bool hot) = 0;
    virtual bool IsHover() const = 0;
    /// Makes the grip hover whatever the argument.
    virtual void SetIsHover(bool hover) = 0;
};
