#pragma once

#include <QDomDocument>
#include <QString>

#include <optional>

/// The XML form shared by the print configuration files and their map: UTF-8 with a declaration, one element a line,
/// four spaces for each level, and each element's attributes in the order of their names, so that the same content
/// always gives the same file.
namespace LuPlotCfgXml {

/// Empty for a file that cannot be opened or is not well-formed.
std::optional<QDomDocument> Read(const QString& path);
/// Creates the missing folders and writes the file whole or not at all. False when nothing was written.
bool Write(const QDomDocument& document, const QString& path);

} // namespace LuPlotCfgXml
