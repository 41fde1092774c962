#pragma once

#include "sdk/database/OdDbObjectId.h"

#include <QVariant>

/// A record's id as the data of a list row, as a pointer (QMetaType::VoidStar), and back. A row without one gives null.
inline QVariant itemDataOf(OdDbObjectId id)
{
    return QVariant::fromValue(static_cast<void*>(id.slot()));
}

inline OdDbObjectId idOfItemData(const QVariant& data)
{
    return OdDbObjectId(data.userType() == QMetaType::VoidStar ? static_cast<OdDbObjectSlot*>(data.value<void*>())
                                                               : nullptr);
}
