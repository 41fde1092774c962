/*
 * Tokenizes a formula, then parses and computes it in a single pass without building a tree.
 * Control descends from sum through product, signedPower and power to primary, which goes back to
 * sum for parentheses and function arguments. The levels share the position m_next and hand back
 * lists of numbers: operators insist on exactly one through single, while functions receive the
 * list whole. Names that are neither functions nor pi go to the caller's callback, prefixed by the
 * scope in force. A Fault thrown at any depth unwinds to evaluate, which turns it into the error
 * of the result.
 */
#include "sdk/database/fields/OdFieldExpression.h"

#include "sdk/database/fields/OdFieldExpressionTokens.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace {

// The first argument of translate is the context under which these messages are looked up, so
// changing it would lose their translations. Callers fill in placeholders such as %1 after the
// translation.
QString tr(const char* text)
{
    return QCoreApplication::translate("OdFieldExpression", text);
}

/// An expression went wrong; the parser stops at the first fault.
struct Fault {
    QString reason;
};

enum class Function { kSum, kAverage, kCount, kMin, kMax, kAbs, kSqrt, kRound, kTrunc };

// Ignores case, so "SUM" and "sum" are the same. A new function needs an enumerator, an entry in
// this table and a case in apply.
std::optional<Function> functionNamed(const QString& name)
{
    static const std::pair<const char*, Function> kNames[] = {
        {"sum", Function::kSum},   {"average", Function::kAverage}, {"count", Function::kCount},
        {"min", Function::kMin},   {"max", Function::kMax},         {"abs", Function::kAbs},
        {"sqrt", Function::kSqrt}, {"round", Function::kRound},     {"trunc", Function::kTrunc},
    };
    for (const auto& [text, function] : kNames) {
        if (name.compare(QLatin1String(text), Qt::CaseInsensitive) == 0)
            return function;
    }
    return std::nullopt;
}

// Passes a number through or stops the parse. Results of + - * / and ^ go through here, which
// catches overflow and undefined powers alike: 0^-1 gives infinity and (-8)^0.5 gives NaN, and
// both end in a fault.
double finite(double value)
{
    if (!std::isfinite(value))
        throw Fault{tr("The result is too large or not a number.")};
    return value;
}

/// A recursive descent over the text; each level returns all the numbers of what it read, since a reference to a
/// range counts as many numbers inside a function and as one only when it holds one.
class Parser {
public:
    Parser(const QString& text, const OdFieldExpression::References& references)
        : m_text(text), m_tokens(OdFieldExpression::tokensOf(text)), m_references(references)
    {}

    double whole()
    {
        const double value = single(sum());
        // Tokens left after a complete sum mean that the text is not one expression: "2 3" reads
        // 2, then faults at "3". The message quotes at most 12 characters from there.
        if (!atEnd())
            throw Fault{tr("Unexpected \"%1\" in the formula.").arg(m_text.mid(current().start, 12))};
        return value;
    }

private:
    using Values = std::vector<double>;
    using Token = OdFieldExpression::Token;

    static double single(const Values& values)
    {
        if (values.size() != 1)
            throw Fault{tr("A range of cells stands where one number is expected.")};
        return values.front();
    }

    bool atEnd() const { return m_next == m_tokens.size(); }
    // Valid only while atEnd() is false, so callers test that first.
    const Token& current() const { return m_tokens[m_next]; }

    // Moves on only when the symbol matches, so callers can try alternatives in turn. The
    // parentheses in a name such as "Table(7)" do not match, because they lie inside a token of
    // another kind.
    bool take(QChar wanted)
    {
        if (atEnd() || !current().isSymbol(wanted))
            return false;
        ++m_next;
        return true;
    }

    void expect(QChar wanted)
    {
        if (!take(wanted))
            throw Fault{tr("\"%1\" is missing in the formula.").arg(wanted)};
    }

    // Without an operator the product's list comes back untouched, which is how A1:A3 reaches a
    // function as three numbers. Otherwise the loop folds from the left: 10-4-3 becomes 6, then 3.
    Values sum()
    {
        Values left = product();
        for (;;) {
            if (take('+'))
                left = {finite(single(left) + single(product()))};
            else if (take('-'))
                left = {finite(single(left) - single(product()))};
            else
                return left;
        }
    }

    Values product()
    {
        Values left = signedPower();
        for (;;) {
            if (take('*')) {
                left = {finite(single(left) * single(signedPower()))};
            } else if (take('/')) {
                // The divisor is tested before dividing so that zero gets its own message and not
                // the general one of finite.
                const double divisor = single(signedPower());
                if (divisor == 0)
                    throw Fault{tr("Division by zero in the formula.")};
                left = {finite(single(left) / divisor)};
            } else {
                return left;
            }
        }
    }

    // A sign binds more loosely than a power: -2^2 is -4.
    Values signedPower()
    {
        // Signs are gathered in a loop, so a long run of them takes no stack. --2 flips twice and
        // gives 2.
        bool negative = false;
        for (;;) {
            if (take('-'))
                negative = !negative;
            else if (!take('+'))
                break;
        }
        const Values value = power();
        return negative ? Values{-single(value)} : value;
    }

    // Every nesting, of parentheses or of powers, passes here, and is bounded so that no text exhausts the stack.
    Values power()
    {
        constexpr int kDeepest = 200;
        // The destructor lowers the count on every way out, also when a Fault is thrown. The guard
        // stands before the check so that the count stays balanced when the check itself throws.
        struct Depth {
            int& depth;
            ~Depth() { --depth; }
        } depth{++m_depth};
        if (m_depth > kDeepest)
            throw Fault{tr("The formula is nested too deeply.")};
        const Values base = primary();
        if (!take('^'))
            return base;
        // The exponent goes back through signedPower, so powers group from the right and may carry
        // a sign: 2^3^2 is 2^9, which is 512, and 2^-1 is 0.5.
        return {finite(std::pow(single(base), single(signedPower())))};
    }

