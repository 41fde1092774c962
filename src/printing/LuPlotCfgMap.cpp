/*
 * Keeps named print configurations in three maps: name to file path, name to settings, and sheet
 * name to configuration name. The first Instance() call builds the store, which attaches its
 * reactor to the document manager and loads the map file through updatePrintSettingsPath. Edits go
 * to the maps in memory, though renameConfig also renames the file on disk, and savePlotCfgMap
 * writes the list and the mappings back. When the document count reaches zero, the reactor saves
 * the map and destroys the store.
 */
#include "printing/LuPlotCfgMap.h"

#include "printing/LuPlotCfgXml.h"

#include "kernel/services/LuSystemServices.h"

#include <QDir>
#include <QDomDocument>
#include <QFileInfo>

CLuPlotCfgMap* CLuPlotCfgMap::s_instance = nullptr;

namespace {

const QString kMapFileName = QStringLiteral("config.map");

QString printSettingsFolder()
{
    return GetLuSystemServices()->GetPrintSettingsFolder();
}

// Drops only the last suffix: "plans/A3.draft.cfg" gives "A3.draft". The folder is not part of the
// name, so equal file names in two folders give one name.
QString nameOf(const QString& path)
{
    return QFileInfo(path).completeBaseName();
}

} // namespace

void CLuPlotCfgMapReactor::DocumentDestroyed(CLuDocument*, const CLuString&)
{
    if (GetLuSystemServices()->GetDocuments()->GetDocumentCount() != 0)
        return;
    // The store holds this reactor, so nothing of it may be touched once the store is gone.
    CLuPlotCfgMap* store = CLuPlotCfgMap::Instance();
    store->savePlotCfgMap(false);
    CLuPlotCfgMap::Destroy();
}

CLuPlotCfgMap* CLuPlotCfgMap::Instance()
{
    if (!s_instance)
        s_instance = new CLuPlotCfgMap;
    return s_instance;
}

void CLuPlotCfgMap::Destroy()
{
    // The pointer is null before the destructor runs, so a second call deletes nothing and a later
    // Instance() builds a new store.
    delete std::exchange(s_instance, nullptr);
}

CLuPlotCfgMap::CLuPlotCfgMap()
{
    GetLuSystemServices()->GetDocuments()->AddReactor(&m_reactor);
    // s_instance is still null while the constructor runs, so nothing reached from this load may
    // call Instance(): that would start building another store.
    updatePrintSettingsPath();
}

CLuPlotCfgMap::~CLuPlotCfgMap()
{
    // The reactor is a member and dies with the store; the document manager must not keep its
    // address.
    GetLuSystemServices()->GetDocuments()->RemoveReactor(&m_reactor);
}

QString CLuPlotCfgMap::folder() const
{
    // The tables belong to the folder of their map, also while the store moves to another one.
    return m_strMapFile.isEmpty() ? printSettingsFolder() : m_strMapFile.chopped(kMapFileName.size());
}

QString CLuPlotCfgMap::resolved(const QString& path) const
{
    return QDir(folder()).absoluteFilePath(path);
}

void CLuPlotCfgMap::updatePrintSettingsPath()
{
    // Plain concatenation: the folder string has to end with its separator, and folder() counts on
    // the same form.
    const QString mapFile = printSettingsFolder() + kMapFileName;
    if (mapFile == m_strMapFile)
        return;
    // Has to come before m_strMapFile changes, because saving writes to that path and resolves
    // relative files against its folder.
    if (!m_strMapFile.isEmpty())
        savePlotCfgMap(false);
    m_strMapFile = mapFile;
    // A folder without a map starts with an empty one. The maps still hold the previous folder's
    // entries here, so a full save would carry them over.
    if (!QFileInfo::exists(m_strMapFile))
        savePlotCfgMap(true);
    loadPlotCfgMap();
}

bool CLuPlotCfgMap::savePlotCfgMap(bool skeleton)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("PrintSettings"));
    document.appendChild(root);
    QDomElement configs = document.createElement(QStringLiteral("Configs"));
    root.appendChild(configs);
    QDomElement map = document.createElement(QStringLiteral("Map"));
    root.appendChild(map);
    if (!skeleton) {
        // Configurations whose file is gone are left out of the list.
        for (const QString& name : getLoadedConfigs()) {
            QDomElement config = document.createElement(QStringLiteral("Config"));
            config.setAttribute(QStringLiteral("Name"), m_configFiles.value(name));
            configs.appendChild(config);
        }
        // Sheets cleared by clearSheetsOf keep an empty entry in memory; this loop leaves them out
        // of the file.
        for (auto sheet = m_sheetConfigs.cbegin(); sheet != m_sheetConfigs.cend(); ++sheet) {
            if (sheet.value().isEmpty())
                continue;
            QDomElement mapping = document.createElement(QStringLiteral("Mapping"));
            mapping.setAttribute(QStringLiteral("Sheet"), sheet.key());
            // The file path is stored, not the name, and loading turns it back with nameOf:
            // "A3.cfg" becomes "A3". A name that is not registered gives an empty path, which
            // loads as a sheet without a configuration.
            mapping.setAttribute(QStringLiteral("Config"), m_configFiles.value(sheet.value()));
            map.appendChild(mapping);
        }
    }
    return LuPlotCfgXml::Write(document, m_strMapFile);
}

