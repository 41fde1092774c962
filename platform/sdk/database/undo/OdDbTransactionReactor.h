#pragma once

#include "sdk/runtime/OdRxObject.h"

class OdDbDatabase;

/// Hears of each transaction of a drawing, nested ones too. The database does not own it.
class OdDbTransactionReactor : public OdRxObject {
public:
    virtual void transactionStarted(OdDbDatabase*) {}
    virtual void transactionAboutToEnd(OdDbDatabase*) {}
    virtual void transactionEnded(OdDbDatabase*) {}
    virtual void transactionAborted(OdDbDatabase*) {}
};