    Values primary()
    {
        if (atEnd())
            throw Fault{tr("The formula ends too early.")};
        if (take('(')) {
            const Values inner = sum();
            expect(')');
            return inner;
        }
        // The position moves past the token before the switch, since named looks at the token that
        // follows to tell a call from a reference.
        const Token& token = m_tokens[m_next++];
        switch (token.kind) {
        case Token::Kind::kNumber:
            return {number(token.text)};
        case Token::Kind::kName:
            return named(token.text.toString());
        case Token::Kind::kUnclosedName:
            throw Fault{tr("\"%1\" is missing in the formula.").arg(')')};
        default:
            throw Fault{tr("Unexpected \"%1\" in the formula.").arg(token.text.front())};
        }
    }

    static double number(QStringView text)
    {
        bool ok = false;
        const double value = text.toDouble(&ok);
        if (!ok)
            throw Fault{tr("\"%1\" is not a number.").arg(text)};
        return value;
    }

    Values named(const QString& word)
    {
        const bool call = !atEnd() && current().isSymbol('(');
        static const QLatin1String kEvaluate(".Evaluate");
        // Has to come before the function lookup, which would reject the word. The + 1 keeps the
        // point: "Table(7).Evaluate" has 17 characters and the suffix 9, so the first 9 remain,
        // "Table(7).".
        if (call && word.endsWith(kEvaluate, Qt::CaseInsensitive))
            return scoped(word.left(word.size() - kEvaluate.size() + 1));
        if (call) {
            const std::optional<Function> function = functionNamed(word);
            if (!function)
                throw Fault{tr("The formula has no function \"%1\".").arg(word)};
            return {apply(*function, arguments())};
        }
        // Tested before the scope is put in front, so pi stays the constant inside Evaluate too.
        if (word.compare(QLatin1String("pi"), Qt::CaseInsensitive) == 0)
            return {std::numbers::pi};
        return resolved(m_scope + word);
    }

    // The new scope replaces the outer one and is not appended to it. After a fault the parser is
    // discarded, so the scope is put back only on the normal way out.
    Values scoped(const QString& scope)
    {
        expect('(');
        const QString outer = std::exchange(m_scope, scope);
        const Values inner = sum();
        m_scope = outer;
        expect(')');
        return inner;
    }

    // Accepts only a list with at least one number, each of them finite. An empty list is a fault
    // even inside Sum or Count. The callback's own reason is preferred over the general message.
    Values resolved(const QString& reference)
    {
        if (!m_references)
            throw Fault{tr("The formula refers to \"%1\", which cannot be read here.").arg(reference)};
        QString why;
        std::optional<Values> values = m_references(reference, why);
        if (!values)
            throw Fault{why.isEmpty() ? tr("\"%1\" cannot be read.").arg(reference) : why};
        if (values->empty())
            throw Fault{tr("\"%1\" holds no number.").arg(reference)};
        for (const double value : *values)
            finite(value);
        return std::move(*values);
    }

    // Joins all arguments into one list, so Sum(A1:A3, 5) passes four numbers and apply cannot
    // tell where one argument ended. "()" gives an empty list: Sum and Count make 0 of it, the
    // other functions a fault.
    Values arguments()
    {
        expect('(');
        Values all;
        if (take(')'))
            return all;
        do {
            const Values one = sum();
            all.insert(all.end(), one.begin(), one.end());
        } while (take(',') || take(';'));
        expect(')');
        return all;
    }

    static double apply(Function function, const Values& values)
    {
        const auto oneArgument = [&] {
            if (values.size() != 1)
                throw Fault{tr("This function of the formula takes one number.")};
            return values.front();
        };
        const auto someArguments = [&] {
            if (values.empty())
                throw Fault{tr("This function of the formula needs at least one number.")};
        };
        switch (function) {
        case Function::kSum:
            return finite(std::accumulate(values.begin(), values.end(), 0.0));
        case Function::kAverage:
            someArguments();
            return finite(std::accumulate(values.begin(), values.end(), 0.0) / double(values.size()));
        case Function::kCount:
            return double(values.size());
        case Function::kMin:
            someArguments();
            return *std::min_element(values.begin(), values.end());
        case Function::kMax:
            someArguments();
            return *std::max_element(values.begin(), values.end());
        case Function::kAbs:
            return std::abs(oneArgument());
        case Function::kSqrt: {
            const double value = oneArgument();
            if (value < 0)
                throw Fault{tr("The square root of a negative number has no value.")};
            return std::sqrt(value);
        }
        case Function::kRound:
            // Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3. Trunc drops the fraction
            // instead: -2.7 gives -2.
            return std::round(oneArgument());
        case Function::kTrunc:
            return std::trunc(oneArgument());
        }
        return 0;
    }

    // Borrowed, as is the callback below. The tokens view this text, so both must outlive the
    // parser.
    const QString& m_text;
    const std::vector<Token> m_tokens;
    const OdFieldExpression::References& m_references;
    QString m_scope;
    std::size_t m_next = 0;
    int m_depth = 0;
};

} // namespace

OdFieldExpression::Result OdFieldExpression::evaluate(const QString& expression, const References& references)
{
    // The parser serves this one expression, so position, scope and depth start afresh with each
    // call.
    try {
        return {Parser(expression, references).whole(), {}};
    } catch (const Fault& fault) {
        return {std::nullopt, fault.reason};
    }
}
