#pragma once

#include "widgets/combos/LuQtComboBox.h"
#include "widgets/controls/LuUIControl.h"

#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/geometry/OdGeVector3d.h"

/// The coordinate systems of the active drawing's active space: World, the six orthographic ones and the named ones,
/// with a greyed "Unnamed" on top while the current system is none of them. A choice runs the coordinate system
/// command; rebuilding never does.
class CLuCCSComboBox : public CLuQtComboBox, public CLuUIControl {
    Q_OBJECT

public:
    explicit CLuCCSComboBox(QWidget* parent);

    /// Fills an empty list from the active drawing.
    void InitUCSItems();
    QObject* GetQObject() override { return this; }
    void Update() override {}
    /// Rebuilds at once.
    void UpdateInternal() override;
    void headerSysVarChanged(const OdDbDatabase* database, const OdString& name) override;

    static bool IsWorldUCS(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);

public slots:
    void OnSelectedItem(int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addWorldItem();
};
