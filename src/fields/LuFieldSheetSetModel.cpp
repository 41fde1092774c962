/*
 * Serves the two item trees of one sheet set to a Qt view, one tree at a time. The constructor
 * takes both trees from the sheet-set interface and puts each under a top item of its own;
 * m_currentRoot points at the top item in use, which the invalid index stands for. An index
 * carries its item's address as internal pointer, so index(), parent() and data() get from one to
 * the other without a lookup table.
 */
#include "fields/LuFieldSheetSetModel.h"

#include "kernel/fields/LuSheetSetInterface.h"

#include <QDir>

namespace {

CLuFieldSheetSetTreeItem* itemOf(const QModelIndex& index)
{
    return index.isValid() ? static_cast<CLuFieldSheetSetTreeItem*>(index.internalPointer()) : nullptr;
}

std::unique_ptr<CLuFieldSheetSetTreeItem> topItemAbove(CLuFieldSheetSetTreeItem* sheetSet)
{
    // A view does not show a model's root. With this extra item above it, the sheet set itself
    // becomes a visible row, row 0 of the tree.
    auto top = std::make_unique<CLuFieldSheetSetTreeItem>(CLuFieldSheetSetTreeItem::eTreeItemRoot);
    top->insertChild(sheetSet, -1);
    return top;
}

} // namespace

CLuFieldSheetSetModel::CLuFieldSheetSetModel(const CLuString& sheetSetFilePath, OdDbDatabase* database)
{
    if (CLuSheetSetInterface* sheetSets = GetLuSheetSetInterface()) {
        auto [sheets, views] = sheetSets->buildNavigationTrees(sheetSetFilePath, m_sheetSetName, database);
        // Both trees or neither: a lone one is let go of.
        std::unique_ptr<CLuFieldSheetSetTreeItem> sheetTree(sheets);
        std::unique_ptr<CLuFieldSheetSetTreeItem> viewTree(views);
        if (sheetTree && viewTree) {
            m_treeModelValid = true;
            m_sheetRoot = topItemAbove(sheetTree.release());
            m_viewRoot = topItemAbove(viewTree.release());
            m_currentRoot = m_sheetRoot.get();
        }
    }
    m_sheetSetFilePath = QDir::toNativeSeparators(sheetSetFilePath);
}

CLuFieldSheetSetModel::~CLuFieldSheetSetModel() = default;

QModelIndex CLuFieldSheetSetModel::index(int row, int column, const QModelIndex& parent) const
{
    // hasIndex() asks rowCount() and columnCount(), which are 0 while m_currentRoot is null, so an
    // invalid model makes no index.
    if (!hasIndex(row, column, parent))
        return {};
    const CLuFieldSheetSetTreeItem* above = parent.isValid() ? itemOf(parent) : m_currentRoot;
    CLuFieldSheetSetTreeItem* child = above ? above->childAt(row) : nullptr;
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex CLuFieldSheetSetModel::parent(const QModelIndex& index) const
{
    const CLuFieldSheetSetTreeItem* item = itemOf(index);
    CLuFieldSheetSetTreeItem* above = item ? item->getParent() : nullptr;
    // The top item has no index. For the sheet-set item, above is the top item and the result is
    // invalid; for a sheet right below the sheet set, above is the sheet set and the result is its
    // row 0.
    if (!above || !above->getParent())
        return {};
    const int row = above->itemIndexInParent();
    return row < 0 ? QModelIndex() : createIndex(row, 0, above);
}

int CLuFieldSheetSetModel::rowCount(const QModelIndex& parent) const
{
    if (!m_currentRoot)
        return 0;
    const CLuFieldSheetSetTreeItem* item = parent.isValid() ? itemOf(parent) : m_currentRoot;
    return item ? item->childrenCount() : 0;
}

int CLuFieldSheetSetModel::columnCount(const QModelIndex&) const
{
    return m_currentRoot ? 1 : 0;
}

QVariant CLuFieldSheetSetModel::data(const QModelIndex& index, int role) const
{
    CLuFieldSheetSetTreeItem* item = itemOf(index);
    if (!item)
        return {};
    if (role == Qt::DisplayRole)
        return item->getTitleName();
    if (role == Qt::DecorationRole)
        return item->getIcon();
    return {};
}

void CLuFieldSheetSetModel::setRootNode(const TreeType& treeType)
{
    CLuFieldSheetSetTreeItem* shown = treeType == eTreeTypeSheets ? m_sheetRoot.get() : m_viewRoot.get();
    // Also ends the call for an invalid model, where both roots are null, so no signal goes out.
    if (shown == m_currentRoot)
        return;
    m_currentRoot = shown;
    emit layoutChanged();
}

CLuFieldSheetSetTreeItem* CLuFieldSheetSetModel::getSheetSetNode() const
{
    return m_currentRoot ? m_currentRoot->childAt(0) : nullptr;
}

CLuFieldSheetSetTreeItem* CLuFieldSheetSetModel::getNodeWithObjectId(const OdString& objectGid) const
{
    CLuFieldSheetSetTreeItem* found = nullptr;
    findNodeWithObjectId(m_currentRoot, &found, objectGid);
    return found;
}

void CLuFieldSheetSetModel::findNodeWithObjectId(CLuFieldSheetSetTreeItem* item, CLuFieldSheetSetTreeItem** found,
                                                 const OdString& objectGid) const
{
    if (!item || !found || *found)
        return;
    // A child is compared before its own subtree, so of two items with one identifier the first in
    // depth-first order wins. The item that the search starts from is not compared.
    for (int index = 0; index < item->childrenCount() && !*found; ++index) {
        CLuFieldSheetSetTreeItem* child = item->childAt(index);
        if (child->getObjectGid() == objectGid)
            *found = child;
        else
            findNodeWithObjectId(child, found, objectGid);
    }
}

QModelIndex CLuFieldSheetSetModel::newModelIndex(CLuFieldSheetSetTreeItem* item, int row) const
{
    // The row is not checked against the item; -1, from an item without a parent, makes an invalid
    // index.
    return createIndex(row, 0, item);
}
