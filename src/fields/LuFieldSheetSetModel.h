#pragma once

#include "fields/LuFieldSheetSetTreeItem.h"
#include "kernel/core/LuString.h"

#include <QAbstractItemModel>

#include <memory>

class OdDbDatabase;

/// The two trees of one sheet-set file, its sheets and its views, of which the field dialog's navigation tree shows
/// one at a time. The sheet-set interface builds them when the model is made; without an interface, or for a file
/// it cannot read, the model is invalid and shows nothing.
class CLuFieldSheetSetModel : public QAbstractItemModel {
public:
    /// 1 shows the sheets tree; any other value the views tree.
    enum TreeType : std::int32_t { eTreeTypeNone = 0, eTreeTypeSheets = 1, eTreeTypeViews = 2 };

    CLuFieldSheetSetModel(const CLuString& sheetSetFilePath, OdDbDatabase* database);
    ~CLuFieldSheetSetModel() override;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& index) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    /// The title for the display role, the icon for the decoration role.
    QVariant data(const QModelIndex& index, int role) const override;

    CLuString& getSheetSetName() { return m_sheetSetName; }
    /// With native separators.
    CLuString& getSheetSetFilePath() { return m_sheetSetFilePath; }
    bool isTreeModelValid() const { return m_treeModelValid; }
    /// The model's own top item of the tree shown, above its sheet-set item; null for an invalid model.
    CLuFieldSheetSetTreeItem* getRootNode() const { return m_currentRoot; }
    /// Changes the tree shown, and tells the views so.
    void setRootNode(const TreeType& treeType);
    /// The sheet-set item of the tree shown; null for an invalid model.
    CLuFieldSheetSetTreeItem* getSheetSetNode() const;
    /// The item of the tree shown with that identifier, or null.
    CLuFieldSheetSetTreeItem* getNodeWithObjectId(const OdString& objectGid) const;
    /// Searches below `item`, depth first, unless `found` already holds an item.
    void findNodeWithObjectId(CLuFieldSheetSetTreeItem* item, CLuFieldSheetSetTreeItem** found,
                              const OdString& objectGid) const;
    /// An index for the item at `row` of its parent, as `itemIndexInParent` gives it.
    QModelIndex newModelIndex(CLuFieldSheetSetTreeItem* item, int row) const;

private:
    std::unique_ptr<CLuFieldSheetSetTreeItem> m_sheetRoot;
    CLuFieldSheetSetTreeItem* m_currentRoot = nullptr;
    std::unique_ptr<CLuFieldSheetSetTreeItem> m_viewRoot;
    CLuString m_sheetSetName;
    CLuString m_sheetSetFilePath;
    bool m_treeModelValid = false;
};
