#include "notes/clipboard/LuNotePastedText.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

namespace {

constexpr char16_t kMiddleDot = 0x00B7;
constexpr char16_t kBullet = 0x2022;

bool isLabelEnd(QChar character)
{
    return character == '.' || character == kMiddleDot || character == kBullet;
}

} // namespace

namespace LuNotePastedText {

ListLabel listLabelOf(const QString& line)
{
    if (line.size() >= 2 && line.at(1) == '\t' && isLabelEnd(line.at(0)))
        return {17, {}, 2};

    qsizetype tab = -1;
    for (qsizetype at = line.indexOf('\t', 2); at >= 0; at = line.indexOf('\t', at + 1)) {
        if (isLabelEnd(line.at(at - 1))) {
            tab = at;
            break;
        }
    }
    if (tab < 0)
        return {};
    // Only a number or a single letter is a label: "see note." before a tab is text.
    const QString label = line.left(tab - 1);
    const bool digits =
        !label.isEmpty() && std::all_of(label.begin(), label.end(), [](QChar c) { return c.isDigit(); });
    if (digits)
        return {20, label, int(tab + 1)};
    if (label.size() == 1 && label.at(0).isLetter())
        return {label.at(0).isLower() ? 18 : 19, label, int(tab + 1)};
    return {};
}

QStringList linesOf(const QString& text)
{
    QStringList lines;
    QString line;
    bool open = false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text.at(at);
        if (character == QChar(0))
            break;
        if (character == '\r' || character == '\n') {
            if (character == '\r' && at + 1 < text.size() && text.at(at + 1) == '\n')
                ++at;
            lines << std::exchange(line, {});
            open = false;
            continue;
        }
        line += character;
        open = true;
    }
    if (open || lines.isEmpty())
        lines << line;
    return lines;
}

QString withoutFinalBreak(const QString& contents)
{
    if (!contents.endsWith("\\P"))
        return contents;
    qsizetype backslashes = 0;
    for (qsizetype at = contents.size() - 2; at >= 0 && contents.at(at) == '\\'; --at)
        ++backslashes;
    // "\\P" is an escaped backslash and a letter.
    return backslashes % 2 == 1 ? contents.chopped(2) : contents;
}

bool isTable(const QString& html)
{
    QTextDocument document;
    document.setHtml(html);
    for (auto item = document.rootFrame()->begin(); !item.atEnd(); ++item) {
        if (QTextFrame* frame = item.currentFrame()) {
            if (!qobject_cast<QTextTable*>(frame))
                return false;
        } else if (!item.currentBlock().text().isEmpty()) {
            return false;
        }
    }
    return true;
}

} // namespace LuNotePastedText
