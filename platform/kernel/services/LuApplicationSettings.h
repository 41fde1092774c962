#pragma once

#include "kernel/core/LuString.h"

#include <QMap>
#include <QSet>
#include <QString>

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

    // The names under which users see and type system variables, and which variables lists offer them. A variable
    // keeps its own name unless the host gives it another; names are compared without regard to case.

    /// The host's name for the variable, else the variable's own name.
    CLuString GetSysVarDisplayName(const CLuString& internalName) const;
    /// The variable that users know under `displayName`: the one that the host named so, else the variable of that
    /// name, unless the host shows that one under another name (then empty).
    CLuString GetSysVarInternalName(const CLuString& displayName) const;
    /// Whether users can reach the variable under that name. With `inLists`, whether a list that offers variables to
    /// choose from may offer it: the host can keep a variable out of them, and commands can still name it.
    bool IsSysVarAvailable(const CLuString& displayName, bool inLists) const;
    /// An empty name gives the variable its own name back.
    void SetSysVarDisplayName(const CLuString& internalName, const CLuString& displayName);
    void SetSysVarListed(const CLuString& internalName, bool listed);

private:
    std::uint32_t m_featureFlags = 0;
    std::uint64_t m_optionWord = 0;
    /// By the variable's name in upper case.
    QMap<QString, QString> m_sysVarDisplayNames;
    QSet<QString> m_sysVarsUnlisted;
};

/// Never null.
CLuApplicationSettings* GetLuApplicationSettings();
