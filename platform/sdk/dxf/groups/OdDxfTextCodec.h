#pragma once

#include "sdk/database/OdDbEnums.h"
#include "sdk/runtime/OdString.h"

#include <string_view>

class QTextCodec;

/// Converts text to and from its form in a file: UTF-8 since R2007 and a code page before, with \U+ and \M+ escapes
/// for what the code page lacks and caret codes (^J) for control characters.
class OdDxfTextCodec {
public:
    static constexpr char kUsualCodePage[] = "ANSI_1252";

    /// A code page that is not known is taken for the usual one.
    explicit OdDxfTextCodec(OdDb::DwgVersion version = OdDb::kDwgR12, const QString& codePage = kUsualCodePage);

    /// The name of the code page in use, for the header.
    const OdString& codePage() const { return m_codePage; }

    /// A text, and whether it had bytes that are not UTF-8 where it should be, which were read in the code page.
    struct Decoded {
        OdString text;
        bool repaired = false;
    };

    OdString decode(std::string_view encoded) const;
    Decoded decodeChecked(std::string_view encoded) const;
    QByteArray encode(const QString& text) const;

private:
    Decoded characters(std::string_view encoded) const;
    /// Empty when the code page lacks the character.
    QByteArray inCodePage(QChar character) const;

    OdString m_codePage;
    QTextCodec* m_codec;
    bool m_unicode;
};
