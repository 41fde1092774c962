#include "printing/LuPlotCfgXml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace LuPlotCfgXml {

std::optional<QDomDocument> Read(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDomDocument document;
    if (!document.setContent(&file, true))
        return std::nullopt;
    return document;
}

bool Write(const QDomDocument& document, const QString& path)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QDomDocument written = document.cloneNode(true).toDocument();
    written.insertBefore(written.createProcessingInstruction(QStringLiteral("xml"),
                                                             QStringLiteral("version=\"1.0\" encoding=\"UTF-8\"")),
                         written.firstChild());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray text = written.toByteArray(4);
    return file.write(text) == text.size() && file.commit();
}

} // namespace LuPlotCfgXml
