/*
 * Implements a linked chain of items, each pairing a code with a value whose kind follows from
 * that code. setRestype() fixes the kind and setValue() then accepts only what fits it, so the
 * code has to be set first. Items hold their followers through counted pointers, and
 * OdResBufBuilder joins items or whole chains end to end, which copyChain() uses to duplicate a
 * chain.
 */
#include "sdk/database/values/OdResBuf.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_MEMBERS(OdResBuf, OdRxObject);

namespace {

OdResBuf::Value zeroOf(OdDxfCode::Type type)
{
    using enum OdDxfCode::Type;
    switch (type) {
    case None:
        return {};
    case String:
        return OdString();
    case Double:
        return 0.0;
    case Point:
        return OdGePoint3d();
    case Binary:
        return QByteArray();
    case Handle:
        return OdDbHandle();
    case ObjectId:
        return OdDbObjectId();
    case Color:
        return OdCmColor();
    default:
        // Bool and the integer types share one 64-bit alternative.
        return std::int64_t(0);
    }
}

/// Points are equal here only when they are identical, whatever the geometric tolerance.
bool identical(const OdResBuf::Value& first, const OdResBuf::Value& second)
{
    const auto* one = std::get_if<OdGePoint3d>(&first);
    const auto* other = std::get_if<OdGePoint3d>(&second);
    if (one && other)
        return one->x == other->x && one->y == other->y && one->z == other->z;
    return first == second;
}

} // namespace

// Each pass takes the follower's own link out before releasing it, so items go one by one. The
// loop ends at an item that something else holds too, which keeps its tail.
OdResBuf::~OdResBuf()
{
    // Letting each item release the next would overflow the stack on a long chain.
    while (m_next && m_next->numRefs() == 1)
        m_next = OdResBufPtr(std::move(m_next->m_next));
}

OdResBufPtr OdResBuf::newRb(int code)
{
    OdResBufPtr item = odNew<OdResBuf>();
    item->setRestype(code);
    return item;
}

void OdResBuf::setRestype(int code)
{
    m_code = code;
    // A value of the same kind survives the change: from code 70 to 90 the integer stays, from 70
    // to 40 it becomes 0.0.
    if (Value zero = zeroOf(valueType()); zero.index() != m_value.index())
        m_value = std::move(zero);
}

void OdResBuf::setValue(Value value)
{
    // Two kinds are converted: integer to double, so 3 under code 40 becomes 3.0, and object id to
    // handle. Any other mismatch throws and leaves the old value.
    if (value.index() == m_value.index())
        m_value = std::move(value);
    else if (std::holds_alternative<std::int64_t>(value) && std::holds_alternative<double>(m_value))
        m_value = static_cast<double>(std::get<std::int64_t>(value));
    else if (std::holds_alternative<OdDbObjectId>(value) && std::holds_alternative<OdDbHandle>(m_value))
        m_value = std::get<OdDbObjectId>(value).getHandle();
    else
        throw OdError(eWrongValueType);
}

OdGePoint2d OdResBuf::getPoint2d() const
{
    const auto& point = as<OdGePoint3d>();
    return {point.x, point.y};
}

OdGeVector3d OdResBuf::getVector3d() const
{
    const auto& point = as<OdGePoint3d>();
    return {point.x, point.y, point.z};
}

OdDbHandle OdResBuf::getHandle() const
{
    const auto* id = std::get_if<OdDbObjectId>(&m_value);
    return id ? id->getHandle() : as<OdDbHandle>();
}

OdDbObjectId OdResBuf::getObjectId(const OdDbDatabase* database) const
{
    if (const auto* handle = std::get_if<OdDbHandle>(&m_value))
        return database ? database->getOdDbObjectId(*handle) : OdDbObjectId();
    return as<OdDbObjectId>();
}

OdResBufPtr OdResBuf::last() const
{
    const OdResBuf* item = this;
    while (item->m_next)
        item = item->m_next;
    return item;
}

OdResBufPtr OdResBuf::insert(OdResBufPtr items)
{
    if (!items)
        return this;
    // Inserting B, C after A in the chain A, D gives A, B, C, D and returns C, ready for the next
    // insert. The items must not be in this chain already, or it would close into a loop that
    // last() never leaves.
    OdResBufPtr end = items->last();
    end->m_next = std::exchange(m_next, std::move(items));
    return end;
}

void OdResBuf::copyFrom(const OdRxObject* source)
{
    const auto* item = dynamic_cast<const OdResBuf*>(source);
    if (!item)
        throw OdError_NotThatKindOfClass();
    // The link to the next item is left alone, so this item keeps its place in its own chain.
    m_code = item->m_code;
    m_value = item->m_value;
}

OdResBufPtr OdResBuf::copyChain(const OdResBuf* first)
{
    OdResBufBuilder copies;
    for (const OdResBuf& item : OdResBufRange(first))
        copies.append(item.clone());
    return copies.first();
}

bool OdResBuf::equalChains(const OdResBuf* first, const OdResBuf* second)
{
    for (; first && second; first = first->m_next, second = second->m_next) {
        if (first->m_code != second->m_code || !identical(first->m_value, second->m_value))
            return false;
    }
    // Both must run out together; a chain that is only the beginning of the other is not equal.
    return !first && !second;
}

OdResBufBuilder& OdResBufBuilder::append(const OdResBufPtr& items)
{
    if (!items)
        return *this;
    if (m_last)
        m_last->setNext(items);
    else
        m_first = items;
    // What was appended may be a whole chain, so the next append has to go after its last item.
    m_last = items->last();
    return *this;
}
