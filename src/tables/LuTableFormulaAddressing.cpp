/*
 * Finds the cell references in table formulas and rewrites them when a formula is copied elsewhere
 * or when rows or columns are inserted or deleted. referencesIn walks the formula's tokens and
 * notes where each reference and each of its ends stands. shifted and readdressed work out new
 * addresses from that, and replaced puts them into the text. readdressTable applies this to the
 * formulas of one table, and tablesReferringTo finds the other tables of the drawing that may need
 * the same. Indices count from 0 inside and from 1 in the text.
 */
#include "tables/LuTableFormulaAddressing.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/fields/OdFieldExpressionTokens.h"
#include "sdk/runtime/OdRxClass.h"
#include "tables/LuTableEditor.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Stands in the formula where a reference, or an end of one, has no cell left.
const QString kError = QStringLiteral("#ERR");

/// One end of a reference, where it stands in the formula. A whole column has no row.
struct End {
    // Counted from the start of the whole formula, not of the reference, so that a replacement can
    // use it directly.
    int start = 0;
    int length = 0;
    bool absoluteColumn = false;
    int column = 0;
    bool absoluteRow = false;
    std::optional<int> row;
};

/// A cell or range that a formula names, with the table it names when that is not the formula's own.
struct Reference {
    /// With its "Table(...)." when it has one.
    int start = 0;
    int length = 0;
    // Empty when neither a prefix nor an enclosing Evaluate names a table: the reference then
    // means the formula's own table.
    std::optional<std::uint64_t> table;
    std::vector<End> ends;
};

/// The handle that "Table(n)" names; 0, which no object has, for anything but a number.
std::uint64_t tableOf(const QString& handle)
{
    // The handle is read as a decimal number, to be compared with the value of an object's handle.
    return handle.trimmed().toULongLong();
}

/// Of one to three letters.
int columnOfLetters(const QString& letters)
{
    int column = 0;
    // Letters count from 1 in base 26, as there is no letter for zero: "AA" is 1 * 26 + 1 = 27,
    // less 1 gives index 26.
    for (const QChar letter : letters)
        column = column * 26 + (letter.toUpper().unicode() - u'A' + 1);
    return column - 1;
}

std::optional<End> endOf(const QString& text, int start)
{
    // At most nine digits keep the row within an int. Several "$" in a row are accepted and count
    // as one.
    static const QRegularExpression kEnd(R"(^(\$*)([A-Za-z]{1,3})(?:(\$*)([0-9]{1,9}))?$)");
    const QRegularExpressionMatch match = kEnd.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    End end;
    end.start = start;
    end.length = int(text.size());
    end.absoluteColumn = !match.captured(1).isEmpty();
    end.column = columnOfLetters(match.captured(2));
    if (!match.captured(4).isEmpty()) {
        const int number = match.captured(4).toInt();
        if (number < 1)
            return std::nullopt;
        end.row = number - 1;
        end.absoluteRow = !match.captured(3).isEmpty();
    } else if (!match.captured(3).isEmpty()) {
        // In "A$" the sign has no row to fix, so the text is no reference.
        return std::nullopt;
    }
    return end;
}

/// The reference that a name is, if it is one. A lone word of letters ("pi") is none: only a range names whole
/// columns.
std::optional<Reference> referenceOf(const QString& word, int start, std::optional<std::uint64_t> scope)
{
    static const QRegularExpression kPrefix(R"(^Table\(([^)]*)\)\.)", QRegularExpression::CaseInsensitiveOption);
    Reference reference;
    reference.start = start;
    reference.length = int(word.size());
    // The table of an enclosing Evaluate holds unless the word has a prefix of its own, which
    // replaces it below.
    reference.table = scope;
    int body = 0;
    if (const QRegularExpressionMatch prefix = kPrefix.match(word); prefix.hasMatch()) {
        reference.table = tableOf(prefix.captured(1));
        body = prefix.capturedEnd(0);
    }
    const QStringList parts = word.mid(body).split(':');
    if (parts.size() > 2)
        return std::nullopt;
    // Follows the place of each part in the formula; the 1 added after a part is for the colon.
    int at = start + body;
    for (const QString& part : parts) {
        const std::optional<End> end = endOf(part, at);
        if (!end)
            return std::nullopt;
        reference.ends.push_back(*end);
        at += int(part.size()) + 1;
    }
    const bool rows = reference.ends.front().row.has_value();
    if (!rows && reference.ends.size() == 1)
        return std::nullopt;
    // Both ends name a row or neither does, so "A1:B" is refused. readdressed relies on this when
    // it looks up the index of the other end.
    if (reference.ends.size() == 2 && reference.ends.back().row.has_value() != rows)
        return std::nullopt;
    return reference;
}

