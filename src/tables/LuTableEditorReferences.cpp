/*
 * Reads typed cell addresses and ranges such as "B3", "B:D" or "2:4" into zero-based cell ranges.
 * ConvertStringToCellRange splits the text at the colon, has cornerOf read the parts through
 * getCellFromString or rowNumber, and then fills and trims the result from the limits it is given.
 * An index of -1 stands for a missing row or column between these steps. Text that cannot be read
 * leaves the caller's range as it was.
 */
#include "tables/LuTableEditor.h"
#include "tables/LuTableSelection.h"

#include <algorithm>
#include <climits>
#include <optional>

using LuTableSelection::isValid;

namespace {

bool isAsciiDigit(QChar character)
{
    // QChar::isDigit would also take the digits of other scripts.
    return character >= '0' && character <= '9';
}

bool isAsciiLetter(QChar character)
{
    return (character >= 'A' && character <= 'Z') || (character >= 'a' && character <= 'z');
}

bool hasDigit(const QString& text)
{
    return std::any_of(text.begin(), text.end(), isAsciiDigit);
}

bool hasLetter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), isAsciiLetter);
}

/// A row number of at least 1 made of digits only.
std::optional<int> rowNumber(const QString& digits)
{
    // toInt alone would also take a sign or blanks around the number.
    if (digits.isEmpty() || !std::all_of(digits.begin(), digits.end(), isAsciiDigit))
        return std::nullopt;
    bool ok = false;
    const int number = digits.toInt(&ok);
    // A number too large for int fails here, as does row 0.
    if (!ok || number < 1)
        return std::nullopt;
    return number;
}

/// A corner of a range text; a corner without rows or columns has -1 there.
std::optional<CLuCellRange> cornerOf(const QString& part, bool rowsOnly)
{
    CLuCellRange corner;
    if (rowsOnly) {
        const std::optional<int> number = rowNumber(part);
        if (!number)
            return std::nullopt;
        // Typed rows count from 1, the range from 0; the columns stay unset for complete() to
        // fill.
        corner.m_topRow = corner.m_bottomRow = *number - 1;
        return corner;
    }
    // A copy, since getCellFromString cuts the row digits off the string it is given.
    CLuString reference = part;
    if (!CLuTableEditor::getCellFromString(reference, corner))
        return std::nullopt;
    return corner;
}

/// Completes a corner that has no columns, or no rows, from the limits.
void complete(CLuCellRange& corner, const CLuCellRange& limits)
{
    if (corner.m_leftColumn == -1 && corner.m_rightColumn == -1) {
        corner.m_leftColumn = limits.m_leftColumn;
        corner.m_rightColumn = limits.m_rightColumn;
    }
    if (corner.m_topRow == -1 && corner.m_bottomRow == -1) {
        corner.m_topRow = limits.m_topRow;
        corner.m_bottomRow = limits.m_bottomRow;
    }
}

/// Keeps one axis of the range within the limit's last index; a missing bound takes the limit's. Bounds before the
/// limit's first index stay, as they were read.
void clamp(std::int32_t& first, std::int32_t& last, std::int32_t limitFirst, std::int32_t limitLast)
{
    // With limits 0 to 4, the columns 2 to 7 of "C1:H3" become 2 to 4, and a range wholly beyond
    // the limits shrinks to index 4.
    if (first == -1)
        first = limitFirst;
    else if (first > limitLast)
        first = limitLast;
    if (last == -1 || last > limitLast)
        last = limitLast;
}

} // namespace

