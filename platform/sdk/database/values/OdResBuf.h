#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/database/values/OdCmColor.h"
#include "sdk/database/values/OdDxfCode.h"
#include "sdk/geometry/OdGePoint2d.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/geometry/OdGeVector3d.h"
#include "sdk/runtime/OdRxObject.h"

#include <QByteArray>

#include <variant>

class OdResBuf;
using OdResBufPtr = OdSmartPtr<OdResBuf>;

/// A value with a type code, and a link to the next one: the item of extended data, xrecords, filters and arguments.
///
/// The code decides the kind of value (see OdDxfCode). A getter or setter of another kind throws eWrongValueType;
/// the integer widths count as one kind, as do 2D points, 3D points and vectors.
class OdResBuf : public OdRxObject {
    ODRX_DECLARE_MEMBERS(OdResBuf);

    enum Code : int {
        kDxfOperator = -4, ///< Of a selection filter.
        kDxfEName = -1,
        kDxfStart = 0,
        kDxfText = 1,
        kDxfLayerName = 8,
        kDxfReal = 40,
        kDxfInt16 = 70,
        kDxfInt32 = 90,
        kDxfControlString = 102,
        kDxfInt8 = 280,
        kDxfBool = 290,
        kDxfSoftPointerId = 330,
        kDxfHardPointerId = 340,
        kDxfSoftOwnershipId = 350,
        kDxfHardOwnershipId = 360,

        kDxfXdAsciiString = 1000,
        kDxfRegAppName = 1001,
        kDxfXdControlString = 1002,
        kDxfXdLayerName = 1003,
        kDxfXdBinaryChunk = 1004,
        kDxfXdHandle = 1005,
        kDxfXdXCoord = 1010,
        kDxfXdWorldXCoord = 1011,
        kDxfXdWorldXDisp = 1012,
        kDxfXdWorldXDir = 1013,
        kDxfXdReal = 1040,
        kDxfXdDist = 1041,
        kDxfXdScale = 1042,
        kDxfXdInteger16 = 1070,
        kDxfXdInteger32 = 1071,

        kRtNone = 5000,
        kRtDouble = 5001,
        kRtPoint2d = 5002,
        kRtInt16 = 5003,
        kRtAngle = 5004,
        kRtString = 5005,
        kRtEntName = 5006,
        kRtPickSet = 5007,
        kRtOrient = 5008, ///< An angle that is not measured from the drawing's base angle.
        kRtPoint3d = 5009,
        kRtInt32 = 5010,
        kRtColor = 5011,
        kRtListBegin = 5016,
        kRtListEnd = 5017,
        kRtDxf0 = 5020,
    };

    using Value = std::variant<std::monostate, std::int64_t, double, OdString, OdGePoint3d, QByteArray, OdDbHandle,
                               OdDbObjectId, OdCmColor>;

    OdResBuf() = default;
    OdResBuf(const OdResBuf&) = delete;
    OdResBuf& operator=(const OdResBuf&) = delete;
    ~OdResBuf() override;

    /// An item that holds the zero of its kind.
    static OdResBufPtr newRb(int code = kRtNone);
    template <class T>
    static OdResBufPtr newRb(int code, const T& value);

    int restype() const { return m_code; }
    /// The value stays when the new code is of the same kind, and is that kind's zero otherwise.
    void setRestype(int code);
    OdDxfCode::Type valueType() const { return OdDxfCode::typeOf(m_code); }
    const Value& value() const { return m_value; }
    /// An integer is also taken for a real.
    void setValue(Value value);

    bool getBool() const { return getInt64() != 0; }
    std::int8_t getInt8() const { return static_cast<std::int8_t>(getInt64()); }
    std::int16_t getInt16() const { return static_cast<std::int16_t>(getInt64()); }
    std::int32_t getInt32() const { return static_cast<std::int32_t>(getInt64()); }
    std::int64_t getInt64() const { return as<std::int64_t>(); }
    double getDouble() const { return as<double>(); }
    OdString getString() const { return as<OdString>(); }
    OdGePoint2d getPoint2d() const;
    OdGePoint3d getPoint3d() const { return as<OdGePoint3d>(); }
    OdGeVector3d getVector3d() const;
    QByteArray getBinaryChunk() const { return as<QByteArray>(); }
    OdCmColor getColor() const { return as<OdCmColor>(); }
    /// Also of an item that holds an id.
    OdDbHandle getHandle() const;
    /// An item that holds a handle is looked up in the database; null when it is not there.
    OdDbObjectId getObjectId(const OdDbDatabase* database = nullptr) const;

