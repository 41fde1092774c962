#pragma once

#include "kernel/core/LuString.h"
#include "kernel/ui/LuDialog.h"
#include "sdk/database/OdDbDatabase.h"

#include <memory>

class Ui_CLuDlgCurrentPlotStyle;

/// "Print Styles": which named print style table the current layout uses, and which of its styles is current.
/// OK attaches the table, if the user chose another, and gives a named style chosen an entry in the drawing's print
/// style names; the caller reads the style, in the form that lists show, from `m_currentStyle`.
class CLuDlgCurrentPlotStyle : public CLuDialog {
    Q_OBJECT

public:
    CLuDlgCurrentPlotStyle(CLuString currentStyle, bool offerByLayer, bool offerByBlock, OdSmartPtr<OdDbDatabase> db,
                           QWidget* parent = nullptr);
    ~CLuDlgCurrentPlotStyle() override;

    int GetHelpId() const override { return 1978; }

    /// The style passed in, then the one last selected in the list.
    CLuString m_currentStyle;

public slots:
    void initPlotStyleTable(const QString& tableName);
    void setCurrentStyle(const QString& style);
    void editPlotStyleTable();
    void Accept();
    void Reject();

private:
    void listTables();
    void attachChosenTable();
    void enterChosenStyle();

    std::unique_ptr<Ui_CLuDlgCurrentPlotStyle> ui;
    OdSmartPtr<OdDbDatabase> m_database;
    bool m_offerByLayer;
    bool m_offerByBlock;
    /// The table entry shown at first, so that OK attaches a table only when the user chose one.
    int m_initialTable = 0;
};
