#pragma once

#include "sdk/runtime/OdString.h"

#include <vector>

/// The kernel's text. It converts freely to and from QString and OdString, whose operations it has.
class CLuString : public OdString {
public:
    using OdString::OdString;
    CLuString() = default;
    CLuString(OdString text) : OdString(std::move(text)) {}

    /// The parts between the separators, empty ones too; none for an empty text.
    std::vector<CLuString> SplitW(QChar separator) const;
    /// Removes the copies of one character with which the text begins.
    CLuString& trimLeftW(QChar character);
    /// The text with the characters that HTML reserves written as entities.
    CLuString EncodeHTML() const { return toHtmlEscaped(); }
    /// The reverse, "&nbsp;" and "&raquo;" included. Tags are left alone.
    CLuString DecodeHTML() const;
};

Q_DECLARE_TYPEINFO(CLuString, Q_MOVABLE_TYPE);
Q_DECLARE_METATYPE(CLuString)
