/*
 * Turns text typed into a cell into a plain formula, splits formulas into the cells they name, and
 * stores them in a table. Storing first strips the note format codes, keeping those in front as a
 * prefix, then repairs table references and adds a format for evaluated expressions. The prefix
 * goes back into the cell's data format once the formula is set. Text that is no formula is
 * refused before the table is opened for writing, so a caller can store it as a value instead.
 */
#include "sdk/database/OdDbDatabase.h"
#include "sdk/runtime/OdError.h"
#include "tables/LuTableUtils.h"

#include <QRegularExpression>

namespace {

/// The letters that, after a backslash, begin a note format code.
bool isCodeLetter(QChar letter)
{
    return QStringLiteral("LOKPXQHWFSACTloskpxqhwfsact~").contains(letter);
}

/// A code without ";" at the start of the text: "\pxi" is one of four characters.
bool dropLeadingCode(QString& text)
{
    // Each successful call shortens the text, so callers can repeat it until it returns false.
    if (text.size() < 2 || text[0] != '\\' || !isCodeLetter(text[1]))
        return false;
    text.remove(0, text.startsWith(QLatin1String("\\pxi")) ? 4 : 2);
    return true;
}

const QString kOpenBrace = "#$#%#@#";
const QString kCloseBrace = "$#$%$@$";

/// Removes the groups of codes that end with ";", turns stacks into fractions and finds the visible text that stood
/// before the first code. Returns whether a stack was met.
bool dropCodeGroups(QString& text, QString& before)
{
    bool stacked = false;
    int from = 0;
    for (;;) {
        int backslash = text.indexOf('\\', from);
        if (backslash < 0)
            break;
        const int end = text.indexOf(';', backslash);
        if (end < 0)
            break;
        // An escaped backslash is text and begins no code, so both characters are passed over.
        if (backslash + 1 < text.size() && text[backslash + 1] == '\\') {
            from = backslash + 2;
            continue;
        }
        // Moves on to the last backslash before the ";", the one whose code it ends. In
        // "\Lab\H2;cd" that is "\H2;", which leaves "\Labcd" and makes "ab" the text before.
        for (int next = text.indexOf('\\', backslash + 1); next >= 0 && next < end; next = text.indexOf('\\', next + 1))
            backslash = next;
        if (backslash > 0 && before.isEmpty()) {
            before = text.left(backslash);
            while (dropLeadingCode(before)) {
            }
        }
        const QChar letter = backslash + 1 < text.size() ? text[backslash + 1] : QChar();
        if (letter == 'S') {
            // "\S1#2;" becomes "1/2": the first two characters and the ";" are cut off, and "#" or
            // "^" turns into "/".
            const QString group = text.mid(backslash, end - backslash + 1);
            QString inner = group.mid(2, group.size() - 3);
            inner.replace('#', '/').replace('^', '/');
            text.replace(group, inner);
            stacked = true;
            from = backslash;
        } else if (letter == 'P') {
            // A paragraph mark takes no ";", so the mark and the text up to it are kept; the
            // caller replaces the mark.
            from = end;
        } else if (isCodeLetter(letter)) {
            text.remove(backslash, end - backslash + 1);
            from = backslash;
        } else {
            from = end;
        }
    }
    return stacked;
}

void dropRemainingCodes(QString& text)
{
    int from = 0;
    for (;;) {
        const int backslash = text.indexOf('\\', from);
        // A single backslash at the very end begins nothing and stays.
        if (backslash < 0 || backslash == text.size() - 1)
            return;
        const QChar next = text[backslash + 1];
        if (isCodeLetter(next)) {
            text.remove(backslash, text.mid(backslash, 4) == QLatin1String("\\pxi") ? 4 : 2);
            from = backslash;
        } else {
            from = backslash + (next == '\\' ? 2 : 1);
        }
    }
}

/// Replaces each reference "Table(n)." whose n names no table of the drawing by "Table(0).".
QString withKnownTables(QString formula, const OdDbDatabase* drawing)
{
    // The search resumes just past "Table(", so a reference that was replaced by "Table(0)" is not
    // met again.
    for (int at = formula.indexOf("Table("); at >= 0; at = formula.indexOf("Table(", at + 6)) {
        const int close = formula.indexOf(").", at);
        if (close < 0)
            continue;
        const QString number = formula.mid(at + 6, close - at - 6);
        bool ok = false;
        const std::uint64_t handle = number.toULongLong(&ok);
        OdDbObjectId id;
        // A number that cannot be read, a missing drawing and an unknown handle all leave the id
        // null, and the reference is then replaced.
        if (ok && drawing) {
            try {
                id = drawing->getOdDbObjectId(OdDbHandle(handle));
            } catch (const OdError&) {
                id = OdDbObjectId();
            }
        }
        if (id.openAs<OdDbTable>())
            continue;
        if (number.isEmpty())
            formula.replace("Table()", "Table(0)");
        else
            formula.replace(formula.mid(at, close - at + 1), "Table(0)");
    }
    return formula;
}

} // namespace

