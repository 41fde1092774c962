/*
 * Looks a command's short name up in an XML file in the first support folder. Find takes the path
 * from FilePath and has Read parse the whole file on each call, keeping nothing in between.
 */
#include "kernel/commands/LuCommandAliases.h"

#include "kernel/services/LuSystemServices.h"

#include <QDir>
#include <QFile>
#include <QXmlStreamReader>

std::vector<CLuCommandAliases::Record> CLuCommandAliases::Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<Record> records;
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement())
        return {};
    while (xml.readNextStartElement()) {
        if (xml.name() == QLatin1String("record")) {
            const QXmlStreamAttributes attributes = xml.attributes();
            records.push_back({attributes.value("alias").toString(), attributes.value("command").toString()});
        }
        // Moves past the element's end, so a record nested in another is not taken. The attributes
        // must be read before this.
        xml.skipCurrentElement();
    }
    // Half a file is no file: what it seemed to say may be wrong.
    while (!xml.atEnd())
        xml.readNext();
    return xml.hasError() ? std::vector<Record>() : records;
}

QString CLuCommandAliases::FilePath()
{
    const QStringList folders = GetLuSystemServices()->GetSearchPaths();
    if (folders.isEmpty())
        return {};
    return QDir::toNativeSeparators(QDir(folders.first()).path() + QDir::separator() + "alias.xml");
}

std::optional<CLuString> CLuCommandAliases::Find(const CLuString& alias)
{
    const QString path = FilePath();
    if (path.isEmpty() || alias.isEmpty())
        return std::nullopt;
    // The first match with a command wins; a record with an empty command is passed over, so a
    // later duplicate can still answer.
    for (const Record& record : Read(path)) {
        if (record.alias.compare(alias, Qt::CaseInsensitive) == 0 && !record.command.isEmpty())
            return CLuString(record.command);
    }
    return std::nullopt;
}