/// The references of a formula in the order they stand.
std::vector<Reference> referencesIn(const QString& formula)
{
    using Token = OdFieldExpression::Token;
    static const QRegularExpression kScope(R"(^Table\(([^)]*)\)\.Evaluate$)",
                                           QRegularExpression::CaseInsensitiveOption);
    const std::vector<Token> tokens = OdFieldExpression::tokensOf(formula);
    std::vector<Reference> found;
    // The table that the references inside "Table(n).Evaluate(...)" name, with the depth of its parentheses.
    std::vector<std::pair<int, std::optional<std::uint64_t>>> scopes;
    // In "Table(5).Evaluate(SUM(A1:A3))+B1" the scope of table 5 is noted for depth 1. The
    // parenthesis of SUM closes at depth 2 and leaves it; the next one closes at depth 1 and ends
    // it. A1:A3 therefore belongs to table 5 and B1 to the formula's own table.
    int depth = 0;
    for (std::size_t index = 0; index < tokens.size(); ++index) {
        const Token& token = tokens[index];
        if (token.isSymbol('(')) {
            ++depth;
        } else if (token.isSymbol(')')) {
            // Compared before the depth goes down, since the scope was noted with the depth inside
            // its parentheses.
            if (!scopes.empty() && scopes.back().first == depth)
                scopes.pop_back();
            --depth;
        } else if (token.kind == Token::Kind::kName) {
            const QString word = token.text.toString();
            // A name before a parenthesis is a function, even where it looks like a cell, as
            // "LOG10" does.
            if (index + 1 < tokens.size() && tokens[index + 1].isSymbol('(')) {
                // The opening parenthesis is the next token and has not been counted yet, hence
                // depth + 1.
                if (const QRegularExpressionMatch scope = kScope.match(word); scope.hasMatch())
                    scopes.emplace_back(depth + 1, tableOf(scope.captured(1)));
                continue;
            }
            const std::optional<std::uint64_t> scope = scopes.empty() ? std::nullopt : scopes.back().second;
            if (std::optional<Reference> reference = referenceOf(word, token.start, scope))
                found.push_back(std::move(*reference));
        }
    }
    return found;
}

QString written(const End& end, int column, std::optional<int> row)
{
    CLuString letters;
    // CalcColTextFromColNo counts columns from 1.
    CLuTableEditor::CalcColTextFromColNo(column + 1, letters);
    // The "$" signs come from the old end and the indices from the caller, so an address keeps its
    // fixed parts when it moves.
    QString text = (end.absoluteColumn ? "$" : "") + letters;
    if (row)
        text += (end.absoluteRow ? "$" : "") + QString::number(*row + 1);
    return text;
}

// Places refer to the formula before any replacement, and the replacements of one formula must not
// overlap.
struct Replacement {
    int start = 0;
    int length = 0;
    QString text;
};

/// Replaces from the back, so that the places found before stay right.
QString replaced(QString formula, std::vector<Replacement> replacements)
{
    std::sort(replacements.begin(), replacements.end(),
              [](const Replacement& a, const Replacement& b) { return a.start > b.start; });
    for (const Replacement& replacement : replacements)
        formula.replace(replacement.start, replacement.length, replacement.text);
    return formula;
}

/// Where a row or column of the source is after the change: none when it does not move, -1 when it is deleted.
std::optional<int> movedIndex(const CLuTableFormulaAddressing::Change& change, int index)
{
    if (change.index < 0)
        return std::nullopt;
    // The first row or column affected: the given one, or the one after it when the change comes
    // behind it.
    const int first = change.startAtIndex ? change.index : change.index + 1;
    // The index is one from before the change, so size must be the number of rows or columns from
    // before it too. References beyond the table's edge stay as they are.
    if (index < first || index >= change.size)
        return std::nullopt;
    // Deleting 2 rows from index 3 has count -2: rows 3 and 4 are below 3 + 2 = 5 and give -1,
    // while row 5 becomes row 3. Inserting 2 there turns row 3 into row 5.
    if (change.count < 0 && index < first - change.count)
        return -1;
    return index + change.count;
}

} // namespace

