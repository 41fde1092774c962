#pragma once

#include "kernel/core/LuString.h"

class QObject;

/// The host's receiver of events that concern the whole application; null while there is none.
QObject* GetBIMEventHandlerInterface();
void SetBIMEventHandlerInterface(QObject* receiver);

/// Tells which external reference looks different now.
struct CLuEventDataXrefGraphicsUpdated {
    /// Of its block, in hexadecimal.
    CLuString handle;
    /// Of the drawing that has the block.
    CLuString fileName;
};
