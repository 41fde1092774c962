#include "sdk/dxf/groups/OdDxfEmitter.h"

#include "sdk/database/values/OdDxfCode.h"
#include "sdk/runtime/OdError.h"

#include <QFileDevice>
#include <QtEndian>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include <fcntl.h>

namespace {

using Type = OdDxfCode::Type;

constexpr std::size_t kBufferSize = 1024 * 1024;
constexpr std::size_t kLongestNumber = 32;
/// From this many decimal places on, a real is written with as many as give it back exactly.
constexpr int kAllDecimalPlaces = 16;
/// Room for a code and for what ends it and its value.
constexpr std::size_t kGroupOverhead = 8;

/// Has the disk begin on what was written so far, which shortens the wait for it when the file is committed.
void startStoring([[maybe_unused]] const QIODevice& device)
{
#ifdef Q_OS_LINUX
    if (const auto* file = qobject_cast<const QFileDevice*>(&device))
        sync_file_range(file->handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

} // namespace

OdDxfEmitter::OdDxfEmitter(QIODevice& device, bool binary)
    : m_device(device), m_binary(binary), m_buffer(kBufferSize), m_cursor(m_buffer.data())
{
    if (binary)
        append(OdDxf::kBinarySentinel);
}

void OdDxfEmitter::text(int code, std::string_view encoded)
{
    if (!admits(code))
        return;
    begin(code, encoded.size());
    append(encoded);
    *m_cursor++ = m_binary ? '\0' : '\n';
}

void OdDxfEmitter::real(int code, double value, Rounding rounding)
{
    constexpr double kLargestPlainWhole = 1e15;

    // No reader accepts a number that is not finite, and one such would cost the whole drawing.
    if (!std::isfinite(value))
        value = 0;
    if (OdDxfCode::isInteger(OdDxfCode::typeOf(code)))
        return integer(code, std::llround(value));
    if (!admits(code))
        return;

    begin(code, kLongestNumber);
    if (m_binary)
        return appendBinary(std::bit_cast<quint64>(value));
    if (rounding == Rounding::ToDecimalPlaces && m_decimalPlaces < kAllDecimalPlaces &&
        std::abs(value) < kLargestPlainWhole) {
        appendRounded(value);
    } else if (std::abs(value) < kLargestPlainWhole && value == static_cast<double>(static_cast<std::int64_t>(value))) {
        m_cursor = std::to_chars(m_cursor, m_cursor + kLongestNumber, static_cast<std::int64_t>(value)).ptr;
        append(".0");
    } else {
        m_cursor = std::to_chars(m_cursor, m_cursor + kLongestNumber, value).ptr;
    }
    *m_cursor++ = '\n';
}

bool OdDxfEmitter::roundsAway(double value) const
{
    // From one up nothing rounds to nought, and nothing is too long to write here.
    if (m_binary || m_decimalPlaces >= kAllDecimalPlaces || value == 0 || !(std::abs(value) < 1))
        return false;
    // As the places write it, which rounds an exact half to even.
    char digits[kLongestNumber];
    char* const end =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, m_decimalPlaces).ptr;
    return std::all_of(digits, end, [](char digit) { return digit == '0' || digit == '.' || digit == '-'; });
}

void OdDxfEmitter::integer(int code, std::int64_t value)
{
    const Type type = OdDxfCode::typeOf(code);
    if (type == Type::Double || type == Type::Point)
        return real(code, static_cast<double>(value));
    if (!OdDxfCode::isInteger(type))
        return text(code, std::to_string(value));
    if (!admits(code))
        return;
    if (type == Type::Int32)
        value = static_cast<qint32>(value);

    begin(code, kLongestNumber);
    if (!m_binary) {
        m_cursor = std::to_chars(m_cursor, m_cursor + kLongestNumber, value).ptr;
        *m_cursor++ = '\n';
    } else if (type == Type::Bool) {
        appendBinary(static_cast<quint8>(value));
    } else if (type == Type::Int8 || type == Type::Int16) {
        appendBinary(static_cast<qint16>(value));
    } else if (type == Type::Int32) {
        appendBinary(static_cast<qint32>(value));
    } else {
        appendBinary(static_cast<qint64>(value));
    }
}

void OdDxfEmitter::handle(int code, std::uint64_t value)
{
    char digits[2 * sizeof value];
    char* first = std::end(digits);
    do {
        *--first = "0123456789ABCDEF"[value % 16];
        value /= 16;
    } while (value != 0);
    text(code, {first, std::end(digits)});
}

void OdDxfEmitter::bytes(int code, const QByteArray& value)
{
    constexpr int kLongestChunk = 127;
    if (!admits(code))
        return;
    // A file may hold one byte more in a group, and what came as one group goes back as one.
    const int chunkSize = value.size() == kLongestChunk + 1 ? value.size() : kLongestChunk;

    int start = 0;
    do {
        const QByteArray chunk = value.mid(start, chunkSize);
        if (m_binary) {
            begin(code, chunk.size());
            appendBinary(static_cast<quint8>(chunk.size()));
            append({chunk.begin(), chunk.end()});
        } else {
            text(code, chunk.toHex().toUpper().constData());
        }
        start += chunkSize;
    } while (start < value.size());
}

void OdDxfEmitter::flush()
{
    const qint64 size = std::exchange(m_cursor, m_buffer.data()) - m_buffer.data();
    if (m_device.write(m_buffer.data(), size) != size)
        throw OdError(eCannotWriteFile, m_device.errorString());
    startStoring(m_device);
}

void OdDxfEmitter::begin(int code, std::size_t valueSize)
{
    const std::size_t size = valueSize + kGroupOverhead;
    if (m_cursor - m_buffer.data() + size > m_buffer.size()) {
        flush();
        m_buffer.resize(std::max(m_buffer.size(), size));
        m_cursor = m_buffer.data();
    }
    constexpr int kLongCodeFollows = 255;
    if (m_binary && m_oneByteCodes && code < kLongCodeFollows)
        return appendBinary(static_cast<quint8>(code));
    if (m_binary && m_oneByteCodes)
        appendBinary(static_cast<quint8>(kLongCodeFollows));
    if (m_binary)
        return appendBinary(static_cast<quint16>(code));

    const auto digit = [code](int unit) { return static_cast<char>('0' + code / unit % 10); };
    if (code >= 1000)
        *m_cursor++ = digit(1000);
    const char line[] = {code >= 100 ? digit(100) : ' ', code >= 10 ? digit(10) : ' ', digit(1), '\n'};
    append({line, sizeof line});
}

void OdDxfEmitter::appendRounded(double value)
{
    char* const start = m_cursor;
    m_cursor = std::to_chars(m_cursor, m_cursor + kLongestNumber, value, std::chars_format::fixed, m_decimalPlaces).ptr;
    const char* point = std::find(start, m_cursor, '.');
    if (point == m_cursor) {
        append(".0");
    } else {
        while (m_cursor[-1] == '0' && m_cursor - 2 > point)
            --m_cursor;
    }
    // Rounding leaves "-0.0" of a small negative number, which is zero.
    if (std::string_view(start, m_cursor) == "-0.0")
        std::copy(start + 1, m_cursor--, start);
}

void OdDxfEmitter::append(std::string_view raw)
{
    m_cursor = std::copy(raw.begin(), raw.end(), m_cursor);
}

template <class T>
void OdDxfEmitter::appendBinary(T value)
{
    qToLittleEndian(value, m_cursor);
    m_cursor += sizeof value;
}
