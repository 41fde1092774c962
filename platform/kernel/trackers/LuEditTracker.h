#pragma once

#include "kernel/trackers/LuTracker.h"
#include "sdk/runtime/OdSmartPtr.h"

class OdResBuf;
class QEvent;
class QObject;

/// A tracker that takes over the whole application while a text is edited in place (`CLuUserIO::GetEdit`). It sees
/// every event of the application once, with the object it is for, and ends the edit by setting `*handled` and
/// giving the result: LuResult::kNormal accepted, kCancel cancelled, and `OdResBuf::kRtPoint3d` (5009) accepted with
/// the next cell of a table to come.
class CLuEditTracker : public CLuTracker {
public:
    using CLuTracker::CLuTracker;

    /// Returns true when the event is used up. `handled` and `result` are set only when the edit ends in the call.
    virtual bool eventFilter(QObject* watched, QEvent* event, bool* handled, OdSmartPtr<OdResBuf>& result) = 0;
    /// An edit may also end outside any event, in a slot of a menu or a button; this is asked after every event.
    virtual bool isInputUpdated(bool* handled, OdSmartPtr<OdResBuf>& result) = 0;
};
