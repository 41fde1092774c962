#include "support/workbench/WorkbenchTest.h"

#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"

#include <QSettings>

PrintSettingsOfATest::PrintSettingsOfATest()
{
    GetLuSystemServices()->SetPrintSettingsFolder(folder.path());
}

PrintSettingsOfATest::~PrintSettingsOfATest()
{
    GetLuSystemServices()->SetPrintSettingsFolder(before);
}

WorkbenchTest::~WorkbenchTest()
{
    GetLuSystemServices()->GetPreferences()->SetStore(nullptr);
}
