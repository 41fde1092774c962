#include "sdk/dxf/groups/OdDxfScanner.h"

#include "sdk/database/values/OdDxfCode.h"
#include "sdk/runtime/OdParallel.h"

#include <QIODevice>
#include <QThreadPool>
#include <QtEndian>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <future>
#include <numeric>
#include <optional>

namespace {

using Type = OdDxfCode::Type;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
/// Large enough that copying the end of one part to the next costs nothing, small enough to be held twice.
constexpr std::size_t kPartSize = std::size_t{1} << 20;
/// Enough of the beginning to tell the format and the line ends.
constexpr std::size_t kHeadSize = 4096;
/// Less than this is read on one thread, as splitting it ahead would gain nothing.
constexpr std::size_t kLeastSplit = std::size_t{256} << 10;
/// The pieces in which the ends of lines are looked for, and the fewest groups that a thread is given to read.
constexpr std::size_t kLinePiece = std::size_t{64} << 10;
constexpr std::size_t kLeastGroups = 4096;
/// The code of a group split off ahead that is to be read as on one thread; its text begins where it does.
constexpr int kReadAlone = -1;
constexpr double kLargestInteger = 9e18;

bool isBlank(char character)
{
    return static_cast<unsigned char>(character) <= ' ';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

template <class Number>
bool parseWhole(std::string_view text, Number& number)
{
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && stop == end;
}

/// A line that ends before `stop`, without the carriage returns at its end.
std::string_view lineBetween(const char* start, const char* stop)
{
    while (stop != start && stop[-1] == '\r')
        --stop;
    return {start, stop};
}

/// The value of a real that needs no repair.
std::optional<double> plainReal(std::string_view text)
{
    if (text.starts_with('+'))
        text.remove_prefix(1);
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (stop == end && error == std::errc() && std::isfinite(value))
        return value;
    return std::nullopt;
}

/// The value of an integer that needs no repair. Some programs write every number as a real.
std::optional<std::int64_t> plainInteger(std::string_view text)
{
    if (std::int64_t value = 0; parseWhole(text, value))
        return value;
    if (const std::optional<double> value = plainReal(text); value && std::abs(*value) < kLargestInteger)
        return static_cast<std::int64_t>(*value);
    return std::nullopt;
}

/// How many bits a group of that type holds its integer in; 0 for one that a 64-bit value always fits.
int bitsOf(Type type)
{
    switch (type) {
    case Type::Int8: // held in 16 bits, as a binary file does
    case Type::Int16:
        return 16;
    case Type::Int32:
        return 32;
    default:
        return 0;
    }
}

/// Whether the value fits the bits of its group, read as a signed or as an unsigned number, as writers differ there.
bool fits(std::int64_t value, int bits)
{
    return bits == 0 || (value >= -(std::int64_t{1} << (bits - 1)) && value < (std::int64_t{1} << bits));
}

/// Negative when the text is no code.
int parseCode(std::string_view text)
{
    constexpr std::size_t kMostDigits = 4;
    if (text.empty() || text.size() > kMostDigits)
        return -1;
    int code = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9')
            return -1;
        code = code * 10 + (digit - '0');
    }
    return code;
}

/// Those of the types of records, of subclasses and of variables, whose blanks around them mean nothing.
bool isTrimmed(int code)
{
    return code == OdDxf::kRecordType || code == OdDxf::kSubclass || code == OdDxf::kVariableName;
}

/// Reads a group from its two lines; false when it is no group, or one whose value needs a repair.
bool readPlainGroup(std::string_view codeLine, std::string_view valueLine, OdDxfGroup& group)
{
    group.code = parseCode(trimmed(codeLine));
    if (group.code < 0)
        return false;
    group.text = isTrimmed(group.code) ? trimmed(valueLine) : valueLine;
    const Type type = OdDxfCode::typeOf(group.code);
    if (type == Type::Double || type == Type::Point) {
        const std::optional<double> value = plainReal(trimmed(valueLine));
        group.real = value.value_or(0);
        return value.has_value();
    }
    if (OdDxfCode::isInteger(type)) {
        const std::optional<std::int64_t> value = plainInteger(trimmed(valueLine));
        group.integer = value.value_or(0);
        return value.has_value() && fits(*value, bitsOf(type));
    }
    return true;
}

/// The ends of the lines of `bytes`, as offsets, found a piece at a time on the pool.
std::vector<std::uint32_t> lineEndsOf(std::string_view bytes, char lineEnd)
{
    const std::size_t pieces = (bytes.size() + kLinePiece - 1) / kLinePiece;
    std::vector<std::vector<std::uint32_t>> found(pieces);
    odForEachPart(pieces, 2, [&](std::size_t first, std::size_t last) {
        for (std::size_t piece = first; piece < last; ++piece) {
            const std::size_t begin = piece * kLinePiece;
            const std::size_t end = std::min(begin + kLinePiece, bytes.size());
            for (std::size_t at = bytes.find(lineEnd, begin); at < end; at = bytes.find(lineEnd, at + 1))
                found[piece].push_back(static_cast<std::uint32_t>(at));
        }
    });
    std::vector<std::uint32_t> ends;
    const auto sizeOf = [](const std::vector<std::uint32_t>& piece) { return piece.size(); };
    ends.reserve(std::transform_reduce(found.begin(), found.end(), std::size_t{0}, std::plus<>(), sizeOf));
    for (const std::vector<std::uint32_t>& piece : found)
        ends.insert(ends.end(), piece.begin(), piece.end());
    return ends;
}

/// Splits the bytes into the groups that lie wholly in them, the first after `line` lines, on the pool. A group that
/// is no group or needs a repair is marked to be read alone. Returns the bytes that the groups take.
std::size_t splitIntoGroups(std::string_view bytes, char lineEnd, std::uint32_t line, std::vector<OdDxfGroup>& groups)
{
    groups.clear();
    if (bytes.size() < kLeastSplit)
        return 0;
    const std::vector<std::uint32_t> lineEnds = lineEndsOf(bytes, lineEnd);
    const auto lineStart = [&](std::size_t index) { return index == 0 ? 0 : lineEnds[index - 1] + 1; };
    groups.resize(lineEnds.size() / 2);
    odForEachPart(groups.size(), kLeastGroups, [&](std::size_t first, std::size_t last) {
        for (std::size_t index = first; index < last; ++index) {
            OdDxfGroup& group = groups[index];
            const char* code = bytes.data() + lineStart(2 * index);
            const char* value = bytes.data() + lineStart(2 * index + 1);
            if (!readPlainGroup(lineBetween(code, value - 1),
                                lineBetween(value, bytes.data() + lineEnds[2 * index + 1]), group)) {
                group = {kReadAlone, 0, {code, 0}};
            }
            group.position = line + static_cast<std::uint32_t>(2 * index + 2);
        }
    });
    return lineStart(2 * groups.size());
}

} // namespace

