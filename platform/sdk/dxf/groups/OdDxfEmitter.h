#pragma once

#include "sdk/dxf/groups/OdDxfGroup.h"

#include <QByteArray>

#include <vector>

class QIODevice;

/// Writes groups to a device, as ASCII or binary. A number takes the form that its code asks for, and a real is
/// written with as few digits as give it back exactly. Throws eCannotWriteFile.
class OdDxfEmitter {
public:
    OdDxfEmitter(QIODevice& device, bool binary);

    /// Text that is encoded already and has no line break.
    void text(int code, std::string_view encoded);
    void real(int code, double value);
    void integer(int code, std::int64_t value);
    void handle(int code, std::uint64_t value);
    /// As many groups as the length needs.
    void bytes(int code, const QByteArray& value);

    /// Passes on what is still buffered.
    void flush();

private:
    /// Makes room for a group whose value has at most that size, and writes its code.
    void begin(int code, std::size_t valueSize);
    void append(std::string_view raw);
    template <class T>
    void appendBinary(T value);

    QIODevice& m_device;
    bool m_binary;
    std::vector<char> m_buffer;
    char* m_cursor;
};
