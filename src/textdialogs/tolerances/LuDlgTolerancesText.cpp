/*
 * Translates between the widgets and the frame's text in both directions. getFcfText takes the
 * widgets of each frame line as a FrameRow, joins their contents into boxes and adds the lower
 * lines. setFcfText splits a text, decides by the number of boxes what each line is and hands
 * frame lines to readFrameLine. A symbol goes from item number to picture path to letter on the
 * way out, and from letter straight to item number on the way in, so these mappings have to agree.
 */
#include "textdialogs/tolerances/LuDlgTolerances.h"

#include "widgets/combos/LuQtComboBox.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRegularExpression>

#include <optional>

namespace {

/// A symbol code: one or two characters of the GDT font.
const QRegularExpression kCode(QStringLiteral(R"(\{\\Fgdt;.{1,2}\})"));
/// A code of one character that ends a box.
const QRegularExpression kTrailingCode(QStringLiteral(R"(\{\\Fgdt;(.)\}$)"));

// With the symbol in front they make the six boxes of a line: 0 is the symbol, 1 and 2 are the
// tolerances, 3 to 5 the datums.
constexpr int kTolerances = 2;
constexpr int kDatums = 3;

} // namespace

/// The widgets of one frame line, box by box.
struct CLuDlgTolerances::FrameRow {
    // The fields stand in the order of the box's text: diameter code, value, condition code.
    struct Tolerance {
        QCheckBox* diameter;
        QLineEdit* value;
        CLuQtComboBox* condition;
    };
    struct Datum {
        QLineEdit* reference;
        CLuQtComboBox* condition;
    };

    CLuQtComboBox* symbol;
    Tolerance tolerances[kTolerances];
    Datum datums[kDatums];
};

CLuDlgTolerances::FrameRow CLuDlgTolerances::frameRow(int line) const
{
    const Ui_CLuDlgTolerances& ui = m_ui;
    if (line == 1)
        return {ui.cbSymbol1,
                {{ui.checkBoxPre1Tol1, ui.le1Tol1, ui.cbSucc1Tol1}, {ui.checkBoxPre1Tol2, ui.le1Tol2, ui.cbSucc1Tol2}},
                {{ui.le1Date1, ui.cb1Date1}, {ui.le1Date2, ui.cb1Date2}, {ui.le1Date3, ui.cb1Date3}}};
    return {ui.cbSymbol2,
            {{ui.checkBoxPre2Tol1, ui.le2Tol1, ui.cbSucc2Tol1}, {ui.checkBoxPre2Tol2, ui.le2Tol2, ui.cbSucc2Tol2}},
            {{ui.le2Date1, ui.cb2Date1}, {ui.le2Date2, ui.cb2Date2}, {ui.le2Date3, ui.cb2Date3}}};
}

QString CLuDlgTolerances::getFcfIconText(const QString& path) const
{
    // The table has an entry for this path too, but with a null letter, which must not end up in a
    // code.
    if (path == m_strEmptyPath)
        return {};
    const auto entry = m_iconMap.find(path);
    return entry == m_iconMap.end() ? QString() : QStringLiteral("{\\Fgdt;%1}").arg(entry->second.first);
}

// Goes by way of the picture: item 1 gives tolsym1.svg, for which the table holds 'j', and the
// result is "{\Fgdt;j}". The path has to be spelled as in fillIconMap; otherwise the lookup finds
// nothing and the symbol is silently left out of the text.
QString CLuDlgTolerances::getFcfIconTextSym(int index) const
{
    if (index == 0)
        return getFcfIconText(m_strEmptyPath);
    if (index < 1 || index > 14)
        return {};
    return getFcfIconText(QStringLiteral(":/images/tol/Resources/svg_icons/light/tolsym%1.svg").arg(index));
}

QString CLuDlgTolerances::getFcfIconText(int index) const
{
    if (index == 0)
        return getFcfIconText(m_strEmptyPath);
    if (index < 1 || index > 3)
        return {};
    return getFcfIconText(QStringLiteral(":/images/tol/Resources/svg_icons/light/tolmat%1.svg").arg(index));
}

// The letter 'r' lies 17 places after 'a', and entry 17 is 2, its place among the letters in
// fillIconMap. A null QChar, which trailingLetter returns when there is no code, becomes 0 in
// Latin-1 and so selects item 0.
int CLuDlgTolerances::getIndexFromChar(const QChar& letter, bool symbol) const
{
    const char latin = letter.toLatin1();
    if (symbol) {
        // The symbol item of each letter from 'a' to 'u'; 0 for the letters that are no characteristic.
        static constexpr int kSymbolItems[] = {6, 5, 8, 11, 9, 4, 7, 13, 3, 1, 12, 0, 0, 0, 0, 0, 0, 2, 0, 14, 10};
        return latin >= 'a' && latin <= 'u' ? kSymbolItems[latin - 'a'] : 0;
    }
    switch (latin) {
    case 'm':
        return 1;
    case 'l':
        return 2;
    case 's':
        return 3;
    default:
        return 0;
    }
}

QString CLuDlgTolerances::getTextFromFcf(const QString& part) const
{
    return QString(part).remove(kCode);
}

