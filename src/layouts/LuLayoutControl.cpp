// Creating, naming, making current, deleting, ordering and copying sheets.

#include "layouts/LuLayoutControl.h"

#include "layouts/LuLayoutRequests.h"

#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuLayouts.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/layouts/OdDbLayoutManager.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/OdDbViewport.h"

#include <QWidget>

using namespace LuLayoutRequests;

LuLayoutSettingsFunction g_layout_func = nullptr;
// When true, CreatePaperViewports makes two passes for an empty sheet, the overall viewport and
// then one into the model; when false it makes the first only.
bool CLuLayoutControl::m_createDefaultVP = true;
// Selects which page setup command FixEmptyLayout may start after it has chosen paper for a sheet.
bool CLuLayoutControl::m_hasPrintConfigurations = false;

namespace {

// The name that DoDelete gives to a last sheet already called "Sheet1", to free that name for its
// replacement.
const CLuString kSheetToDelete = QStringLiteral("LayoutToDelete");

/// The layouts of a drawing in name order, the model among them.
std::vector<OdDbLayoutPtr> layoutsByName(const OdDbDatabase& database)
{
    std::vector<OdDbLayoutPtr> layouts;
    const auto dictionary = database.getLayoutDictionaryId().openAs<OdDbDictionary>();
    if (!dictionary)
        return layouts;
    // The sorted order is relied on below: sheetToSwitchTo takes the last match, and SetTabOrder
    // settles equal tabs by it. Entries that do not open as a layout are left out, and a drawing
    // without the dictionary gives an empty list.
    for (const OdDbDictionary::Entry& entry : dictionary->entries(OdDbDictionary::Order::Sorted)) {
        if (auto layout = entry.object.id().openAs<OdDbLayout>())
            layouts.push_back(std::move(layout));
    }
    return layouts;
}

void tellNoSheet(const CLuString& name)
{
    Tell(Tr("No sheet is named \"%1\".").arg(name));
}

/// Null after a message when no layout has the name.
OdDbObjectId findOrTell(const CLuDatabase& database, const CLuString& name)
{
    const OdDbObjectId layout = LuLayouts::Find(database, name);
    if (!layout)
        tellNoSheet(name);
    return layout;
}

bool isModel(OdDbObjectId layout)
{
    // An id that does not open gives false as well, so false alone does not mean that the id is a
    // sheet. SetTabOrder tests for that separately.
    const auto opened = layout.openAs<OdDbLayout>();
    return opened && opened->isModel();
}

/// The sheet check that guards a delete: every sheet and its block point at each other. Tells of the first that
/// does not.
bool sheetsAreSound(const CLuDatabase& database)
{
    // Looks at all the layouts, not just the one to be deleted, so a single broken link anywhere
    // blocks the delete.
    for (const OdDbLayoutPtr& layout : layoutsByName(database)) {
        const auto block = layout->getBlockTableRecordId().openAs<OdDbBlockTableRecord>();
        // A layout whose block does not open is passed over, which lets a sheet without contents
        // still be deleted.
        if (!block)
            continue;
        if (!block->getLayoutId()) {
            Tell(Tr("Sheet cannot be deleted. Sheet is invalid. Please run CHECK command on this file."));
            return false;
        }
        if (block->getLayoutId() != layout->objectId()) {
            Tell(Tr("Sheet cannot be deleted. BlockTableRecord doesn't point back. Please run CHECK command on this "
                    "file."));
            return false;
        }
    }
    return true;
}

/// A sheet that can be shown: one whose block opens. Another program may leave one without.
bool isShowable(const OdDbLayout& layout)
{
    return !layout.isModel() && layout.getBlockTableRecordId().openObject();
}

/// The sheets that can be shown, in name order.
std::vector<OdDbLayoutPtr> showableSheets(const OdDbDatabase& database)
{
    std::vector<OdDbLayoutPtr> sheets = layoutsByName(database);
    std::erase_if(sheets, [](const OdDbLayoutPtr& sheet) { return !isShowable(*sheet); });
    return sheets;
}

/// Whether a sheet that can be shown stays when this one goes.
bool hasOtherShowableSheet(const CLuDatabase& database, OdDbObjectId leaving)
{
    // Compares by id and not by name, so the answer does not depend on how the names are spelled.
    return std::ranges::any_of(showableSheets(database),
                               [&](const OdDbLayoutPtr& sheet) { return sheet->objectId() != leaving; });
}

/// The sheet to make current in place of one that goes: the last other sheet in name order that can be shown.
CLuString sheetToSwitchTo(const CLuDatabase& database, OdDbObjectId leaving)
{
    // Each match replaces the one before it. With sheets A, B and C, leaving C gives B, and
    // leaving A or B gives C. Stays empty when no other sheet can be shown, which DoDelete reports
    // as a refusal.
    CLuString chosen;
    for (const OdDbLayoutPtr& layout : showableSheets(database)) {
        if (layout->objectId() != leaving)
            chosen = layout->getLayoutName();
    }
    return chosen;
}

void giveMainWindowFocus()
{
    if (QWidget* window = GetLuSystemServices()->GetMainWindow()) {
        window->setFocus(Qt::OtherFocusReason);
        window->activateWindow();
    }
}

} // namespace

