#pragma once

#include "sdk/database/OdDbObjectId.h"

#include <QVariant>

/// An id as the item data of a list: a pointer-sized value that gives the same id back.
inline QVariant idToItemData(OdDbObjectId id)
{
    return QVariant::fromValue(static_cast<void*>(id.slot()));
}

/// Null for data that holds no id.
inline OdDbObjectId idFromItemData(const QVariant& data)
{
    if (data.userType() != QMetaType::VoidStar)
        return {};
    return OdDbObjectId(static_cast<OdDbObjectSlot*>(data.value<void*>()));
}
