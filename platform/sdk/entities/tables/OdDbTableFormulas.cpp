#include "sdk/entities/tables/OdDbTableFormulas.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/entities/tables/OdDbTableParts.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <set>
#include <tuple>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("OdDbTable", text);
}

/// A cell of a table in the evaluation under way; the same cell met again is a cycle.
using Visit = std::tuple<const OdDbTable*, int, int, int>;

struct CellName {
    int row = 0;
    int column = 0;
};

/// "A1", "$A$1", "a1"; none for anything else.
std::optional<CellName> cellNamed(const QString& name)
{
    static const QRegularExpression kCell(R"(^\$?([A-Za-z]{1,3})\$?([0-9]{1,7})$)");
    const QRegularExpressionMatch match = kCell.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    const std::optional<int> column = OdDbTableFormulas::columnOfLetters(match.captured(1));
    const int row = match.captured(2).toInt() - 1;
    if (!column || row < 0)
        return std::nullopt;
    return CellName{row, *column};
}

class Evaluation {
public:
    OdDbTableFormulas::Outcome of(const OdDbTable& table, int row, int column, int content)
    {
        // A chain of formulas each reading the next is bounded, so that no drawing exhausts the stack.
        constexpr std::size_t kDeepest = 256;
        if (m_visiting.size() >= kDeepest)
            return {std::nullopt, tr("The formula reads a chain of too many other formulas.")};
        const Visit visit{&table, row, column, content};
        if (!m_visiting.insert(visit).second)
            return {std::nullopt, tr("The formula refers to its own cell.")};
        const auto [expression, format] = OdDbTableFormulas::splitFormat(table.getFormula(row, column, content));
        const OdFieldExpression::Result result = OdFieldExpression::evaluate(
            expression, [&](const QString& reference, QString& why) { return numbers(table, reference, why); });
        m_visiting.erase(visit);
        return {result.value, result.error};
    }

    /// An expression that stands in no table, whose references must each name a table.
    OdFieldExpression::Result outside(const QString& expression, OdDbDatabase* drawing)
    {
        return OdFieldExpression::evaluate(expression, [&](const QString& reference, QString& why) {
            return numbersInTable(drawing, reference, why);
        });
    }

private:
    std::optional<std::vector<double>> numbers(const OdDbTable& from, const QString& reference, QString& why)
    {
        if (!kOtherTable.match(reference).hasMatch())
            return numbersIn(from, reference, why);
        return numbersInTable(from.database(), reference, why);
    }

    inline static const QRegularExpression kOtherTable{R"(^Table\(\s*([0-9]+)\s*\)\.(.*)$)",
                                                       QRegularExpression::CaseInsensitiveOption};

    std::optional<std::vector<double>> numbersInTable(OdDbDatabase* drawing, const QString& reference, QString& why)
    {
        const QRegularExpressionMatch other = kOtherTable.match(reference);
        if (!other.hasMatch()) {
            why = tr("\"%1\" names no cell of a table of the drawing.").arg(reference);
            return std::nullopt;
        }
        bool ok = false;
        const std::uint64_t handle = other.captured(1).toULongLong(&ok);
        const OdDbObjectId id = drawing && ok ? drawing->getOdDbObjectId(OdDbHandle(handle)) : OdDbObjectId();
        const OdDbTablePtr table = id.openAs<OdDbTable>();
        if (!table) {
            why = tr("The formula refers to table %1, which the drawing does not hold.").arg(other.captured(1));
            return std::nullopt;
        }
        return numbersIn(*table, other.captured(2), why);
    }

    std::optional<std::vector<double>> numbersIn(const OdDbTable& table, const QString& reference, QString& why)
    {
        const QStringList ends = reference.split(':');
        const std::optional<CellName> first = cellNamed(ends.front());
        const std::optional<CellName> last = ends.size() == 2 ? cellNamed(ends.back()) : first;
        if (ends.size() > 2 || !first || !last) {
            why = tr("\"%1\" is neither a cell nor a range of cells.").arg(reference);
            return std::nullopt;
        }
        const int top = std::min(first->row, last->row);
        const int bottom = std::max(first->row, last->row);
        const int left = std::min(first->column, last->column);
        const int right = std::max(first->column, last->column);
        if (bottom >= table.numRows() || right >= table.numColumns()) {
            why = tr("\"%1\" lies outside the table.").arg(reference);
            return std::nullopt;
        }
        std::vector<double> found;
        for (int row = top; row <= bottom; ++row) {
            for (int column = left; column <= right; ++column) {
                const std::optional<double> number = numberOf(table, row, column, why);
                if (!why.isEmpty())
                    return std::nullopt;
                if (number)
                    found.push_back(*number);
            }
        }
        // One cell that holds nothing counts as nought; a range counts only the numbers it holds.
        if (found.empty() && ends.size() == 1 && table.numContents(top, left) == 0)
            found.push_back(0);
        return found;
    }

