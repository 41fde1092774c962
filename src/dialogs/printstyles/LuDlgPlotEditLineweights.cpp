/*
 * Edits a copy of a print style table's lineweights and writes it back on OK. The constructor
 * loads the widths into m_lineweights, which keeps the table's original order throughout, while
 * the rows on screen may be sorted. Each width cell carries its index into that vector under
 * Qt::UserRole, and this is the only link between a row and its width. Edits go into the vector in
 * millimetres whatever unit is shown. On OK the row order becomes the new table order, and the
 * styles are renumbered to follow their widths.
 */
#include "dialogs/printstyles/LuDlgPlotEditLineweights.h"

#include "dialogs/printstyles/LuCheckMarkItem.h"
#include "dialogs/printstyles/LuCheckMarkItemDelegate.h"
#include "kernel/services/LuResources.h"
#include "kernel/ui/LuMessageBox.h"
#include "sdk/geometry/OdGeLengthUnits.h"
#include "sdk/plotstyles/OdPsPlotStyleTable.h"
#include "ui_LuDlgPlotEditLineweights.h"

#include <QDoubleValidator>
#include <QPushButton>

#include <algorithm>

int CLuDlgPlotEditLineweights::s_sortOrder[2] = {0, 0};

namespace {

// The limit in inches is rounded down from 200 / 25.4 = 7.87402, so the largest entry, 7.874, is
// stored as 199.9996 mm and stays within 200 mm.
constexpr double kLargestInches = 7.874;
constexpr int kWidthColumn = 0;
constexpr int kUsedColumn = 1;
constexpr int kDecimals = 4;

/// A width sorts by its number, so that 10 comes after 2.
class WidthItem : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;

    // Compares the shown texts, which works because all rows are in the same unit at any time.
    bool operator<(const QTableWidgetItem& other) const override { return text().toDouble() < other.text().toDouble(); }
};

/// The zero-based place in the table's list that a style's lineweight names; below 0 for none.
int listPosition(const OdPsPlotStyleData& data)
{
    // Styles count lineweights from 1: a stored 3 is place 2 in the list, and a stored 0 gives -1.
    // on_ok_clicked adds the 1 again.
    return int(data.lineweight()) - 1;
}

} // namespace