QString CLuDlgTolerances::getImagePathFromFcf(const QString& part, const QString& kind) const
{
    if (part.isEmpty())
        return m_strEmptyPath;
    const int first = part.indexOf(kCode);
    if (first < 0)
        return m_strEmptyPath;
    // Only the first and the last code are looked at.
    const auto pathOfCodeAt = [&](int position) -> std::optional<QString> {
        // The cut stops before the closing brace, as in "{\Fgdt;n", and the letter is what follows
        // the semicolon. A code of two characters has no picture in the table.
        const int close = part.indexOf('}', position);
        const QString code = part.mid(position, close - position);
        const QString letter = code.mid(code.indexOf(';') + 1);
        if (letter.size() != 1)
            return std::nullopt;
        for (const auto& [path, entry] : m_iconMap) {
            if (entry.first == letter.front() && entry.second == kind)
                return path;
        }
        return std::nullopt;
    };
    if (const std::optional<QString> path = pathOfCodeAt(first))
        return *path;
    const int last = part.lastIndexOf(kCode);
    if (last != first) {
        if (const std::optional<QString> path = pathOfCodeAt(last))
            return *path;
    }
    return m_strEmptyPath;
}

// "0.5{\Fgdt;m}" gives 'm', "0.5mm" the null QChar. A box with nothing but the diameter code gives
// 'n', which getIndexFromChar turns into item 0, no condition.
QChar CLuDlgTolerances::trailingLetter(const QString& part)
{
    const QRegularExpressionMatch match = kTrailingCode.match(part);
    return match.hasMatch() ? match.captured(1).front() : QChar();
}

// Empty boxes keep their separators, because reading goes by position. Position with a diameter of
// 0.5, condition 'm' and first datum A gives "{\Fgdt;j}%%v{\Fgdt;n}0.5{\Fgdt;m}%%v%%vA%%v%%v".
QString CLuDlgTolerances::frameLineText(const FrameRow& row) const
{
    QStringList boxes{getFcfIconTextSym(row.symbol->currentIndex())};
    for (const FrameRow::Tolerance& tolerance : row.tolerances)
        boxes << (tolerance.diameter->isChecked() ? getFcfIconText(m_strPrecedingPath) : QString()) +
                     tolerance.value->text() + getFcfIconText(tolerance.condition->currentIndex());
    for (const FrameRow::Datum& datum : row.datums)
        boxes << datum.reference->text() + getFcfIconText(datum.condition->currentIndex());
    return boxes.join(m_strSeparator);
}

QString CLuDlgTolerances::getFcfText() const
{
    QStringList lines;
    for (const int line : {1, 2}) {
        // Five separators of three characters make 15, so a line with nothing filled in has
        // exactly that size and is left out, while a single datum letter makes it 16.
        const QString text = frameLineText(frameRow(line));
        // Written when it holds anything besides its separators.
        if (text.size() > m_strSeparator.size() * text.count(m_strSeparator))
            lines << text;
    }
    const bool projected = m_ui.checkBoxProjTolZone->isChecked();
    // The height goes before the identifier, since setFcfText tells the two apart by their order.
    if (!m_ui.leHeight->text().isEmpty() || projected)
        lines << m_ui.leHeight->text() + (projected ? getFcfIconText(m_strProjectedPath) : QString());
    if (!m_ui.leDateId->text().isEmpty())
        lines << m_ui.leDateId->text();
    return lines.join(m_strLineBreak);
}

void CLuDlgTolerances::readFrameLine(const FrameRow& row, const QStringList& boxes)
{
    // Box by position; a shorter line fills the boxes that it has.
    row.symbol->setCurrentIndex(getIndexFromChar(trailingLetter(boxes[0]), true));
    for (int index = 0; index < kTolerances && 1 + index < boxes.size(); ++index) {
        const QString& box = boxes[1 + index];
        const FrameRow::Tolerance& tolerance = row.tolerances[index];
        tolerance.diameter->setChecked(getImagePathFromFcf(box, QStringLiteral("PRECEDING")) != m_strEmptyPath);
        tolerance.value->setText(getTextFromFcf(box));
        tolerance.condition->setCurrentIndex(getIndexFromChar(trailingLetter(box), false));
    }
    // A line of five boxes fills two datums here and leaves the third as it was.
    for (int index = 0; index < kDatums && 1 + kTolerances + index < boxes.size(); ++index) {
        const QString& box = boxes[1 + kTolerances + index];
        const FrameRow::Datum& datum = row.datums[index];
        datum.reference->setText(getTextFromFcf(box));
        datum.condition->setCurrentIndex(getIndexFromChar(trailingLetter(box), false));
    }
}

void CLuDlgTolerances::setFcfText(const QString& text)
{
    const QStringList lines = text.split(m_strLineBreak, Qt::KeepEmptyParts, Qt::CaseSensitive);
    bool firstLineFree = true;
    bool heightFree = true;
    for (int index = 0; index < lines.size(); ++index) {
        const QString& line = lines[index];
        const QStringList boxes = line.split(m_strSeparator, Qt::KeepEmptyParts, Qt::CaseSensitive);
        if (boxes.size() >= 2 && boxes.size() <= 7) {
            // The first frame line fills the first row, every later one the second; a seventh box is not shown.
            readFrameLine(frameRow(firstLineFree ? 1 : 2), boxes);
            firstLineFree = false;
        } else if (boxes.size() == 1) {
            const QString plain = getTextFromFcf(line);
            // For "10{\Fgdt;p}" followed by "A", the first line sets the height to 10 and checks
            // the projected zone, and the second arrives here as the identifier.
            if (!heightFree) {
                m_ui.leDateId->setText(plain);
            } else if (index == lines.size() - 1 && plain == line) {
                // A last line without any code counts as the identifier and not as a height. An
                // empty text splits into one empty line, which also ends here and clears the
                // identifier.
                m_ui.leDateId->setText(line);
            } else {
                m_ui.checkBoxProjTolZone->setChecked(getImagePathFromFcf(line, QStringLiteral("PROJECTED")) ==
                                                     m_strProjectedPath);
                m_ui.leHeight->setText(plain);
                heightFree = false;
            }
        }
    }
}
