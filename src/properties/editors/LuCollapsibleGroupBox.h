#pragma once

#include <QWidget>

class QToolButton;

/// A group of the palette: a heading that folds its rows away, and the rows. Its folded state is kept in the
/// preferences under the section "Collapsible_Group", one key a class filter and group: "Line General_collapse".
class CLuCollapsibleGroupBox : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kSection = "Collapsible_Group";

    explicit CLuCollapsibleGroupBox(QWidget* parent = nullptr);

    /// The heading as it shows: "Lines & Arrows" for "Lines & Arrows" and "Lines && Arrows" alike.
    void setText(const QString& text);
    QString text() const;
    QToolButton* heading() const { return m_heading; }
    QWidget* getContentWidget() const { return m_content; }
    bool isCollapsed() const { return m_collapsed; }
    void setCollapse(bool collapsed);
    /// The key under which the folded state is kept, without its "_collapse"; empty keeps nothing.
    void setSettingsKey(const QString& key) { m_key = key; }
    const QString& settingsKey() const { return m_key; }

    /// The state kept under a key: expanded for a key that was never written.
    static bool initializeSettings(const QString& key);
    static void setInitializeSettings(const QString& key, bool collapsed);

private:
    QToolButton* m_heading = nullptr;
    QWidget* m_content = nullptr;
    QString m_key;
    QString m_text;
    bool m_collapsed = false;
};