CLuDlgPlotEditLineweights::CLuDlgPlotEditLineweights(OdPsPlotStyleTable* table, QWidget* parent)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui_CLuDlgPlotEditLineweights>()), m_table(table)
{
    ui->setupUi(this);
    QTableWidget& list = *ui->lineweights;
    list.setItemDelegateForColumn(kUsedColumn, new CLuCheckMarkItemDelegate(&list));
    (table->isDisplayCustomLineweightUnits() ? ui->inches : ui->millimeters)->setChecked(true);

    // The places that at least one style refers to. A -1 from a style without a lineweight may get
    // in, but it matches no row.
    std::vector<int> used;
    for (int position = 0; position < table->plotStyleSize(); ++position) {
        if (const OdPsPlotStylePtr style = table->getPlotStyleAt(position)) {
            const int place = listPosition(style->data());
            if (std::find(used.begin(), used.end(), place) == used.end())
                used.push_back(place);
        }
    }

    // Inserting items raises itemChanged, which would send half-built rows to
    // on_lineweights_itemChanged.
    const QSignalBlocker filling(list);
    list.setRowCount(table->lineweightSize());
    for (int index = 0; index < table->lineweightSize(); ++index) {
        // The position in this vector is the width's original place and must not change, because
        // both the cells and the styles refer to it.
        m_lineweights.push_back({index, index, table->getLineweightAt(index)});
        auto* width = new WidthItem(widthText(table->getLineweightAt(index), showsInches()));
        // Item data moves with its item when the list is sorted, so the row still finds its width.
        width->setData(Qt::UserRole, index);
        list.setItem(index, kWidthColumn, width);
        const bool isUsed = std::find(used.begin(), used.end(), index) != used.end();
        auto* mark = new CLuCheckMarkItem();
        mark->setData(Qt::UserRole, int(isUsed));
        if (isUsed)
            mark->setData(Qt::DecorationRole, QIcon(":/images/layer_manager/layer_current.png"));
        // Enabled but not editable: the mark reports use by the styles and cannot be set by hand.
        mark->setFlags(Qt::ItemIsEnabled);
        list.setItem(index, kUsedColumn, mark);
    }
    list.blockSignals(false);

    list.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    list.verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list.horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    list.verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    list.horizontalHeader()->setSectionsClickable(true);
    connect(list.horizontalHeader(), &QHeaderView::sectionClicked, this,
            &CLuDlgPlotEditLineweights::on_tableheader_clicked);

    connect(ui->buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &CLuDlgPlotEditLineweights::on_ok_clicked);
    if (QPushButton* help = ui->buttonBox->button(QDialogButtonBox::Help))
        connect(help, &QPushButton::clicked, this, &CLuDialog::Help);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

CLuDlgPlotEditLineweights::~CLuDlgPlotEditLineweights() = default;

bool CLuDlgPlotEditLineweights::showsInches() const
{
    return ui->inches->isChecked();
}

QString CLuDlgPlotEditLineweights::widthText(double millimetres, bool inches) const
{
    return QString::number(inches ? millimetres / kMillimetresPerInch : millimetres, 'f', kDecimals);
}

void CLuDlgPlotEditLineweights::applyUnitsToList(bool inches)
{
    QTableWidget& list = *ui->lineweights;
    // Without the block, each setText would be taken for typing and the rounded text written back:
    // 0.25 mm shows as 0.0098 inches, which would return as 0.24892 mm. As it is, switching units
    // back and forth loses nothing.
    const QSignalBlocker rewriting(list);
    for (int row = 0; row < list.rowCount(); ++row) {
        QTableWidgetItem* width = list.item(row, kWidthColumn);
        const auto index = std::size_t(width->data(Qt::UserRole).toInt());
        width->setText(widthText(m_lineweights[index].millimetres, inches));
    }
}

void CLuDlgPlotEditLineweights::on_inches_toggled(bool on)
{
    // The signal also comes when the button goes off; acting only on the button that goes on
    // avoids rewriting the list twice for one switch.
    if (on)
        applyUnitsToList(showsInches());
}

void CLuDlgPlotEditLineweights::on_millimeters_toggled(bool on)
{
    if (on)
        applyUnitsToList(showsInches());
}

void CLuDlgPlotEditLineweights::on_lineweights_itemChanged(QTableWidgetItem* item)
{
    // Only the width column carries an index into m_lineweights; the other column uses the same
    // role for its mark, so it must not get past here.
    if (!item->tableWidget() || item->column() != kWidthColumn)
        return;
    const bool inches = showsInches();
    QString text = item->text();
    Lineweight& lineweight = m_lineweights[std::size_t(item->data(Qt::UserRole).toInt())];

    QDoubleValidator validator(0, inches ? kLargestInches : OdPsPlotStyleTable::kMaximumLineweight, kDecimals);
    validator.setNotation(QDoubleValidator::StandardNotation);
    validator.setLocale(QLocale::c());
    int position = 0;
    // Intermediate input, such as an empty cell, is not Acceptable and ends in the warning below.
    if (validator.validate(text, position) == QValidator::Acceptable) {
        bool converted = false;
        const double value = text.toDouble(&converted);
        if (converted)
            lineweight.millimetres = inches ? value * kMillimetresPerInch : value;
        return;
    }
    CLuMessageBox::warning(this, GetLuResources()->GetProductName(),
                           tr("Custom LineWeight must be equal or greater than 0 and less or equal to 200mm(7.874\")"),
                           QMessageBox::Ok, QMessageBox::Ok);
    // The stored width was not changed by the refused text, so the cell can be restored from it.
    // The block keeps this setText from calling the slot again.
    const QSignalBlocker resetting(ui->lineweights);
    item->setText(widthText(lineweight.millimetres, inches));
}

void CLuDlgPlotEditLineweights::on_tableheader_clicked(int column)
{
    if (column < 0 || column > kUsedColumn)
        return;
    // Flips before sorting, so the first click on a column, starting from 0, sorts it descending
    // and the next one ascending. Each column has its own state.
    s_sortOrder[column] = 1 - s_sortOrder[column];
    ui->lineweights->sortItems(column, s_sortOrder[column] ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void CLuDlgPlotEditLineweights::on_ok_clicked()
{
    const QTableWidget& list = *ui->lineweights;
    m_table->setDisplayCustomLineweightUnits(showsInches());
    // Records where each width ends up. If 0.25, 0.5 and 1.0 were sorted descending, the new
    // indexes of the original places 0, 1 and 2 are 2, 1 and 0.
    for (int row = 0; row < list.rowCount(); ++row)
        m_lineweights[std::size_t(list.item(row, kWidthColumn)->data(Qt::UserRole).toInt())].newIndex = row;

    OdArray<double> widths;
    for (int row = 0; row < list.rowCount(); ++row)
        widths.append(m_lineweights[std::size_t(list.item(row, kWidthColumn)->data(Qt::UserRole).toInt())].millimetres);
    // The widths were checked as they were typed, so the table takes them; styles move only once it has.
    m_table->setLineweights(widths);

    for (int position = 0; position < m_table->plotStyleSize(); ++position) {
        const OdPsPlotStylePtr style = m_table->getPlotStyleAt(position);
        if (!style)
            continue;
        // The data is a copy, so a change takes effect only through setData.
        OdPsPlotStyleData data = style->data();
        const int place = listPosition(data);
        if (place < 0 || place >= int(m_lineweights.size()))
            continue;
        // The style still holds its old number, which is why it can index the vector directly. In
        // the example above, a style with lineweight 1 has place 0, moves to 2 and is given
        // lineweight 3, where 0.25 now stands. Each style is visited once, so no number is mapped
        // twice.
        const Lineweight& moved = m_lineweights[std::size_t(place)];
        if (moved.newIndex != place) {
            data.setLineweight(moved.newIndex + 1);
            style->setData(data);
        }
    }
    accept();
}
