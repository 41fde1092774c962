#pragma once

#include <cstdint>

/// Switches of the application as a whole that are neither system variables nor the user's preferences. The host sets
/// them at start; features read them afresh each time they need them.
class CLuApplicationSettings {
public:
    enum Feature : std::uint32_t {
        /// The note dialogs write MText without enclosing braces, and store it even when it is empty.
        kUnbracedMText = 0x8,
        /// Multi-line texts handed over by dialogs are edited in the note dialog rather than in place.
        kOldNoteEditor = 0x100,
        /// Text of the Hebrew and Arabic character sets is laid out from right to left.
        kRightToLeftText = 0x40000,
    };

    std::uint32_t GetFeatureFlags() const { return m_featureFlags; }
    void SetFeatureFlags(std::uint32_t flags) { m_featureFlags = flags; }
    bool HasFeature(Feature feature) const { return m_featureFlags & feature; }
    /// Further switches, which the features that they serve read bit by bit. Bit 24 has flat shots hide solids behind
    /// each other.
    std::uint64_t GetOptionWord() const { return m_optionWord; }
    void SetOptionWord(std::uint64_t word) { m_optionWord = word; }

private:
    std::uint32_t m_featureFlags = 0;
    std::uint64_t m_optionWord = 0;
};

/// Never null.
CLuApplicationSettings* GetLuApplicationSettings();