void CLuLayoutControl::SetFeaturePrintConfigurations(bool hasPrintConfigurations, LuLayoutSettingsFunction function)
{
    m_hasPrintConfigurations = hasPrintConfigurations;
    g_layout_func = function;
}

// Cuts by index from both ends and keeps blanks in the middle: " a b " has begin 1 and end 4,
// which leaves "a b". A name of blanks alone runs begin up to the size and becomes empty.
void CLuLayoutControl::PrepareLayoutName(CLuString& name)
{
    const auto blank = [](QChar c) { return c == ' ' || c == '\t'; };
    qsizetype begin = 0;
    while (begin < name.size() && blank(name.at(begin)))
        ++begin;
    qsizetype end = name.size();
    while (end > begin && blank(name.at(end - 1)))
        --end;
    name = name.mid(begin, end - begin);
}

int CLuLayoutControl::DoNew(CLuUserIO* userIO, CLuDatabase* database, const CLuString* name, bool echo,
                            CLuString* usedName)
{
    CLuString layoutName = name ? *name : CLuString();
    if (!name) {
        if (const int result = AskName(userIO, layoutName); result != LuResult::kNormal)
            return result;
    }
    if (echo)
        Echo(Tr("\n<New layout>"));
    // The drawing refuses an empty name and one in use; other names it would take must be checked here.
    CLuString checked = layoutName;
    if (!CheckNewName(checked))
        return LuResult::kError;
    // The record is opened before the change, and Done is reached only when the sheet was created;
    // a refusal leaves without it.
    Record record({CLuString("New"), checked});
    try {
        LuLayouts::Create(*database, checked);
    } catch (const OdError& error) {
        // Only a duplicate key is told as a name in use; every other error code is told as an
        // invalid name.
        TellRefusal(error.code() == eDuplicateKey ? LuLayouts::kNameInUse : LuLayouts::kInvalidName, checked);
        return LuResult::kError;
    }
    if (usedName)
        *usedName = checked;
    record.Done();
    return LuResult::kNormal;
}

bool CLuLayoutControl::Rename(CLuDatabase* database, const CLuString& oldName, const CLuString& newName)
{
    CLuString name = newName;
    PrepareLayoutName(name);
    Echo(Tr("\n<Rename layout(s)>"));
    try {
        // Thrown inside the try so that these refusals and those of the drawing reach the same
        // handler, which tells the trimmed name.
        if (IsReservedName(name))
            throw OdError(LuLayouts::kNameInUse);
        // The ends are already trimmed, so a tab found here lies inside the name: "a\tb" is
        // refused, while "\tab" has become "ab" and passes.
        if (name.isEmpty() || name.contains('\t'))
            throw OdError(LuLayouts::kInvalidName);
        LuLayouts::Rename(*database, oldName, name);
        return true;
    } catch (const OdError& error) {
        TellRefusal(error.code(), name);
        return false;
    }
}

