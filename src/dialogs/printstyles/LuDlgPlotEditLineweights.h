#pragma once

#include "kernel/ui/LuDialog.h"

#include <memory>
#include <vector>

class OdPsPlotStyleTable;
class QTableWidgetItem;
class Ui_CLuDlgPlotEditLineweights;

/// "Format LineWeights": the widths of a print style table, in millimetres or inches, with those that a style uses
/// marked. Widths can be changed and the list sorted; OK writes the list in the order shown, each style still on the
/// width it had. Until OK the table is untouched. The caller keeps the table alive.
class CLuDlgPlotEditLineweights : public CLuDialog {
    Q_OBJECT

public:
    CLuDlgPlotEditLineweights(OdPsPlotStyleTable* table, QWidget* parent = nullptr);
    ~CLuDlgPlotEditLineweights() override;

    int GetHelpId() const override { return 2206; }
    /// Shows every width in inches, or in millimetres.
    void applyUnitsToList(bool inches);

private slots:
    void on_ok_clicked();
    void on_lineweights_itemChanged(QTableWidgetItem* item);
    void on_inches_toggled(bool on);
    void on_millimeters_toggled(bool on);
    void on_tableheader_clicked(int column);

private:
    struct Lineweight {
        int oldIndex = 0;
        int newIndex = 0;
        double millimetres = 0;
    };

    QString widthText(double millimetres, bool inches) const;
    bool showsInches() const;

    std::unique_ptr<Ui_CLuDlgPlotEditLineweights> ui;
    OdPsPlotStyleTable* m_table;
    std::vector<Lineweight> m_lineweights;

    /// The order last given to each column, 0 ascending and 1 descending, for every dialog of the run.
    static int s_sortOrder[2];
};