/// A part of the file, with what was left of the part before it, and the groups split off from it.
struct OdDxfScanner::Split {
    QByteArray bytes;
    std::uint32_t line = 0;  ///< The lines before it.
    std::size_t carried = 0; ///< The bytes that were left of the part before.
    std::vector<OdDxfGroup> groups;
    std::size_t splitBytes = 0; ///< Those that the groups take.
    std::future<void> done;
};

OdDxfScanner::OdDxfScanner(QIODevice& file, OdDxfDiagnostics& diagnostics)
    : m_file(file), m_fileSize(std::max(file.size() - file.pos(), qint64{1})), m_diagnostics(diagnostics)
{
    ensure(kHeadSize);
    m_head = QByteArray(m_cursor, static_cast<int>(std::min<std::size_t>(m_end - m_cursor, kHeadSize)));
    const std::string_view head = this->head();
    m_binary = isBinary(head);
    if (m_binary) {
        m_cursor += OdDxf::kBinarySentinel.size();
        // The first code is 0: one byte long in the oldest files, two since.
        m_hasShortCodes = m_end - m_cursor > 1 && m_cursor[1] != 0;
        return;
    }
    if (head.starts_with(kByteOrderMark))
        m_cursor += kByteOrderMark.size();
    m_splitsAhead = QThreadPool::globalInstance()->maxThreadCount() > 1;
    if (const std::size_t end = head.find_first_of("\r\n"); end != head.npos && head[end] == '\r')
        m_lineEnd = head.substr(end, 3).find('\n') == head.npos ? '\r' : '\n';
}

