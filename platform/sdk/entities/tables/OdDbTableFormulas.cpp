#include "sdk/entities/tables/OdDbTableFormulas.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/entities/tables/OdDbTableParts.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <limits>
#include <mutex>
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

/// A chain of formulas each reading the next is bounded, so that no drawing exhausts the stack.
constexpr std::size_t kDeepest = 256;

QString tooManyFormulas()
{
    return tr("The formula reads a chain of too many other formulas.");
}

} // namespace

/// Works out formulas, reading the cells of each table through the results that the table keeps.
class OdDbTableEvaluation {
public:
    /// Whether a failure must give the reason that working it out meets first, or may give any reason true of it.
    enum class Reasons { kMetFirst, kAnyTrue };

    explicit OdDbTableEvaluation(Reasons reasons) : m_reasons(reasons) {}

    OdDbTableFormulas::Outcome of(const OdDbTable& table, int row, int column, int content)
    {
        const std::size_t depth = m_visiting.size();
        const Key key{row, column, content};
        if (const std::optional<Result> kept = keptResult(table, key, depth))
            return {kept->value, kept->error};
        if (depth >= kDeepest) {
            m_frame.bounded = true;
            m_frame.deepest = std::max(m_frame.deepest, depth);
            if (!m_cut)
                m_cut = Visit{&table, row, column, content};
            return {std::nullopt, tooManyFormulas()};
        }
        const Visit visit{&table, row, column, content};
        if (!m_visiting.insert(visit).second) {
            m_frame.deepest = std::max(m_frame.deepest, depth);
            return {std::nullopt, tr("The formula refers to its own cell.")};
        }
        Frame inner;
        inner.table = &table;
        inner.deepest = depth;
        Frame outer = std::exchange(m_frame, std::move(inner));
        const auto [expression, format] = OdDbTableFormulas::splitFormat(table.getFormula(row, column, content));
        const OdFieldExpression::Result result = OdFieldExpression::evaluate(
            expression, [&](const QString& reference, QString& why) { return numbers(table, reference, why); });
        m_visiting.erase(visit);
        const Frame mine = std::exchange(m_frame, std::move(outer));
        m_frame.deepest = std::max(m_frame.deepest, mine.deepest);
        m_frame.bounded |= mine.bounded;
        // Reading a cell of another table marked the outer frame already.
        m_frame.crossed |= mine.crossed;
        keep(table, key, {result.value, result.error}, mine);
        return {result.value, result.error};
    }

    /// An expression that stands in no table, whose references must each name a table.
    OdFieldExpression::Result outside(const QString& expression, OdDbDatabase* drawing)
    {
        return OdFieldExpression::evaluate(expression, [&](const QString& reference, QString& why) {
            return numbersInTable(drawing, reference, why);
        });
    }

    /// The formula where the bound of a chain stopped this working out, if it did.
    std::optional<Visit> cut() const { return m_cut; }

private:
    using Key = OdDbTable::FormulaResults::Key;
    using Result = OdDbTable::FormulaResults::Result;

    /// What the working out of one formula met below it.
    struct Frame {
        const OdDbTable* table = nullptr;
        /// The depth of the deepest formula reached.
        std::size_t deepest = 0;
        /// The bound of a chain was met: a failure may be one of this depth only.
        bool bounded = false;
        /// A cell of another table was read.
        bool crossed = false;
        std::set<OdDbTable::FormulaResults::Cell> reads;
    };

