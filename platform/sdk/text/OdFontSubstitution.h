#pragma once

#include <QString>

#include <tuple>

class OdTtfDescriptor;

/// The installed font that serves for one that a drawing names.
struct OdInstalledFont {
    enum Role {
        kOutlineFont,
        kShapeFont,
        kToleranceSymbols, ///< A shape font whose small letters are the symbols of geometric tolerancing.
    };

    QString family;
    bool bold = false;
    bool italic = false;
    Role role = kOutlineFont;

    bool operator<(const OdInstalledFont& other) const
    {
        return std::tie(family, bold, italic, role) < std::tie(other.family, other.bold, other.italic, other.role);
    }
};

/// The font itself when it is installed; else one with the same metrics; else the technical lettering that also stands
/// in for shape fonts. A file name is only compared with the names of installed fonts and never opened.
OdInstalledFont installedFontFor(const OdTtfDescriptor& description);