bool CLuPlotCfgMap::loadPlotCfgMap()
{
    // Cleared before reading, so a failed load leaves the store empty instead of mixing two
    // folders.
    m_configFiles.clear();
    m_sheetConfigs.clear();
    m_configs.clear();

    const auto document = LuPlotCfgXml::Read(m_strMapFile);
    if (!document)
        return false;
    const QDomElement root = document->documentElement();
    if (root.tagName() != QLatin1String("PrintSettings"))
        return false;

    // A missing section gives a null element, and the loop then simply does not run.
    const QDomElement configs = root.firstChildElement(QStringLiteral("Configs"));
    for (QDomElement config = configs.firstChildElement(QStringLiteral("Config")); !config.isNull();
         config = config.nextSiblingElement(QStringLiteral("Config"))) {
        const QString path = config.attribute(QStringLiteral("Name"));
        const QString file = resolved(path);
        PrintConfig record;
        if (!QFileInfo::exists(file) || !loadPrintConfig(file, &record))
            continue;
        // The path is kept as written, so relative entries stay relative on the next save. Of two
        // files with one base name, the later replaces the earlier.
        m_configFiles.insert(nameOf(file), path);
        m_configs.insert(nameOf(file), record);
    }
    const QDomElement map = root.firstChildElement(QStringLiteral("Map"));
    for (QDomElement mapping = map.firstChildElement(QStringLiteral("Mapping")); !mapping.isNull();
         mapping = mapping.nextSiblingElement(QStringLiteral("Mapping")))
        m_sheetConfigs.insert(mapping.attribute(QStringLiteral("Sheet")),
                              nameOf(mapping.attribute(QStringLiteral("Config"))));
    return true;
}

QStringList CLuPlotCfgMap::getLoadedConfigs()
{
    // Never rereads the map: after the last configuration was deleted that would bring them all back, and replace
    // the sheets' unsaved mappings with the file's.
    QStringList names;
    for (auto config = m_configFiles.cbegin(); config != m_configFiles.cend(); ++config) {
        if (QFileInfo::exists(resolved(config.value())))
            names.append(config.key());
    }
    return names;
}

QString CLuPlotCfgMap::getConfigName(const QString& sheet) const
{
    return sheet.isEmpty() ? QString() : m_sheetConfigs.value(sheet);
}

void CLuPlotCfgMap::setConfigName(const QString& sheet, const QString& config)
{
    // The name is not checked here; getLayoutSettings clears mappings to a configuration that has
    // no record.
    m_sheetConfigs.insert(sheet, config);
}

bool CLuPlotCfgMap::getConfigSettings(const QString& name, PrintConfig* out) const
{
    if (name.isEmpty() || !m_configFiles.contains(name) || !m_configs.contains(name))
        return false;
    *out = m_configs.value(name);
    return true;
}

void CLuPlotCfgMap::addConfig(CLuString path, PrintConfig config)
{
    const QString name = nameOf(path);
    // A file directly in the folder is held as "A3.cfg", one in a sibling folder as
    // "../Other/A3.cfg". An entry of the same name is replaced, and sheets mapped to it get the
    // new settings.
    m_configFiles.insert(name, QDir(folder()).relativeFilePath(resolved(path)));
    m_configs.insert(name, config);
}

QString CLuPlotCfgMap::getConfigPath(const QString& name) const
{
    return resolved(m_configFiles.value(name));
}

int CLuPlotCfgMap::renameConfig(QString oldName, QString newName)
{
    if (!m_configFiles.contains(oldName))
        return kNotRenamed;
    // The name becomes part of a path: one that names another folder would move the file out of its own.
    if (newName.isEmpty() || newName.contains(QLatin1Char('/')) || newName.contains(QLatin1Char('\\')))
        return kNotRenamed;
    const QFileInfo old(resolved(m_configFiles.value(oldName)));
    const QString target = old.absolutePath() + QDir::separator() + newName + QStringLiteral(".cfg");
    if (QFileInfo::exists(target))
        return kNameTaken;
    // The disk comes first: if the rename fails, the maps still match the old file.
    if (!QFile::rename(old.absoluteFilePath(), target))
        return kNotRenamed;

    m_configFiles.remove(oldName);
    m_configFiles.insert(newName, QDir(folder()).relativeFilePath(target));
    m_configs.insert(newName, m_configs.take(oldName));
    // Sheets refer to a configuration by name, so they have to follow the new one.
    for (auto sheet = m_sheetConfigs.begin(); sheet != m_sheetConfigs.end(); ++sheet) {
        if (sheet.value() == oldName)
            sheet.value() = newName;
    }
    return kRenamed;
}

void CLuPlotCfgMap::deleteConfig(QString name)
{
    m_configFiles.remove(name);
    m_configs.remove(name);
    clearSheetsOf(name);
}

// Empties the values but keeps the entries, which getConfigName answers like unknown sheets.
// `config` must not refer to a value inside m_sheetConfigs: clearing the first match would change
// what the later ones are compared with.
void CLuPlotCfgMap::clearSheetsOf(const QString& config)
{
    for (auto sheet = m_sheetConfigs.begin(); sheet != m_sheetConfigs.end(); ++sheet) {
        if (sheet.value() == config)
            sheet.value().clear();
    }
}