    /// A kept result, where it is what working the formula out at this depth gives.
    std::optional<Result> keptResult(const OdDbTable& table, const Key& key, std::size_t depth)
    {
        OdDbTable::FormulaResults& results = table.formulaResults();
        std::unique_lock lock(results.mutex);
        const auto found = results.results.find(key);
        if (found == results.results.end())
            return std::nullopt;
        const Result kept = found->second;
        lock.unlock();
        // Deeper down, the same working out would meet the bound; a failure fails wherever it is read.
        const bool fits = depth + kept.reach < kDeepest;
        if (kept.value && !fits) {
            m_frame.bounded = true;
            m_frame.deepest = std::max(m_frame.deepest, kDeepest);
            return Result{std::nullopt, tooManyFormulas()};
        }
        // A failure read from further down may meet the bound before its own reason: a field, which shows the reason,
        // works it out there.
        if (!kept.value && !fits && m_reasons == Reasons::kMetFirst)
            return std::nullopt;
        m_frame.deepest = std::max(m_frame.deepest, depth + kept.reach);
        return kept;
    }

    /// Keeps what a formula gave where that is what it gives read from anywhere, and notes the cells it read either
    /// way, so that a change of one of them forgets every formula above it that kept a result.
    void keep(const OdDbTable& table, const Key& key, const Result& result, const Frame& frame)
    {
        if (frame.crossed)
            return;
        OdDbTable::FormulaResults& results = table.formulaResults();
        const std::lock_guard lock(results.mutex);
        for (const OdDbTable::FormulaResults::Cell& read : frame.reads)
            results.readers[read].insert(key);
        // Cut short by the bound, a failure is one of this depth only, unless this is where the working out began.
        if (!result.value && frame.bounded && !m_visiting.empty())
            return;
        Result kept = result;
        kept.reach = frame.deepest - m_visiting.size();
        results.results[key] = kept;
    }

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
        if (&table == m_frame.table)
            m_frame.reads.insert({row, column});
        else
            m_frame.crossed = true;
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
    Reasons m_reasons;
    Frame m_frame;
    std::optional<Visit> m_cut;
};

OdDbTableFormulas::Outcome OdDbTableFormulas::evaluate(const OdDbTable& table, int row, int column, int content)
{
    OdDbTableEvaluation evaluation(OdDbTableEvaluation::Reasons::kAnyTrue);
    const Outcome outcome = evaluation.of(table, row, column, content);
    // Where the bound cut a long chain of this table short, the formula there is worked out from its own cell, and so
    // on down the chain: the formulas above it, read next, then end at its result instead of walking down to the bound
    // again. Another table's cells are read only while it is open.
    for (std::optional<Visit> cut = evaluation.cut(); cut;) {
        const auto [cutTable, cutRow, cutColumn, cutContent] = *cut;
        if (cutTable != &table)
            break;
        OdDbTableEvaluation deeper(OdDbTableEvaluation::Reasons::kAnyTrue);
        deeper.of(table, cutRow, cutColumn, cutContent);
        cut = deeper.cut();
    }
    return outcome;
}

OdFieldExpression::Result OdDbTableFormulas::evaluateInDrawing(const QString& expression, OdDbDatabase* drawing)
{
    return OdDbTableEvaluation(OdDbTableEvaluation::Reasons::kMetFirst).outside(expression, drawing);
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

OdDbTable::FormulaResults& OdDbTable::formulaResults() const
{
    // Worker threads drawing the table work its formulas out side by side.
    static std::mutex making;
    const std::lock_guard lock(making);
    if (!m_formulaResults)
        m_formulaResults = std::make_shared<FormulaResults>();
    return *m_formulaResults;
}

void OdDbTable::FormulaResults::forget(const Cell& cell)
{
    const std::lock_guard lock(mutex);
    std::vector<Cell> changed{cell};
    while (!changed.empty()) {
        const auto [row, column] = changed.back();
        changed.pop_back();
        constexpr int kFirstContent = std::numeric_limits<int>::min();
        results.erase(results.lower_bound({row, column, kFirstContent}),
                      results.lower_bound({row, column + 1, kFirstContent}));
        const auto found = readers.find({row, column});
        if (found == readers.end())
            continue;
        for (const Key& reader : found->second)
            changed.push_back({reader[0], reader[1]});
        readers.erase(found);
    }
}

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
