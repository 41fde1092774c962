#pragma once

#include <cstdint>

/// The application's flag word: 32 flags about the running product, which the host sets as it starts.
class CLuApplicationFlags {
public:
    /// Reported while the interface is dark (COLORTHEME); it follows the theme, and setting it changes nothing.
    static constexpr std::uint32_t kDarkTheme = 0x200000;
    /// The product counts as none of the named editions, whatever its name says.
    static constexpr std::uint32_t kNoEdition = 0x40000000;

    std::uint32_t Get() const;
    void Set(std::uint32_t flags) { m_flags = flags & ~kDarkTheme; }
    bool Has(std::uint32_t flag) const { return (Get() & flag) == flag; }

private:
    std::uint32_t m_flags = 0;
};

/// Never null.
CLuApplicationFlags* GetLuApplicationFlags();
