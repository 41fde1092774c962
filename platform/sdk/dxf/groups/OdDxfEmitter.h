#pragma once

#include "sdk/dxf/groups/OdDxfGroup.h"

#include <QByteArray>

#include <functional>
#include <vector>

class QIODevice;

/// Writes groups to a device, as ASCII or binary. A number takes the form that its code asks for, and a real is
/// written with as few digits as give it back exactly. Throws eCannotWriteFile.
class OdDxfEmitter {
public:
    OdDxfEmitter(QIODevice& device, bool binary);

    /// Text that is encoded already and has no line break.
    void text(int code, std::string_view encoded);
    enum class Rounding {
        ToDecimalPlaces, ///< Those of setDecimalPlaces.
        None,            ///< As many places as give the real back exactly.
    };
    void real(int code, double value, Rounding rounding = Rounding::ToDecimalPlaces);
    void integer(int code, std::int64_t value);
    void handle(int code, std::uint64_t value);
    /// As many groups as the length needs.
    void bytes(int code, const QByteArray& value);

    /// Passes on what is still buffered.
    void flush();

    /// The most decimal places that an ASCII real has; from 16 on, as many as give it back exactly.
    void setDecimalPlaces(int places) { m_decimalPlaces = places; }
    /// Whether the decimal places of an ASCII file leave nought of a real that is not.
    bool roundsAway(double value) const;
    /// A binary file of R12 gives a code below 255 in one byte, and any other after a byte of 255.
    void setOneByteCodes(bool oneByte) { m_oneByteCodes = oneByte; }
    /// Leaves out each group whose code the test refuses, for a version that has no such groups; empty admits all.
    void setAdmitted(std::function<bool(int code)> admits) { m_admits = std::move(admits); }

private:
    /// Makes room for a group whose value has at most that size, and writes its code.
    void begin(int code, std::size_t valueSize);
    void append(std::string_view raw);
    /// A real of less than 1e15 with the decimal places asked for, without the zeros at its end.
    void appendRounded(double value);
    template <class T>
    void appendBinary(T value);

    bool admits(int code) const { return !m_admits || m_admits(code); }

    QIODevice& m_device;
    bool m_binary;
    int m_decimalPlaces = 16;
    bool m_oneByteCodes = false;
    std::function<bool(int)> m_admits;
    std::vector<char> m_buffer;
    char* m_cursor;
};
