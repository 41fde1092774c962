/*
 * Fills table cells next to a block of seed cells by continuing the seeds' series or repeating
 * them, as a drag of the block's edge asks. populate first has sequence work out one kind and step
 * for each line, a line being a seed row in a sideways drag and a seed column in an up or down
 * drag. It then walks each line away from the seeds, and fillCell writes a shifted formula or the
 * text from targetString, and copies formatting if asked. Distances are counted from the right or
 * bottom seed in both directions, and the step calculations depend on that.
 */
#include "tables/LuTableAutoFill.h"

#include "tables/LuTableEditor.h"
#include "tables/LuTableFormulaAddressing.h"
#include "tables/LuTableSelection.h"
#include "tables/LuTableUtils.h"

#include <QDate>

#include <cmath>
#include <limits>

using LuTableSelection::isValid;

namespace {

// Shared by the whole program; a fill works from the options passed to its constructor, so a later
// change here does not reach it.
int g_options = CLuTableAutoFill::kChoiceFillSeries;

/// The bits of a cell's state that keep a user from changing it; a fill never takes them away or gives them.
constexpr int kLockBits = OdDb::kCellStateContentLocked | OdDb::kCellStateContentReadOnly |
                          OdDb::kCellStateFormatLocked | OdDb::kCellStateFormatReadOnly;
/// The mark that a copy of formatting alone adds.
constexpr int kPartialFormatMark = 0x10;

// Only the ASCII digits count, so digitValue in leadingNumber yields 0 to 9.
bool isDigit(QChar character)
{
    return character >= '0' && character <= '9';
}

/// The number of runs of digits and of other characters.
int runCount(const QString& text)
{
    // "A12" has two runs, "12" one, "A1B" three and an empty text none; cellType chooses the kind
    // of a text from this.
    int runs = 0;
    for (int at = 0; at < text.size(); ++at) {
        if (at == 0 || isDigit(text[at]) != isDigit(text[at - 1]))
            ++runs;
    }
    return runs;
}

/// A whole number cut to the 32-bit range that cells hold, so that a long series stops at the limit.
int clampedWhole(std::int64_t value)
{
    return int(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// The number that the digits at the start of a text make; 0 without any.
std::int64_t leadingNumber(const QString& text)
{
    std::int64_t number = 0;
    // The cut is made at every digit, so even a very long row of digits cannot overflow the 64-bit
    // number.
    for (int at = 0; at < text.size() && isDigit(text[at]); ++at)
        number = std::min<std::int64_t>(number * 10 + text[at].digitValue(), std::numeric_limits<int>::max());
    return number;
}

// Gives the text's length when nothing matches, which lets callers cut there: mid then yields
// nothing and left the whole text.
int firstIndex(const QString& text, bool digit)
{
    for (int at = 0; at < text.size(); ++at) {
        if (isDigit(text[at]) == digit)
            return at;
    }
    return int(text.size());
}

bool inTable(const OdDbTable& table, int row, int column)
{
    return row >= 0 && column >= 0 && row < table.numRows() && column < table.numColumns();
}

/// Reals are written with every digit that tells, so that a series of 1234567.5 does not become 1.23457e+06.
QString realText(double value)
{
    // Fifteen digits also hide binary rounding: 0.1 + 0.2 is written as 0.3.
    return QString::number(value, 'g', 15);
}

} // namespace

int CLuTableAutoFill::options()
{
    return g_options;
}

void CLuTableAutoFill::setOptions(int options)
{
    g_options = options;
}

CLuTableAutoFill::CLuTableAutoFill(OdSmartPtr<OdDbTable> table, const CLuCellRange& seeds, int direction, int options)
    : m_table(std::move(table)), m_seeds(seeds), m_direction(direction), m_options(options)
{}

// A cell outside the table reads as empty. Only the first content of a cell is looked at.
CLuString CLuTableAutoFill::textOf(int row, int column) const
{
    if (!m_table || !inTable(*m_table, row, column))
        return {};
    return CLuTableUtils::GetTextStringFromValue(m_table, row, column, 0, OdValue::kFormatOptionNone);
}

// The line counts from the block's top or left edge, while the index is a column or row of the
// table itself.
CLuString CLuTableAutoFill::seedText(int line, int index) const
{
    return horizontal() ? textOf(m_seeds.m_topRow + line, index) : textOf(index, m_seeds.m_leftColumn + line);
}

// The cell's data type decides first; the look of the text counts only for text cells and for
// cells without a value.
int CLuTableAutoFill::cellType(const CLuString& text, int row, int column) const
{
    if (m_table && inTable(*m_table, row, column) && m_table->numContents(row, column) > 0 &&
        m_table->contentType(row, column, 0) == OdDb::kCellContentTypeValue) {
        OdValue::DataType dataType = OdValue::kUnknown;
        OdValue::UnitType unitType = OdValue::kUnitless;
        m_table->dataType(row, column, 0, dataType, unitType);
        switch (CLuTableUtils::getCellDataTypeFrom(dataType, unitType)) {
        case CLuTableUtils::kCurrency:
            return kCurrency;
        case CLuTableUtils::kDate:
            return kDate;
        case CLuTableUtils::kDecimalNumber:
            return kDecimalNumber;
        case CLuTableUtils::kPercentage:
            return kPercentage;
        case CLuTableUtils::kWholeNumber:
            // Kept apart because fillCell copies the number format of this kind even when no
            // formatting was asked for.
            return m_table->dataFormat(row, column).isEmpty() ? kWholeNumber : kFormattedWholeNumber;
        case CLuTableUtils::kText:
            break;
        default:
            return kRepeat;
        }
    }
    // "3rd" is a leading number, "Item7" a trailing one and "A1B" mixed. An empty text, or one of
    // digits or letters alone, just repeats.
    const int runs = runCount(text);
    if (runs <= 1)
        return kRepeat;
    if (runs == 2)
        return isDigit(text[0]) ? kLeadingNumber : kTrailingNumber;
    return kMixedText;
}

// Returns the kind of a line with its step; for kRepeat over several seeds the second number is
// the count of seeds instead.
std::pair<int, CLuVariant> CLuTableAutoFill::lineEntry(int line, int lo, int hi) const
{
    const bool copying = m_options & kCopyValues;
    const auto realKind = [](int kind) { return kind == kCurrency || kind == kDecimalNumber || kind == kPercentage; };
    const int fixedRow = m_seeds.m_topRow + line;
    const int fixedColumn = m_seeds.m_leftColumn + line;
    const auto rowOf = [&](int index) { return horizontal() ? fixedRow : index; };
    const auto columnOf = [&](int index) { return horizontal() ? index : fixedColumn; };

    // One seed shows no step, so 1 is taken, or 0 when copying, which makes each target equal the
    // seed. The step is a real for the kinds that cellString computes with GetDouble, and an int
    // for the others.
    if (lo == hi) {
        const int kind = cellType(seedText(line, lo), rowOf(lo), columnOf(lo));
        if (realKind(kind))
            return {kind, CLuVariant(copying ? 0.0 : 1.0, true)};
        return {kind, CLuVariant(copying ? 0 : 1)};
    }

    // The seeds are read in drag order; the step comes from the last two, those next to the targets.
    const int count = hi - lo + 1;
    const int step = forward() ? 1 : -1;
    const int last = forward() ? hi : lo;
    int kind = kRepeat;
    CLuString first;
    CLuString second;
    for (int index = forward() ? lo : hi, seen = 0; seen < count; index += step, ++seen) {
        const CLuString text = seedText(line, index);
        const int own = cellType(text, rowOf(index), columnOf(index));
        // Seeds of different kinds make the line repeat, and once kRepeat is set no later seed can
        // undo it.
        kind = seen == 0 ? own : (own == kind ? kind : int(kRepeat));
        // Each pass loads a neighbouring pair in drag order, so that a blank seed anywhere is
        // noticed. The last seed has no follower and pairs with the one before it, which leaves
        // the final two for the step.
        if (index != last) {
            first = text;
            second = seedText(line, index + step);
        } else {
            first = seedText(line, index - step);
            second = text;
        }
        // Copying several seeds repeats them as a pattern instead of using a step of 0, which
        // would copy the base seed alone.
        if (first.isEmpty() || second.isEmpty() || copying)
            kind = kRepeat;
    }

    // A pair's step keeps the way its seeds run, so that a falling series goes on falling. Numbers in texts and
    // dates count in the drag's order; whole numbers and reals count towards the right and down, as one seed does.
    const int towardsEnd = forward() ? 1 : -1;
    switch (kind) {
    case kLeadingNumber:
        return {kind, CLuVariant(clampedWhole(leadingNumber(second) - leadingNumber(first)))};
    case kTrailingNumber:
        return {kind,
                CLuVariant(clampedWhole(std::int64_t(CLuTableEditor::rAtoI(second)) - CLuTableEditor::rAtoI(first)))};
    case kMixedText:
        return {kind, CLuVariant(0)};
    case kWholeNumber:
    case kFormattedWholeNumber:
        return {kind, CLuVariant(clampedWhole(towardsEnd * (std::int64_t(second.toInt()) - first.toInt())))};
    case kCurrency:
    case kDecimalNumber:
    case kPercentage:
        return {kind, CLuVariant(towardsEnd * (second.toDouble() - first.toDouble()), true)};
    case kDate: {
        CLuString pattern;
        const QDate from = CLuTableUtils::getDateFromString(first, pattern);
        const QDate to = CLuTableUtils::getDateFromString(second, pattern);
        // Dates are stepped in days: the 1st and the 3rd of a month give 2. If either cannot be
        // read the step is 0.
        const qint64 days = from.isValid() && to.isValid() ? from.daysTo(to) : 0;
        return {kind, CLuVariant(clampedWhole(days))};
    }
    default:
        // targetString uses this count as the length of the cycle.
        return {kRepeat, CLuVariant(count)};
    }
}

CLuTableAutoFill::Sequence CLuTableAutoFill::sequence() const
{
    // An empty sequence means that there is nothing to fill; cellString and targetString then
    // return an empty text for any line.
    if (m_direction < kRight || m_direction > kUp || !isValid(m_seeds))
        return {};
    const int lines =
        horizontal() ? m_seeds.m_bottomRow - m_seeds.m_topRow + 1 : m_seeds.m_rightColumn - m_seeds.m_leftColumn + 1;
    const int lo = horizontal() ? m_seeds.m_leftColumn : m_seeds.m_topRow;
    const int hi = horizontal() ? m_seeds.m_rightColumn : m_seeds.m_bottomRow;
    Sequence sequence;
    sequence.reserve(std::size_t(lines));
    for (int line = 0; line < lines; ++line)
        sequence.push_back(lineEntry(line, lo, hi));
    return sequence;
}

// Works out the text n cells from the given base cell. The sign of the drag is applied to whole
// numbers and reals only, since the steps of texts and dates already follow the drag.
CLuString CLuTableAutoFill::cellString(int row, int column, int line, int n, const Sequence& sequence) const
{
    if (!m_table || line < 0 || line >= int(sequence.size()))
        return {};
    const CLuString base = textOf(row, column);
    // Numbers are read from the text above, while the characters around them are cut from this
    // one.
    const QString raw = inTable(*m_table, row, column) ? QString(m_table->textString(row, column)) : QString();
    const auto& [kind, step] = sequence[std::size_t(line)];
    const int sign = forward() ? 1 : -1;
    switch (kind) {
    // "8 mm" with a step of 2 gives "14 mm" at n = 3. The 64-bit product keeps a large step from
    // overflowing before the cut.
    case kLeadingNumber:
        return QString::number(clampedWhole(leadingNumber(base) + std::int64_t(step.GetInt()) * n)) +
               raw.mid(firstIndex(raw, false));
    case kTrailingNumber:
        return raw.left(firstIndex(raw, true)) +
               QString::number(clampedWhole(CLuTableEditor::rAtoI(base) + std::int64_t(step.GetInt()) * n));
    case kMixedText:
        return raw;
    case kWholeNumber:
    case kFormattedWholeNumber:
        // A single 5 dragged left has step 1 and gives 3 at n = 2, whereas "5a" dragged the same
        // way gives "7a".
        return QString::number(clampedWhole(std::int64_t(base.toInt()) + std::int64_t(sign) * step.GetInt() * n));
    case kCurrency:
    case kDecimalNumber:
    case kPercentage:
        return realText(base.toDouble() + sign * step.GetDouble() * n);
    case kDate: {
        CLuString pattern;
        const QDate date = CLuTableUtils::getDateFromString(base, pattern);
        // The date is written back in the pattern in which the base was read; an unreadable base
        // gives an empty text.
        return date.isValid() ? date.addDays(std::int64_t(step.GetInt()) * n).toString(pattern) : QString();
    }
    default:
        return base;
    }
}

CLuString CLuTableAutoFill::formula(int row, int column, int n) const
{
    if (!m_table || !inTable(*m_table, row, column) || !m_table->hasFormula(row, column, 0))
        return {};
    // A drag moves along one axis, so the other shift is 0; up and left shift by -n.
    const int rows = horizontal() ? 0 : (forward() ? n : -n);
    const int columns = horizontal() ? (forward() ? n : -n) : 0;
    return CLuTableFormulaAddressing::shifted("=" + QString(m_table->getFormula(row, column, 0)), rows, columns);
}

// B3 moved by 2 becomes B5 in a downward drag and D3 in one to the right. Text that is not a cell
// address gives an empty result.
CLuString CLuTableAutoFill::movedReference(CLuString reference, int n) const
{
    CLuString trimmed = QString(reference).trimmed();
    CLuCellRange cell;
    if (!CLuTableEditor::getCellFromString(trimmed, cell) || !isValid(cell))
        return {};
    const int moved = forward() ? n : -n;
    // Cell ranges count from 0, while the row number in an address counts from 1; the column is
    // raised by 1 likewise.
    int row = cell.m_topRow + 1;
    int column = cell.m_leftColumn + 1;
    (horizontal() ? column : row) += moved;
    CLuString letters;
    CLuTableEditor::CalcColTextFromColNo(column, letters);
    return letters + QString::number(row);
}

// False is returned for an unknown direction alone. Without a table or usable seeds nothing is
// changed, yet the result is true.
bool CLuTableAutoFill::populate(const CLuCellRange& target) const
{
    if (m_direction < kRight || m_direction > kUp)
        return false;
    if (!m_table || !isValid(m_seeds) || !inTable(*m_table, m_seeds.m_bottomRow, m_seeds.m_rightColumn))
        return true;
    m_table->upgradeOpen();
    // Worked out once before any cell is written; the targets lie outside the seeds, so the steps
    // hold for the whole fill.
    const Sequence lines = sequence();

    // The targets of a line run away from the seeds; they stop at the table's edge.
    const int first = horizontal() ? (forward() ? m_seeds.m_rightColumn + 1 : m_seeds.m_leftColumn - 1)
                                   : (forward() ? m_seeds.m_bottomRow + 1 : m_seeds.m_topRow - 1);
    // A target range that ends short of the first cell beyond the seeds leaves the loop below
    // without a pass.
    const int end =
        horizontal()
            ? (forward() ? std::min(target.m_rightColumn, m_table->numColumns() - 1) : std::max(target.m_leftColumn, 0))
            : (forward() ? std::min(target.m_bottomRow, m_table->numRows() - 1) : std::max(target.m_topRow, 0));
    const int step = forward() ? 1 : -1;
    // The right or bottom seed is the base even for a drag back. With seeds in columns 2 and 3
    // dragged left, column 1 lies at n = 2, not 1.
    const int base = horizontal() ? m_seeds.m_rightColumn : m_seeds.m_bottomRow;
    for (int line = 0; line < int(lines.size()); ++line) {
        for (int index = first; forward() ? index <= end : index >= end; index += step) {
            const int row = horizontal() ? m_seeds.m_topRow + line : index;
            const int column = horizontal() ? index : m_seeds.m_leftColumn + line;
            fillCell(line, row, column, std::abs(index - base), lines);
        }
    }
    return true;
}

CLuString CLuTableAutoFill::targetString(int line, int n, const Sequence& sequence) const
{
    if (!m_table || !isValid(m_seeds) || line < 0 || line >= int(sequence.size()) || n < 1)
        return {};
    const auto& [kind, step] = sequence[std::size_t(line)];
    // A series is computed afresh from the base cell for each target, so rounding does not add up
    // from cell to cell.
    if (kind != kRepeat)
        return cellString(horizontal() ? m_seeds.m_topRow + line : m_seeds.m_bottomRow,
                          horizontal() ? m_seeds.m_rightColumn : m_seeds.m_leftColumn + line, line, n, sequence);
    // The seeds come round again in drag order, the one next to the targets first for a drag back. Targets are
    // counted from the base cell, which for a drag back is the seed farthest from them.
    const int lo = horizontal() ? m_seeds.m_leftColumn : m_seeds.m_topRow;
    const int hi = horizontal() ? m_seeds.m_rightColumn : m_seeds.m_bottomRow;
    // With A, B and C in columns 2 to 4 dragged left, column 1 has n = 3 and offset 0 and takes C,
    // and column 0 takes B. Dragged right, column 5 has n = 1 and takes A.
    const int beyond = forward() ? n - 1 : n - (hi - lo + 1);
    // The lower limit of 1 guards the division: a single copied seed carries a step of 0.
    const int offset = std::max(beyond, 0) % std::max(step.GetInt(), 1);
    return seedText(line, forward() ? lo + offset : hi - offset);
}

// The base cell of the line is the source of formula, data type and formatting for every target,
// even where a repeated text comes from another seed.
void CLuTableAutoFill::fillCell(int line, int row, int column, int n, const Sequence& lines) const
{
    const int sourceRow = horizontal() ? m_seeds.m_topRow + line : m_seeds.m_bottomRow;
    const int sourceColumn = horizontal() ? m_seeds.m_rightColumn : m_seeds.m_leftColumn + line;
    const bool values = m_options & (kFillSeries | kCopyValues);
    const bool formatting = (m_options & kCopyFormatting) && m_table->isFormatEditable(row, column);
    // Both a formula and a value are written only where the user may change the cell's content.
    const bool writable = values && m_table->isContentEditable(row, column);

    // A formula in the base cell takes precedence over the kind that the line was given.
    if (m_table->hasFormula(sourceRow, sourceColumn, 0)) {
        const CLuString moved = formula(sourceRow, sourceColumn, n);
        // An empty formula ends the work on this cell, so its formatting is not copied either.
        if (moved.isEmpty())
            return;
        if (writable)
            CLuTableUtils::SetFormula(m_table, row, column, moved, nullptr);
    } else if (writable) {
        const int kind = lines[std::size_t(line)].first;
        const CLuString text = targetString(line, n, lines);
        CLuString sourceText;
        OdValue value;
        CLuString format;
        CLuTableUtils::CellDataType type = CLuTableUtils::kNoDataType;
        bool hasField = false;
        CLuTableUtils::getTextCellInfo(m_table, sourceRow, sourceColumn, 0, sourceText, value, format, type, hasField);
        // The new text is turned into a typed value with the source's type and format as guidance,
        // so that a continued number is stored as a number and not as text.
        const CLuTableUtils::CellDataType read =
            CLuTableUtils::getCellDatatypeFromString(false, sourceText, type, format, text, value);
        // The old text must be emptied before the value is set; the other way round the new value
        // would be wiped.
        m_table->setTextString(row, column, 0, OdString());
        m_table->setValue(row, column, 0, value);
        OdValue::DataType dataType = OdValue::kUnknown;
        OdValue::UnitType unitType = OdValue::kUnitless;
        CLuTableUtils::getDataAndUnitTypeFrom(read, dataType, unitType);
        m_table->setDataType(row, column, 0, dataType, unitType);
        if (kind == kFormattedWholeNumber)
            m_table->setDataFormat(row, column, 0, format);
    }
    // Has its own permission, so a cell with locked content can still receive formatting.
    if (formatting)
        applyProperties(m_table, sourceRow, sourceColumn, row, column, true);
}

// Without full, only the content colour, the rotation and the cell state are copied. The source
// may be any cell of the same table.
void CLuTableAutoFill::applyProperties(OdSmartPtr<OdDbTable> table, int sourceRow, int sourceColumn, int targetRow,
                                       int targetColumn, bool full)
{
    if (!table || !inTable(*table, sourceRow, sourceColumn) || !inTable(*table, targetRow, targetColumn))
        return;
    table->upgradeOpen();
    const int sr = sourceRow;
    const int sc = sourceColumn;
    const int tr = targetRow;
    const int tc = targetColumn;
    if (full) {
        table->setAlignment(tr, tc, table->alignment(sr, sc));
        // Setting a colour switches the background on, so the switch follows the colour.
        table->setBackgroundColor(tr, tc, table->backgroundColor(sr, sc));
        table->setBackgroundColorNone(tr, tc, table->isBackgroundColorNone(sr, sc));
        table->setContentLayout(tr, tc, table->contentLayout(sr, sc));
        table->setDataFormat(tr, tc, table->dataFormat(sr, sc));
        for (const OdDb::CellEdgeMask edge : {OdDb::kTopMask, OdDb::kBottomMask, OdDb::kLeftMask, OdDb::kRightMask})
            table->setGridProperty(tr, tc, edge, table->gridProperty(sr, sc, edge));
        for (const OdDb::CellMargin margin :
             {OdDb::kCellMarginTop, OdDb::kCellMarginLeft, OdDb::kCellMarginBottom, OdDb::kCellMarginRight,
              OdDb::kCellMarginHorzSpacing, OdDb::kCellMarginVertSpacing})
            table->setMargin(tr, tc, margin, table->margin(sr, sc, margin));
    }

    // A cell without contents keeps its colour and rotation as the cell's own.
    const bool sourceContent = table->numContents(sr, sc) > 0;
    const bool targetContent = table->numContents(tr, tc) > 0;
    // Reading and writing choose their level separately, so a filled source can pass its colour
    // and rotation to an empty target, and the reverse.
    const OdCmColor color = sourceContent ? table->contentColor(sr, sc, 0) : table->contentColor(sr, sc);
    const double rotation = sourceContent ? table->rotation(sr, sc, 0) : table->rotation(sr, sc);
    if (targetContent) {
        table->setContentColor(tr, tc, 0, color);
        table->setRotation(tr, tc, 0, rotation);
    } else {
        table->setContentColor(tr, tc, color);
        table->setRotation(tr, tc, rotation);
    }
    // Height and style are taken only from a source whose first content is a value. A null style
    // is skipped, so the target keeps its own.
    if (full && sourceContent && table->contentType(sr, sc, 0) == OdDb::kCellContentTypeValue) {
        const double height = table->textHeight(sr, sc, 0);
        const OdDbObjectId style = table->textStyle(sr, sc, 0);
        if (targetContent) {
            table->setTextHeight(tr, tc, 0, height);
            if (!style.isNull())
                table->setTextStyle(tr, tc, 0, style);
        } else {
            table->setTextHeight(tr, tc, height);
            if (!style.isNull())
                table->setTextStyle(tr, tc, style);
        }
    }

    const int state = table->cellState(sr, sc) | (full ? 0 : kPartialFormatMark);
    // The source's lock bits are masked out and the target's put back: a locked seed does not lock
    // the cells it fills, and a locked target stays locked.
    table->setCellState(tr, tc, (state & ~kLockBits) | (table->cellState(tr, tc) & kLockBits));
}
