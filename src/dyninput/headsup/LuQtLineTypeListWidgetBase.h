#pragma once

#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "widgets/controls/LuUIControl.h"

#include <QListWidget>
#include <QPointer>

class QMenu;

/// The drop-down list of the heads-up tool bar's line-style button: the drawing's linetypes, the one that the selected
/// objects share marked current (or "*VARIES*" first), and a pick sets it on all of them. The row "Other..." opens the
/// linetype manager. It refills itself whenever it is shown after a change of the drawing or the selection.
class CLuQtLineTypeListWidgetBase : public QListWidget, public CLuUIControl {
    Q_OBJECT
public:
    /// With `applyToCurrent`, a pick while nothing is selected sets the drawing's current linetype. The menu, which it
    /// does not own, is resized with the list.
    CLuQtLineTypeListWidgetBase(QWidget* parent, CLuDatabase* database, bool applyToCurrent, QMenu* menu);

    void setOtherRow(bool on) { m_otherRow = on; }
    void setIncludeByBlockByLayer(bool on) { m_includeByBlockByLayer = on; }
    void fillList();
    /// The stored value, else the drawing's CELTYPE; null without a database.
    virtual OdDbObjectId OnGetActive();
    /// Sets the linetype on every object of the control, or with none, the current one when so chosen.
    virtual void OnSetLinetype(OdDbObjectId linetype);
    /// The record of the current row, or of the stored value; null for a row without one.
    OdSmartPtr<OdDbLinetypeTableRecord> getLinetypeTableRecord();
    static QString returnDisplayString(OdDbObjectId linetype);
    /// A sample of the pattern, as wide as 50 pixels and as high as the list, dashes taken as pixels.
    QPixmap createIconFromRecord(OdDbObjectId linetype) const;
    /// A null id is ignored.
    void setCurrentValue(OdDbObjectId linetype);
    void UpdateSize();

    QObject* GetQObject() override { return this; }
    void Update() override;
    void UpdateInternal() override { QWidget::update(); }
    void headerSysVarChanged(const OdDbDatabase* database, const OdString& name) override;
    void objectModified(const OdDbDatabase* database, const OdDbObject* object) override;

public slots:
    void on_item_activated(int row);
    void UpdateMenuSize(const QModelIndex& parent, int first, int last);
    void resizeMenu();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool selectionVaries(OdDbObjectId& active, OdDbObjectId& layer);
    QString rowText(const OdDbLinetypeTableRecord& record, OdDbObjectId layer);

    bool m_includeByBlockByLayer = true;
    bool m_otherRow = false;
    OdDbObjectId m_storedValue;
    int m_lastPickedRow = 0;
    QPointer<QMenu> m_menu;
};
