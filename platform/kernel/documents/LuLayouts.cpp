/*
 * Finds, adds, activates, deletes and renames a drawing's sheets by name. Lookups share one helper
 * that yields null for a missing name, which the callers turn into a null id or a thrown
 * eKeyNotFound. Creating and deleting are passed straight on to the database and the layout
 * manager, while renaming makes its own checks first.
 */
#include "kernel/documents/LuLayouts.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/layouts/OdDbLayoutManager.h"
#include "sdk/database/objects/OdDbDictionary.h"

namespace {

OdDbLayoutPtr openLayout(const OdDbDatabase& database, const OdString& name, OdDb::OpenMode mode)
{
    const auto layouts = database.getLayoutDictionaryId().openAs<OdDbDictionary>();
    // A drawing without a layout dictionary gives the same null as a missing name.
    return layouts ? OdDbLayout::cast(layouts->getAt(name, mode)) : OdDbLayoutPtr();
}

} // namespace

bool LuLayouts::IsInvalidName(const OdString& name)
{
    return name.isEmpty() || std::ranges::any_of(name, [](QChar c) { return kInvalidCharacters.contains(c); });
}

OdDbObjectId LuLayouts::Find(const OdDbDatabase& database, const OdString& name)
{
    const OdDbLayoutPtr layout = openLayout(database, name, OdDb::kForRead);
    return layout ? layout->objectId() : OdDbObjectId();
}

OdDbObjectId LuLayouts::Create(OdDbDatabase& database, const OdString& name)
{
    // With no paper, the sheet is given its page setup, on a device and paper that the application has, when it is
    // first made current.
    return database.createLayout(name);
}

void LuLayouts::MakeCurrent(OdDbDatabase& database, const OdString& name)
{
    const OdDbObjectId layout = Find(database, name);
    if (!layout)
        throw OdError(eKeyNotFound);
    database.setCurrentLayout(layout);
}

void LuLayouts::Delete(OdDbDatabase& database, const OdString& name)
{
    OdDbLayoutManager::deleteLayout(database, name);
}

void LuLayouts::Rename(OdDbDatabase& database, const OdString& oldName, const OdString& newName)
{
    const OdDbLayoutPtr layout = openLayout(database, oldName, OdDb::kForRead);
    if (!layout)
        throw OdError(eKeyNotFound);
    if (layout->isModel())
        throw OdError(kModelKeepsItsName);
    if (IsInvalidName(newName))
        throw OdError(kInvalidName);
    // Finding the layout itself is no clash, so Sheet1 can be renamed to SHEET1 although the
    // lookup ignores case.
    if (const OdDbObjectId other = Find(database, newName); other && other != layout->objectId())
        throw OdError(kNameInUse);
    // Opened for writing only here, after the last check that can refuse the name.
    layout->upgradeOpen();
    layout->setLayoutName(newName);
}
