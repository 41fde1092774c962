#pragma once

#include "trackers/grips/LuMultiGripPointHandler.h"

/// Lists the modes of a grip in its menu; choosing one makes it current and starts the grip edit at the grip.
class CLuModeGripPointHandler : public CLuMultiGripPointHandler {
    Q_OBJECT

public:
    using CLuMultiGripPointHandler::CLuMultiGripPointHandler;

public slots:
    void entrySelected() override;

protected:
    bool showMenu(OdSmartPtr<OdDbEntity> entity, CLuGripPointExPtr grip, CLuMultiGripPointMenu* menu) override;
};