int CLuLayoutControl::DoRename(CLuUserIO* userIO, CLuDatabase* database)
{
    CLuString oldName;
    CLuString newName;
    // Both names are asked before the drawing is touched, so a cancel at the second request leaves
    // nothing half done.
    if (const int result = AskName(userIO, oldName); result != LuResult::kNormal)
        return result;
    if (const int result = AskName(userIO, newName); result != LuResult::kNormal)
        return result;
    return Rename(database, oldName, newName) ? LuResult::kNormal : LuResult::kError;
}

int CLuLayoutControl::DoActivate(CLuUserIO* userIO, CLuDatabase* database, const CLuString* name, bool echo)
{
    CLuString layoutName = name ? *name : CLuString();
    int result = LuResult::kNormal;
    if (!name) {
        if (result = AskName(userIO, layoutName); result != LuResult::kNormal)
            return result;
    }
    const OdDbObjectId layoutId = findOrTell(*database, layoutName);
    if (!layoutId)
        return LuResult::kError;
    // The model is let through first because isShowable is false for it; without that test the
    // model could not be made current here.
    if (const auto layout = layoutId.openAs<OdDbLayout>(); layout && !layout->isModel() && !isShowable(*layout)) {
        Tell(Tr("Sheet \"%1\" cannot be shown: its contents are missing. Please run CHECK command on this file.")
                 .arg(layoutName));
        return LuResult::kError;
    }

    Record record({layoutName});
    CLuDocument* document = ACTIVE_DOCUMENT();
    CLuActionRecorder* recorder = document ? document->GetActionRecorder() : nullptr;
    // Set only when the sheet was empty and was given a viewport. For other layouts it stays null
    // and the zoom below is skipped.
    OdDbObjectId viewport;
    {
        // The inner block ends the recorder's operation as soon as the layout is fixed, so making
        // it current runs outside that operation. Without an active document there is no recorder
        // and no bracket.
        std::optional<CLuActionRecorder::Operation> bracket;
        if (recorder)
            bracket.emplace(*recorder);
        viewport = FixEmptyLayout(layoutName, database, false, &result);
    }
    // FixEmptyLayout reports its failure through result, since a null viewport is also what it
    // returns for a sheet that needed none. Leaving here keeps the current layout as it was.
    if (result == LuResult::kError)
        return LuResult::kError;

    if (echo)
        Echo(Tr("\n<Switching to: %1>").arg(layoutName));
    LuLayouts::MakeCurrent(*database, layoutName);
    if (echo)
        Echo(Tr("\nRebuilding viewports..."));
    if (const auto opened = viewport.openAs<OdDbViewport>(OdDb::kForWrite)) {
        // A second operation of its own, since the first was closed before the switch.
        std::optional<CLuActionRecorder::Operation> bracket;
        if (recorder)
            bracket.emplace(*recorder);
        opened->queryX<OdAbstractViewPE>()->zoomExtents(opened.get(), nullptr, OdAbstractViewPE::kZoomMargin);
    }
    record.Done();
    giveMainWindowFocus();
    return result;
}

