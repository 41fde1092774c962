#pragma once

#include <QString>
#include <QStringView>

#include <vector>

namespace OdFieldExpression {

/// A piece of a formula. The evaluator reads formulas in these pieces, and so does whatever rewrites the references
/// in them, so that both agree on where a name, a number or a quoted text begins and ends.
struct Token {
    enum class Kind {
        /// Digits and points, with an exponent: "12", ".5", "1.5e-3", and also "1.2.3", which is no number.
        kNumber,
        /// A function, a constant or a reference: "Sum", "pi", "$A$1:B3", "Table(7).B2", "Table(7).Evaluate".
        kName,
        /// A name whose "Table(" is never closed: it runs to the end of the formula.
        kUnclosedName,
        /// A quoted text with its quotes; without its closing quote it runs to the end of the formula.
        kText,
        /// A backslash and the character after it.
        kEscape,
        /// Any other character: an operator, a parenthesis, a separator.
        kSymbol,
    };

    Kind kind = Kind::kSymbol;
    /// Where the piece stands in the formula.
    int start = 0;
    /// A view into the formula the piece was read from.
    QStringView text;

    bool isSymbol(QChar symbol) const { return kind == Kind::kSymbol && text.front() == symbol; }
    int end() const { return start + int(text.size()); }
};

/// The pieces of a formula in the order they stand; the blanks between them are left out. They view the formula,
/// which must outlive them.
std::vector<Token> tokensOf(const QString& formula);
std::vector<Token> tokensOf(QString&&) = delete;

} // namespace OdFieldExpression
