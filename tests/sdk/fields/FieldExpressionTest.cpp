/*
 * Checks the formulas of fields in two stages: how a text is split into pieces, and what number or
 * reason its evaluation gives. The evaluator learns cell values through a function passed to it,
 * and a small fixed table stands in for a drawing here. An evaluation yields either a value or an
 * error text, and the tests check the one that applies.
 */
#include "sdk/database/fields/OdFieldExpression.h"
#include "sdk/database/fields/OdFieldExpressionTokens.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <map>

namespace {

// Cells of one small table, by their references.
std::optional<std::vector<double>> cells(const QString& reference, QString& why)
{
    // References are matched as whole texts, so "A1:A3" (1, 2, 3) and "Table(7).A1:A3" (4, 5, 6)
    // are separate entries. The differing numbers show which of the two a formula really asked
    // for.
    static const std::map<QString, std::vector<double>> kCells{
        {"A1", {1}}, {"A1:A3", {1, 2, 3}}, {"Table(7).B2", {10}}, {"Table(7).A1:A3", {4, 5, 6}}};
    const auto found = kCells.find(reference);
    if (found == kCells.end()) {
        // An unknown reference gives no values and explains itself through "why"; the evaluator
        // must pass that text on, as the "B9" row below expects.
        why = "no cell " + reference;
        return std::nullopt;
    }
    return found->second;
}

/// The pieces of a formula, each as a letter for its kind and its text: "n:12 N:A1 s:+".
QString piecesOf(const QString& formula)
{
    using Kind = OdFieldExpression::Token::Kind;
    QStringList pieces;
    for (const OdFieldExpression::Token& token : OdFieldExpression::tokensOf(formula)) {
        static const std::map<Kind, QString> kLetters{{Kind::kNumber, "n"},       {Kind::kName, "N"},
                                                      {Kind::kUnclosedName, "U"}, {Kind::kText, "t"},
                                                      {Kind::kEscape, "e"},       {Kind::kSymbol, "s"}};
        // The text of a piece must be found in the formula at its start position, so code that
        // rewrites references can replace them in place.
        EXPECT_EQ(formula.mid(token.start, token.text.size()), token.text.toString()) << "the piece views its place";
        // at() throws for a kind without a letter, so a new kind of piece has to be added to the
        // map.
        pieces << kLetters.at(token.kind) + ":" + token.text.toString();
    }
    return pieces.join(' ');
}

} // namespace

TEST(FieldExpression, SplitsAFormulaIntoTheSamePiecesForTheEvaluatorAndTheReferencesThatMove)
{
    const std::pair<QString, QString> rows[] = {
        {" 1.5e-3*A1 ", "n:1.5e-3 s:* N:A1"},
        // An "e" without digits after it begins a name; a second point stays in the number, which it spoils.
        {"2e+x 1.2.3", "n:2 N:e s:+ N:x n:1.2.3"},
        {".5E2", "n:.5E2"},
        {"Sum($A$1:B3; pi)", "N:Sum s:( N:$A$1:B3 s:; N:pi s:)"},
        // Only "Table" takes its parentheses into the name, in any case, and only when they follow at once.
        {"table( 7 ).B2+Other(7)", "N:table( 7 ).B2 s:+ N:Other s:( n:7 s:)"},
        {"Table (7).B2", "N:Table s:( n:7 s:) n:. N:B2"},
        {"Table(7).Evaluate(Sum(A1:A3))", "N:Table(7).Evaluate s:( N:Sum s:( N:A1:A3 s:) s:)"},
        {"A1 + Table(7", "N:A1 s:+ U:Table(7"},
        {R"(A1 \f "%lu2 A1")", R"(N:A1 e:\f t:"%lu2 A1")"},
        {R"("open A1)", R"(t:"open A1)"},
        {R"(""+"a"B1)", R"(t:"" s:+ t:"a" N:B1)"},
        {"1\\", R"(n:1 e:\)"},
        {"x_1 <> 2", "N:x_1 s:< s:> n:2"},
        {"", ""},
    };
    for (const auto& [formula, pieces] : rows)
        EXPECT_EQ(piecesOf(formula), pieces) << formula.toStdString();
}

TEST(FieldExpression, ComputesArithmeticFunctionsAndReferences)
{
    // Powers bind more tightly than a sign, so -2^2 is -4, and they group from the right: 2^3^2 is
    // 2^9 = 512. Inside Table(7).Evaluate(...) plain references mean that table, giving 4 + 5 + 6
    // = 15; the A1 after it is outside again and adds 1. The row with round is 4 + 2 + 3 - 1 = 8,
    // so 2.5 rounds to 3 and -1.7 is cut to -1.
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
        {"sqrt(0) + sqrt(0.25)", 0.5},
        {"Table(7).B2 * 2", 20},
        {"1 + Table(7).B2", 11},
        {"Table(7).Evaluate(Sum(A1:A3))", 15},
        {"Table(7).Evaluate(Sum(A1:A3)) + A1", 16},
        {"pi", 3.14159265358979},
    };
    for (const auto& [text, expected] : rows) {
        const OdFieldExpression::Result result = OdFieldExpression::evaluate(text, cells);
        // Ends the test if there is no value, since the next line dereferences it.
        ASSERT_TRUE(result.value) << text << ": " << result.error.toStdString();
        EXPECT_NEAR(*result.value, expected, 1e-12) << text;
    }
}

TEST(FieldExpression, RefusesFaultyFormulasWithAReason)
{
    // 10^400 exceeds the range of a double and must give a reason, not infinity. The last two rows
    // nest 5000 levels deep, by parentheses and by right-grouping powers; a limit on depth has to
    // refuse them before the call stack runs out.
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
        {"Min()", "at least one"},
        {"Max()", "at least one"},
        {QString(5000, '(') + "1" + QString(5000, ')'), "nested too deeply"},
        {"2" + QString("^2").repeated(5000), "nested too deeply"},
    };
    for (const auto& [text, reason] : rows) {
        const OdFieldExpression::Result result = OdFieldExpression::evaluate(text, cells);
        // Only the first 40 characters are printed, as two of the formulas are thousands of
        // characters long.
        EXPECT_FALSE(result.value) << text.left(40).toStdString();
        EXPECT_TRUE(result.error.contains(reason, Qt::CaseInsensitive))
            << text.left(40).toStdString() << ": " << result.error.toStdString();
    }
    // Without a function to read cells, a reference is an error with a reason, while formulas of
    // plain numbers do not need one.
    EXPECT_TRUE(OdFieldExpression::evaluate("A1").error.contains("cannot be read"));
}