QString CLuTableFormulaAddressing::shifted(const QString& formula, int rows, int columns)
{
    std::vector<Replacement> replacements;
    // End of the text that the last replacement covers; the next one may not reach back over it.
    int takenUpTo = 0;
    for (const Reference& reference : referencesIn(formula)) {
        QStringList ends;
        bool allGone = true;
        for (const End& end : reference.ends) {
            // Parts with "$" stay: "A1+$B$2" moved by one row and one column gives "B2+$B$2".
            const int column = end.column + (end.absoluteColumn ? 0 : columns);
            const std::optional<int> row =
                end.row ? std::optional(*end.row + (end.absoluteRow ? 0 : rows)) : std::nullopt;
            const bool gone = column < 0 || (row && *row < 0);
            allGone = allGone && gone;
            // An end pushed off the top or the left is marked alone while the other end lives on:
            // "A1:C3" moved one column to the left gives "#ERR:B3".
            ends << (gone ? kError : written(end, column, row));
        }
        Replacement replacement;
        if (allGone) {
            // With no end left the "Table(...)." prefix goes as well; otherwise the replacement
            // starts behind the prefix and keeps it.
            replacement = {reference.start, reference.length, kError};
        } else {
            const int bodyStart = reference.ends.front().start;
            replacement = {bodyStart, reference.start + reference.length - bodyStart, ends.join(':')};
        }
        // Blanks around a reference are taken in with it, so "A1 + B2" moved by one column becomes
        // "B1+C2". The bound keeps two neighbouring references from claiming the same blank.
        while (replacement.start > takenUpTo && formula[replacement.start - 1].isSpace()) {
            --replacement.start;
            ++replacement.length;
        }
        while (replacement.start + replacement.length < formula.size() &&
               formula[replacement.start + replacement.length].isSpace())
            ++replacement.length;
        takenUpTo = replacement.start + replacement.length;
        replacements.push_back(replacement);
    }
    return replaced(formula, std::move(replacements));
}

bool CLuTableFormulaAddressing::hasReferences(const QString& formula)
{
    return !referencesIn(formula).empty();
}

std::optional<QString> CLuTableFormulaAddressing::readdressed(const QString& formula, const Change& change,
                                                              bool ownAreSource,
                                                              std::optional<std::uint64_t> sourceHandle)
{
    const bool rows = change.axis == Axis::kRows;
    // The index along the changed axis. It is empty for whole columns when rows change, and such
    // references are left alone.
    const auto indexOf = [&](const End& end) { return rows ? end.row : std::optional(end.column); };
    std::vector<Replacement> replacements;
    for (const Reference& reference : referencesIn(formula)) {
        // A reference with a table counts by its handle, even inside the source itself; one
        // without counts only if the formula stands in the source. Without a source handle, no
        // reference that names a table can match.
        const bool namesSource = reference.table ? sourceHandle && *reference.table == *sourceHandle : ownAreSource;
        if (!namesSource)
            continue;
        // Empty for an end that stays and -1 for one that is deleted. A "$" makes no difference
        // here, unlike in shifted: the cell itself has moved, and the reference follows it.
        std::vector<std::optional<int>> moved;
        for (const End& end : reference.ends)
            moved.push_back(indexOf(end) ? movedIndex(change, *indexOf(end)) : std::nullopt);
        if (std::none_of(moved.begin(), moved.end(), [](const auto& to) { return to.has_value(); }))
            continue;
        if (std::all_of(moved.begin(), moved.end(), [](const auto& to) { return to == -1; })) {
            replacements.push_back({reference.start, reference.length, kError});
            continue;
        }
        // A range that lost one end keeps the rows or columns of it that are left.
        if (moved.size() == 2) {
            for (int gone = 0; gone < 2; ++gone) {
                if (moved[gone] != -1)
                    continue;
                const int other = *indexOf(reference.ends[1 - gone]);
                int at = *indexOf(reference.ends[gone]);
                // Steps from the lost end towards the other one until a row or column is left. It
                // stops there at the latest, because the other end was not deleted.
                const int step = at < other ? 1 : -1;
                do {
                    at += step;
                    // With rows 3 and 4 deleted, "A3:A8" starts at index 2, passes the deleted
                    // index 3 and finds index 4, which moves to 2. The far end goes from 7 to 5,
                    // and the result is "A3:A6". value_or covers a remaining row that does not
                    // move.
                    moved[gone] = movedIndex(change, at).value_or(at);
                } while (moved[gone] == -1);
            }
        }
        for (std::size_t index = 0; index < reference.ends.size(); ++index) {
            // Ends that stay keep their text exactly as it was written.
            if (!moved[index])
                continue;
            const End& end = reference.ends[index];
            const QString text = rows ? written(end, end.column, *moved[index]) : written(end, *moved[index], end.row);
            replacements.push_back({end.start, end.length, text});
        }
    }
    // Nothing returned means that the formula can stay, so the caller need not write to the table.
    if (replacements.empty())
        return std::nullopt;
    return replaced(formula, std::move(replacements));
}

