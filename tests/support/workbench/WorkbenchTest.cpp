/*
 * Points the application's shared services at a print folder of the test's own and back again,
 * takes the preference store away when a test ends, and reads the texts out of a dimension's
 * picture block.
 */
#include "support/workbench/WorkbenchTest.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/text/OdDbMText.h"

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

std::vector<std::string> shownTexts(const OdDbDimension& dimension)
{
    std::vector<std::string> texts;
    // A dimension whose picture block cannot be opened gives an empty list.
    if (const auto block = dimension.dimBlockId().openAs<OdDbBlockTableRecord>()) {
        for (const OdDbObjectId id : block->entityIds()) {
            if (const auto text = OdDbMText::cast(id.openAs<OdDbEntity>()))
                texts.push_back(text->contents().toStdString());
        }
    }
    return texts;
}
