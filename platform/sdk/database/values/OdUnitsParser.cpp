#include "sdk/database/values/OdUnitsParser.h"

#include "sdk/database/values/OdUnitsFormatter.h"
#include "sdk/geometry/OdGeConstants.h"

#include <QRegularExpression>

#include <functional>
#include <limits>

namespace {

/// What a failed reading gives. It spreads through any arithmetic, so only the end result needs a test.
constexpr double kUnreadable = std::numeric_limits<double>::quiet_NaN();

/// In a pattern, NUMBER stands for a decimal number that is captured.
QRegularExpression compiled(QString pattern)
{
    pattern.replace(QStringLiteral("NUMBER"), QStringLiteral(R"(((?:\d+\.?\d*|\.\d+)(?:e[-+]?\d+)?))"));
    return QRegularExpression(pattern, QRegularExpression::CaseInsensitiveOption);
}

/// A captured number; 0 when its group took no part.
double numberIn(const QRegularExpressionMatch& match, int group)
{
    if (match.capturedLength(group) == 0)
        return 0;
    bool inRange = false;
    const double number = match.capturedRef(group).toDouble(&inRange);
    return inRange ? number : kUnreadable;
}

class Scanner {
public:
    explicit Scanner(const QString& text) : m_text(text.trimmed()) {}

    bool atEnd() const { return m_position == m_text.size(); }

    QRegularExpressionMatch peek(const QRegularExpression& pattern) const
    {
        return pattern.match(m_text, m_position, QRegularExpression::NormalMatch,
                             QRegularExpression::AnchoredMatchOption);
    }
    void skip(const QRegularExpressionMatch& match) { m_position = match.capturedEnd(); }

    std::optional<QRegularExpressionMatch> take(const QRegularExpression& pattern)
    {
        const auto match = peek(pattern);
        if (!match.hasMatch())
            return std::nullopt;
        skip(match);
        return match;
    }

    /// A sign, with the blanks around it.
    bool take(char sign)
    {
        const int position = afterBlanks(m_position);
        if (position == m_text.size() || m_text[position] != QLatin1Char(sign))
            return false;
        m_position = afterBlanks(position + 1);
        return true;
    }

private:
    int afterBlanks(int position) const
    {
        while (position < m_text.size() && m_text[position].isSpace())
            ++position;
        return position;
    }

    QString m_text;
    int m_position = 0;
};

/// Reads one number of some notation. A divisor must not take the next quotient for its own fraction.
using ReadOperand = std::function<double(Scanner&, bool isDivisor)>;

class Calculator {
public:
    Calculator(const QString& text, ReadOperand readOperand) : m_scanner(text), m_readOperand(std::move(readOperand)) {}

    std::optional<double> result(bool arithmetic)
    {
        m_depthLeft = arithmetic ? kDeepestBrackets : 0;
        const double value = arithmetic ? sum() : factor();
        return m_scanner.atEnd() && std::isfinite(value) ? std::optional(value) : std::nullopt;
    }

private:
    static constexpr int kDeepestBrackets = 32;

    double sum()
    {
        for (double value = product();;) {
            if (m_scanner.take('+'))
                value += product();
            else if (m_scanner.take('-'))
                value -= product();
            else
                return value;
        }
    }

    double product()
    {
        for (double value = factor();;) {
            if (m_scanner.take('*'))
                value *= factor();
            else if (m_scanner.take('/'))
                value /= factor(true);
            else
                return value;
        }
    }

    double factor(bool isDivisor = false)
    {
        const double sign = !m_scanner.take('+') && m_scanner.take('-') ? -1 : 1;
        if (m_depthLeft == 0 || !m_scanner.take('('))
            return sign * m_readOperand(m_scanner, isDivisor);

        --m_depthLeft;
        const double value = sum();
        ++m_depthLeft;
        return m_scanner.take(')') ? sign * value : kUnreadable;
    }

