/*
 * Turns a layer filter's text into a tree of conditions and tests layers against it. The parser
 * reads the text once, by recursive descent, and reports the first problem it meets. The tree is
 * constant afterwards, and testing a layer walks it from the root, turning each compared property
 * into text and matching that against a wildcard pattern. The text forms produced here are
 * therefore what the patterns of a filter must be written for.
 */
#include "sdk/database/layerfilters/OdLyFilterExpression.h"

#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/runtime/OdWildcard.h"

#include <QCoreApplication>

#include <algorithm>
#include <vector>

// One condition of the tree. The property, the pattern and the equal flag count only for Compare.
// Not has exactly one operand, And and Or have at least two, and a Node built without arguments
// accepts every layer.
struct OdLyFilterExpression::Node {
    enum class Property {
        Name,
        Color,
        Linetype,
        LineWeight,
        PlotStyle,
        Off,
        Frozen,
        Locked,
        Plottable,
        NewViewportFrozen
    };
    enum class Kind { All, Compare, Not, And, Or };

    Kind kind = Kind::All;
    Property property = Property::Name;
    bool equal = true;
    QString pattern{};
    std::vector<std::shared_ptr<const Node>> operands{};

    bool accepts(const OdDbLayerTableRecord& layer) const;
};

namespace {

using Property = OdLyFilterExpression::Node::Property;

struct PropertyName {
    const char* word;
    Property property;
};

// Compared in any case. The parser collects letters only for a name, so a word with a digit or an
// underscore could never be found here.
constexpr PropertyName kProperties[] = {
    {"NAME", Property::Name},
    {"COLOR", Property::Color},
    {"LINETYPE", Property::Linetype},
    {"LINEWEIGHT", Property::LineWeight},
    {"PLOTSTYLENAME", Property::PlotStyle},
    {"OFF", Property::Off},
    {"FROZEN", Property::Frozen},
    {"LOCKED", Property::Locked},
    {"PLOTTABLE", Property::Plottable},
    {"NEWVPFROZEN", Property::NewViewportFrozen},
};

QString yesNo(bool value)
{
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

// A true color reads as "255,0,0", any other as its index, such as "7".
QString colorText(const OdCmColor& color)
{
    if (color.isByColor())
        return QStringLiteral("%1,%2,%3").arg(color.red()).arg(color.green()).arg(color.blue());
    return QString::number(color.colorIndex());
}

QString lineWeightText(OdDb::LineWeight weight)
{
    // Weights are hundredths of a millimetre: 25 gives "0.25" and 100 gives "1.00", with a point
    // in every locale. The negative ones are no widths and share one word.
    return weight < 0 ? QStringLiteral("Default") : QString::number(int(weight) / 100.0, 'f', 2);
}

QString valueOf(const OdDbLayerTableRecord& layer, Property property)
{
    switch (property) {
    case Property::Name:
        return layer.getName();
    case Property::Color:
        return colorText(layer.color());
    case Property::Linetype: {
        const auto linetype = layer.linetypeObjectId().openAs<OdDbLinetypeTableRecord>();
        // A linetype that cannot be opened counts as an empty text, so the layer is still
        // compared.
        return linetype ? QString(linetype->getName()) : QString();
    }
    case Property::LineWeight:
        return lineWeightText(layer.lineWeight());
    case Property::PlotStyle:
        return layer.plotStyleName();
    case Property::Off:
        return yesNo(layer.isOff());
    case Property::Frozen:
        return yesNo(layer.isFrozen());
    case Property::Locked:
        return yesNo(layer.isLocked());
    case Property::Plottable:
        return yesNo(layer.isPlottable());
    case Property::NewViewportFrozen:
        return yesNo(layer.VPDFLT());
    }
    return {};
}

QString tr(const char* text)
{
    return QCoreApplication::translate("OdLyFilterExpression", text);
}

} // namespace

bool OdLyFilterExpression::Node::accepts(const OdDbLayerTableRecord& layer) const
{
    switch (kind) {
    case Kind::All:
        return true;
    case Kind::Compare:
        // Comparing with the flag serves both operators. For the layer "Wall" and NAME != "Door*"
        // the match is false and the flag is false, so the layer is accepted.
        return odutWcMatchNoCase(valueOf(layer, property), pattern) == equal;
    case Kind::Not:
        return !operands[0]->accepts(layer);
    case Kind::And:
        // Stops at the first operand that refuses the layer, as Or below stops at the first that
        // accepts it.
        return std::ranges::all_of(operands, [&](const auto& operand) { return operand->accepts(layer); });
    case Kind::Or:
        return std::ranges::any_of(operands, [&](const auto& operand) { return operand->accepts(layer); });
    }
    return false;
}

namespace {

using Node = OdLyFilterExpression::Node;
using NodePtr = std::shared_ptr<const Node>;

/// Reads the text by descent, one level for each binding; it stops at the first thing it does not expect.
class Parser {
public:
    // Keeps a reference, so the text must outlive the parser.
    explicit Parser(const QString& text) : m_text(text) {}

