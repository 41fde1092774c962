#pragma once

#include "sdk/database/OdDbEnums.h"
#include "widgets/controls/LuUIControl.h"

#include <QList>
#include <QListWidget>
#include <QPointer>

class QMenu;

/// The drop-down list of the heads-up tool bar's line-weight button: a row for each lineweight with a bar of its
/// thickness and its width in millimetres or inches, the one that the selected objects share marked current (or
/// "*VARIES*" first); a pick sets it on all of them.
class CLuQtLineWeightListWidgetBase : public QListWidget, public CLuUIControl {
    Q_OBJECT
public:
    /// The value of no stored choice; it lies below every lineweight.
    static constexpr int kNoValue = -4;

    CLuQtLineWeightListWidgetBase(QWidget* parent, CLuDatabase* database, bool applyToCurrent, QMenu* menu);

    bool CheckDatabase() { return GetLuDatabase() != nullptr; }
    /// True when the selection is uniform; `value` is then its lineweight, or the current one with nothing selected.
    virtual bool OnGetLineweight(OdDb::LineWeight& value);
    virtual void OnSetLineweight(OdDb::LineWeight value);

    QString getLWUnitsString(OdDb::LineWeight value) const;
    /// Black unless given the colour of the list's text, which a dark theme needs.
    static QPixmap createLineWeightPixmap(OdDb::LineWeight value, double scale, const QColor& ink = Qt::black);
    /// The bar's height in pixels.
    static int barThickness(OdDb::LineWeight value, double scale);
    void setCurrentValue(OdDb::LineWeight value);
    OdDb::LineWeight getCurrentValue();
    void updateScale(double scale);
    void setIncludeByBlockByLayer(bool on) { m_includeByBlockByLayer = on; }
    void setHideSpecialRows(bool hide) { m_hideSpecialRows = hide; }
    void UpdateSize();

    QObject* GetQObject() override { return this; }
    void UpdateInternal() override { QWidget::update(); }
    void Update() override;
    void headerSysVarChanged(const OdDbDatabase* database, const OdString& name) override;
    void sysVarChanged(OdDbDatabase* database, const OdString& name) override;

signals:
    void lineWeightChanged(OdDb::LineWeight lineWeight);

public slots:
    void on_item_activated(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    OdDb::LineWeight currentSetting();

    int m_storedValue = kNoValue;
    bool m_inches = false;
    double m_scale = 1;
    bool m_includeByBlockByLayer = true;
    bool m_hideSpecialRows = false;
    QPointer<QMenu> m_menu;
};
