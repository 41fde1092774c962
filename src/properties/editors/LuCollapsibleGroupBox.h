#pragma once

#include "kernel/core/LuString.h"

#include <QGroupBox>

#include <memory>

class CLuCollapsibleGroupHeaderWidget;

/// Writes the folded state of the palette's groups to the preferences: one key a group, in the section that the
/// group name gives, 1 folded and 0 open.
class propSettings {
public:
    propSettings() = default;

    void setGroupName(const CLuString& name) { m_groupName = name; }
    CLuString getGroupName() const { return m_groupName; }
    /// The class filter's name, without its count, that begins each key a toggle writes.
    void setEntityGroupName(const QString& name) { m_entityGroupName = name; }
    QString entityGroupName() const { return m_entityGroupName; }

    /// Keeps the state under `name` + "_collapse".
    void AddGroupInPreferences(const QString& name, bool collapsed) const;
    /// Keeps the state under the entity group name, `name` (an ampersand doubled) and "_collapse".
    void UpdateGroupInPreferences(const QString& name, bool collapsed) const;

private:
    CLuString m_groupName;
    QString m_entityGroupName;
};

/// A group of the palette: a heading bar that folds its rows away, and the rows below it. The list builder gives it
/// its rows, heading and class filter's name, and asks it for the state the user last left the group in.
class CLuCollapsibleGroupBox : public QGroupBox {
    Q_OBJECT

public:
    static constexpr const char* kSection = "Collapsible_Group";

    explicit CLuCollapsibleGroupBox(QWidget* parent = nullptr);
    ~CLuCollapsibleGroupBox() override;

    /// The heading; a doubled ampersand shows as one.
    void setText(const QString& text);
    /// The group box's own title, which the heading does not set.
    QString text() const { return title(); }
    CLuCollapsibleGroupHeaderWidget* header() const { return m_header; }
    void setCollapse(bool collapsed);
    bool isCollapsed() const;
    /// Puts the rows below the heading.
    void setContentWidget(QWidget* content);
    QWidget* getContentWidget() const { return m_content; }
    void setUpdateFocus(bool update) { m_updateFocus = update; }
    bool isUpdateFocus() const { return m_updateFocus; }
    propSettings* propertiesSettings() const { return m_settings.get(); }

    /// The state kept for a group name: true for folded. The first time, when nothing was kept yet, the section is
    /// begun with the four groups of an empty selection, open, and every group opens.
    bool initializeSettings(const QString& name) const;
    /// Keeps a state for a group name; an ampersand in it is doubled.
    void setInitializeSettings(const QString& name, bool collapsed) const;

private:
    CLuCollapsibleGroupHeaderWidget* m_header = nullptr;
    QWidget* m_content = nullptr;
    bool m_updateFocus = false;
    std::unique_ptr<propSettings> m_settings;
};
