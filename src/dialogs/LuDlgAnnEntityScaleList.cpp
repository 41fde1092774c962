/*
 * Fills a table from the drawing's scale list in the constructor, and on OK turns the selected
 * rows into names. fillTableScales leaves out the names the caller passed in; accept puts the
 * chosen ones into m_pickedScales, which must be read while the dialog object still lives. The
 * cells cannot be edited, so a picked name is one that the scale list gave.
 */
#include "dialogs/LuDlgAnnEntityScaleList.h"

#include "annotation/LuObjectAnnotationContext.h"
#include "annotation/LuScaleList.h"
#include "dialogs/LuDlgAnnEntityScale.h"
#include "ui_LuDlgAnnEntityScaleList.h"

#include <QHeaderView>
#include <QPushButton>

#include <algorithm>

namespace {

enum Column { kName = 0, kPaperUnits = 1, kDrawingUnits = 2 };

QTableWidgetItem* cell(const QString& text, bool centred)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    if (centred)
        item->setTextAlignment(Qt::AlignCenter);
    return item;
}

QTableWidgetItem* units(double value)
{
    // Six significant digits without trailing zeros: 1 shows as "1", 0.125 as "0.125" and a third
    // as "0.333333".
    return cell(QString::number(value, 'g', 6), true);
}

} // namespace

CLuDlgAnnEntityScaleList::CLuDlgAnnEntityScaleList(const std::vector<CLuString>& names, CLuDatabase* db,
                                                   QWidget* parent)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_form(std::make_unique<Ui_CLuDlgAnnEntityScaleList>())
{
    m_form->setupUi(this);
    // The three columns share the width, so that none is cut off at the dialog's size.
    m_form->tableWidget_Scales->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    fillTableScales(names, db);
    connect(m_form->buttonBox, &QDialogButtonBox::rejected, this, &CLuDlgAnnEntityScaleList::reject);
    connect(m_form->buttonBox, &QDialogButtonBox::accepted, this, &CLuDlgAnnEntityScaleList::accept);
    connect(m_form->buttonBox, &QDialogButtonBox::helpRequested, this, &CLuDialog::Help);
}

CLuDlgAnnEntityScaleList::~CLuDlgAnnEntityScaleList() = default;

int CLuDlgAnnEntityScaleList::GetHelpId() const
{
    return CLuDlgAnnEntityScale::kHelpTopic;
}

void CLuDlgAnnEntityScaleList::fillTableScales(const std::vector<CLuString>& names, CLuDatabase* db)
{
    const QList<CLuScaleList::Scale> scales =
        CLuScaleList(db, CLuObjectAnnotationContext::m_bXRefScales, false).GetScaleList(CLuScaleList::kBoth);

    QTableWidget& table = *m_form->tableWidget_Scales;
    const QSignalBlocker quiet(table);
    table.clearContents();
    table.setRowCount(0);
    // Sorting would move a row away between its cells.
    table.setSortingEnabled(false);
    for (const CLuScaleList::Scale& scale : scales) {
        // A scale deleted in CLuDlgAnnEntityScale is no longer among the names, so it can be
        // picked again here.
        if (std::find(names.begin(), names.end(), scale.m_name) != names.end())
            continue;
        const int row = table.rowCount();
        table.insertRow(row);
        table.setItem(row, kName, cell(scale.m_name, false));
        table.setItem(row, kPaperUnits, units(scale.m_paperUnits));
        table.setItem(row, kDrawingUnits, units(scale.m_drawingUnits));
    }
    table.setSortingEnabled(true);
    // Names compare as text, so the descending order puts 1:5 above 1:10.
    table.sortByColumn(kName, Qt::DescendingOrder);
    table.horizontalHeader()->setSortIndicatorShown(false);
}

void CLuDlgAnnEntityScaleList::accept()
{
    // The selection is a list of cells: two whole rows give six of them, and the column test keeps
    // two names.
    for (const QTableWidgetItem* item : m_form->tableWidget_Scales->selectedItems()) {
        if (item->column() == kName)
            m_pickedScales.push_back(item->text());
    }
    CLuDialog::accept();
}
