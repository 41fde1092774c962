#pragma once

#include "sdk/runtime/commands/OdEdCommandStackReactor.h"

class OdDbDatabase;

/// Hears of what happens in the application, in whatever drawing: commands running, and the events below.
/// The editor does not own it.
class OdEditorReactor : public OdEdCommandStackReactor {
public:
    /// Any system variable changed; the name is in upper case. An application variable may come with no database.
    virtual void sysVarChanged(OdDbDatabase*, const OdString& /*name*/) {}

    /// A control changes the drawing outside a command.
    virtual void modelessOperationWillStart(const OdString& /*name*/) {}
    virtual void modelessOperationEnded(const OdString& /*name*/) {}

    virtual void lispWillStart(OdEdCommandContext*, const OdString& /*firstLine*/) {}
    virtual void lispEnded(OdEdCommandContext*) {}
    virtual void lispCancelled(OdEdCommandContext*) {}

    virtual void saveComplete(OdDbDatabase*, const OdString& /*path*/) {}
    virtual void abortSave(OdDbDatabase*) {}
};