    NodePtr parseAll()
    {
        skipBlanks();
        // A blank text is no error: it gives the node that accepts every layer.
        if (atEnd())
            return std::make_shared<Node>();
        NodePtr root = parseJoined(Node::Kind::Or);
        skipBlanks();
        // A complete condition may be followed by something else, as in a stray ")". That makes
        // the whole text fail, and at most 20 characters of the remainder are quoted.
        if (root && !atEnd())
            fail(tr("\"%1\" was not expected.").arg(m_text.mid(m_at, 20)));
        return m_error.isEmpty() ? root : nullptr;
    }

    const QString& error() const { return m_error; }

private:
    // Or takes And groups as operands, and And takes single factors, so AND binds more tightly: a
    // OR b AND c becomes Or(a, And(b, c)).
    NodePtr parseJoined(Node::Kind join)
    {
        const auto operand = [&] { return join == Node::Kind::Or ? parseJoined(Node::Kind::And) : parseFactor(); };
        NodePtr first = operand();
        if (!first)
            return nullptr;
        auto joined = std::make_shared<Node>(Node{.kind = join, .operands = {first}});
        while (takeWord(join == Node::Kind::Or ? "OR" : "AND")) {
            NodePtr next = operand();
            if (!next)
                return nullptr;
            joined->operands.push_back(std::move(next));
        }
        // A lone operand is returned itself, so a plain comparison is not wrapped in an And and an
        // Or.
        return joined->operands.size() == 1 ? first : joined;
    }

    NodePtr parseFactor()
    {
        // A condition is read by recursion, which a text from a file must not be able to drive off the stack.
        constexpr int kDeepest = 100;
        // Both NOT and brackets come back through this method, so both count towards the limit:
        // the 100th level is still read and the 101st fails. This also bounds the depth that
        // accepts has to recurse into.
        const Deeper deeper(m_depth);
        if (m_depth > kDeepest)
            return fail(tr("The condition nests too deeply."));
        // Has to come before the comparison, which would take NOT for a property name. It covers
        // one factor only: NOT a AND b means (NOT a) AND b.
        if (takeWord("NOT")) {
            NodePtr negated = parseFactor();
            return negated ? std::make_shared<Node>(Node{.kind = Node::Kind::Not, .operands = {negated}}) : nullptr;
        }
        if (take('(')) {
            NodePtr inner = parseJoined(Node::Kind::Or);
            if (inner && !take(')'))
                return fail(tr("A \")\" is missing."));
            return inner;
        }
        return parseComparison();
    }