OdDxfScanner::~OdDxfScanner()
{
    // The part's bytes must outlive the thread that splits them; a split whose failure was taken is over.
    if (m_nextPart && m_nextPart->done.valid())
        m_nextPart->done.wait();
}

bool OdDxfScanner::isBinary(QIODevice& file)
{
    const QByteArray head = file.peek(static_cast<qint64>(OdDxf::kBinarySentinel.size()));
    return isBinary({head.constData(), static_cast<std::size_t>(head.size())});
}

bool OdDxfScanner::next(OdDxfGroup& group)
{
    while (m_binary ? nextBinary(group) : nextAscii(group)) {
        if (group.code == OdDxf::kComment)
            continue;
        if (isTrimmed(group.code))
            group.text = trimmed(group.text);
        return true;
    }
    return false;
}

bool OdDxfScanner::nextRecord(std::vector<OdDxfGroup>& groups)
{
    while (true) {
        // Those split off ahead that need nothing more are taken as they are, as far as the end of the record.
        const auto first = m_split.begin() + static_cast<std::ptrdiff_t>(m_nextSplit);
        auto last = first;
        while (last != m_split.end() && last->code != kReadAlone && last->code != OdDxf::kComment &&
               last->code != OdDxf::kRecordType) {
            ++last;
        }
        const bool endsRecord = last != m_split.end() && last->code == OdDxf::kRecordType;
        if (endsRecord)
            ++last;
        if (last != first) {
            groups.insert(groups.end(), first, last);
            m_nextSplit += last - first;
            m_line = last[-1].position;
            if (endsRecord)
                return true;
            continue;
        }
        if (!next(groups.emplace_back())) {
            groups.pop_back();
            return false;
        }
        if (groups.back().code == OdDxf::kRecordType)
            return true;
    }
}

QByteArray OdDxfScanner::bytes(const OdDxfGroup& group) const
{
    const QByteArray raw(group.text.data(), static_cast<int>(group.text.size()));
    return m_binary ? raw : QByteArray::fromHex(raw);
}

std::uint32_t OdDxfScanner::position() const
{
    return m_binary ? static_cast<std::uint32_t>(offset()) : m_line;
}

double OdDxfScanner::fractionDone() const
{
    return std::min(static_cast<double>(offset()) / static_cast<double>(m_fileSize), 1.0);
}

bool OdDxfScanner::ensure(std::size_t size)
{
    const auto left = static_cast<std::size_t>(m_end - m_cursor);
    if (left >= size)
        return true;
    if (m_nextPart)
        dropNextPart();
    if (m_fileRead && m_readAhead.isEmpty())
        return false;

    // The bytes left over begin a group, which has to lie in one part.
    QByteArray part(static_cast<int>(left + std::max(size, kPartSize)), Qt::Uninitialized);
    if (left > 0)
        std::memcpy(part.data(), m_cursor, left);
    const qint64 filled = static_cast<qint64>(left) + readOn(part.data() + left, part.size() - left);
    part.resize(static_cast<int>(filled));

    m_partOffset = offset();
    if (!m_part.isEmpty())
        m_earlierParts.push_back(std::move(m_part));
    m_part = std::move(part);
    m_cursor = m_part.constData();
    m_end = m_cursor + m_part.size();
    return static_cast<std::size_t>(filled) >= size;
}

qint64 OdDxfScanner::readOn(char* into, qint64 size)
{
    qint64 filled = std::min<qint64>(size, m_readAhead.size());
    if (filled > 0) {
        std::memcpy(into, m_readAhead.constData(), filled);
        m_readAhead.remove(0, static_cast<int>(filled));
    }
    while (filled < size && !m_fileRead) {
        const qint64 read = m_file.read(into + filled, size - filled);
        if (read < 0) {
            m_diagnostics.fail(position(), tr("The rest of the file cannot be read: %1").arg(m_file.errorString()),
                               eCannotOpenFile);
        }
        m_fileRead = read == 0;
        filled += read;
    }
    return filled;
}

