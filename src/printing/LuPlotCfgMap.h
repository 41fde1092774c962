#pragma once

#include "kernel/core/LuString.h"
#include "kernel/documents/LuDocumentManagerReactor.h"
#include "sdk/database/OdDbObjectId.h"
#include "sdk/database/layouts/OdDbPlotSettings.h"
#include "sdk/geometry/OdGePoint2d.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

class OdDbLayout;

/// Ends the store when the last document is gone, after writing its map.
class CLuPlotCfgMapReactor : public CLuDocumentManagerReactor {
public:
    void DocumentDestroyed(CLuDocument* document, const CLuString& title) override;
};

/// The application's named print configurations, one ".cfg" file each, and which sheet name uses which. Sheets of one
/// name share an entry in every drawing. The list and the mapping live in "config.map" in the print-settings folder.
/// Changes stay in memory until the host saves the map or the last document closes.
class CLuPlotCfgMap {
public:
    /// Everything a print needs, as one configuration file holds it. Lengths are as the plot settings report them.
    struct PrintConfig {
        bool m_modelType = false;
        CLuString m_printerName;
        CLuString m_paperName;
        int m_paperUnits = 0;
        double m_paperWidth = 0;
        double m_paperHeight = 0;
        double m_topMargin = 0;
        double m_rightMargin = 0;
        double m_bottomMargin = 0;
        double m_leftMargin = 0;
        bool m_useStdScale = false;
        int m_stdScaleType = 0;
        double m_scaleFactor = 0;
        double m_numerator = 0;
        double m_denominator = 0;
        bool m_scaleLineweights = false;
        int m_plotType = 0;
        CLuString m_viewName;
        double m_xMin = 0;
        double m_yMin = 0;
        double m_xMax = 0;
        double m_yMax = 0;
        CLuString m_styleTable;
        int m_shadeStyle = 0;
        int m_shadeQuality = 0;
        int m_customDPI = 0;
        int m_rotation = 0;
        bool m_centered = false;
        double m_originX = 0;
        double m_originY = 0;
        OdGePoint2d m_paperImageOrigin;
        bool m_usePrintStyles = false;
        bool m_displayPrintStyles = false;
        bool m_useLineWeights = false;
        bool m_printSheetLast = false;
        bool m_hideGeometry = false;
        bool m_printToFile = false;
        int m_numberOfCopies = 0;

        bool operator==(const PrintConfig&) const = default;
    };

    /// The one store; made on first use.
    static CLuPlotCfgMap* Instance();
    /// Ends the store without writing its map.
    static void Destroy();

    CLuPlotCfgMap(const CLuPlotCfgMap&) = delete;
    CLuPlotCfgMap& operator=(const CLuPlotCfgMap&) = delete;

    /// Follows the print-settings folder to its map file. What was changed for the previous folder is written there
    /// first, so that a renamed or new configuration is not lost.
    void updatePrintSettingsPath();
    /// Writes the map whole or not at all; `skeleton` writes its two sections empty. False when nothing was written.
    bool savePlotCfgMap(bool skeleton);
    /// Replaces everything held with the map file's content. False for a file that is missing or not a map.
    bool loadPlotCfgMap();

    /// The configurations whose files exist, in name order (upper case before lower case).
    QStringList getLoadedConfigs();
    QString getConfigName(const QString& sheet) const;
    /// An empty `config` maps the sheet to no configuration.
    void setConfigName(const QString& sheet, const QString& config);
    /// Leaves `*out` as it was when `name` is not registered.
    bool getConfigSettings(const QString& name, PrintConfig* out) const;
    /// Registers the file under its base name; writes nothing.
    void addConfig(CLuString path, PrintConfig config);
    /// For a name that is not registered, the print-settings folder itself.
    QString getConfigPath(const QString& name) const;
    /// What `renameConfig` answers.
    enum RenameResult : int { kNameTaken = -1, kNotRenamed = 0, kRenamed = 1 };
    /// kRenamed with its file; kNotRenamed for an unknown name, a new name that is empty or holds a folder separator,
    /// or a file that cannot be renamed; kNameTaken where a file of the new name exists (the current name too).
    int renameConfig(QString oldName, QString newName);
    /// Forgets the configuration and clears the sheets that used it; its file stays.
    void deleteConfig(QString name);

    // The configuration files

    /// On failure the user is told why and `*out` is unchanged.
    bool loadPrintConfig(CLuString path, PrintConfig* out);
    /// Reads the file and registers it.
    bool loadPrintConfig(CLuString path);
    /// `target` is a registered name or a file path, relative ones in the print-settings folder. The file is written
    /// whole or not at all, and registered only once written.
    bool savePrintConfig(CLuString target, PrintConfig config);

    // Plot settings

    /// Saves the settings as a configuration. Sheets that used `target` lose it when its model type changes.
    bool savePrintConfig(CLuString target, OdSmartPtr<OdDbPlotSettings> settings, bool printToFile, int copies);
    /// Applies a configuration to settings that belong to a drawing (or remember one); others are left alone.
    void initPlotSettings(OdSmartPtr<OdDbPlotSettings> settings, PrintConfig config);
    /// The layout itself, or a copy in no drawing with the configuration of its sheet applied. Null for an id that does
    /// not open; throws OdError_NotThatKindOfClass for an object that is not a layout.
    OdSmartPtr<OdDbPlotSettings> getLayoutSettings(OdDbObjectId layoutId);
    /// The layout control's callback for a host that uses print configurations: fills the OdDbPlotSettings that
    /// `settings` points to from `getLayoutSettings` of the OdDbObjectId that `layoutId` points to.
    static void FillLayoutSettings(void* layoutId, void* settings);
    /// The page setup a sheet prints with when it has a print configuration; none when it prints with its own.
    static std::optional<OdDbPlotSettings::PageSetup> PrintSetupOf(const OdDbLayout& layout);

private:
    CLuPlotCfgMap();
    ~CLuPlotCfgMap();

    /// The print-settings folder of the map file.
    QString folder() const;
    /// A path as held: relative ones lie in the print-settings folder.
    QString resolved(const QString& path) const;
    void clearSheetsOf(const QString& config);

    OdRxObjectImpl<CLuPlotCfgMapReactor, CLuPlotCfgMapReactor> m_reactor;
    QString m_strMapFile;
    QMap<QString, QString> m_configFiles;
    QMap<QString, QString> m_sheetConfigs;
    QMap<QString, PrintConfig> m_configs;

    static CLuPlotCfgMap* s_instance;
};
