#pragma once

#include "sdk/runtime/OdString.h"

#include <compare>
#include <cstdint>

/// The number that names an object within its drawing, also in the file. Zero is no object.
class OdDbHandle {
public:
    constexpr OdDbHandle() = default;
    constexpr explicit OdDbHandle(std::uint64_t value) : m_value(value) {}
    /// From hexadecimal text; null when it is none.
    explicit OdDbHandle(const QString& text) : m_value(text.toULongLong(nullptr, 16)) {}

    constexpr std::uint64_t value() const { return m_value; }
    constexpr bool isNull() const { return m_value == 0; }
    /// Upper-case hexadecimal.
    OdString ascii() const { return QString::number(m_value, 16).toUpper(); }

    friend constexpr auto operator<=>(OdDbHandle, OdDbHandle) = default;

private:
    std::uint64_t m_value = 0;
};
