#pragma once

#include "kernel/services/LuSystemServices.h"
#include "support/kernel/DialogAnswers.h"
#include "support/kernel/DocumentTest.h"
#include "workbench/host/Host.h"

#include <QTemporaryDir>
#include <string>
#include <vector>

class OdDbDimension;

/// The print configurations of one test, which the host's store reads and writes; made before the host, gone after,
/// when the application's own folder is given back.
struct PrintSettingsOfATest {
    PrintSettingsOfATest();
    ~PrintSettingsOfATest();

    const CLuString before = GetLuSystemServices()->GetPrintSettingsFolder();
    QTemporaryDir folder;
};

/// A base of its own, so that the host is there before the document opens and after it has closed.
struct WorkbenchTestHost {
    PrintSettingsOfATest printSettings;
    workbench::Host host;
};

/// A DocumentTest with the workbench's commands registered and its features set up. No dialog blocks it, and it leaves
/// no preferences behind.
class WorkbenchTest : private WorkbenchTestHost, public DocumentTest {
protected:
    ~WorkbenchTest() override;

    DialogAnswers dialogs;
};

/// The texts of a dimension's picture, in the order its block holds them.
std::vector<std::string> shownTexts(const OdDbDimension& dimension);
