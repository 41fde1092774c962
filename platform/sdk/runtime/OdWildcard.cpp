/*
 * Matches a text against a wildcard pattern in two stages: PatternReader turns each part between
 * commas into a list of tokens, then matches walks the text along that list. Text and pattern are
 * both case-folded and split into whole code points, so a character outside the basic plane counts
 * as one. The text matches when at least one alternative accepts it, after that alternative's
 * leading tilde has been applied.
 */
#include "sdk/runtime/OdWildcard.h"

#include <QVector>

#include <algorithm>
#include <vector>

namespace {

/// A run of any text, or the test for one character.
struct Token {
    enum class Kind { AnyText, Any, Digit, Letter, Other, In, NotIn };
    using Range = std::pair<uint, uint>;

    Kind kind = Kind::In;
    // Inclusive pairs of code points, read only for In and NotIn. A single character is a pair
    // with equal ends.
    std::vector<Range> ranges{};

    bool accepts(uint character) const
    {
        const auto holds = [&](const Range& range) { return range.first <= character && character <= range.second; };
        switch (kind) {
        case Kind::Digit:
            return QChar::isDigit(character);
        case Kind::Letter:
            return QChar::isLetter(character);
        case Kind::Other:
            return !QChar::isLetterOrNumber(character);
        case Kind::In:
        case Kind::NotIn:
            return std::any_of(ranges.begin(), ranges.end(), holds) == (kind == Kind::In);
        // Reached for Any; matches deals with AnyText before it asks.
        default:
            return true;
        }
    }
};

class PatternReader {
public:
    explicit PatternReader(const QString& pattern) : m_pattern(pattern.toCaseFolded().toUcs4()) {}

    // Moves on only when the sign is there. Past the end peek gives 0, which equals none of the
    // signs asked for.
    bool take(char wanted)
    {
        const bool found = peek() == uint(wanted);
        m_position += found;
        return found;
    }

    /// Up to the next comma.
    std::vector<Token> alternative()
    {
        std::vector<Token> tokens;
        // An escaped comma does not end the part, because literal takes it together with its
        // backquote.
        while (!atEnd() && peek() != ',')
            tokens.push_back(token());
        return tokens;
    }

private:
    bool atEnd() const { return m_position >= m_pattern.size(); }
    uint peek(int ahead = 0) const { return m_pattern.value(m_position + ahead); }

    uint literal()
    {
        // A backquote at the very end has nothing to escape and stands for itself.
        if (peek() == '`' && m_position + 1 < m_pattern.size())
            ++m_position;
        return m_pattern[m_position++];
    }

    Token token()
    {
        using enum Token::Kind;
        constexpr std::pair<char, Token::Kind> kSigns[] = {
            {'*', AnyText}, {'?', Any}, {'#', Digit}, {'@', Letter}, {'.', Other}};
        // An escaped sign fails these tests, since the backquote is what peek sees, and so reaches
        // literal below.
        for (const auto& [sign, kind] : kSigns) {
            if (take(sign))
                return {kind};
        }
        // A bracket that is never closed stands for itself.
        if (m_pattern.indexOf(']', m_position + 2) >= 0 && take('['))
            return set();
        const uint character = literal();
        return {In, {{character, character}}};
    }

    // Runs with the opening bracket taken and a closing one known to follow at least one character
    // later. The first member is therefore read untested: in "[]a]" the first closing bracket is a
    // member and the second ends the set.
    Token set()
    {
        Token set{take('~') ? Token::Kind::NotIn : Token::Kind::In};
        do {
            const uint first = literal();
            // A hyphen makes a range only when a member follows it. In "[a-]" the closing bracket
            // comes next, so the hyphen is read as a member in the next round.
            const bool isRange = peek(1) != ']' && peek(1) != 0 && take('-');
            set.ranges.emplace_back(first, isRange ? literal() : first);
        } while (!atEnd() && !take(']'));
        return set;
    }

    QVector<uint> m_pattern;
    int m_position = 0;
};

/// On a mismatch only the latest star needs to take more: whatever an earlier one could take, it can take too.
bool matches(const QVector<uint>& text, const std::vector<Token>& tokens)
{
    const auto isStar = [](const Token& token) { return token.kind == Token::Kind::AnyText; };
    auto token = tokens.begin();
    auto afterStar = tokens.end();
    // Where the latest star's run ends in the text; -1 while no star has been met.
    int starEnd = -1;

    for (int position = 0; position < text.size();) {
        if (token != tokens.end() && isStar(*token)) {
            afterStar = ++token;
            starEnd = position;
        } else if (token != tokens.end() && token->accepts(text[position])) {
            ++token;
            ++position;
        } else if (starEnd >= 0) {
            // Lets the star take one more character and tries again behind it. For "a*bc" on
            // "abbc" the star first takes nothing, c fails at position 2, then the star takes one
            // b and the rest fits.
            token = afterStar;
            position = ++starEnd;
        } else {
            return false;
        }
    }
    // The text is used up, so only stars may be left, as they can match nothing.
    return std::all_of(token, tokens.end(), isStar);
}

/// One of the comma's parts; with a tilde first, a text matches it when it does not match the rest.
struct Alternative {
    bool negated = false;
    std::vector<Token> tokens;
};

/// A filter matches many names against one pattern, so each thread keeps the latest pattern read.
const std::vector<Alternative>& alternativesOf(const QString& pattern)
{
    thread_local QString latest;
    thread_local std::vector<Alternative> alternatives;
    // Even an empty pattern gives one alternative, so an empty list means that nothing has been
    // read yet. Without that test an empty pattern would equal the initial text and get no
    // alternatives.
    if (!alternatives.empty() && latest == pattern)
        return alternatives;

    alternatives.clear();
    PatternReader reader(pattern);
    do {
        const bool negated = reader.take('~');
        alternatives.push_back({negated, reader.alternative()});
    } while (reader.take(','));
    latest = pattern;
    // The reference holds until this thread asks for a different pattern.
    return alternatives;
}

} // namespace

bool odutWcMatchNoCase(const QString& text, const QString& pattern)
{
    const QVector<uint> characters = text.toCaseFolded().toUcs4();
    return std::ranges::any_of(alternativesOf(pattern), [&](const Alternative& alternative) {
        return matches(characters, alternative.tokens) != alternative.negated;
    });
}

QString odutWcLiteral(const QString& text)
{
    QString literal;
    literal.reserve(text.size());
    for (const QChar letter : text) {
        // Signs that are special only in some places are escaped everywhere, which does no harm
        // because literal drops the backquote before any character: "A.5" becomes "A`.5".
        if (QStringView(u"*?#@.[]~,`").contains(letter))
            literal += '`';
        literal += letter;
    }
    return literal;
}
