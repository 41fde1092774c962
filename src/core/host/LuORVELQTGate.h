#pragma once

#include "sdk/runtime/OdSmartPtr.h"

#include <vector>

class CLuCommandContext;
class CLuString;
class CLuTracker;
class OdDbEntity;
class OdGePlane;
class QObject;

/// The library's way to the Qt side of the host. The host implements, installs and owns it.
class CLuORVELQTGate {
public:
    virtual ~CLuORVELQTGate() = default;

    /// Opens the in-place note editor on an entity and returns a LuResult when the editing has ended.
    virtual int GetNoteEditor(CLuCommandContext* context, OdSmartPtr<OdDbEntity>& entity, int mode, int options,
                              const CLuString& text, std::vector<CLuTracker*>* trackers, const OdGePlane* plane,
                              bool flag) = 0;
    /// Where controls post their events; may be null.
    virtual QObject* GetEventReceiver() = 0;
};

/// Null while none is installed.
extern CLuORVELQTGate* g_pLuORVELQTGate;
CLuORVELQTGate* GetLuORVELQTGate();
void SetLuORVELQTGate(CLuORVELQTGate* gate);

/// Asks the gate; LuResult::kError without one.
int GetNoteEditor(CLuCommandContext* context, OdSmartPtr<OdDbEntity>& entity, int mode, int options,
                  const CLuString& text, std::vector<CLuTracker*>* trackers, const OdGePlane* plane, bool flag);
