#include "sdk/database/fields/OdFieldExpression.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Cells of one small table, by their references.
std::optional<std::vector<double>> cells(const QString& reference, QString& why)
{
    static const std::map<QString, std::vector<double>> kCells{
        {"A1", {1}}, {"A1:A3", {1, 2, 3}}, {"Table(7).B2", {10}}, {"Table(7).A1:A3", {4, 5, 6}}};
    const auto found = kCells.find(reference);
    if (found == kCells.end()) {
        why = "no cell " + reference;
        return std::nullopt;
    }
    return found->second;
}

} // namespace

TEST(FieldExpression, ComputesArithmeticFunctionsAndReferences)
{
    const std::pair<const char*, double> rows[] = {
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        {"-2^2", -4},
        {"2^3^2", 512},
        {"2^-1", 0.5},
        {"--3 - -1", 4},
        {"1.5e2 / 4", 37.5},
        {"Sum(1, 2, 3) / Count(1, 2, 3)", 2},
        {"Average(A1:A3) + Max(A1:A3) * Min(A1:A3)", 5},
        {"sqrt(16) + abs(-2) + round(2.5) + trunc(-1.7)", 8},
        {"Table(7).B2 * 2", 20},
        {"1 + Table(7).B2", 11},
        {"Table(7).Evaluate(Sum(A1:A3))", 15},
        {"Table(7).Evaluate(Sum(A1:A3)) + A1", 16},
        {"pi", 3.14159265358979},
    };
    for (const auto& [text, expected] : rows) {
        const OdFieldExpression::Result result = OdFieldExpression::evaluate(text, cells);
        ASSERT_TRUE(result.value) << text << ": " << result.error.toStdString();
        EXPECT_NEAR(*result.value, expected, 1e-12) << text;
    }
}

TEST(FieldExpression, RefusesFaultyFormulasWithAReason)
{
    const std::pair<QString, const char*> rows[] = {
        {"1 / (2 - 2)", "Division by zero"},
        {"(1 + 2", "missing"},
        {"1 + ", "ends too early"},
        {"1 2", "Unexpected"},
        {"Frobnicate(1)", "no function"},
        {"B9", "no cell B9"},
        {"A1:A3 + 1", "range"},
        {"sqrt(-1)", "negative"},
        {"10^400", "too large"},
        {"Average()", "at least one"},
        {QString(5000, '(') + "1" + QString(5000, ')'), "nested too deeply"},
        {"2" + QString("^2").repeated(5000), "nested too deeply"},
    };
    for (const auto& [text, reason] : rows) {
        const OdFieldExpression::Result result = OdFieldExpression::evaluate(text, cells);
        EXPECT_FALSE(result.value) << text.left(40).toStdString();
        EXPECT_TRUE(result.error.contains(reason, Qt::CaseInsensitive))
            << text.left(40).toStdString() << ": " << result.error.toStdString();
    }
    EXPECT_TRUE(OdFieldExpression::evaluate("A1").error.contains("cannot be read"));
}
