#pragma once

#include "kernel/core/LuString.h"
#include "sdk/database/OdDbObjectId.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/runtime/OdRxObject.h"

class CLuUserIO;

/// Hears each request of a document begin and end. The input context does not own it.
///
/// At a Begin the prompt, keywords and flags can be read. An End has the LuResult, and its value counts only with
/// kNormal; the snap of the accepted point can still be read then.
class CLuInputContextReactor : public OdRxObject {
public:
    virtual void BeginQuiescentState() {}
    virtual void EndQuiescentState() {}

    virtual void BeginGetPoint(CLuUserIO*) {}
    virtual void EndGetPoint(int /*result*/, CLuUserIO*, const OdGePoint3d&) {}
    virtual void BeginGetCorner(CLuUserIO*) {}
    virtual void EndGetCorner(int /*result*/, CLuUserIO*, const OdGePoint3d&) {}
    virtual void BeginGetDistance(CLuUserIO*) {}
    virtual void EndGetDistance(int /*result*/, CLuUserIO*, double) {}
    virtual void BeginGetAngle(CLuUserIO*) {}
    virtual void EndGetAngle(int /*result*/, CLuUserIO*, double) {}
    virtual void BeginGetOrientation(CLuUserIO*) {}
    virtual void EndGetOrientation(int /*result*/, CLuUserIO*, double) {}
    virtual void BeginGetInteger(const int* /*defaultValue*/, CLuUserIO*) {}
    virtual void EndGetInteger(int /*result*/, CLuUserIO*, int) {}
    virtual void BeginGetReal(const double* /*defaultValue*/, CLuUserIO*) {}
    virtual void EndGetReal(int /*result*/, CLuUserIO*, double) {}
    virtual void BeginGetString(CLuUserIO*) {}
    virtual void EndGetString(int /*result*/, CLuUserIO*, const CLuString&) {}
    virtual void BeginGetKeyword(CLuUserIO*) {}
    virtual void EndGetKeyword(int /*result*/, CLuUserIO*, const CLuString&) {}
    virtual void BeginGetFileName(CLuUserIO*) {}
    virtual void EndGetFileName(int /*result*/, CLuUserIO*, const CLuString&) {}
    virtual void BeginEntsel(CLuUserIO*) {}
    virtual void EndEntsel(int /*result*/, CLuUserIO*, OdDbObjectId) {}
    virtual void BeginNentsel(CLuUserIO*) {}
    virtual void EndNentsel(int /*result*/, CLuUserIO*, OdDbObjectId) {}
    virtual void BeginSSGet(CLuUserIO*) {}
    virtual void EndSSGet(int /*result*/, CLuUserIO*, const OdDbObjectIdArray&) {}

    /// An answer was refused, and the request asks again.
    virtual void InputRejected(CLuUserIO*, const CLuString& /*message*/) {}
};
