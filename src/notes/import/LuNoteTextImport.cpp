/*
 * Turns a file picked for import into note text or an error message. `read` chooses by the file
 * name's ending: plain text is decoded directly, rich text goes through `plainTextOfRichText` to a
 * one-use `RichTextReader`. The reader walks the bytes once with a single position, `m_at`, which
 * the main loop and `controlWord` both move forward, and keeps a stack of groups whose settings
 * end with their closing brace. Characters gather in `m_text`, which is handed out when the
 * outermost group closes; rich text that breaks off earlier gives no text at all.
 */
#include "notes/import/LuNoteTextImport.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextCodec>

#include <vector>

namespace LuNoteTextImport {

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("LuNoteTextImport", text);
}

/// Groups that hold no text of the document: fonts, colours, styles, document properties, pictures and the like.
bool isSkippedDestination(const QByteArray& word)
{
    // The names stand without their backslash, as `controlWord` cuts them out; the comparison is
    // exact, letter case included.
    static const char* const destinations[] = {
        "fonttbl",   "colortbl",  "stylesheet",        "info",    "pict",      "header",    "footer",
        "headerl",   "headerr",   "footerl",           "footerr", "object",    "themedata", "colorschememapping",
        "datastore", "listtable", "listoverridetable", "rsidtbl", "generator", "xmlnstbl"};
    for (const char* destination : destinations) {
        if (word == destination)
            return true;
    }
    return false;
}

