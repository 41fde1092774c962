#pragma once

#include "kernel/core/LuString.h"
#include "sdk/runtime/OdRxObject.h"

class CLuDatabase;
class CLuDocument;

/// Hears of the life of documents, in the order of these declarations. The manager does not own it.
class CLuDocumentManagerReactor : public OdRxObject {
public:
    /// The document is whole. This is where a host gives it the trackers that others look for when it is created.
    virtual void DocumentCreateStarted(CLuDocument*) {}
    virtual void DocumentCreated(CLuDocument*) {}
    virtual void DatabaseAttached(CLuDocument*, CLuDatabase*) {}

    /// It is the active document already.
    virtual void DocumentActivated(CLuDocument*) {}
    virtual void DocumentBecameCurrent(CLuDocument*) {}
    /// It is the active document still.
    virtual void DocumentToBeDeactivated(CLuDocument*) {}

    virtual void DocumentToBeDestroyed(CLuDocument*) {}
    virtual void DatabaseDetached(CLuDocument*, CLuDatabase*) {}
    /// The manager no longer lists the document, which is still whole.
    virtual void DocumentDestroyed(CLuDocument*, const CLuString& /*title*/) {}
};