bool CLuTableEditor::getCellFromString(CLuString& reference, CLuCellRange& cell)
{
    // Reads one or two letters with an optional row number behind them. The caller's string loses
    // its digits on the way, even if the letters then fail; the cell is written only on success.
    // "B" gives row -1, which means the column without a row.
    int row = -1;
    const auto digit = std::find_if(reference.begin(), reference.end(), isAsciiDigit);
    if (digit != reference.end()) {
        const int at = int(digit - reference.begin());
        const std::optional<int> number = rowNumber(reference.mid(at));
        if (!number)
            return false;
        row = *number - 1;
        reference.truncate(at);
    }
    if (reference.isEmpty() || reference.size() > 2)
        return false;
    // Letters only: "B$" names no column, so a "$" is read apart by whoever meets one.
    if (!std::all_of(reference.begin(), reference.end(), isAsciiLetter))
        return false;
    const QString letters = reference.toUpper();
    // "AB12" gives column (0 + 1) * 26 + 1 = 27 and row 11, both counted from 0.
    const int column = letters.size() == 1 ? letters[0].unicode() - 'A'
                                           : (letters[0].unicode() - 'A' + 1) * 26 + (letters[1].unicode() - 'A');
    cell = {row, column, row, column};
    return true;
}

void CLuTableEditor::ConvertStringToCellRange(const CLuString& text, CLuCellRange& range, const CLuCellRange& limits)
{
    if (text.startsWith(':'))
        return;
    const QString upper = text.toUpper();
    const bool foreign = std::any_of(upper.begin(), upper.end(),
                                     [](QChar c) { return !isAsciiDigit(c) && !(c >= 'A' && c <= 'Z') && c != ':'; });
    if (foreign || upper.count(':') > 1)
        return;
    QStringList parts = upper.split(':');
    // "A1:", as it stands while the second corner is still being typed, is read as "A1".
    if (parts.size() == 2 && parts[1].isEmpty())
        parts.removeLast();

    CLuCellRange first;
    CLuCellRange second;
    if (parts.size() == 1) {
        // A lone number such as "5" fails here because it has no letters, while a lone "B" passes
        // and gets its rows from clamp().
        const std::optional<CLuCellRange> corner = cornerOf(parts[0], false);
        if (!corner)
            return;
        first = second = *corner;
    } else {
        // Both parts must be of one kind: "A1:B" and "A:3" are refused.
        const bool cells = hasDigit(parts[0]) && hasLetter(parts[0]) && hasDigit(parts[1]) && hasLetter(parts[1]);
        const bool columns = !hasDigit(parts[0]) && !hasDigit(parts[1]);
        const bool rows = !hasLetter(parts[0]) && !hasLetter(parts[1]);
        if (!cells && !columns && !rows)
            return;
        const std::optional<CLuCellRange> one = cornerOf(parts[0], rows);
        const std::optional<CLuCellRange> other = cornerOf(parts[1], rows);
        if (!one || !other)
            return;
        first = *one;
        second = *other;
        // With limits of rows 0 to 9, "B:D" becomes columns 1 and 3, each over rows 0 to 9, before
        // the two are joined.
        complete(first, limits);
        complete(second, limits);
    }

    CLuCellRange result = second;
    if (isValid(first)) {
        // The corners may come in either order: "D5:B2" gives rows 1 to 4 and columns 1 to 3.
        result = {std::min(first.m_topRow, second.m_topRow), std::min(first.m_leftColumn, second.m_leftColumn),
                  std::max(first.m_bottomRow, second.m_bottomRow), std::max(first.m_rightColumn, second.m_rightColumn)};
    }
    clamp(result.m_leftColumn, result.m_rightColumn, limits.m_leftColumn, limits.m_rightColumn);
    clamp(result.m_topRow, result.m_bottomRow, limits.m_topRow, limits.m_bottomRow);
    range = result;
}

int CLuTableEditor::rAtoI(CLuString text)
{
    // A run of digits too long for a whole number gives the largest one rather than a number that wrapped round.
    std::int64_t value = 0;
    // Reads the digits at the end of the text from right to left: "AB12" gives 2 + 1 * 10 = 12,
    // and text without digits at its end gives 0.
    std::int64_t power = 1;
    for (auto character = text.crbegin(); character != text.crend() && isAsciiDigit(*character); ++character) {
        const int digit = character->unicode() - '0';
        if (digit != 0 && power > INT_MAX)
            return INT_MAX;
        value += digit * power;
        if (value > INT_MAX)
            return INT_MAX;
        // The power stops growing at 10^10, so leading zeros of any number neither overflow it nor
        // change the value.
        if (power <= INT_MAX)
            power *= 10;
    }
    return static_cast<int>(value);
}