    std::optional<double> numberOf(const OdDbTable& table, int row, int column, QString& why)
    {
        if (table.numContents(row, column) == 0)
            return std::nullopt;
        if (table.hasFormula(row, column, 0)) {
            const OdDbTableFormulas::Outcome outcome = of(table, row, column, 0);
            if (!outcome.value)
                why = outcome.error;
            return outcome.value;
        }
        const OdValue value = table.value(row, column, 0);
        double real = 0;
        std::int32_t whole = 0;
        if (value.get(real))
            return real;
        if (value.get(whole))
            return whole;
        OdString text;
        if (value.get(text)) {
            bool ok = false;
            const double read = text.trimmed().toDouble(&ok);
            if (ok)
                return read;
        }
        return std::nullopt;
    }

    std::set<Visit> m_visiting;
};

} // namespace

OdDbTableFormulas::Outcome OdDbTableFormulas::evaluate(const OdDbTable& table, int row, int column, int content)
{
    return Evaluation().of(table, row, column, content);
}

OdFieldExpression::Result OdDbTableFormulas::evaluateInDrawing(const QString& expression, OdDbDatabase* drawing)
{
    return Evaluation().outside(expression, drawing);
}

std::pair<OdString, std::optional<OdString>> OdDbTableFormulas::splitFormat(const OdString& formula)
{
    static const QRegularExpression kFormat(R"re(^(.*?)\s*\\f\s*"((?:\\.|[^"\\])*)"\s*$)re",
                                            QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = kFormat.match(formula);
    if (!match.hasMatch())
        return {formula, std::nullopt};
    return {match.captured(1), OdString(match.captured(2))};
}

std::optional<int> OdDbTableFormulas::columnOfLetters(const QString& letters)
{
    if (letters.isEmpty() || letters.size() > 3)
        return std::nullopt;
    int column = 0;
    for (const QChar letter : letters) {
        const char16_t upper = letter.toUpper().unicode();
        if (upper < u'A' || upper > u'Z')
            return std::nullopt;
        column = column * 26 + (upper - u'A' + 1);
    }
    return column - 1;
}

// The table's side

bool OdDbTable::hasFormula(int row, int column, int content) const
{
    const Content* found = contentAt(row, column, content);
    return found && !found->formula.isEmpty();
}

OdString OdDbTable::getFormula(int row, int column, int content) const
{
    const Content* found = contentAt(row, column, content);
    return found ? found->formula : OdString();
}

bool OdDbTable::setFormula(int row, int column, int content, const OdString& formula)
{
    const OdString trimmed = formula.trimmed();
    if (!trimmed.startsWith('='))
        return false;
    const auto [expression, format] = OdDbTableFormulas::splitFormat(trimmed.mid(1));
    if (expression.trimmed().isEmpty())
        return false;
    if (content == numContents(row, column))
        createContent(row, column, content);
    Content& changing = writableContent(row, column, content);
    changing.type = OdDb::kCellContentTypeField;
    changing.formula = trimmed.mid(1);
    if (format)
        changing.format = *format;
    const OdDbTableFormulas::Outcome outcome = OdDbTableFormulas::evaluate(*this, row, column, content);
    changing.value = outcome.value ? OdValue(*outcome.value) : OdValue();
    return true;
}

void OdDbTable::evaluateFormulas()
{
    for (int row = 0; row < numRows(); ++row) {
        for (int column = 0; column < numColumns(); ++column) {
            for (int content = 0; content < numContents(row, column); ++content) {
                if (!hasFormula(row, column, content))
                    continue;
                const OdDbTableFormulas::Outcome outcome = OdDbTableFormulas::evaluate(*this, row, column, content);
                const OdValue result = outcome.value ? OdValue(*outcome.value) : OdValue();
                if (contentAt(row, column, content)->value != result)
                    writableContent(row, column, content).value = result;
            }
        }
    }
}