const char* OdDxfScanner::find(char wanted, std::size_t searched)
{
    while (true) {
        const std::size_t left = m_end - m_cursor;
        if (const auto* found = static_cast<const char*>(std::memchr(m_cursor + searched, wanted, left - searched)))
            return found;
        searched = left;
        if (!ensure(left + 1))
            return nullptr;
    }
}

bool OdDxfScanner::restIsBlank()
{
    do {
        if (!trimmed({m_cursor, m_end}).empty())
            return false;
        m_cursor = m_end;
    } while (ensure(1));
    return true;
}

bool OdDxfScanner::nextAscii(OdDxfGroup& group)
{
    if (m_nextSplit == m_split.size() && m_splitsAhead)
        takeSplit();
    if (m_nextSplit == m_split.size())
        return readAscii(group);

    const OdDxfGroup& split = m_split[m_nextSplit++];
    if (split.code != kReadAlone) {
        group = split;
        m_line = split.position;
        return true;
    }
    // It lies wholly in the part, so reading it leaves the cursor where the next group begins.
    const char* const splitEnd = std::exchange(m_cursor, split.text.data());
    if (!readAscii(group)) {
        m_split.clear();
        m_nextSplit = 0;
        return false;
    }
    m_cursor = splitEnd;
    return true;
}

void OdDxfScanner::takeSplit()
{
    m_nextSplit = 0;
    if (m_nextPart) {
        m_nextPart->done.get();
        // The bytes left at the cursor begin the next part, as they would begin the part that reading on makes.
        m_partOffset = offset();
        m_earlierParts.push_back(std::move(m_part));
        m_part = std::move(m_nextPart->bytes);
        m_cursor = m_part.constData() + m_nextPart->splitBytes;
        m_end = m_part.constData() + m_part.size();
        m_split = std::move(m_nextPart->groups);
        m_nextPart.reset();
    } else {
        if (static_cast<std::size_t>(m_end - m_cursor) < kPartSize / 2)
            ensure(kPartSize);
        m_cursor += splitIntoGroups({m_cursor, static_cast<std::size_t>(m_end - m_cursor)}, m_lineEnd, m_line, m_split);
    }
    if (!m_split.empty())
        splitNextPart();
}

void OdDxfScanner::splitNextPart()
{
    if (m_fileRead && m_readAhead.isEmpty())
        return;
    auto next = std::make_unique<Split>();
    next->carried = m_end - m_cursor;
    next->line = m_line + static_cast<std::uint32_t>(2 * m_split.size());
    next->bytes = QByteArray(static_cast<int>(next->carried + kPartSize), Qt::Uninitialized);
    std::memcpy(next->bytes.data(), m_cursor, next->carried);
    next->bytes.resize(static_cast<int>(next->carried + readOn(next->bytes.data() + next->carried, kPartSize)));

    Split* const part = next.get();
    auto task = std::make_shared<std::packaged_task<void()>>([part, lineEnd = m_lineEnd] {
        const std::string_view bytes(part->bytes.constData(), static_cast<std::size_t>(part->bytes.size()));
        part->splitBytes = splitIntoGroups(bytes, lineEnd, part->line, part->groups);
    });
    part->done = task->get_future();
    m_nextPart = std::move(next);
    // A busy pool, or a scanner on one of its threads, must not wait for a thread.
    if (!odTryStartOnPool([task] { (*task)(); }))
        (*task)();
}

void OdDxfScanner::dropNextPart()
{
    m_nextPart->done.wait();
    m_readAhead = m_nextPart->bytes.mid(static_cast<int>(m_nextPart->carried)) + m_readAhead;
    m_nextPart.reset();
}

