#pragma once

#include "kernel/core/LuString.h"
#include "kernel/ui/LuDialog.h"
#include "sdk/database/layouts/OdDbPlotSettings.h"
#include "sdk/plotstyles/OdPsPlotStyleServices.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

class QAction;
class QListWidgetItem;
class QMenu;
class Ui_CLuDlgPlotStyleTable;

/// The editor of one print style table file, colour-dependent (.ctb) or named (.stb): its general settings, its list
/// of styles and the properties of the styles selected there, several at once. Edits change the table in memory; OK
/// writes it back to its file and Save As to another. The opener tests `m_bReady` and runs it only then.
class CLuDlgPlotStyleTable : public CLuDialog {
    Q_OBJECT

public:
    /// Finds `fileName` in the print style folder, else in `drawingFolder` (which ends in a separator), else through
    /// the search of support files, and reads it. A `fileName` with its folder is that file and no other.
    CLuDlgPlotStyleTable(OdSmartPtr<OdDbPlotSettings> plotSettings, QString fileName, CLuString drawingFolder,
                         QWidget* parent = nullptr);
    ~CLuDlgPlotStyleTable() override;

    void accept() override;
    int GetHelpId() const override { return 2206; }

    /// Why the table could not be read while the editor is not ready; empty where the file was not found.
    const CLuString& loadError() const { return m_loadError; }

    // Between positions in the combo boxes and the values of a style; any other argument gives "use the object's".

    OdPs::LineType getLineType(int index) const;
    int getLineType(OdPs::LineType value) const;
    OdPs::FillStyle getFillStyle(int index) const;
    int getFillStyle(OdPs::FillStyle value) const;
    OdPs::LineEndStyle getLineEndStyle(int index) const;
    int getLineEndStyle(OdPs::LineEndStyle value) const;
    OdPs::LineJoinStyle getJoinStyle(int index) const;
    int getJoinStyle(OdPs::LineJoinStyle value) const;

    void initLineweightCombobox();
    void initLinetypeCombobox();
    void updateStyleList();
    void createContextMenu();
    void blockSignalsUI(bool block);
    void setEnableSettings(bool enable);

    /// True once the table is read and every control filled.
    bool m_bReady = false;

private slots:
    void on_deleteStyle_clicked();
    void on_addStyle_clicked();
    void on_saveAs_clicked();
    void on_editLineweights_clicked();
    void onStyleChanged(QListWidgetItem* current, QListWidgetItem* previous);
    void onMenuAddStyle();
    void onMenuDelStyle();
    void onMenuRenStyle();
    void onMenuRename(QListWidgetItem* item);
    void onOpenStyleContextMenu(const QPoint& position);
    void on_tableDescrEdit_textChanged();
    void on_checkScaleFactor_toggled(bool checked);
    void on_scaleFactor_textEdited(const QString& text);

    void on_styleList_itemSelectionChanged();
    void on_styleDescr_textChanged();
    void on_linetype_currentIndexChanged(int);
    void on_lineweight_currentIndexChanged(int);
    void on_dither_currentIndexChanged(int);
    void on_grayscale_currentIndexChanged(int);
    void on_adaptive_currentIndexChanged(int);
    void on_pen_valueChanged(int);
    void on_virtualPen_valueChanged(int);
    void on_screening_valueChanged(int);
    void on_lineEndStyle_currentIndexChanged(int);
    void on_lineJoinStyle_currentIndexChanged(int);
    void on_fillStyle_currentIndexChanged(int);

private:
    /// The colour control's handler, which the constructor connects: no slot, or the form would look for a signal
    /// "changed" of "color" to connect it to by its name.
    void on_color_changed(int index);
    void resolveTablePath(const CLuString& drawingFolder);
    bool readTable();
    void showGeneralInformation();
    /// The table's style that a list text names, with the translated "Color" taken back.
    OdPsPlotStylePtr styleOfText(const QString& text) const;
    void showCommonValues();
    void showCommonColor();
    /// Reads, changes and writes back the record of every selected style.
    void changeSelectedStyles(const std::function<void(OdPsPlotStyleData&)>& change);
    /// Writes the table into a new file at `path`, replacing it only once complete; false, after a warning that
    /// names the reason, when it could not.
    bool saveTableTo(const CLuString& path);
    void warn(const QString& text);

    QStringList m_linetypeNames;
    std::unique_ptr<Ui_CLuDlgPlotStyleTable> ui;
    QMenu* m_pContextMenu = nullptr;
    QAction* m_pAddStyleAction = nullptr;
    QAction* m_pDeleteStyleAction = nullptr;
    QAction* m_pRenameStyleAction = nullptr;
    QString m_oldStyleName;
    QString m_tableFileName;
    OdSmartPtr<OdDbPlotSettings> m_pPlotSettings;
    OdPsPlotStyleTablePtr m_pPlotStyleTable;
    QList<OdPsPlotStylePtr> m_selectedStyles;
    CLuString m_tableFilePath;
    OdPsPlotStyleServicesPtr m_pPlotStyleServices;
    CLuString m_loadError;
};