    NodePtr parseComparison()
    {
        const QString word = takeName();
        const auto* named = std::ranges::find_if(
            kProperties, [&](const PropertyName& p) { return word.compare(p.word, Qt::CaseInsensitive) == 0; });
        if (named == std::end(kProperties))
            return fail(word.isEmpty() ? tr("A property was expected.") : tr("\"%1\" is no property.").arg(word));
        skipBlanks();
        // The operator is exactly two characters; a single "=" is refused.
        const bool equal = m_text.mid(m_at, 2) == "==";
        if (!equal && m_text.mid(m_at, 2) != "!=")
            return fail(tr("\"==\" or \"!=\" was expected after %1.").arg(word));
        m_at += 2;
        const std::optional<QString> pattern = takeValue();
        if (!pattern)
            return nullptr;
        return std::make_shared<Node>(
            Node{.kind = Node::Kind::Compare, .property = named->property, .equal = equal, .pattern = *pattern});
    }

    // Nothing is returned only after an error. An empty text is a valid value when it is quoted,
    // so it could not serve as the sign of failure.
    std::optional<QString> takeValue()
    {
        skipBlanks();
        if (!take('"')) {
            QString word;
            // An unquoted value runs to the next blank or ")", so (NAME==Wall*) gives "Wall*".
            // Values that hold either need quotes.
            while (!atEnd() && !m_text[m_at].isSpace() && m_text[m_at] != ')')
                word += m_text[m_at++];
            if (word.isEmpty()) {
                fail(tr("A value was expected."));
                return std::nullopt;
            }
            return word;
        }
        // The next quote ends the value, with no escape for a quote inside it.
        const int end = m_text.indexOf('"', m_at);
        if (end < 0) {
            fail(tr("A closing quote is missing."));
            return std::nullopt;
        }
        QString value = m_text.mid(m_at, end - m_at);
        m_at = end + 1;
        return value;
    }

    QString takeName()
    {
        skipBlanks();
        QString word;
        while (!atEnd() && m_text[m_at].isLetter())
            word += m_text[m_at++];
        return word;
    }

    // Takes a keyword only where no letter follows, so "ORANGE" is not read as OR, while "NOT(" is
    // read as NOT. On failure only blanks have been passed, and the caller can try something else.
    bool takeWord(const char* word)
    {
        skipBlanks();
        const int length = int(qstrlen(word));
        // Near the end of the text this may be true for a remainder that is too short; the
        // comparison below then refuses it.
        const bool ends = m_at + length >= m_text.size() || !m_text[m_at + length].isLetter();
        if (m_text.mid(m_at, length).compare(word, Qt::CaseInsensitive) != 0 || !ends)
            return false;
        m_at += length;
        return true;
    }

    bool take(QChar character)
    {
        skipBlanks();
        if (atEnd() || m_text[m_at] != character)
            return false;
        ++m_at;
        return true;
    }

    void skipBlanks()
    {
        while (!atEnd() && m_text[m_at].isSpace())
            ++m_at;
    }

    bool atEnd() const { return m_at >= m_text.size(); }

    // Keeps the first reason, which lies nearest to the cause. The null result lets callers report
    // and give up in one statement.
    NodePtr fail(const QString& reason)
    {
        if (m_error.isEmpty())
            m_error = reason;
        return nullptr;
    }

    // Counts one level for as long as it lives, so every return from parseFactor, also a failing
    // one, gives the level back.
    struct Deeper {
        explicit Deeper(int& depth) : depth(++depth) {}
        ~Deeper() { --depth; }
        int& depth;
    };

    const QString& m_text;
    int m_at = 0;
    int m_depth = 0;
    QString m_error;
};

} // namespace

// A null root means failure, and the reason is written only if the caller passed a place for it.
// After success that place is left untouched.
std::optional<OdLyFilterExpression> OdLyFilterExpression::parse(const QString& text, QString* error)
{
    Parser parser(text);
    NodePtr root = parser.parseAll();
    if (!root) {
        if (error)
            *error = parser.error();
        return std::nullopt;
    }
    return OdLyFilterExpression(std::move(root));
}

bool OdLyFilterExpression::accepts(const OdDbLayerTableRecord& layer) const
{
    return m_root->accepts(layer);
}