int CLuLayoutControl::DoDelete(CLuUserIO* userIO, CLuDatabase* database, const CLuString* name, bool echoOfCalls)
{
    CLuString layoutName = name ? *name : CLuString();
    int result = LuResult::kNormal;
    if (!name) {
        if (result = AskName(userIO, layoutName); result != LuResult::kNormal)
            return result;
    }
    // The flag works in reverse here: when the nested calls print their lines, this one is left
    // out.
    if (!echoOfCalls)
        Echo(Tr("\n<Delete layout(s)>"));
    const OdDbObjectId layoutId = findOrTell(*database, layoutName);
    if (!layoutId)
        return LuResult::kError;
    if (isModel(layoutId)) {
        Tell(Tr("May not delete model sheet."));
        return LuResult::kError;
    }
    if (!sheetsAreSound(*database))
        return LuResult::kError;

    // A drawing keeps a sheet: "Sheet1" takes the place of the last one, which moves aside if it has that name.
    // Only a sheet that can be shown counts as one that stays: entries that are no sheet, or whose contents are
    // gone, do not.
    if (!hasOtherShowableSheet(*database, layoutId) && !GetLuResources()->HasReservedSheet()) {
        // Without the rename, DoNew would find "Sheet1" taken. When "sheet1" is the only sheet, it
        // becomes "LayoutToDelete", a new "Sheet1" is made, and layoutName follows the rename so
        // that the delete at the end hits the old sheet. The comparison ignores case.
        if (layoutName.compare(kFirstSheet, Qt::CaseInsensitive) == 0) {
            LuLayouts::Rename(*database, layoutName, kSheetToDelete);
            layoutName = kSheetToDelete;
        }
        // The name is given, so DoNew asks nothing.
        if (result = DoNew(userIO, database, &kFirstSheet, echoOfCalls); result != LuResult::kNormal)
            return result;
    }

    // The current sheet is left before it is deleted. DoActivate also gives a "Sheet1" just made
    // its page setup and viewports; when the deleted sheet is not current, that waits until the
    // new one is activated.
    if (database->currentLayoutId() == layoutId) {
        const CLuString next = sheetToSwitchTo(*database, layoutId);
        // Can happen when the product reserves its first sheet, because no replacement was then
        // made above.
        if (next.isEmpty()) {
            Tell(Tr("Sheet \"%1\" cannot be deleted: there is no other sheet to switch to.").arg(layoutName));
            return LuResult::kError;
        }
        if (result = DoActivate(userIO, database, &next, echoOfCalls); result != LuResult::kNormal)
            return result;
    }

    Record record({CLuString("Delete"), layoutName});
    LuLayouts::Delete(*database, layoutName);
    record.Done();
    return result;
}

int CLuLayoutControl::DoTabOrder(CLuUserIO* userIO, CLuDatabase* database)
{
    CLuString name;
    int position = 0;
    if (const int result = AskName(userIO, name); result != LuResult::kNormal)
        return result;
    // Asked before the name is looked up, so an unknown sheet is told of only after both answers
    // are in.
    const int result = AskPosition(userIO, position);
    if (result != LuResult::kNormal)
        return result;
    const OdDbObjectId layout = findOrTell(*database, name);
    if (!layout)
        return LuResult::kError;
    if (isModel(layout)) {
        Tell(Tr("The model sheet has no tab position."));
        return LuResult::kError;
    }
    SetTabOrder(database, layout, position);
    Echo(Tr("\n<Move or copy layout(s)>"));
    return result;
}

