#pragma once

#include "kernel/core/LuString.h"
#include "sdk/geometry/OdGePoint3d.h"

#include <QByteArray>

#include <array>

namespace CLuMimeInner {

template <typename Char>
class CLuClipDataConstr;

/// The record with which a copy of drawing contents announces itself on the clipboard, as other programs that take
/// drawing fragments read it: 2168 bytes, little-endian, paths in 32-bit code units. Its layout is fixed; a reader
/// refuses any other size.
template <>
class CLuClipDataConstr<wchar_t> {
public:
    static constexpr int kSize = 2168;
    /// Where each field begins.
    static constexpr int kTemporaryPathAt = 0;
    static constexpr int kSourcePathAt = 1040;
    static constexpr int kVersionAt = 2080;
    static constexpr int kFirstFlagAt = 2096;
    static constexpr int kInsertionPointAt = 2104;
    static constexpr int kSecondFlagAt = 2132;
    /// A path field holds at most this many bytes, its terminator included; a longer path is cut.
    static constexpr int kMostPathBytes = 1024;

    /// The temporary drawing that holds the copy, the drawing it was copied from, and where the copy stood.
    CLuClipDataConstr(const CLuString& temporaryPath, const CLuString& sourcePath, const OdGePoint3d& insertionPoint);

    QByteArray bytes() const { return QByteArray(m_bytes.data(), kSize); }

private:
    std::array<char, kSize> m_bytes{};
};

} // namespace CLuMimeInner
