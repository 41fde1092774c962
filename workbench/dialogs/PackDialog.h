#pragma once

#include "kernel/ui/LuDialog.h"

class CLuPnGSheetItem;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace workbench {

/// Shows a pack-and-go tree with a check box at each sheet, and the folder to pack into. Accepting it leaves the
/// check states in the tree.
class PackDialog : public CLuDialog {
public:
    PackDialog(CLuPnGSheetItem& tree, const QString& folder);

    QString GetFolder() const;
    QTreeWidget* GetTree() const { return m_view; }

    void done(int result) override;

private:
    void addNode(CLuPnGSheetItem& node, QTreeWidgetItem* parent);

    QTreeWidget* m_view;
    QLineEdit* m_folder;
};

} // namespace workbench
