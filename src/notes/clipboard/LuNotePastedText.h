#pragma once

#include <QString>
#include <QStringList>

/// How pasted plain text and pasted contents are read, apart from the editor that takes them.
namespace LuNotePastedText {

/// The list that a line of plain text opens with, if any: a label of digits, of one letter or a bullet, its full stop
/// (or middle dot, or bullet) right before the first tab that follows it.
struct ListLabel {
    /// The line's list kind: 17 bulleted, 18 lower-case letters, 19 upper-case letters, 20 numbered; 21 for none.
    int kind = 21;
    /// The number or letter of the label; empty for a bullet.
    QString counter;
    /// The characters of the label, its tab included, which are not pasted as text.
    int length = 0;

    bool isList() const { return kind != 21; }
};
ListLabel listLabelOf(const QString& line);

/// The lines of plain text. A carriage return, a line feed and the two together each end a line; a break at the very
/// end adds no empty line, and a zero character ends the text.
QStringList linesOf(const QString& text);

/// Contents for dimension text, which takes no final paragraph break.
QString withoutFinalBreak(const QString& contents);

/// Whether the HTML holds nothing but tables and empty paragraphs at its top level, or nothing at all.
bool isTable(const QString& html);

} // namespace LuNotePastedText
