#pragma once

#include "kernel/properties/LuVariant.h"

/// One choice of a collection value: a key that the publisher understands (an index, an id, a code) and the value
/// that is shown for it.
class CLuVariantCollectionElement {
public:
    CLuVariantCollectionElement() = default;
    CLuVariantCollectionElement(CLuVariant key, CLuVariant value) : m_key(std::move(key)), m_value(std::move(value)) {}

    const CLuVariant& GetKey() const { return m_key; }
    const CLuVariant& GetValue() const { return m_value; }
    void SetValue(const CLuVariant& value) { m_value = value; }

    bool operator==(const CLuVariantCollectionElement&) const = default;

private:
    CLuVariant m_key;
    CLuVariant m_value;
};
