#pragma once

#include "sdk/database/OdDbEntity.h"

/// Tells the grip set how the grips of a class of entities are to be kept. A class without it answers 1.
class CLuGripPointsPE : public OdRxObject {
    ODRX_DECLARE_MEMBERS(CLuGripPointsPE);

public:
    enum Value : int {
        /// Each grip is moved on its own.
        kOwnGrips = 1,
        /// The grips are rebuilt after every move, because one move can change how many there are.
        kRebuiltGrips = 2,
    };

    virtual int GetGripPointsValue(const OdDbEntity* entity) const;
};