bool OdDxfScanner::readAscii(OdDxfGroup& group)
{
    if (atEnd())
        return false;
    group.code = parseCode(trimmed(nextLine()));
    if (group.code < 0) {
        if (restIsBlank())
            return false;
        m_diagnostics.fail(m_line, tr("A group code was expected."));
    }
    if (atEnd())
        failAtEnd();

    group.text = nextLine();
    group.position = m_line;
    const Type type = OdDxfCode::typeOf(group.code);
    if (type == Type::Double || type == Type::Point)
        group.real = parseReal(trimmed(group.text));
    else if (OdDxfCode::isInteger(type))
        group.integer = fittedInteger(group.code, parseInteger(trimmed(group.text)));
    return true;
}

std::int64_t OdDxfScanner::fittedInteger(int code, std::int64_t value)
{
    const int bits = bitsOf(OdDxfCode::typeOf(code));
    if (fits(value, bits))
        return value;
    // Cut to its bits, it would be another number, which might make the rest of its record mean something else.
    m_diagnostics.warn(position(), tr("The number %1 of a group %2 does not fit in %3 bits and was replaced by zero.")
                                       .arg(value)
                                       .arg(code)
                                       .arg(bits));
    return 0;
}

std::string_view OdDxfScanner::nextLine()
{
    const char* stop = find(m_lineEnd);
    const char* start = m_cursor;
    m_cursor = stop ? stop + 1 : m_end;
    ++m_line;
    return lineBetween(start, stop ? stop : m_end);
}

double OdDxfScanner::parseReal(std::string_view text)
{
    if (const std::optional<double> value = plainReal(text))
        return *value;
    if (text.starts_with('+'))
        text.remove_prefix(1);
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (stop == end)
        return error == std::errc() && std::isfinite(value) ? value : repairedNumber();
    // Some run-time libraries print what is not finite as "1.#INF" or "-1.#IND".
    if (*stop == '#')
        return repairedNumber();
    m_diagnostics.fail(m_line, tr("A number was expected."));
}

std::int64_t OdDxfScanner::parseInteger(std::string_view text)
{
    if (const std::optional<std::int64_t> value = plainInteger(text))
        return *value;
    const double value = parseReal(text);
    return static_cast<std::int64_t>(std::abs(value) < kLargestInteger ? value : repairedNumber());
}

bool OdDxfScanner::nextBinary(OdDxfGroup& group)
{
    constexpr int kLongCodeFollows = 255;

    if (atEnd())
        return false;
    group.code = m_hasShortCodes ? takeNumber<quint8>() : kLongCodeFollows;
    if (group.code == kLongCodeFollows)
        group.code = takeNumber<quint16>();
    group.position = position();
    group.text = {};
    if (group.code > OdDxf::kLastCode)
        m_diagnostics.fail(group.position, tr("A group code was expected."));

    switch (OdDxfCode::typeOf(group.code)) {
    case Type::Binary:
        group.text = take(takeNumber<quint8>());
        break;
    case Type::Double:
    case Type::Point:
        group.real = std::bit_cast<double>(takeNumber<quint64>());
        if (!std::isfinite(group.real))
            group.real = repairedNumber();
        break;
    case Type::Bool:
        group.integer = takeNumber<quint8>();
        break;
    case Type::Int8:
    case Type::Int16:
        group.integer = takeNumber<qint16>();
        break;
    case Type::Int32:
        group.integer = takeNumber<qint32>();
        break;
    case Type::Int64:
        group.integer = takeNumber<qint64>();
        break;
    default:
        const char* end = find('\0');
        if (!end)
            failAtEnd();
        group.text = take(end - m_cursor);
        take(1);
    }
    return true;
}

std::string_view OdDxfScanner::take(std::size_t size)
{
    if (!ensure(size))
        failAtEnd();
    return {std::exchange(m_cursor, m_cursor + size), size};
}

template <class T>
T OdDxfScanner::takeNumber()
{
    return qFromLittleEndian<T>(take(sizeof(T)).data());
}

double OdDxfScanner::repairedNumber()
{
    m_diagnostics.warn(position(), tr("A number that is missing or out of range was replaced by zero."));
    return 0;
}

void OdDxfScanner::failAtEnd() const
{
    m_diagnostics.fail(position(), tr("The file ends in the middle of a group."));
}