    void setBool(bool value) { setInt64(value); }
    void setInt8(std::int8_t value) { setInt64(value); }
    void setInt16(std::int16_t value) { setInt64(value); }
    void setInt32(std::int32_t value) { setInt64(value); }
    void setInt64(std::int64_t value) { setValue(value); }
    void setDouble(double value) { setValue(value); }
    void setString(const OdString& value) { setValue(value); }
    void setPoint2d(const OdGePoint2d& value) { setValue(OdGePoint3d(value.x, value.y, 0)); }
    void setPoint3d(const OdGePoint3d& value) { setValue(value); }
    void setVector3d(const OdGeVector3d& value) { setValue(OdGePoint3d(value.x, value.y, value.z)); }
    void setBinaryChunk(const QByteArray& value) { setValue(value); }
    void setColor(const OdCmColor& value) { setValue(value); }
    void setHandle(OdDbHandle value) { setValue(value); }
    /// An item whose code asks for a handle takes that of the object.
    void setObjectId(OdDbObjectId value) { setValue(value); }

    OdResBufPtr next() const { return m_next; }
    OdResBufPtr last() const;
    /// Replaces the rest of the chain and returns its new first item.
    OdResBufPtr setNext(OdResBufPtr rest) { return m_next = std::move(rest); }
    /// Puts a chain between this item and its successor, and returns that chain's last item.
    OdResBufPtr insert(OdResBufPtr items);

    /// Takes the code and value of another item, and keeps its own successor.
    void copyFrom(const OdRxObject* source) override;
    /// A chain that shares no item with the given one, which may be null.
    static OdResBufPtr copyChain(const OdResBuf* first);
    static bool equalChains(const OdResBuf* first, const OdResBuf* second);

private:
    template <class T>
    const T& as() const
    {
        if (const T* held = std::get_if<T>(&m_value))
            return *held;
        throw OdError(eWrongValueType);
    }

    int m_code = kRtNone;
    Value m_value;
    OdResBufPtr m_next;
};

template <class T>
OdResBufPtr OdResBuf::newRb(int code, const T& value)
{
    OdResBufPtr item = newRb(code);
    if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
        item->setInt64(static_cast<std::int64_t>(value));
    else if constexpr (std::is_convertible_v<const T&, OdString>)
        item->setString(value);
    else if constexpr (std::is_same_v<T, OdGePoint2d>)
        item->setPoint2d(value);
    else if constexpr (std::is_same_v<T, OdGeVector3d>)
        item->setVector3d(value);
    else
        item->setValue(value);
    return item;
}

/// The items of a chain, which may be null: `for (OdResBuf& item : OdResBufRange(object->xData()))`.
class OdResBufRange {
public:
    struct Iterator {
        OdResBuf* item = nullptr;

        OdResBuf& operator*() const { return *item; }
        void operator++() { item = item->next(); }
        bool operator==(const Iterator&) const = default;
    };

    explicit OdResBufRange(OdResBufPtr first) : m_first(std::move(first)) {}

    Iterator begin() const { return {m_first}; }
    Iterator end() const { return {}; }

private:
    OdResBufPtr m_first;
};

/// Builds a chain from its front: `OdResBufBuilder().add(OdResBuf::kDxfRegAppName, "APP").add(code, 1).first()`.
class OdResBufBuilder {
public:
    template <class T>
    OdResBufBuilder& add(int code, const T& value)
    {
        return append(OdResBuf::newRb(code, value));
    }
    /// Links a chain, which may be null, without copying it.
    OdResBufBuilder& append(const OdResBufPtr& items);

    /// Null while nothing has been added.
    OdResBufPtr first() const { return m_first; }

private:
    OdResBufPtr m_first;
    OdResBufPtr m_last;
};
