#pragma once

#include "sdk/database/OdDbFiler.h"

/// The value that a file held for a member which memory keeps in another form: radians for degrees, or the world's
/// coordinates for those of an entity's own plane. Converting there and back can move the last digits, so the file
/// is given its own value back for as long as that value still reads as the member does.
///
/// A file form goes wherever its member goes: a copy and what undo keeps carry it under `OdDbFiler::kFileForm`, so a
/// copy of what was read, or an object that undo gives back, is written as the file had it. It is no part of what the
/// drawing is: a drawing read from a file is the one that was written, so a comparison of drawings leaves it out.
/// Every other value that an object keeps of its file, as it was read, follows the same rule.
template <class T>
class OdDbFileForm {
public:
    /// Like `OdDbFiler::converted`.
    template <class ToFile, class FromFile>
    bool describe(OdDbFiler& filer, int code, T& member, ToFile toFile, FromFile fromFile)
    {
        if (!filer.isFile()) {
            filer.field(OdDbFiler::kFileForm, m_held);
            filer.field(OdDbFiler::kFileForm, m_value);
            return filer.field(code, member);
        }
        if (filer.isLoading()) {
            T stored = toFile(member);
            m_held = filer.field(code, stored);
            if (m_held) {
                m_value = stored;
                member = fromFile(stored);
            }
            return m_held;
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

    /// The value the file gave, while the object holds one.
    const T* held() const { return m_held ? &m_value : nullptr; }

    /// Radians, which a file holds as degrees, to every place.
    bool describeDegrees(OdDbFiler& filer, int code, T& radians)
    {
        return filer.exact([&] { return describe(filer, code, radians, OdGe::toDegrees, OdGe::toRadians); });
    }

private:
    template <class ToFile, class FromFile>
    T inFile(const T& member, ToFile toFile, FromFile fromFile) const
    {
        return m_held && fromFile(m_value) == member ? m_value : toFile(member);
    }

    T m_value{};
    bool m_held = false;
};
