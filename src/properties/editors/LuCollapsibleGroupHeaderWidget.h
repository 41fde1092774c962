#pragma once

#include <QWidget>

#include <memory>

class CLuCollapsibleGroupBox;
class QToolButton;
class Ui_CLuCollapsibleGroupHeaderWidget;

/// The heading bar of a palette group: the group's name in bold and an arrow that folds the rows away or brings
/// them back, as does a double-click on the bar. Each toggle is written to the preferences at once, under the class
/// filter's name and the heading. The group box that makes the header is its parent and owner.
class CLuCollapsibleGroupHeaderWidget : public QWidget {
    Q_OBJECT

public:
    explicit CLuCollapsibleGroupHeaderWidget(CLuCollapsibleGroupBox* groupBox);
    ~CLuCollapsibleGroupHeaderWidget() override;

    /// A doubled ampersand shows as one.
    void setText(const QString& text);
    /// The heading as shown.
    QString text() const;
    void setCollapsed(bool collapsed);
    bool isCollapsed() const { return m_collapsed; }
    /// Hides or shows the group's rows as the folded state says, and turns the arrow to match.
    void updatePanel(bool collapsed = false);
    QToolButton* toolButton() const;

public slots:
    /// Folds an open group or opens a folded one, and keeps the new state.
    void togglePanel();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// In a dark theme an open group's bar ends in a black line.
    void paintEvent(QPaintEvent* event) override;

private:
    std::unique_ptr<Ui_CLuCollapsibleGroupHeaderWidget> m_form;
    bool m_collapsed = false;
    CLuCollapsibleGroupBox* m_groupBox = nullptr;
};
