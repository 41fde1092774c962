#pragma once

#include "sdk/database/OdDbEnums.h"
#include "sdk/database/OdDbHandle.h"
#include "sdk/runtime/OdArray.h"
#include "sdk/runtime/OdSmartPtr.h"

class OdDbDatabase;
class OdDbObject;
class OdRxClass;
struct OdDbObjectSlot;
using OdDbObjectPtr = OdSmartPtr<OdDbObject>;

/// The identity of an object in a database: a stable indirection, good for as long as the database lives.
class OdDbObjectId {
public:
    static const OdDbObjectId kNull;

    constexpr OdDbObjectId() = default;
    constexpr explicit OdDbObjectId(OdDbObjectSlot* slot) : m_slot(slot) {}
    /// The id as a pointer-sized value that gives the same id back.
    OdDbObjectSlot* slot() const { return m_slot; }

    bool isNull() const { return !m_slot; }
    explicit operator bool() const { return m_slot; }
    /// There is an object behind the id and it is not erased.
    bool isValid() const;
    bool isErased() const;
    /// The object, or one of its owners, is erased.
    bool isEffectivelyErased() const;

    OdDbDatabase* database() const;
    OdDbHandle getHandle() const;
    /// Null when there is no object.
    OdRxClass* objectClass() const;

    /// Opening is counted, not exclusive; the object closes when the last pointer goes.
    /// Writing to an entity on a locked layer is refused with eOnLockedLayer unless forced.
    OdResult openObject(OdDbObjectPtr& object, OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false,
                        bool forceOnLockedLayer = false) const;
    /// Null on failure.
    OdDbObjectPtr openObject(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false,
                             bool forceOnLockedLayer = false) const;
    /// Throws OdError on failure.
    OdDbObjectPtr safeOpenObject(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false,
                                 bool forceOnLockedLayer = false) const;
    /// Null on failure, and when the object is of another class.
    template <class T>
    OdSmartPtr<T> openAs(OdDb::OpenMode mode = OdDb::kForRead, bool openErased = false) const;

    bool operator==(const OdDbObjectId&) const = default;
    /// By creation within a database; the null id comes first.
    bool operator<(const OdDbObjectId& other) const;

private:
    OdDbObjectSlot* m_slot = nullptr;
};

inline const OdDbObjectId OdDbObjectId::kNull;

using OdDbObjectIdArray = OdArray<OdDbObjectId>;

inline uint qHash(OdDbObjectId id, uint seed = 0)
{
    return qHash(id.slot(), seed);
}

template <>
struct std::hash<OdDbObjectId> {
    std::size_t operator()(OdDbObjectId id) const noexcept { return std::hash<OdDbObjectSlot*>()(id.slot()); }
};

Q_DECLARE_TYPEINFO(OdDbObjectId, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(OdDbObjectId)
