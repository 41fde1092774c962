/*
 * Cuts a formula into tokens from left to right, without judging whether they make sense together.
 * The first character of a piece decides its kind, and the shared position then moves past the end
 * of the piece. Each piece takes at least one character, which is what brings the loop to its end.
 */
#include "sdk/database/fields/OdFieldExpressionTokens.h"

#include <algorithm>

namespace OdFieldExpression {
namespace {

using Kind = Token::Kind;

// Digits and points count inside a name, but next tests for a number first, so neither can begin
// one: "2A1" splits into "2" and "A1".
bool isNameCharacter(QChar character)
{
    return character.isLetterOrNumber() || character == '_' || character == '.' || character == ':' || character == '$';
}

/// Reads one piece after another from a formula.
class Reader {
public:
    explicit Reader(const QString& formula) : m_text(formula) {}

    std::vector<Token> all()
    {
        std::vector<Token> tokens;
        for (skipBlanks(); m_at < m_text.size(); skipBlanks())
            tokens.push_back(next());
        return tokens;
    }

private:
    void skipBlanks()
    {
        while (m_at < m_text.size() && m_text[m_at].isSpace())
            ++m_at;
    }

    Token next()
    {
        const int start = m_at;
        const QChar first = m_text[m_at];
        Kind kind = Kind::kSymbol;
        if (first == '"') {
            kind = Kind::kText;
            const int close = m_text.indexOf('"', m_at + 1);
            m_at = close < 0 ? int(m_text.size()) : close + 1;
        } else if (first == '\\') {
            kind = Kind::kEscape;
            // The bound keeps a lone backslash at the end of the formula within the text, as a
            // token of one character.
            m_at = std::min(m_at + 2, int(m_text.size()));
        } else if (first.isDigit() || first == '.') {
            kind = Kind::kNumber;
            skipNumber();
        } else if (isNameCharacter(first)) {
            kind = skipName() ? Kind::kName : Kind::kUnclosedName;
        } else {
            ++m_at;
        }
        return {kind, start, QStringView(m_text).mid(start, m_at - start)};
    }

    void skipDigits()
    {
        while (m_at < m_text.size() && m_text[m_at].isDigit())
            ++m_at;
    }

    void skipNumber()
    {
        while (m_at < m_text.size() && (m_text[m_at].isDigit() || m_text[m_at] == '.'))
            ++m_at;
        if (m_at == m_text.size() || (m_text[m_at] != 'e' && m_text[m_at] != 'E'))
            return;
        // Looks ahead without moving m_at, so that "2e" can still end after "2". In "1.5e-3" the
        // digit after the sign confirms the exponent.
        int exponent = m_at + 1;
        if (exponent < m_text.size() && (m_text[exponent] == '+' || m_text[exponent] == '-'))
            ++exponent;
        // Without digits the "e" begins a name.
        if (exponent < m_text.size() && m_text[exponent].isDigit()) {
            m_at = exponent;
            skipDigits();
        }
    }

    /// A name runs on through the parentheses of "Table(7).". False when they are not closed.
    bool skipName()
    {
        // The parenthesis is compared with all that was read since here, so only a name that is
        // exactly "Table" so far runs on. "Sum(" ends after "Sum", and "Table(7).Evaluate(" ends
        // before its second opening parenthesis.
        const int start = m_at;
        while (m_at < m_text.size()) {
            if (isNameCharacter(m_text[m_at])) {
                ++m_at;
            } else if (m_text[m_at] == '(' &&
                       QStringView(m_text).mid(start, m_at - start).compare(u"Table", Qt::CaseInsensitive) == 0) {
                const int close = m_text.indexOf(')', m_at);
                if (close < 0) {
                    m_at = int(m_text.size());
                    return false;
                }
                m_at = close + 1;
            } else {
                break;
            }
        }
        return true;
    }

    const QString& m_text;
    int m_at = 0;
};

} // namespace

std::vector<Token> tokensOf(const QString& formula)
{
    return Reader(formula).all();
}

} // namespace OdFieldExpression
