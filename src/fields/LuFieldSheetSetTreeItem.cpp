/*
 * Keeps a tree of sheet-set parts in which a parent owns its children through unique_ptr and a
 * child points back with a plain pointer. insertChild() sets both directions, and the walk upward
 * and the index search rely on the two agreeing. Destroying an item destroys the whole subtree
 * below it.
 */
#include "fields/LuFieldSheetSetTreeItem.h"

#include <algorithm>

CLuFieldSheetSetTreeItem::CLuFieldSheetSetTreeItem(TreeItemType type) : m_type(type) {}

CLuFieldSheetSetTreeItem::CLuFieldSheetSetTreeItem(const QString& title, const TreeItemType& type,
                                                   const OdString& objectGid, QIcon icon,
                                                   const CustomProperties& customProperties,
                                                   const OdString& sheetDwgPath, const OdString& sheetName,
                                                   const OdString& sheetViewName)
    : m_type(type), m_icon(std::move(icon)), m_titleName(title), m_objectGid(objectGid),
      m_customPropList(customProperties), m_sheetDwgPath(sheetDwgPath), m_sheetName(sheetName),
      m_sheetViewName(sheetViewName)
{}

CLuFieldSheetSetTreeItem::~CLuFieldSheetSetTreeItem() = default;

void CLuFieldSheetSetTreeItem::insertChild(CLuFieldSheetSetTreeItem* child, int position)
{
    if (!child)
        return;
    child->m_parent = this;
    // From here on the child is owned, so it is freed even if the vector cannot grow.
    std::unique_ptr<CLuFieldSheetSetTreeItem> owned(child);
    if (position >= 0 && position < childrenCount())
        m_children.insert(m_children.begin() + position, std::move(owned));
    else
        m_children.push_back(std::move(owned));
}

CLuFieldSheetSetTreeItem* CLuFieldSheetSetTreeItem::childAt(int index) const
{
    return index >= 0 && index < childrenCount() ? m_children[static_cast<std::size_t>(index)].get() : nullptr;
}

int CLuFieldSheetSetTreeItem::childrenCount() const
{
    return static_cast<int>(m_children.size());
}

int CLuFieldSheetSetTreeItem::itemIndexInParent() const
{
    if (!m_parent)
        return -1;
    const auto& siblings = m_parent->m_children;
    // Compares addresses, not contents, and takes time in step with the number of siblings.
    const auto found =
        std::find_if(siblings.begin(), siblings.end(), [this](const auto& item) { return item.get() == this; });
    return found == siblings.end() ? -1 : static_cast<int>(found - siblings.begin());
}

CLuFieldSheetSetTreeItem* CLuFieldSheetSetTreeItem::parentRootNode()
{
    CLuFieldSheetSetTreeItem* item = this;
    while (item && item->m_type != eTreeItemSheetSet)
        item = item->m_parent;
    return item;
}

// The larger type value goes first: 5 (views) before 4 (view groups), 3 (sheets) before 2
// (subsets). Only the direct children are sorted, and rows read before the call may no longer fit.
void CLuFieldSheetSetTreeItem::sortChildren()
{
    // Stable, so that the sheets of a subset and the views of a group keep the order of their sheet set.
    std::stable_sort(m_children.begin(), m_children.end(),
                     [](const auto& first, const auto& second) { return first->m_type > second->m_type; });
}
