#pragma once

#include "sdk/dxf/groups/OdDxfDiagnostics.h"
#include "sdk/dxf/groups/OdDxfGroup.h"

#include <QByteArray>

/// Splits the contents of an ASCII or binary file into groups, copying nothing. Every number it yields is finite.
class OdDxfScanner {
    Q_DECLARE_TR_FUNCTIONS(OdDxfScanner)

public:
    /// Both must outlive the scanner.
    OdDxfScanner(std::string_view contents, OdDxfDiagnostics& diagnostics);

    static bool isBinary(std::string_view contents) { return contents.starts_with(OdDxf::kBinarySentinel); }

    /// False at the end of the contents. Skips comments, and throws OdError at what is not a group.
    bool next(OdDxfGroup& group);
    /// The value of a group that holds binary data.
    QByteArray bytes(const OdDxfGroup& group) const;

    std::uint32_t position() const;
    double fractionDone() const { return static_cast<double>(m_cursor - m_begin) / (m_end - m_begin); }

private:
    bool nextAscii(OdDxfGroup& group);
    std::string_view nextLine();
    double parseReal(std::string_view text);
    std::int64_t parseInteger(std::string_view text);

    bool nextBinary(OdDxfGroup& group);
    std::string_view take(std::size_t size);
    template <class T>
    T takeNumber();

    double repairedNumber();
    [[noreturn]] void failAtEnd() const;

    const char* m_begin;
    const char* m_cursor;
    const char* m_end;
    OdDxfDiagnostics& m_diagnostics;
    bool m_binary;
    bool m_hasShortCodes = false;
    char m_lineEnd = '\n';
    std::uint32_t m_line = 0;
};
