#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbEntity.h"
#include "trackers/grips/LuGripPointEx.h"

#include <QObject>
#include <QPointer>

class CLuMultiGripPointMenu;

/// Shows the menu of a grip's modes when the cursor has rested on it, and tells the grip click which command and
/// which immediate point the mode of the dragged grip asks for. A derived class fills the menu.
class CLuMultiGripPointHandler : public QObject {
    Q_OBJECT

public:
    explicit CLuMultiGripPointHandler(CLuGripPointSetEx* grips);
    ~CLuMultiGripPointHandler() override;

    /// Opens the menu beside the one hovering grip; false when none is shown.
    bool Start();
    /// Puts the entities of the hovering grips back into their default modes.
    void Reset();
    /// The dragged grip's point, when its current mode acts at once.
    bool GetPointImmediate(OdGePoint3d& point) const;
    /// The command of the dragged grip's current mode, when it has one.
    bool GetCommand(CLuString& command) const;

    CLuMultiGripPointMenu* GetMenu() const;

public slots:
    virtual void entrySelected() = 0;
    void onMenuAboutToHide();
    void onMenuClosedByMouseLeftDown();

protected:
    /// Fills the menu for the grip; false when there is nothing to show.
    virtual bool showMenu(OdSmartPtr<OdDbEntity> entity, CLuGripPointExPtr grip, CLuMultiGripPointMenu* menu) = 0;

    CLuGripPointSetEx* m_grips;

private:
    /// The main window owns the menu, and may take it along when it goes first.
    QPointer<CLuMultiGripPointMenu> m_menu;
};
