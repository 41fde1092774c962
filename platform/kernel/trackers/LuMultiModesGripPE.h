#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbGripData.h"
#include "sdk/runtime/OdRxObject.h"

class OdDbEntity;

/// The modes of the grips of a class of entities: several things that dragging or clicking one grip can do, of which
/// one is current. The current mode belongs to the entity and to one of its grips; `Reset` goes back to the default.
class CLuMultiModesGripPE : public OdRxObject {
    ODRX_DECLARE_MEMBERS(CLuMultiModesGripPE);

public:
    enum ActionType : int {
        /// The grip is dragged.
        kDragOn = 0,
        /// The mode acts at the grip itself, without dragging.
        kImmediate = 1,
        /// The mode runs a command of its own at the grip.
        kCommand = 2,
    };

    struct GripMode {
        unsigned Mode = 0;
        /// The language-independent name.
        CLuString Name;
        /// What the menu shows; a mode with none is not offered.
        CLuString DisplayName;
        /// Written to the command line when the user switches to the mode.
        CLuString Message;
        /// Of the request while the mode is current.
        CLuString Prompt;
        /// The keywords of that prompt, as global names with blanks between.
        CLuString Keywords;
        /// A Qt::CursorShape while the grip is dragged in the mode.
        int CursorType = 0;
        int ActionType = kDragOn;
        /// Empty for the usual grip command.
        CLuString Command;
    };

    /// False for a grip without modes.
    virtual bool GetGripModes(OdDbEntity* entity, const OdDbGripDataPtr& grip, OdArray<GripMode>& modes,
                              unsigned& currentMode) const = 0;
    /// The mode that is current at the grip, or the first when none is.
    virtual GripMode GetCurrentMode(OdDbEntity* entity, const OdDbGripDataPtr& grip) const;
    /// False, and no change, for a mode that the grip does not have.
    virtual bool SetCurrentMode(OdDbEntity* entity, const OdDbGripDataPtr& grip, unsigned mode) = 0;
    virtual void Reset(OdDbEntity* entity) = 0;
};
