/*
 * Mirrors a pack-and-go tree in a tree widget and writes the user's ticks back when the dialog is
 * accepted. The constructor fills the widget through addNode, which stores in each item a pointer
 * to its node; done follows those pointers back. The nodes are borrowed, so the tree must outlive
 * the dialog and keep its nodes while it is open.
 */
#include "workbench/dialogs/PackDialog.h"

#include "files/LuPnGSheetItem.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace workbench {

namespace {

// Item data role, used in column 0, under which addNode leaves the node pointer that done reads.
constexpr int kNodeRole = Qt::UserRole + 1;

} // namespace

PackDialog::PackDialog(CLuPnGSheetItem& tree, const QString& folder)
    : m_view(new QTreeWidget(this)), m_folder(new QLineEdit(folder, this))
{
    setWindowTitle("Pack");
    m_view->setObjectName("sheets");
    m_view->setHeaderHidden(true);
    addNode(tree, nullptr);
    // Expands the items that exist by now, so it has to follow addNode.
    m_view->expandAll();

    auto* browse = new QPushButton("&Browse...", this);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getExistingDirectory(this, "Pack into", m_folder->text());
        // A cancelled folder dialog returns an empty string, and the folder entered before then
        // stays.
        if (!chosen.isEmpty())
            m_folder->setText(chosen);
    });
    m_folder->setObjectName("folder");
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(new QLabel("Pack into:", this));
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(browse);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("Sheets to pack:", this));
    layout->addWidget(m_view, 1);
    layout->addLayout(folderRow);
    layout->addWidget(buttons);
    resize(420, 360);
}

QString PackDialog::GetFolder() const
{
    // The text may be empty or name a folder that does not exist; only the blanks around it are
    // removed.
    return m_folder->text().trimmed();
}

// Adds the node, then its children beneath it by recursion. A null parent makes a top-level item.
void PackDialog::addNode(CLuPnGSheetItem& node, QTreeWidgetItem* parent)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(m_view);
    item->setText(0, node.data());
    item->setData(0, kNodeRole, QVariant::fromValue(static_cast<void*>(&node)));
    // Only sheets are chosen; the drawing always goes.
    if (node.itemType() == ePnGLayout)
        item->setCheckState(0, node.isChecked() ? Qt::Checked : Qt::Unchecked);
    else
        item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
    for (CLuPnGSheetItem* child : node.getChildren())
        addNode(*child, item);
}

// Accepting and rejecting both end here, so this one override can tell them apart; after a
// rejection the nodes keep their old states.
void PackDialog::done(int result)
{
    if (result == QDialog::Accepted) {
        for (QTreeWidgetItemIterator each(m_view); *each; ++each) {
            auto* node = static_cast<CLuPnGSheetItem*>((*each)->data(0, kNodeRole).value<void*>());
            // A node can only be flipped, not set, here, so it is toggled just where box and node
            // differ. A ticked box on a checked node is left alone; toggling it would uncheck the
            // sheet.
            if (node->itemType() == ePnGLayout && ((*each)->checkState(0) == Qt::Checked) != node->isChecked())
                node->toggle();
        }
    }
    CLuDialog::done(result);
}

} // namespace workbench