void CLuLayoutControl::SetTabOrder(const CLuDatabase* database, OdDbObjectId layout, int position)
{
    if (!layout.openAs<OdDbLayout>() || isModel(layout))
        return;
    // By tab, and sheets that share one by name, so that none drops out of the numbering.
    std::vector<OdDbLayoutPtr> sheets = layoutsByName(*database);
    // The model takes no part in the numbering, so tab 1 goes to the first sheet.
    std::erase_if(sheets, [](const OdDbLayoutPtr& sheet) { return sheet->isModel(); });
    std::ranges::stable_sort(sheets, {}, &OdDbLayout::getTabOrder);

    // The moved sheet is taken out before it is put back, so the position is its final one. With
    // A, B, C and A moved to 3, order is B, C; A goes in at index 2, and the tabs become B 1, C 2,
    // A 3.
    std::vector<OdDbObjectId> order;
    for (const OdDbLayoutPtr& sheet : sheets) {
        if (sheet->objectId() != layout)
            order.push_back(sheet->objectId());
    }
    // With two other sheets the range is 1 to 3: a position of 0 puts the sheet first and 9 puts
    // it last.
    const int place = std::clamp(position, 1, static_cast<int>(order.size()) + 1);
    order.insert(order.begin() + (place - 1), layout);

    for (std::size_t index = 0; index < order.size(); ++index) {
        const int tab = static_cast<int>(index) + 1;
        // Opened for write only when the number differs, so sheets already in place are not
        // modified.
        if (const OdDbLayoutPtr sheet = order[index].safeOpenObject(); sheet->getTabOrder() != tab) {
            sheet->upgradeOpen();
            sheet->setTabOrder(tab);
        }
    }
}

int CLuLayoutControl::DoCopy(CLuUserIO* userIO, CLuDatabase* database, OdDbObjectId* sourceId, OdDbObjectId* copyId)
{
    // Cleared before the first request, so that each early return leaves the caller with null ids
    // and not with old values.
    if (sourceId)
        *sourceId = {};
    if (copyId)
        *copyId = {};
    CLuString sourceName;
    CLuString copyName;
    int position = 0;
    if (const int result = AskName(userIO, sourceName); result != LuResult::kNormal)
        return result;
    // This request takes Enter, so that an empty name is refused below with the reason.
    if (const int result = userIO->GetString(true, {}, {}, &copyName); result == LuResult::kKeyword)
        copyName.clear();
    else if (result != LuResult::kNormal)
        return result;
    const int result = AskPosition(userIO, position);
    if (result != LuResult::kNormal)
        return result;

    const OdDbObjectId source = findOrTell(*database, sourceName);
    // Handed over before the checks below, so the caller gets the source even when the copy is
    // then refused.
    if (sourceId)
        *sourceId = source;
    if (!source)
        return LuResult::kError;
    if (isModel(source)) {
        Tell(Tr("May not copy model sheet."));
        return LuResult::kError;
    }
    if (!CheckNewName(copyName))
        return LuResult::kError;
    // Checked here because CopyLayout swallows the error of a refused name and returns only null,
    // which could not tell the user the reason.
    if (LuLayouts::Find(*database, copyName)) {
        TellRefusal(LuLayouts::kNameInUse, copyName);
        return LuResult::kError;
    }

    Record record({CLuString("Copy"), sourceName, copyName});
    const OdDbObjectId copy = CopyLayout(database, copyName, source);
    if (!copy) {
        Tell(Tr("Sheet \"%1\" could not be copied.").arg(sourceName));
        return LuResult::kError;
    }
    // The copy must exist before it can be placed. Its position counts among all sheets, the
    // source included, and the sheets after it are renumbered.
    SetTabOrder(database, copy, position);
    if (copyId)
        *copyId = copy;
    Echo(Tr("\n<Move or copy layout(s)>"));
    record.Done();
    return result;
}

OdDbObjectId CLuLayoutControl::CopyLayout(OdSmartPtr<CLuDatabase> database, const CLuString& name, OdDbObjectId source)
{
    const auto layout = source.openAs<OdDbLayout>();
    if (!database || !layout)
        return {};
    OdDbObjectId copy;
    try {
        // Assigned before the dimensions are recomputed, so an error in that step still returns
        // the copy, while an error in the cloning leaves the id null.
        copy = OdDbLayoutManager::cloneLayout(*database, *layout, name);
        // False takes in every kind of dimension on the copy, not just the 3-point angular ones.
        FixDimensionForLayout(copy, false);
    } catch (const OdError&) {
        // A refused name leaves no copy; dimensions that cannot be recomputed keep the pictures they had.
    }
    return copy;
}
