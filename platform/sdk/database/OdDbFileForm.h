#pragma once

#include "sdk/database/OdDbFiler.h"

#include <cstring>
#include <memory>
#include <type_traits>

/// Which values a file form keeps of those that a file gave.
enum class OdDbFileFormKept : std::uint8_t {
    /// Only one that memory does not give back to the bit: writing the member then writes what the file held anyway.
    WhereItDiffers,
    /// Every one, for a class that asks how the file gave it (`held`), such as how far the file rounded.
    Always,
};

/// The value that a file held for a member which memory keeps in another form: radians for degrees, or the world's
/// coordinates for those of an entity's own plane. Converting there and back can move the last digits, so the file
/// is given its own value back for as long as that value still reads as the member does.
///
/// A file form goes wherever its member goes: a copy and what undo keeps carry it under `OdDbFiler::kFileForm`, so a
/// copy of what was read, or an object that undo gives back, is written as the file had it. It is no part of what the
/// drawing is: a drawing read from a file is the one that was written, so a comparison of drawings leaves it out.
/// Every other value that an object keeps of its file, as it was read, follows the same rule.
///
/// A drawing holds a great many of these and few of them hold a value, so the value lives apart on the heap and the
/// object keeps only a pointer to it, null while there is none.
template <class T, OdDbFileFormKept kept = OdDbFileFormKept::WhereItDiffers>
class OdDbFileForm {
    static_assert(std::is_trivially_copyable_v<T>, "compared by its bits");

public:
    OdDbFileForm() = default;
    OdDbFileForm(const OdDbFileForm& other) : m_value(copyOf(other.m_value)) {}
    OdDbFileForm& operator=(const OdDbFileForm& other)
    {
        if (this != &other)
            m_value = copyOf(other.m_value);
        return *this;
    }
    OdDbFileForm(OdDbFileForm&&) noexcept = default;
    OdDbFileForm& operator=(OdDbFileForm&&) noexcept = default;
    ~OdDbFileForm() = default;

    /// Like `OdDbFiler::converted`.
    template <class ToFile, class FromFile>
    bool describe(OdDbFiler& filer, int code, T& member, ToFile toFile, FromFile fromFile)
    {
        if (!filer.isFile()) {
            describeHeld(filer);
            return filer.field(code, member);
        }
        if (filer.isLoading()) {
            T stored = toFile(member);
            const bool given = filer.field(code, stored);
            m_value.reset();
            if (given) {
                member = fromFile(stored);
                if (kept == OdDbFileFormKept::Always || !sameBits(toFile(member), stored))
                    m_value = std::make_unique<T>(stored);
            }
            return given;
        }
        T stored = inFile(member, toFile, fromFile);
        return filer.field(code, stored);
    }

    /// Like `OdDbFiler::optional`: a file leaves the member out while it would be given the usual value.
    template <class ToFile, class FromFile>
    void describeOptional(OdDbFiler& filer, int code, T& member, const T& usual, ToFile toFile, FromFile fromFile)
    {
        if (filer.isFile() && !filer.isLoading() && inFile(member, toFile, fromFile) == toFile(usual))
            return;
        if (!describe(filer, code, member, toFile, fromFile) && filer.isLoading())
            member = usual;
    }

    /// Drops the value that the file gave where the member, as it now stands, is written as that value to the bit: for
    /// a member that is turned into its memory form only after the values that it depends on have been read.
    template <class ToFile>
    void forgetIfGivenBack(const T& member, ToFile toFile)
    {
        if (m_value && sameBits(toFile(member), *m_value))
            m_value.reset();
    }

    /// The value the file gave, while the object holds one.
    const T* held() const { return m_value.get(); }

    /// Radians, which a file holds as degrees, to every place.
    bool describeDegrees(OdDbFiler& filer, int code, T& radians)
    {
        return filer.exact([&] { return describe(filer, code, radians, OdGe::toDegrees, OdGe::toRadians); });
    }

private:
    static std::unique_ptr<T> copyOf(const std::unique_ptr<T>& value)
    {
        return value ? std::make_unique<T>(*value) : nullptr;
    }
    static bool sameBits(const T& one, const T& other) { return std::memcmp(&one, &other, sizeof(T)) == 0; }

    /// Whether there is a value and which, as a copy or undo carries them.
    void describeHeld(OdDbFiler& filer)
    {
        bool held = m_value != nullptr;
        T value = held ? *m_value : T{};
        filer.field(OdDbFiler::kFileForm, held);
        filer.field(OdDbFiler::kFileForm, value);
        if (!filer.isLoading())
            return;
        if (!held)
            m_value.reset();
        else if (m_value)
            *m_value = value;
        else
            m_value = std::make_unique<T>(value);
    }

    template <class ToFile, class FromFile>
    T inFile(const T& member, ToFile toFile, FromFile fromFile) const
    {
        return m_value && fromFile(*m_value) == member ? *m_value : toFile(member);
    }

    std::unique_ptr<T> m_value;
};
