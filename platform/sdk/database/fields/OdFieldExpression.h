#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <vector>

/// The arithmetic of formulas, shared by formula fields and table cells. It knows nothing of drawings.
///
/// An expression has numbers, `+ - * / ^`, parentheses, signs, the constant `pi` and the functions Sum, Average,
/// Count, Min and Max (over numbers, expressions and references), Abs, Sqrt, Round and Trunc. Any other name is a
/// reference that the caller resolves to the numbers it holds: a cell "A1", a range "A1:B3", "Table(7).B2". In
/// "Table(7).Evaluate(Sum(A1:A3))" the references inside the parentheses are read as "Table(7).A1:A3".
namespace OdFieldExpression {

/// The numbers that a reference holds, or none, with the reason in `why`.
using References = std::function<std::optional<std::vector<double>>(const QString& reference, QString& why)>;

struct Result {
    std::optional<double> value;
    /// Why there is no value.
    QString error;
};

/// Never throws; a result is always finite.
Result evaluate(const QString& expression, const References& references = {});

} // namespace OdFieldExpression