/// Control words that stand for one character of the text: the typographic quotes, dashes and spaces that word
/// processors write this way rather than in the code page, and the ends of table cells, rows, sections and pages.
QString characterOfSymbolWord(const QByteArray& word)
{
    static const std::pair<const char*, char16_t> symbols[] = {
        {"lquote", u'\u2018'},  {"rquote", u'\u2019'},  {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'},
        {"emdash", u'\u2014'},  {"endash", u'\u2013'},  {"bullet", u'\u2022'},    {"emspace", u'\u2003'},
        {"enspace", u'\u2002'}, {"qmspace", u'\u2005'}, {"cell", u'\t'},          {"sect", u'\n'},
        {"page", u'\n'},        {"row", u'\n'}};
    for (const auto& [name, character] : symbols) {
        if (word == name)
            return QString(QChar(character));
    }
    // An empty string tells `controlWord` that the word stands for no character.
    return {};
}

/// A reader of the control words of rich text that keeps only the characters of the document.
class RichTextReader {
public:
    explicit RichTextReader(const QByteArray& document) : m_document(document) {}

    std::optional<QString> read()
    {
        if (!m_document.startsWith("{\\rtf"))
            return std::nullopt;
        std::vector<Group> groups;
        while (m_at < m_document.size()) {
            const char character = m_document[m_at++];
            switch (character) {
            case '{':
                // A new group starts as a copy of the one around it, so that a group inside a
                // skipped one is skipped too; closing it brings the outer settings back. `{\rtf1
                // a{\fonttbl b}c}` gives "ac".
                groups.push_back(groups.empty() ? Group{} : groups.back());
                break;
            case '}':
                if (groups.empty())
                    return std::nullopt;
                groups.pop_back();
                // Closing the outermost group ends the document; bytes after it are not read.
                if (groups.empty())
                    return m_text;
                break;
            case '\\':
                if (groups.empty() || !controlWord(groups.back()))
                    return std::nullopt;
                break;
            // Line breaks in the file are mere layout; those of the text come as control words
            // such as `\par`.
            case '\r':
            case '\n':
                break;
            default:
                if (groups.empty())
                    return std::nullopt;
                addByte(groups.back(), character);
                break;
            }
        }
        // The document never closed its outermost group.
        return std::nullopt;
    }

private:
    struct Group {
        bool skipped = false;
        /// How many characters stand in for each \u character.
        int fallback = 1;
    };

    void addByte(Group& group, char byte)
    {
        if (group.skipped)
            return;
        if (m_pendingFallback > 0) {
            --m_pendingFallback;
            return;
        }
        m_text += m_codec->toUnicode(&byte, 1);
    }

    void add(const Group& group, const QString& text)
    {
        if (!group.skipped)
            m_text += text;
    }

    // Reads one control word or symbol, with `m_at` just past the backslash, and leaves `m_at`
    // behind all that belongs to it. False means that the document breaks off or holds a malformed
    // hex byte.
    bool controlWord(Group& group)
    {
        if (m_at >= m_document.size())
            return false;
        const char first = m_document[m_at];
        if (!std::isalpha(static_cast<unsigned char>(first))) {
            ++m_at;
            switch (first) {
            case '\\':
            case '{':
            case '}':
                addByte(group, first);
                return true;
            case '\'': {
                bool ok = false;
                // Two hex digits give one byte of the current code page: `\'93` is 0x93, in
                // windows-1252 the left double quote.
                const char byte = static_cast<char>(m_document.mid(m_at, 2).toInt(&ok, 16));
                if (!ok)
                    return false;
                m_at += 2;
                addByte(group, byte);
                return true;
            }
            case '*':
                // `\*` marks a destination that a reader may pass over if it does not know it;
                // here the rest of the group is dropped.
                group.skipped = true;
                return true;
            case '~':
                add(group, QString(QChar(0x00A0)));
                return true;
            case '_':
                add(group, QString(QChar(0x2011)));
                return true;
            case '\r':
            case '\n':
                add(group, "\n");
                return true;
            default:
                return true;
            }
        }
        const int start = m_at;
        while (m_at < m_document.size() && std::isalpha(static_cast<unsigned char>(m_document[m_at])))
            ++m_at;
        const QByteArray word = m_document.mid(start, m_at - start);
        const int numberStart = m_at;
        if (m_at < m_document.size() && m_document[m_at] == '-')
            ++m_at;
        while (m_at < m_document.size() && std::isdigit(static_cast<unsigned char>(m_document[m_at])))
            ++m_at;
        const QByteArray digits = m_document.mid(numberStart, m_at - numberStart);
        const bool hasNumber = !digits.isEmpty() && digits != "-";
        const int number = hasNumber ? digits.toInt() : 0;
        // One space after a control word merely ends it and is no text; a second one is kept.
        if (m_at < m_document.size() && m_document[m_at] == ' ')
            ++m_at;

        if (isSkippedDestination(word)) {
            group.skipped = true;
        } else if (word == "par" || word == "line") {
            add(group, "\n");
        } else if (word == "tab") {
            add(group, "\t");
        } else if (const QString symbol = characterOfSymbolWord(word); !symbol.isEmpty()) {
            add(group, symbol);
        } else if (word == "bin" && hasNumber) {
            // Bytes of a picture or an object that may hold anything, braces too: they are passed over whole.
            m_at = static_cast<int>(std::min<qint64>(qint64(m_at) + std::max(number, 0), m_document.size()));
        } else if (word == "uc" && hasNumber) {
            group.fallback = std::max(number, 0);
        } else if (word == "u" && hasNumber) {
            // The number is a signed 16-bit value, so codes above 32767 come negative: -3913 +
            // 65536 = 61623, which is U+F0B7.
            add(group, QString(QChar(static_cast<char16_t>(number < 0 ? number + 65536 : number))));
            if (!group.skipped)
                m_pendingFallback = group.fallback;
        } else if (word == "ansicpg" && hasNumber) {
            // A code page that Qt has no codec for leaves the current one in place.
            if (QTextCodec* codec = QTextCodec::codecForName("windows-" + QByteArray::number(number)))
                m_codec = codec;
        }
        return true;
    }

    // Held by reference, so the document must outlive the reader.
    const QByteArray& m_document;
    int m_at = 0;
    QString m_text;
    int m_pendingFallback = 0;
    QTextCodec* m_codec = QTextCodec::codecForName("windows-1252");
};

} // namespace

Kind kindOf(const QString& path)
{
    // The last three characters decide, so `NOTE.TXT` is plain text.
    const QString ending = path.right(3);
    if (ending.compare("txt", Qt::CaseInsensitive) == 0)
        return Kind::PlainText;
    if (ending.compare("rtf", Qt::CaseInsensitive) == 0)
        return Kind::RichText;
    return Kind::Unknown;
}

std::optional<QString> plainTextOfRichText(const QByteArray& document)
{
    return RichTextReader(document).read();
}

Imported read(const QString& path)
{
    const Kind kind = kindOf(path);
    if (kind == Kind::Unknown)
        return {{}, tr("%1 is neither a text file (*.txt) nor a rich text file (*.rtf).").arg(path)};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, tr("%1 cannot be read: %2").arg(path, file.errorString())};
    QByteArray contents = file.readAll();
    if (kind == Kind::PlainText) {
        if (const int end = contents.indexOf('\0'); end >= 0)
            contents.truncate(end);
        return {QString::fromUtf8(contents), {}};
    }
    const std::optional<QString> text = plainTextOfRichText(contents);
    if (!text)
        return {{}, tr("%1 is not a readable rich text file.").arg(path)};
    return {*text, {}};
}

} // namespace LuNoteTextImport
