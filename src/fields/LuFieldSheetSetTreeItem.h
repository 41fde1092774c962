#pragma once

#include "kernel/core/LuString.h"

#include <QIcon>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

/// One part of a sheet set in the field dialog's navigation tree, with what a field on it needs: its identifier in
/// the sheet-set file, its custom properties, and for sheets and views the drawing, sheet and view they name.
///
/// The sheet-set interface builds the trees and hands them to a `CLuFieldSheetSetModel`; each item owns its children.
class CLuFieldSheetSetTreeItem {
public:
    /// Stored in the trees that the sheet-set interface builds; the values do not change.
    enum TreeItemType : std::int32_t {
        eTreeItemRoot = 0,
        eTreeItemSheetSet = 1,
        eTreeItemSubset = 2,
        eTreeItemSheet = 3,
        eTreeItemViewGroup = 4,
        eTreeItemSheetView = 5,
    };
    using CustomProperties = std::vector<std::pair<CLuString, CLuString>>;

    /// An empty item, as the model's own top items are.
    explicit CLuFieldSheetSetTreeItem(TreeItemType type);
    CLuFieldSheetSetTreeItem(const QString& title, const TreeItemType& type, const OdString& objectGid, QIcon icon,
                             const CustomProperties& customProperties, const OdString& sheetDwgPath,
                             const OdString& sheetName, const OdString& sheetViewName);
    CLuFieldSheetSetTreeItem(const CLuFieldSheetSetTreeItem&) = delete;
    CLuFieldSheetSetTreeItem& operator=(const CLuFieldSheetSetTreeItem&) = delete;
    ~CLuFieldSheetSetTreeItem();

    /// Adopts `child` before `position`, or at the end when there is no child at `position`. The child must be in no
    /// other item.
    void insertChild(CLuFieldSheetSetTreeItem* child, int position);
    /// Null outside the children.
    CLuFieldSheetSetTreeItem* childAt(int index) const;
    int childrenCount() const;
    CLuFieldSheetSetTreeItem* getParent() const { return m_parent; }
    /// -1 for an item without a parent.
    int itemIndexInParent() const;
    /// The sheet-set item above the item, or the item itself when it is one; null when there is none.
    CLuFieldSheetSetTreeItem* parentRootNode();
    /// Orders the children by kind, sheets before subsets and views before view groups, keeping the order of
    /// children of one kind.
    void sortChildren();

    TreeItemType& getTreeItemType() { return m_type; }
    QString& getTitleName() { return m_titleName; }
    QIcon getIcon() const { return m_icon; }
    OdString& getObjectGid() { return m_objectGid; }
    CustomProperties& getCustomPropList() { return m_customPropList; }
    OdString& getSheetDwgPath() { return m_sheetDwgPath; }
    OdString& getSheetName() { return m_sheetName; }
    OdString& getSheetViewName() { return m_sheetViewName; }
    void setViewAssociatedToViewport(bool associated) { m_viewAssociatedToViewport = associated; }
    bool isViewAssociatedToViewport() const { return m_viewAssociatedToViewport; }

private:
    TreeItemType m_type = eTreeItemRoot;
    std::vector<std::unique_ptr<CLuFieldSheetSetTreeItem>> m_children;
    CLuFieldSheetSetTreeItem* m_parent = nullptr;
    QIcon m_icon;
    QString m_titleName;
    OdString m_objectGid;
    CustomProperties m_customPropList;
    OdString m_sheetDwgPath;
    OdString m_sheetName;
    OdString m_sheetViewName;
    bool m_viewAssociatedToViewport = false;
};