CLuTableFormulaAddressing::Change CLuTableFormulaAddressing::changeOf(const OdDbTable& table, Axis axis, int index,
                                                                      int count, bool startAtIndex)
{
    // Reads the size from the table as it is now, so this has to be called before the rows or
    // columns are inserted or deleted.
    return {axis, index, count, startAtIndex, axis == Axis::kRows ? table.numRows() : table.numColumns()};
}

bool CLuTableFormulaAddressing::readdressTable(const OdDbTable& source, OdDbTable& target, const Change& change)
{
    if (change.index < 0 || change.count == 0)
        return false;
    const OdDbObjectId sourceId = source.objectId();
    // Tables outside a drawing have null ids; without the null test, two different ones would pass
    // for the same table.
    const bool same = &source == &target || (!sourceId.isNull() && sourceId == target.objectId());
    const std::optional<std::uint64_t> handle =
        sourceId.isNull() ? std::nullopt : std::optional(sourceId.getHandle().value());
    bool changed = false;
    for (int row = 0; row < target.numRows(); ++row) {
        for (int column = 0; column < target.numColumns(); ++column) {
            for (int content = 0; content < target.numContents(row, column); ++content) {
                if (!target.hasFormula(row, column, content))
                    continue;
                const std::optional<QString> formula =
                    readdressed(target.getFormula(row, column, content), change, same, handle);
                if (!formula)
                    continue;
                // Asked for only once a formula really changes, so a table that is not affected is
                // not opened for writing.
                target.upgradeOpen();
                target.setFormula(row, column, content, "=" + *formula);
                changed = true;
            }
        }
    }
    return changed;
}

std::vector<OdDbTablePtr> CLuTableFormulaAddressing::tablesReferringTo(const OdDbTable& table)
{
    const OdDbObjectId id = table.objectId();
    OdDbDatabase* const drawing = id.database();
    // A table that is in no drawing has no handle by which others could name it.
    if (!drawing)
        return {};
    const std::uint64_t handle = id.getHandle().value();
    const auto names = [&](const OdDbTable& other) {
        for (int row = 0; row < other.numRows(); ++row) {
            for (int column = 0; column < other.numColumns(); ++column) {
                for (int content = 0; content < other.numContents(row, column); ++content) {
                    if (!other.hasFormula(row, column, content))
                        continue;
                    const std::vector<Reference> references = referencesIn(other.getFormula(row, column, content));
                    // A reference without a table does not equal the handle, so a table's
                    // references to its own cells do not count.
                    if (std::any_of(references.begin(), references.end(),
                                    [&](const Reference& reference) { return reference.table == handle; }))
                        return true;
                }
            }
        }
        return false;
    };
    std::vector<OdDbTablePtr> referring;
    for (const OdDbObjectId other : drawing->allObjectIds()) {
        const OdRxClass* const kind = other.objectClass();
        // The class is tested before opening, so objects other than tables are not opened at all.
        if (other == id || !kind || !kind->isDerivedFrom(OdDbTable::desc()) || other.isEffectivelyErased())
            continue;
        if (const OdDbTablePtr found = other.openAs<OdDbTable>(); found && names(*found))
            referring.push_back(found);
    }
    return referring;
}
