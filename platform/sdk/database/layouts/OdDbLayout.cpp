/*
 * Holds a layout's name, block, viewports and sheet settings, and settles which copy of those
 * settings counts. The layout has its own in `m_sheet`, but for the model and the current sheet
 * those in the drawing are in force, so `limits` asks `sheetSettingsInForce`, and `setLimits`
 * writes to both places. `noteSettingsInForceOnOpening` takes a snapshot with which
 * `sheetSettingsForFile` later compares. `describe` passes the fields to a filer in one order for
 * reading and writing alike.
 */
#include "sdk/database/layouts/OdDbLayout.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbFiler.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbViewportTable.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbLayout, OdDbPlotSettings, "AcDbLayout", "LAYOUT");

void OdDbLayout::setLayoutName(const OdString& name)
{
    if (name == m_name)
        return;
    // Tested ahead of the dictionary, which could otherwise take the new key before the layout
    // refused the change.
    if (!isWriteEnabled())
        throw OdError(eNotOpenForWrite);
    // The key changes before `m_name`, so a name that the dictionary refuses throws while the
    // layout still has its old one. A layout that its owner does not list just takes the name.
    if (const auto layouts = ownerId().openAs<OdDbDictionary>(OdDb::kForWrite); layouts && layouts->has(objectId())) {
        const OdString key = layouts->nameAt(objectId());
        if (key != name && !layouts->setName(key, name))
            throw OdError(name.isEmpty() ? eInvalidInput : eDuplicateKey);
    }
    assertWriteEnabled();
    m_name = name;
}

void OdDbLayout::setTabOrder(int order)
{
    assertWriteEnabled();
    m_tabOrder = order;
}

void OdDbLayout::setBlockTableRecordId(OdDbObjectId block)
{
    assertWriteEnabled();
    m_block = block;
}

void OdDbLayout::setActiveViewportId(OdDbObjectId viewport)
{
    assertWriteEnabled();
    m_activeViewport = viewport;
}

void OdDbLayout::setSheetSettings(const OdDbSheetSettings& settings)
{
    assertWriteEnabled();
    m_sheet = settings;
}

// A sheet that is not current answers with its own settings, as does a layout whose block is in no
// drawing.
OdDbSheetSettings OdDbLayout::sheetSettingsInForce() const
{
    const OdDbDatabase* drawing = m_block.database();
    if (!drawing)
        return m_sheet;
    if (m_block == drawing->getModelSpaceId())
        return OdDbSheetSettings::heldForModelBy(*drawing, m_sheet);
    return m_block == drawing->getPaperSpaceId() ? OdDbSheetSettings::heldBy(*drawing) : m_sheet;
}

OdGeExtents3d OdDbLayout::limits() const
{
    const OdDbSheetSettings inForce = sheetSettingsInForce();
    return {OdGePoint3d(inForce.limitsMin), OdGePoint3d(inForce.limitsMax)};
}

void OdDbLayout::setLimits(const OdGePoint2d& min, const OdGePoint2d& max)
{
    assertWriteEnabled();
    m_sheet.limitsMin = min;
    m_sheet.limitsMax = max;
    // Where `sheetSettingsInForce` reads them.
    OdDbDatabase* drawing = m_block.database();
    if (!drawing)
        return;
    // Any other sheet has its limits in `m_sheet` alone; setting PLIMMIN and PLIMMAX for it would
    // change those of the current sheet.
    if (m_block == drawing->getModelSpaceId()) {
        drawing->set(OdVar::LIMMIN, min);
        drawing->set(OdVar::LIMMAX, max);
    } else if (m_block == drawing->getPaperSpaceId()) {
        drawing->set(OdVar::PLIMMIN, min);
        drawing->set(OdVar::PLIMMAX, max);
    }
}

// Until this is called there is no snapshot, and `sheetSettingsForFile` gives the settings in
// force as they are.
void OdDbLayout::noteSettingsInForceOnOpening()
{
    m_inForceOnOpening = sheetSettingsInForce();
}

// Say the layout's own limits are (0,0) to (12,9), and (0,0) to (420,297) were in force on
// opening. If those are still in force, the file gets (0,0) to (12,9) again; if the upper corner
// has become (594,420), it gets (0,0) to (594,420).
OdDbSheetSettings OdDbLayout::sheetSettingsForFile() const
{
    OdDbSheetSettings written = sheetSettingsInForce();
    if (!m_inForceOnOpening)
        return written;
    const auto unchanged = [&](auto setting) { return written.*setting == (*m_inForceOnOpening).*setting; };
    // Tests all the settings given before it assigns one, so a group is replaced as a whole or not
    // at all.
    const auto keepOwnIfUnchanged = [&](auto... setting) {
        if ((unchanged(setting) && ...))
            ((written.*setting = m_sheet.*setting), ...);
    };
    // The limits are one box: a corner set since gives the file the box in force.
    keepOwnIfUnchanged(&OdDbSheetSettings::limitsMin, &OdDbSheetSettings::limitsMax);
    keepOwnIfUnchanged(&OdDbSheetSettings::limitsChecked);
    keepOwnIfUnchanged(&OdDbSheetSettings::linetypesScaledBySheet);
    keepOwnIfUnchanged(&OdDbSheetSettings::insertionBase);
    return written;
}

