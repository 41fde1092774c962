#pragma once

#include "sdk/dxf/groups/OdDxfDiagnostics.h"
#include "sdk/dxf/groups/OdDxfGroup.h"

#include <QByteArray>

#include <memory>
#include <vector>

class QIODevice;

/// Splits an ASCII or binary file into groups as it reads it, a part at a time, so that only the parts that the
/// groups still in use lie in are held. Every number it yields is finite.
///
/// Where Qt's pool has more than one thread, a large ASCII file is split into groups, and their numbers turned, on the
/// pool, the next part while the groups of this one are taken. A group that is no group, or whose number needs a
/// repair, is read as on one thread when its turn comes, so that the groups, the repairs and the failures are the
/// same either way.
class OdDxfScanner {
    Q_DECLARE_TR_FUNCTIONS(OdDxfScanner)

public:
    /// Both must outlive the scanner, which reads the file from where it stands to its end.
    OdDxfScanner(QIODevice& file, OdDxfDiagnostics& diagnostics);
    ~OdDxfScanner();

    static bool isBinary(std::string_view contents) { return contents.starts_with(OdDxf::kBinarySentinel); }
    /// Looks at the beginning of a file without reading it.
    static bool isBinary(QIODevice& file);
    bool isBinary() const { return m_binary; }
    /// The first bytes of the file, enough to tell what it is.
    std::string_view head() const { return {m_head.constData(), static_cast<std::size_t>(m_head.size())}; }

    /// False at the end of the file. Skips comments, and throws OdError at what is not a group.
    bool next(OdDxfGroup& group);
    /// Appends the groups up to the next of a record's type and that one; false when the file ends first.
    bool nextRecord(std::vector<OdDxfGroup>& groups);
    /// The value of a group that holds binary data.
    QByteArray bytes(const OdDxfGroup& group) const;
    /// Lets go of what only the groups before the last one lie in: their texts must not be looked at again.
    void forgetEarlierGroups() { m_earlierParts.clear(); }

    std::uint32_t position() const;
    double fractionDone() const;

private:
    struct Split;

    /// Reads on until at least `size` bytes lie after the cursor; false when the file ends first.
    bool ensure(std::size_t size);
    /// Fills from what was read ahead, then from the file; returns the bytes filled.
    qint64 readOn(char* into, qint64 size);
    bool atEnd() { return m_cursor == m_end && !ensure(1); }
    /// Past the first `searched` bytes after the cursor, reading on as needed; null when the file ends first.
    const char* find(char wanted, std::size_t searched = 0);
    bool restIsBlank();
    qint64 offset() const { return m_cursor ? m_partOffset + (m_cursor - m_part.constData()) : m_partOffset; }

    bool nextAscii(OdDxfGroup& group);
    /// Takes the groups split off from the next part, or splits those of this one.
    void takeSplit();
    /// Reads the next part and has its groups split off on the pool.
    void splitNextPart();
    /// Waits for the next part and takes back its bytes, to be read as on one thread.
    void dropNextPart();
    bool readAscii(OdDxfGroup& group);
    std::string_view nextLine();
    double parseReal(std::string_view text);
    std::int64_t parseInteger(std::string_view text);
    /// The value, or zero, with a warning, when it does not fit the group of that code.
    std::int64_t fittedInteger(int code, std::int64_t value);

    bool nextBinary(OdDxfGroup& group);
    std::string_view take(std::size_t size);
    template <class T>
    T takeNumber();

    double repairedNumber();
    [[noreturn]] void failAtEnd() const;

    QIODevice& m_file;
    qint64 m_fileSize = 0;
    bool m_fileRead = false;
    /// The part that the cursor is in, where it lies in the file, and those before it that groups still lie in.
    QByteArray m_part;
    qint64 m_partOffset = 0;
    std::vector<QByteArray> m_earlierParts;
    const char* m_cursor = nullptr;
    const char* m_end = nullptr;
    QByteArray m_head;
    OdDxfDiagnostics& m_diagnostics;
    bool m_binary = false;
    bool m_hasShortCodes = false;
    char m_lineEnd = '\n';
    std::uint32_t m_line = 0;
    bool m_splitsAhead = false;
    /// The groups split off ahead of the cursor, and the next of them to be given.
    std::vector<OdDxfGroup> m_split;
    std::size_t m_nextSplit = 0;
    /// The part after the one that the cursor is in, while its groups are split off.
    std::unique_ptr<Split> m_nextPart;
    /// What was read of the file beyond the part that the cursor is in, and not yet taken into a part.
    QByteArray m_readAhead;
};
