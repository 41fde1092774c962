#pragma once

#include "sdk/runtime/OdString.h"

#include <cstdint>

/// A font as a drawing names it: by typeface, by file, or both.
class OdTtfDescriptor {
public:
    static constexpr std::uint32_t kItalic = 1u << 24;
    static constexpr std::uint32_t kBold = 1u << 25;

    OdTtfDescriptor() = default;
    OdTtfDescriptor(OdString typeface, bool bold, bool italic, int charset, int pitchAndFamily)
        : m_typeface(std::move(typeface)),
          m_flags((bold ? kBold : 0) | (italic ? kItalic : 0) | (charset & 0xFF) << 8 | (pitchAndFamily & 0xFF))
    {}

    const OdString& typeface() const { return m_typeface; }
    const OdString& fileName() const { return m_fileName; }
    void setFileName(const OdString& fileName) { m_fileName = fileName; }

    bool isBold() const { return m_flags & kBold; }
    bool isItalic() const { return m_flags & kItalic; }
    int charSet() const { return m_flags >> 8 & 0xFF; }
    int pitchAndFamily() const { return m_flags & 0xFF; }

    /// It names no typeface and no outline font file.
    bool isShapeFont() const;

    bool operator==(const OdTtfDescriptor&) const = default;

private:
    OdString m_typeface;
    OdString m_fileName;
    std::uint32_t m_flags = 0;
};