// Returns the text without codes and gives the codes that stood in front as the prefix: "=\H2;A1"
// gives "=A1" and the prefix "\H2;". Empty text leaves the prefix as the caller passed it.
CLuString CLuTableUtils::GetExpressionWithoutFormatting(CLuString text, CLuString& formatPrefix, bool dropParagraphs)
{
    if (text.isEmpty())
        return {};
    QString plain = text;
    // The order matters: escaped braces are hidden, bare ones removed, then the hidden ones come
    // back unescaped. "{\{a\}}" ends as "{a}".
    plain.replace("\\{", kOpenBrace).replace("\\}", kCloseBrace);
    plain.remove('{').remove('}');
    plain.replace(kOpenBrace, "{").replace(kCloseBrace, "}");
    // The "=" is taken off so that a code right after it stands at the start, where leading codes
    // are looked for. It is put back on return.
    const bool formula = plain.startsWith('=');
    if (formula)
        plain.remove(0, 1);

    QString shown = plain;
    QString before;
    const bool stacked = dropCodeGroups(shown, before);
    // Has to come before the remaining codes are dropped, since "P" is a code letter and the mark
    // would vanish without its line breaks.
    shown.replace("\\P", dropParagraphs ? QString() : QStringLiteral("\n\n\n"));
    while (dropLeadingCode(shown)) {
    }
    if (before.isEmpty())
        before = shown.left(shown.indexOf('\\') < 0 ? shown.size() : shown.indexOf('\\'));
    // The prefix is whatever precedes the first visible text in the string that still has its
    // codes.
    if (const int found = plain.indexOf(before.trimmed()); found >= 0)
        formatPrefix = plain.left(found);
    if (stacked)
        formatPrefix.clear();
    dropRemainingCodes(shown);
    return formula ? '=' + shown : shown;
}

// "SUM(A1:B2)" gives "A1" and "B2" when ranges are split, else "A1:B2". The normalised text is set
// even when the list comes back empty, and keeps its letter case.
QStringList CLuTableUtils::GetCellListFromFormulaExp(CLuString expression, CLuString& normalised, bool splitRanges,
                                                     bool allowTableReferences)
{
    static const QRegularExpression kDollars(R"((\$+))");
    QString text = QString(expression).replace(kDollars, "$");
    normalised = text;
    text = text.toUpper();
    if (text.contains("TABLE(")) {
        if (!allowTableReferences)
            return {};
        if (const int evaluate = text.indexOf("EVALUATE("); evaluate >= 0) {
            text = text.mid(evaluate).remove("EVALUATE");
        } else {
            const int end = text.indexOf(").");
            text = end < 0 ? text.mid(1) : text.right(text.size() - end - 2);
        }
    }
    // Removed before the split, or the function names would come back as parts beside the cells.
    text.remove("SUM").remove("AVERAGE").remove("COUNT");
    // A number with a decimal point is read too, as a part that names no cell.
    static const QRegularExpression kForeign(R"([^$\sA-Z0-9.:,+\-*/^()])");
    // One character outside the set, such as "=" or a quote, makes the whole list empty.
    if (text.contains(kForeign))
        return {};
    static const QRegularExpression kSplitRanges(R"([:,+\-*/^()])");
    static const QRegularExpression kSplit(R"([,+\-*/^()])");
    return text.split(splitRanges ? kSplitRanges : kSplit, Qt::SkipEmptyParts);
}

bool CLuTableUtils::SetFormula(OdSmartPtr<OdDbTable> table, int row, int column, CLuString text,
                               OdArray<OdSmartPtr<OdDbField>>*)
{
    if (!table)
        return false;
    QString format = table->dataFormat(row, column, 0);
    if (format.isEmpty())
        format = "%lu6";
    CLuString prefix;
    QString formula = GetExpressionWithoutFormatting(text, prefix, true);
    if (formula.isEmpty() || !formula.startsWith('=') || formula == "=")
        return false;
    formula.replace("TABLE(", "Table(").replace("EVALUATE(", "Evaluate(");
    // Only an evaluated expression carries a format: "=Evaluate(A1)" becomes "=Evaluate(A1) \f
    // "%lu6"" when the cell has none of its own.
    if (!formula.contains("Evaluate("))
        format.clear();
    formula = withKnownTables(formula, table->database());
    if (!format.isEmpty())
        formula += QStringLiteral(" \\f \"%1\"").arg(format);

    table->upgradeOpen();
    // The formula goes into content 0, which an empty cell does not have yet.
    if (table->numContents(row, column) == 0)
        table->createContent(row, column, 0);
    table->setFormula(row, column, 0, formula);
    // The formatting that stood before the formula stays in front of its value.
    if (!prefix.isEmpty()) {
        // Read after the formula is set, and cleared of earlier blocks, so that setting a formula
        // again replaces the prefix and does not pile up a second one.
        const QString own = table->dataFormat(row, column, 0);
        static const QRegularExpression kBlock(R"(%tf\[[^\]]*\])");
        table->setDataFormat(row, column, 0, QString(own).remove(kBlock) + "%tf[{" + prefix + "]");
    }
    return true;
}
