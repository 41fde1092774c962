/*
 * Reads XML files into a document model and writes them with its own serializer, so that equal
 * content gives equal bytes. Write builds the whole text in memory: writeElement walks the tree
 * recursively, with attributesOf sorting the attributes and escaped encoding the values. Only then
 * is a file opened, and the target is replaced once all bytes are written.
 */
#include "printing/LuPlotCfgXml.h"

#include "sdk/runtime/OdSaveFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace LuPlotCfgXml {

namespace {

constexpr int kIndent = 4;

/// Text escaped as the document model escapes it, so that files written before read the same.
QString escaped(const QString& text, bool attribute)
{
    QString out;
    out.reserve(text.size());
    // A '>' is escaped only where it would end "]]>", which XML forbids in text; "a > b" stays as
    // it is. Newlines and tabs are escaped in attributes, where a parser would turn them into
    // spaces, and a carriage return everywhere, since it would be read back as a newline.
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar character = text.at(at);
        if (character == u'<')
            out += QLatin1String("&lt;");
        else if (character == u'&')
            out += QLatin1String("&amp;");
        else if (character == u'>' && at >= 2 && text.at(at - 1) == u']' && text.at(at - 2) == u']')
            out += QLatin1String("&gt;");
        else if (attribute && character == u'"')
            out += QLatin1String("&quot;");
        else if (attribute && character == u'\n')
            out += QLatin1String("&#xa;");
        else if (character == u'\r')
            out += QLatin1String("&#xd;");
        else if (attribute && character == u'\t')
            out += QLatin1String("&#x9;");
        else
            out += character;
    }
    return out;
}

/// The element's attributes by name. The document model keeps them in a hash, whose order changes from one run of
/// the program to the next, so writing them as it lists them would give the same content another file each time.
QString attributesOf(const QDomElement& element)
{
    const QDomNamedNodeMap attributes = element.attributes();
    std::vector<std::pair<QString, QString>> sorted;
    for (int index = 0; index < attributes.count(); ++index) {
        const QDomAttr attribute = attributes.item(index).toAttr();
        sorted.emplace_back(attribute.name(), attribute.value());
    }
    // Names are unique within an element, so they alone decide the order: Sheet and Config are
    // written as Config, then Sheet.
    std::ranges::sort(sorted);
    QString text;
    for (const auto& [name, value] : sorted)
        text += QLatin1Char(' ') + name + QLatin1String("=\"") + escaped(value, true) + QLatin1Char('"');
    return text;
}

bool holdsOnlyText(const QDomElement& element)
{
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (!child.isText())
            return false;
    }
    return true;
}

void writeElement(const QDomElement& element, int depth, QString& out)
{
    // Four spaces a level: PrintSettings starts at column 0, Configs at 4 and each Config at 8.
    const QString indent(depth * kIndent, QLatin1Char(' '));
    out += indent + QLatin1Char('<') + element.tagName() + attributesOf(element);
    if (!element.hasChildNodes()) {
        out += QLatin1String("/>\n");
        return;
    }
    // Text stays on the line of its tags, because line breaks and indentation around it would
    // become part of the value when read back.
    if (holdsOnlyText(element)) {
        out += QLatin1Char('>') + escaped(element.text(), false) + QLatin1String("</") + element.tagName() +
               QLatin1String(">\n");
        return;
    }
    out += QLatin1String(">\n");
    // Only elements and text are written; other nodes, such as comments, do not reach the file.
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (child.isElement())
            writeElement(child.toElement(), depth + 1, out);
        else if (child.isText())
            out += QString((depth + 1) * kIndent, QLatin1Char(' ')) + escaped(child.nodeValue(), false) + '\n';
    }
    out += indent + QLatin1String("</") + element.tagName() + QLatin1String(">\n");
}

} // namespace

std::optional<QDomDocument> Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDomDocument document;
    // The second argument turns on namespace processing. Malformed XML gives no document, the same
    // answer as a file that cannot be opened.
    if (!document.setContent(&file, true))
        return std::nullopt;
    return document;
}

bool Write(const QDomDocument& document, const QString& path)
{
    // Succeeds also when the folder already exists.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QString text = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    writeElement(document.documentElement(), 0, text);
    const QByteArray bytes = text.toUtf8();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // The size is compared in bytes, not characters, as "ü" takes two in UTF-8. After a short
    // write the commit is skipped and the previous file stays. A result of odCommitSaved that
    // converts to false counts as success.
    return file.write(bytes) == bytes.size() && !odCommitSaved(file);
}

} // namespace LuPlotCfgXml
