#include "support/workbench/WorkbenchTest.h"

#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"

#include <QSettings>

WorkbenchTest::~WorkbenchTest()
{
    GetLuSystemServices()->GetPreferences()->SetStore(nullptr);
}
