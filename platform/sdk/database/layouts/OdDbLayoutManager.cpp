#include "sdk/database/layouts/OdDbLayoutManager.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbIdMapping.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/layouts/OdDbLayoutSetup.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbDictionaryIterator.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/undo/OdDbTransaction.h"

OdDbObjectId OdDbLayoutManager::cloneLayout(OdDbDatabase& target, const OdDbLayout& source, const OdString& name,
                                            int tabOrder)
{
    if (source.isModel())
        throw OdError(eInvalidInput);
    const OdDbBlockTableRecordPtr sourceBlock = source.getBlockTableRecordId().safeOpenObject();
    const OdDbObjectIdArray contents = sourceBlock->entityIds();

    // A clone that fails half way must not leave a sheet behind.
    OdDbTransaction transaction(&target);
    const OdDbObjectId copyId = target.createLayout(name);
    const OdDbLayoutPtr copy = copyId.safeOpenObject(OdDb::kForWrite);
    copy->setPageSetup(source.pageSetup());
    // The current sheet's settings are those its drawing holds.
    copy->setSheetSettings(source.sheetSettingsInForce());
    if (tabOrder > 0)
        copy->setTabOrder(tabOrder);
    if (!contents.empty()) {
        // The viewports keep their order, so that the copy's first one is again the overall viewport.
        OdDbIdMapping mapping;
        if (source.database() == &target)
            target.deepCloneObjects(contents, copy->getBlockTableRecordId(), mapping);
        else
            target.wblockCloneObjects(contents, copy->getBlockTableRecordId(), mapping, OdDb::kDrcIgnore);
    }
    transaction.commit();
    return copyId;
}

void OdDbLayoutManager::deleteLayout(OdDbDatabase& database, const OdString& name)
{
    const OdDbDictionaryPtr layouts = database.getLayoutDictionaryId().safeOpenObject();
    const OdDbLayoutPtr layout = OdDbLayout::cast(layouts->getAt(name, OdDb::kForWrite));
    if (!layout)
        throw OdError(eKeyNotFound);
    if (layout->isModel() || layout->objectId() == database.currentLayoutId())
        throw OdError(eNotApplicable);

    OdDbTransaction transaction(&database);
    constexpr bool kOpenErased = false;
    constexpr bool kOnLockedLayer = true;
    if (const auto block = layout->getBlockTableRecordId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite)) {
        for (const OdDbObjectId entity : block->entityIds())
            entity.safeOpenObject(OdDb::kForWrite, kOpenErased, kOnLockedLayer)->erase();
        // The sheet that was current last keeps the paper space block, which a drawing always has: it passes to
        // another sheet, if there is one, as it would if that one were made current.
        if (block->objectId() == database.getPaperSpaceId()) {
            for (const auto each = layouts->newIterator(); !each->done(); each->next()) {
                const OdDbLayoutPtr other = OdDbLayout::cast(each->objectId().openObject());
                if (!other || other->isModel() || other->objectId() == layout->objectId())
                    continue;
                // The model is current here, and stays so.
                const OdDbObjectId current = database.currentLayoutId();
                database.setCurrentLayout(other->objectId());
                database.setCurrentLayout(current);
                break;
            }
        }
        // A block that a layout holds is kept, so it is let go first: else it would stay, and come back as a sheet
        // when the drawing is read again.
        block->setLayoutId({});
        if (block->objectId() != database.getPaperSpaceId())
            block->erase();
    }
    layout->erase();
    // The sheets after it move up a tab, as they would when the drawing is read again.
    odDbNumberLayoutTabs(database);
    transaction.commit();
}