void OdDbLayout::setEXTMIN(const OdGePoint3d& point)
{
    assertWriteEnabled();
    m_extentsMin = point;
}

void OdDbLayout::setEXTMAX(const OdGePoint3d& point)
{
    assertWriteEnabled();
    m_extentsMax = point;
}

bool OdDbLayout::isModel() const
{
    // The first test keeps a null id from being asked for its database.
    return m_block && m_block == m_block.database()->getModelSpaceId();
}

OdDbObjectIdArray OdDbLayout::getViewportArray() const
{
    const auto block = m_block.openAs<OdDbBlockTableRecord>();
    if (!block || isModel())
        return {};
    OdDbObjectIdArray viewports = block->entityIds();
    // The class is known from the id, so no entity is opened here.
    viewports.removeIf([](OdDbObjectId id) { return !id.objectClass()->isDerivedFrom(OdDbViewport::desc()); });
    // Brings the overall viewport to the front and leaves the others in the block's order: A, B,
    // overall becomes overall, A, B. Without an overall one nothing moves.
    std::stable_partition(viewports.begin(), viewports.end(),
                          [overall = overallVportId()](OdDbObjectId id) { return id == overall; });
    return viewports;
}

// Takes the first viewport in the block's order whose number is 1 or less. Null for the model, and
// for a sheet without such a viewport.
OdDbObjectId OdDbLayout::overallVportId() const
{
    const auto block = m_block.openAs<OdDbBlockTableRecord>();
    if (!block || isModel())
        return {};
    // A file may number its first viewport above 1, which says that it is not the overall one.
    for (const OdDbOwned& entity : block->entities()) {
        if (const auto viewport = OdDbViewport::cast(entity.open()); viewport && viewport->m_numberInFile <= 1)
            return viewport->objectId();
    }
    return {};
}

OdDbObjectId OdDbLayout::activeViewportId() const
{
    if (isModel()) {
        const auto table = m_block.database()->getViewportTableId().openAs<OdDbViewportTable>();
        return table ? table->getActiveViewportId() : OdDbObjectId();
    }
    const auto viewport = m_activeViewport.openAs<OdDbViewport>();
    // The stored id counts only while it opens as a viewport that lies on this sheet and is on;
    // otherwise the overall one stands in.
    return viewport && viewport->ownerId() == m_block && viewport->isOn() ? m_activeViewport : overallVportId();
}

void OdDbLayout::describe(OdDbFiler& filer)
{
    OdDbPlotSettings::describe(filer);
    filer.subclass("AcDbLayout");
    filer.field(1, m_name);
    // The drawing holds the model's settings, and those of the current sheet, which it gives back to the sheet only
    // when another becomes current: a file is written with those the drawing holds, as other programs read them from
    // the layout, unless they are still those that went with the layout's own on opening.
    OdDbSheetSettings written;
    // Refers to the local copy only when a file is written. In all other cases it is `m_sheet`
    // itself, so loading fills the member, and filers that are not files get the layout's own
    // settings.
    OdDbSheetSettings& sheet = filer.isFile() && !filer.isLoading() ? (written = sheetSettingsForFile()) : m_sheet;
    // When loading, the value packed here is replaced by the one read, and the lines below take it
    // apart. Bits without a meaning here go to `m_otherFlags`, from which the next writing gives
    // them back.
    int flags = m_otherFlags | (sheet.linetypesScaledBySheet ? kLinetypesScaledBySheet : 0) |
                (sheet.limitsChecked ? kLimitsChecked : 0);
    filer.field(70, flags);
    if (filer.isLoading()) {
        sheet.linetypesScaledBySheet = flags & kLinetypesScaledBySheet;
        sheet.limitsChecked = flags & kLimitsChecked;
        m_otherFlags = flags & ~(kLinetypesScaledBySheet | kLimitsChecked);
    }
    filer.field(71, m_tabOrder);
    filer.field(10, sheet.limitsMin);
    filer.field(11, sheet.limitsMax);
    filer.field(12, sheet.insertionBase);
    filer.field(14, m_extentsMin);
    filer.field(15, m_extentsMax);
    filer.field(146, m_elevation);
    filer.field(13, m_ucs.origin);
    filer.field(16, m_ucs.xAxis);
    filer.field(17, m_ucs.yAxis);
    filer.field(76, m_orthographicUcs);
    filer.field(330, m_block);
    filer.optional(331, m_activeViewport, OdDbObjectId());
}

// Walks a list of ids taken now, with the overall viewport first; viewports added later are not in
// it. For the model the list is empty. The layout must not be null.
OdDbObjectIteratorPtr oddbNewViewportsIterator(const OdDbLayout* layout)
{
    OdDbOwnedList viewports;
    for (const OdDbObjectId id : layout->getViewportArray())
        viewports.emplace_back(id);
    return odNew<OdDbObjectIterator>(std::move(viewports));
}