    Scanner m_scanner;
    ReadOperand m_readOperand;
    int m_depthLeft = 0;
};

/// "1.5", "3/2", "1 1/2" or "1-1/2".
std::optional<double> readAmount(Scanner& scanner, bool isDivisor)
{
    static const auto kMixed = compiled(R"((\d+)(?: +|-)(\d+)/(\d+)(?![\d.e]))");
    static const auto kFraction = compiled(R"((\d+)/(\d+)(?![\d.e]))");
    static const auto kDecimal = compiled("NUMBER");

    if (const auto mixed = scanner.peek(kMixed); mixed.hasMatch() && numberIn(mixed, 2) < numberIn(mixed, 3)) {
        scanner.skip(mixed);
        return numberIn(mixed, 1) + numberIn(mixed, 2) / numberIn(mixed, 3);
    }
    if (const auto fraction = isDivisor ? std::nullopt : scanner.take(kFraction))
        return numberIn(*fraction, 1) / numberIn(*fraction, 2);
    if (const auto decimal = scanner.take(kDecimal))
        return numberIn(*decimal, 1);
    return std::nullopt;
}

double readFeetAndInches(Scanner& scanner, bool isDivisor)
{
    static const auto kFootMark = compiled("'");
    static const auto kInchMark = compiled("\"");
    // In "5'-2'" the dash is a minus.
    static const auto kBeforeInches = compiled(R"((?:-| *)(?=[\d.])(?![\d.]+'))");
    constexpr double kInchesPerFoot = 12;

    double inches = readAmount(scanner, isDivisor).value_or(kUnreadable);
    if (scanner.take(kFootMark)) {
        inches *= kInchesPerFoot;
        if (!scanner.take(kBeforeInches))
            return inches;
        inches += readAmount(scanner, false).value_or(kUnreadable);
    }
    scanner.take(kInchMark);
    return inches;
}

double radiansOf(double number, int units)
{
    if (units == OdUnitsFormatter::kGrads)
        return number / 200 * kPi;
    return units == OdUnitsFormatter::kRadians ? number : OdGe::toRadians(number);
}

double readMarkedAngle(Scanner& scanner, bool /*isDivisor*/)
{
    static const auto kSexagesimal = compiled(QStringLiteral("NUMBER[d\u00B0](?: *NUMBER')?(?: *NUMBER\")?"));
    static const auto kGrads = compiled("NUMBERg");
    static const auto kRadians = compiled("NUMBERr");

    if (const auto parts = scanner.take(kSexagesimal))
        return OdGe::toRadians(numberIn(*parts, 1) + numberIn(*parts, 2) / 60 + numberIn(*parts, 3) / 3600);
    if (const auto grads = scanner.take(kGrads))
        return radiansOf(numberIn(*grads, 1), OdUnitsFormatter::kGrads);
    if (const auto radians = scanner.take(kRadians))
        return numberIn(*radians, 1);
    return kUnreadable;
}

} // namespace

namespace OdUnitsParser {

std::optional<double> length(const QString& text, LengthSyntax syntax)
{
    const auto readLength = [&](Scanner& scanner, bool isDivisor) {
        return syntax.feetAndInches ? readFeetAndInches(scanner, isDivisor)
                                    : readAmount(scanner, isDivisor).value_or(kUnreadable);
    };
    return Calculator(text, readLength).result(syntax.arithmetic);
}

std::optional<double> angle(const QString& text, int units)
{
    if (const auto direction = bearing(text))
        return direction;

    if (const auto marked = Calculator(text, readMarkedAngle).result(false))
        return marked;
    const auto number = length(text, {.feetAndInches = false});
    return number ? std::optional(radiansOf(*number, units)) : std::nullopt;
}

std::optional<double> bearing(const QString& text)
{
    const QString compact = text.toUpper().remove(u' ');
    if (const int axis = QStringLiteral("ENWS").indexOf(compact); compact.size() == 1 && axis >= 0)
        return axis * kHalfPi;

    static const auto kBearing = compiled(R"(^([NS])([\d.].*)([EW])$)");
    const auto parts = kBearing.match(compact);
    const auto turn = parts.hasMatch() ? angle(parts.captured(2), OdUnitsFormatter::kDegrees) : std::nullopt;
    if (!turn || *turn < 0 || *turn > kHalfPi)
        return std::nullopt;

    // Counted in degrees, so that N60dE is 30 degrees as exactly as 30 typed.
    const double degrees = OdGe::toDegrees(*turn);
    const bool north = parts.captured(1) == u"N";
    const bool clockwise = north == (parts.captured(3) == u"E");
    return OdGe::normalizeAngle(OdGe::toRadians((north ? 90 : 270) + (clockwise ? -degrees : degrees)));
}

std::optional<OdCmColor> color(const QString& text)
{
    static const QStringList kNames{"BYBLOCK", "RED", "YELLOW", "GREEN", "CYAN", "BLUE", "MAGENTA", "WHITE"};
    static const auto kChannels = compiled(R"(^(?:RGB: *)?(\d+) *, *(\d+) *, *(\d+)$)");

    const QString word = text.trimmed().toUpper();
    if (word == u"BYLAYER")
        return OdCmColor(OdCmColor::kByLayer);
    if (word == u"NONE")
        return OdCmColor(OdCmColor::kNone);
    if (const int index = kNames.indexOf(word); index >= 0)
        return OdCmColor::fromIndex(index);

    if (const auto channels = kChannels.match(word); channels.hasMatch()) {
        std::uint32_t rgb = 0;
        for (const int group : {1, 2, 3}) {
            if (!(numberIn(channels, group) <= 255))
                return std::nullopt;
            rgb = rgb << 8 | static_cast<std::uint32_t>(numberIn(channels, group));
        }
        OdCmColor trueColor;
        trueColor.setRGB(rgb);
        return trueColor;
    }

    bool isNumber = false;
    const uint index = word.toUInt(&isNumber);
    if (!isNumber || index > OdCmColor::kIndexByLayer)
        return std::nullopt;
    return OdCmColor::fromIndex(static_cast<int>(index));
}

} // namespace OdUnitsParser
