// Making, completing and switching layouts, with the members of OdDbDatabase that do so.

#include "sdk/database/layouts/OdDbLayoutSetup.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbVariableNotice.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymUtil.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/geometry/OdGeLengthUnits.h"

namespace {

constexpr char kModelLayoutName[] = "Model";

// Throws when the drawing has no layout dictionary to open, so callers use the result without a
// null test.
OdDbDictionaryPtr openLayouts(const OdDbDatabase& database, OdDb::OpenMode mode)
{
    return database.getLayoutDictionaryId().safeOpenObject(mode);
}

/// Open for write, the model first and the sheets by their tabs.
std::vector<OdDbLayoutPtr> layoutsInOrder(const OdDbDatabase& database)
{
    std::vector<OdDbLayoutPtr> layouts;
    for (const auto& entry : openLayouts(database, OdDb::kForRead)->entries(OdDbDictionary::Order::Inserted)) {
        // An entry that is not a layout casts to null and is passed over.
        if (auto layout = OdDbLayout::cast(entry.object.open(OdDb::kForWrite)))
            layouts.push_back(std::move(layout));
    }
    // False sorts before true, so the model leads whatever its tab number. The sort is stable:
    // sheets with the same tab keep the order in which the dictionary got them. A at tab 2, B at
    // tab 2 and the model at tab 5 come out as model, A, B.
    std::ranges::stable_sort(
        layouts, {}, [](const OdDbLayoutPtr& layout) { return std::pair(!layout->isModel(), layout->getTabOrder()); });
    return layouts;
}

// The new block takes the lowest free number from 0: with 0 and 2 taken it gets 1. It never gets
// the bare paper space name, which marks the block of the current sheet.
OdDbObjectId addSheetBlock(OdDbDatabase& database)
{
    const OdDbSymbolTablePtr blocks = database.getBlockTableId().safeOpenObject(OdDb::kForWrite);
    const auto nameOf = [](int number) { return OdDbSymUtil::kPaperSpaceName + QString::number(number); };
    int number = 0;
    while (blocks->has(nameOf(number)))
        ++number;
    const auto block = OdDbBlockTableRecord::createObject();
    block->setName(nameOf(number));
    return blocks->add(block);
}

// Makes layout and block point at each other, setting only the side that differs. The layout must
// already be in the drawing, since the block is given its object id.
void join(OdDbLayout& layout, OdDbObjectId blockId)
{
    if (layout.getBlockTableRecordId() != blockId)
        layout.setBlockTableRecordId(blockId);
    const OdDbBlockTableRecordPtr block = blockId.safeOpenObject(OdDb::kForWrite);
    if (block->getLayoutId() != layout.objectId())
        block->setLayoutId(layout.objectId());
}

/// A new sheet has no paper yet: the application gives it a device and media of its own the first time it is shown.
/// The model has the size of its limits.
OdDbPlotSettings::PageSetup usualPage(bool metric, bool model)
{
    OdDbPlotSettings::PageSetup page;
    page.paperUnits = metric ? OdDbPlotSettings::kMillimeters : OdDbPlotSettings::kInches;
    if (model) {
        // Paper sizes are millimetres even when the paper units are inches, so 12 by 9 inches is
        // stored as 304.8 by 228.6.
        page.paperWidth = metric ? 420 : 12 * kMillimetresPerInch;
        page.paperHeight = metric ? 297 : 9 * kMillimetresPerInch;
        page.options |= OdDbPlotSettings::kModelType;
        page.type = OdDbPlotSettings::kDisplay;
        page.stdScaleType = OdDbPlotSettings::kScaleToFit;
    }
    return page;
}

// Does not test the name: `createLayout` does so beforehand, and `odDbCompleteLayouts` passes one
// from `freeLayoutName`.
OdDbObjectId addLayout(OdDbDatabase& database, const OdString& name, OdDbObjectId block, int tabOrder)
{
    const bool model = block == database.getModelSpaceId();
    const auto layout = OdDbLayout::createObject();
    layout->setLayoutName(name);
    layout->setTabOrder(tabOrder);
    layout->setPageSetup(usualPage(database.get(OdVar::MEASUREMENT) == OdDb::kMetric, model));
    layout->setLimits(database.get(model ? OdVar::LIMMIN : OdVar::PLIMMIN),
                      database.get(model ? OdVar::LIMMAX : OdVar::PLIMMAX));
    // The dictionary entry comes before `join`, because the layout has no object id to give its
    // block until it is in the drawing.
    openLayouts(database, OdDb::kForWrite)->setAt(name, layout);
    join(*layout, block);
    return layout->objectId();
}

// A model block gets the model's name only while no layout has it; otherwise it is named like a
// sheet. Numbers are tried from 1, so with Layout1 and Layout3 in use the result is Layout2.
OdString freeLayoutName(const OdDbDatabase& database, bool model)
{
    const OdDbDictionaryPtr layouts = openLayouts(database, OdDb::kForRead);
    if (model && !layouts->has(OdString(kModelLayoutName)))
        return kModelLayoutName;
    for (int number = 1;; ++number) {
        if (const OdString name = odDbNumberedSheetName(number); !layouts->has(name))
            return name;
    }
}

/// The block that a layout from a file most likely means, among those that no other layout has taken.
OdDbObjectId likelyBlockOf(const OdDbLayout& layout, const OdDbObjectIdArray& freeBlocks)
{
    // The layout must be in a drawing already, as its database is used without a test.
    const OdDbDatabase& database = *layout.database();
    const bool model = layout.getLayoutName().iCompare(kModelLayoutName) == 0;
    if (model && freeBlocks.contains(database.getModelSpaceId()))
        return database.getModelSpaceId();
    // Failing the model's name, a block that still points back at this layout is the best match.
    for (const OdDbObjectId id : freeBlocks) {
        if (id.openAs<OdDbBlockTableRecord>()->getLayoutId() == layout.objectId())
            return id;
    }
    // Paper space is the last guess. A null id tells the caller to make a new block.
    return freeBlocks.contains(database.getPaperSpaceId()) ? database.getPaperSpaceId() : OdDbObjectId();
}

// Leaves the model alone, and any sheet that has its first viewport. Otherwise the viewport added
// here is the first its block is given, which is what makes it the overall one.
void addOverallViewportIfMissing(const OdDbLayout& layout)
{
    if (layout.isModel() || layout.overallVportId())
        return;
    // The current sheet's limits are those the drawing holds, which a file read or SETVAR may have changed alone.
    const OdGiCamera camera = odDbPlanViewOf(layout.limits());
    const auto viewport = OdDbViewport::createObject();
    viewport->setCenterPoint(camera.target);
    viewport->setWidth(camera.fieldWidth);
    viewport->setHeight(camera.fieldHeight);
    viewport->setCamera(camera);
    const OdDbDatabase& database = *layout.database();
    // This must come before the viewport is appended: once it is in the paper space block,
    // `odDbSheetViewportId` would find it and the orthographic side would not be set.
    odDbGiveFirstSheetView(*viewport, database);
    viewport->setLayer(database.getLayerZeroId());
    OdDbBlockTableRecordPtr(layout.getBlockTableRecordId().safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(viewport);
}

} // namespace

// The camera stands one unit above the centre. Limits from 0,0 to 12,9 give the target 6,4.5,0,
// the position 6,4.5,1 and a field of 12 by 9 times the zoom margin. An area that makes no valid
// camera gives a default one.
OdGiCamera odDbPlanViewOf(const OdGeExtents3d& area)
{
    OdGiCamera camera;
    const OdGeVector3d size = area.diagonal() * OdAbstractViewPE::kZoomMargin;
    camera.target = area.center();
    camera.position = camera.target + OdGeVector3d::kZAxis;
    camera.fieldWidth = size.x;
    camera.fieldHeight = size.y;
    return camera.isValid() ? camera : OdGiCamera();
}

// Goes from the paper space block to its layout and on to the viewport; a missing link gives null
// instead of an error.
OdDbObjectId odDbSheetViewportId(const OdDbDatabase& database)
{
    const auto block = database.getPaperSpaceId().openAs<OdDbBlockTableRecord>();
    const auto layout = block ? block->getLayoutId().openAs<OdDbLayout>() : OdDbLayoutPtr();
    return layout ? layout->overallVportId() : OdDbObjectId();
}

void odDbGiveFirstSheetView(OdDbViewport& view, const OdDbDatabase& database)
{
    view.setElevation(database.get(OdVar::PELEVATION));
    // A sheet shown before has a system of its own, which the new view does not take.
    if (!odDbSheetViewportId(database))
        view.markOrthographicUcs(database.get(OdVar::PUCSORTHOVIEW));
}

// Works in passes: pairs that already agree, layouts without a block, blocks without a layout,
// then names, tabs and the current sheet's viewport. `freeBlocks` holds the layout blocks not yet
// taken, and shrinks as the first two passes claim them.
void odDbCompleteLayouts(OdDbDatabase& database)
{
    OdDbObjectIdArray freeBlocks = database.getBlockTableId().openAs<OdDbSymbolTable>()->recordIds();
    freeBlocks.removeIf([](OdDbObjectId id) { return !id.openAs<OdDbBlockTableRecord>()->isLayout(); });

    std::vector<OdDbLayoutPtr> homeless;
    for (const OdDbLayoutPtr& layout : layoutsInOrder(database)) {
        // The removal succeeds once for a block, so of two layouts that name the same one the
        // first in order keeps it and the second becomes homeless.
        if (freeBlocks.remove(layout->getBlockTableRecordId()))
            join(*layout, layout->getBlockTableRecordId());
        else
            homeless.push_back(layout);
    }
    // Waits until every layout has had its claim, so that a guess cannot take a block that a later
    // layout rightly names.
    for (const OdDbLayoutPtr& layout : homeless) {
        const OdDbObjectId block = likelyBlockOf(*layout, freeBlocks);
        join(*layout, freeBlocks.remove(block) ? block : addSheetBlock(database));
    }
    // Puts the added sheets behind those that have a tab. The numbering below then closes the gap:
    // 0, 1, 2 and this value become 0, 1, 2, 3.
    constexpr int kLastTab = std::numeric_limits<int>::max();
    for (const OdDbObjectId block : freeBlocks)
        addLayout(database, freeLayoutName(database, block == database.getModelSpaceId()), block, kLastTab);

    // The list is read afresh, since layouts may have been added above.
    for (const OdDbLayoutPtr& layout : layoutsInOrder(database)) {
        if (layout->getLayoutName().isEmpty())
            layout->setLayoutName(openLayouts(database, OdDb::kForRead)->nameAt(layout->objectId()));
        // Each now knows whether it is the model or the current sheet, whose settings the drawing holds.
        layout->noteSettingsInForceOnOpening();
    }
    odDbNumberLayoutTabs(database);
    // Needs the pairing done, because the current layout is found through its block. Other sheets
    // get their viewport when `setCurrentLayout` first shows them.
    addOverallViewportIfMissing(*database.currentLayoutId().openAs<OdDbLayout>());
}

// Tabs 0, 2, 5 become 0, 1, 2. A layout that already has its number is not set again.
void odDbNumberLayoutTabs(OdDbDatabase& database)
{
    int tab = 0;
    for (const OdDbLayoutPtr& layout : layoutsInOrder(database)) {
        if (layout->getTabOrder() != tab)
            layout->setTabOrder(tab);
        ++tab;
    }
}

OdString odDbNumberedSheetName(int number)
{
    return QStringLiteral("Layout%1").arg(number);
}

OdDbObjectId OdDbDatabase::createLayout(const OdString& name)
{
    // Trimming serves the test alone: the name is stored as given, with its blanks. Both tests
    // come before a block is made, so a refused name leaves nothing behind.
    if (name.trimmed().isEmpty())
        throw OdError(eInvalidInput);
    if (openLayouts(*this, OdDb::kForRead)->has(name))
        throw OdError(eDuplicateKey);
    const std::vector<OdDbLayoutPtr> layouts = layoutsInOrder(*this);
    // The list is sorted, so its last layout has the highest sheet tab: after tabs 0, 1, 2 the new
    // one gets 3. In a drawing without layouts it gets 1, which leaves 0 for the model.
    return addLayout(*this, name, addSheetBlock(*this), layouts.empty() ? 1 : layouts.back()->getTabOrder() + 1);
}

// Nothing stores the current layout: it follows from TILEMODE and from which block is paper space.
OdDbObjectId OdDbDatabase::currentLayoutId() const
{
    const auto block = (get(OdVar::TILEMODE) ? getModelSpaceId() : getPaperSpaceId()).openAs<OdDbBlockTableRecord>();
    return block ? block->getLayoutId() : OdDbObjectId();
}

void OdDbDatabase::setCurrentLayout(OdDbObjectId layoutId)
{
    const OdDbLayoutPtr layout = layoutId.safeOpenObject();
    if (layout->database() != this)
        throw OdError(eWrongDatabase);
    // Stands before the early return, so that the current sheet gets its viewport too if it lacks
    // one.
    addOverallViewportIfMissing(*layout);
    if (layoutId == currentLayoutId())
        return;

    // The current sheet is the one whose block has the name without a number.
    if (!layout->isModel() && layout->getBlockTableRecordId() != getPaperSpaceId()) {
        // Both blocks are opened before either is renamed, since the names decide which one is
        // paper space. They swap names, so the sheet that is left takes over the other's number.
        const OdDbBlockTableRecordPtr next = layout->getBlockTableRecordId().safeOpenObject(OdDb::kForWrite);
        const OdDbBlockTableRecordPtr last = getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
        last->rename(next->getName());
        next->rename(OdDbSymUtil::kPaperSpaceName);
        // What the drawing holds of the current sheet goes back to it when another sheet becomes current.
        if (const auto left = last->getLayoutId().openAs<OdDbLayout>(OdDb::kForWrite))
            left->setSheetSettings(OdDbSheetSettings::heldBy(*this));
        // Comes after the left sheet has its settings back, since this overwrites what the drawing
        // holds. It takes the sheet's own settings: those in force would by now be the drawing's,
        // still the other sheet's.
        layout->sheetSettings().giveTo(*this);
    }
    // Going from one sheet to another leaves TILEMODE as it is, so the change of tab has to be
    // announced by itself.
    if (get(OdVar::TILEMODE) != layout->isModel())
        set(OdVar::TILEMODE, layout->isModel());
    else
        odDbAnnounceVariable(*this, OdVar::CTAB.index);
}

OdDbObjectId OdDbDatabase::activeViewportId() const
{
    const auto layout = currentLayoutId().openAs<OdDbLayout>();
    return layout ? layout->activeViewportId() : OdDbObjectId();
}
