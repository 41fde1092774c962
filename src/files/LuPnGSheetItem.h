#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <map>

/// The kinds of node of a pack-and-go tree, one bit each; the dialog that shows the tree gives them their meaning.
/// Nodes of the kind 16 start checked.
enum EPnGSheetTtemType : std::int32_t {
    ePnGNone = 0,
    ePnGSheetSet = 1,
    ePnGSubset = 2,
    ePnGSheet = 4,
    ePnGDrawing = 8,
    ePnGLayout = 16,
    /// What `itemType` answers for a node of several kinds.
    ePnGMixed = 64,
};

/// A node of the tree that a pack-and-go dialog shows, with a check box. It owns its children.
class CLuPnGSheetItem {
public:
    /// Appended to the parent's children, if any.
    CLuPnGSheetItem(QString data, EPnGSheetTtemType type, CLuPnGSheetItem* parent, QString source,
                    const QString& layoutName);
    /// Deletes the subtree. A node that still stands in its parent's list must not be deleted on its own.
    ~CLuPnGSheetItem();
    CLuPnGSheetItem(const CLuPnGSheetItem&) = delete;
    CLuPnGSheetItem& operator=(const CLuPnGSheetItem&) = delete;

    QString data() const { return m_data; }
    QString source() const { return m_source; }
    const QString& layoutName() const { return m_layoutName; }
    CLuPnGSheetItem* parent() const { return m_parent; }
    int childrenCount() const { return static_cast<int>(m_children.size()); }
    QList<CLuPnGSheetItem*>& getChildren() { return m_children; }
    /// -1 for a root, or for a node that its parent does not list.
    int itemIndexInParent() const;
    /// The kind; ePnGMixed for a node of several.
    int itemType() const;

    /// Before `index`, or at the end when there is no such position; the child leaves its old parent, and a child
    /// of this node moves. Returns `index` as given. This node itself, or a node above it, would make the tree a
    /// circle: it is refused, nothing changes, and the answer is -1.
    int insertChild(CLuPnGSheetItem* child, int index);

    bool isChecked() const { return m_checked; }
    void toggle() { m_checked = !m_checked; }

private:
    bool m_checked;
    QString m_data;
    QString m_source;
    CLuPnGSheetItem* m_parent;
    EPnGSheetTtemType m_type;
    QList<CLuPnGSheetItem*> m_children;
    QString m_layoutName;
};

/// The sheet-set information of a pack-and-go, which the host fills and reads.
struct CLuPackAndGoSSMInfo {
    std::int64_t m_flags = 0;
    QString m_sheetSetPath;
    std::map<QString, QString> m_sheets;
    std::map<QString, QString> m_templates;
    std::map<QString, QString> m_resources;
    std::int64_t m_sheetCount = 0;
    std::int64_t m_fileCount = 0;
};
