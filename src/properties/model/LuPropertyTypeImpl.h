#pragma once

#include "kernel/properties/LuPropertyType.h"

/// A property type held by value: its value kind and, for a type of its own, its identifier.
class CLuPropertyTypeImpl : public CLuPropertyType {
public:
    CLuPropertyTypeImpl() = default;
    CLuPropertyTypeImpl(CLuVariant::_Type kind, const CLuString& guid = {}) : m_kind(kind), m_guid(guid) {}

    const CLuVariant::_Type& GetType() const override { return m_kind; }
    const CLuString& GetCustomTypeGuid() const override { return m_guid; }

private:
    CLuVariant::_Type m_kind = CLuVariant::kNone;
    CLuString m_guid;
};
