#pragma once

#include "support/kernel/DialogAnswers.h"
#include "support/kernel/DocumentTest.h"
#include "workbench/host/Host.h"

/// A base of its own, so that the host is there before the document opens and after it has closed.
struct WorkbenchTestHost {
    workbench::Host host;
};

/// A DocumentTest with the workbench's commands registered and its features set up. No dialog blocks it, and it leaves
/// no preferences behind.
class WorkbenchTest : private WorkbenchTestHost, public DocumentTest {
protected:
    ~WorkbenchTest() override;

    DialogAnswers dialogs;
};
