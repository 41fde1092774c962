/*
 * Fills a combo box with the drawing's layer states and turns a changed row into restoring a
 * state, saving a new one or starting the layer state command. Update() builds the rows from the
 * database, and the handlers tell New and Manage apart by their distance from the end of the list,
 * so the two must change together. Layer changes only mark the box invalid, and the next paint
 * rebuilds it; an undo or redo of a layer change rebuilds it when the command ends.
 */
#include "controls/layers/LuQtDetailedLayerStateComboBox.h"

#include "controls/LuModelessOperation.h"
#include "controls/layers/LuLayerPreferences.h"
#include "dialogs/LuDlgNewLayerState.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuLayerStates.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "sdk/database/tables/OdDbLayerState.h"
#include "sdk/database/tables/OdDbLayerStateManager.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/runtime/OdRxClass.h"
#include "sdk/runtime/commands/OdEdCommand.h"
#include "widgets/combos/LuDialogForList.h"

namespace {

constexpr const char* kKeptPrefix = CLuLayErpHandler::kStatePrefix;

bool isOneOf(const QString& text, std::initializer_list<const char*> words)
{
    return std::ranges::any_of(words, [&](const char* word) { return text.compare(word, Qt::CaseInsensitive) == 0; });
}

bool isUndoOrRedo(const OdEdCommand* command)
{
    return command && isOneOf(command->globalName(), {"_U", "_UNDON", "_REDO"});
}

/// Restores the named state of the drawing's layers, in the viewport (none in the model).
void restoreState(CLuDatabase& database, OdDbObjectId viewport, const CLuString& name)
{
    OdDbLayerStateManager states(&database);
    if (name.isEmpty() || !states.hasLayerState(name))
        return;
    // The mask is read before the restore and written back at the end, so the state keeps the mask
    // it came with.
    const int mask = OdDbLayerState::mask(&database, name);
    const bool model = database.IsModelLayoutActive();
    int flags = CLuLayerPreferences::TurnsOffLayersNotInState() ? OdDbLayerState::kUndefTurnOff : 0;
    if (!model && CLuLayerPreferences::RestoresAsViewportOverrides())
        flags |= OdDbLayerState::kSetViewportOverrides;
    states.restoreLayerState(name, viewport, flags, &mask);
    // The layer that is current now is the one that the state could not freeze.
    const CLuLayerStateProperties properties = luGetLayerStateProperties(&database, name);
    CLuString current = properties.currentLayer;
    if (const auto layer = database.get(OdVar::CLAYER).openAs<OdDbLayerTableRecord>())
        current = layer->getName();
    if (properties.IsFrozen(current) && model) {
        CLuMessageBox::warning(nullptr, GetLuResources()->GetProductName(),
                               CLuQtDetailedLayerStateComboBox::tr("Cannot freeze the active layer."));
    }
    states.setLayerStateMask(name, mask);
}

} // namespace

CLuQtDetailedLayerStateComboBox::CLuQtDetailedLayerStateComboBox(QWidget* parent, CLuDatabase* database,
                                                                 bool currentSetting)
    : CLuQtComboBox(parent), CLuUIControl(database, currentSetting)
{
    // The signal fires for a row set by code as well as by the user, but not when the same row is
    // chosen again. So code that changes rows holds a QSignalBlocker, and Update() after a choice
    // moves the box off a row such as New Layer State, which can then be chosen again.
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CLuQtDetailedLayerStateComboBox::on_item_activated);
    setInsertPolicy(QComboBox::InsertAlphabetically);
    setToolTip(tr("Layer State Control"));
    setMinimumSize(300, 0);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

OdDbObjectId CLuQtDetailedLayerStateComboBox::viewport()
{
    const CLuDatabase* database = GetLuDatabase();
    return !database || database->IsModelLayoutActive() ? OdDbObjectId() : database->activeViewportId();
}

// With states A and B, of which B still matches the layers, the rows are A, B, a separator, New
// and Manage: New is row 3 (count() - 2) and Manage row 4 (count() - 1). If the layers have
// changed, the unsaved row and a separator come first, and New is row 5 of 7. Without a database
// the list stays empty.
void CLuQtDetailedLayerStateComboBox::Update()
{
    {
        const QSignalBlocker blocker(this);
        clear();
    }
    CLuDatabase* database = GetLuDatabase();
    if (!database)
        return;
    const QSignalBlocker blocker(this);
    OdDbLayerStateManager states(database);
    OdStringArray names;
    states.getLayerStateNames(names, true, false);
    OdString last;
    OdDbObjectId lastViewport;
    states.getLastRestoredLayerState(last, lastViewport);
    // No state restored yet counts as unsaved too, and is tested first, so that no comparison is
    // made without a name.
    const bool unsaved = last.isEmpty() || !states.compareLayerStateToDb(last, viewport());
    const auto addText = [this](const QString& text) {
        addItem(text);
        setItemData(count() - 1, text, Qt::ToolTipRole);
    };
    if (unsaved) {
        addText(tr("Unsaved Layer State"));
        insertSeparator(count());
    }
    int found = -1;
    for (const OdString& name : names) {
        const int mask = OdDbLayerState::mask(database, name);
        if (mask & OdDbLayerState::kHidden)
            continue;
        // The first pass over such a state marks it hidden in the drawing, so filling the list can
        // write to the database; later passes skip it by its mask.
        if (name.contains(kKeptPrefix)) {
            OdDbLayerState::setMask(database, name, mask | OdDbLayerState::kHidden);
            continue;
        }
        addText(name);
        if (!unsaved && name.compare(last, Qt::CaseInsensitive) == 0)
            found = count() - 1;
    }
    if (!names.empty())
        insertSeparator(count());
    addText(tr("New Layer State..."));
    addText(tr("Manage Layer State..."));
    // In the unsaved case found stays -1, and max() gives row 0, the unsaved row.
    setCurrentIndex(std::max(found, 0));
    m_invalid = false;
}

void CLuQtDetailedLayerStateComboBox::on_item_activated(int index)
{
    // The new state's name is asked once the list has handled the key or click that chose its row, so that the list
    // may go while the dialog runs.
    if (index >= 0 && index == count() - 2) {
        CLuDialogForList::later(*this, [this](CLuDialogForList& run) {
            {
                const CLuModelessOperation announced("LAYERSTATE_VALUE");
                ValueModified();
                if (!GetLuDatabase())
                    return;
                CLuLayErpHandler::SaveCurrentLayerState(ACTIVE_DOCUMENT());
                saveNewState(run);
            }
            // The box may have been destroyed while the dialog ran; Update() would then work on a
            // dead object.
            if (run.listAlive())
                Update();
        });
        return;
    }
    {
        const CLuModelessOperation announced("LAYERSTATE_VALUE");
        ValueModified();
        OnSetLayerState(index);
    }
    Update();
}

// The last row only starts a command. The others first call SaveCurrentLayerState(), while the
// layers are still unchanged. The state to restore comes from currentText(), not from the index,
// so the box must already stand on that row. The unsaved row restores nothing unless a state has
// that very name.
void CLuQtDetailedLayerStateComboBox::OnSetLayerState(const int& index)
{
    CLuDatabase* database = GetLuDatabase();
    if (!database)
        return;
    if (index == count() - 1) {
        GetLuSystemServices()->RunCommandTyped(nullptr, OdResBuf::kRtString, L"_LAYERSTATE", OdResBuf::kRtNone);
        return;
    }
    CLuLayErpHandler::SaveCurrentLayerState(ACTIVE_DOCUMENT());
    if (index == count() - 2) {
        CLuDialogForList run(*this);
        saveNewState(run);
    } else {
        restore(currentText());
    }
}

void CLuQtDetailedLayerStateComboBox::saveNewState(CLuDialogForList& run)
{
    // Database and viewport are taken before the dialog runs, so the state is saved and restored
    // where the user asked for it, even if another viewport becomes active meanwhile.
    const CLuDatabasePtr database = GetLuDatabase();
    const OdDbObjectId where = viewport();
    QWidget* const mainWindow = GetLuSystemServices()->GetMainWindow();
    OdDbLayerStateManager states(database.get());
    CLuString name;
    CLuString description;
    for (;;) {
        CLuDlgNewLayerState dialog(database.get(), mainWindow);
        const int result = run.exec(dialog);
        if (result == 0)
            return;
        if (result != 1)
            continue;
        name = dialog.getLayerStateName();
        description = dialog.getLayerStateDescription();
        if (!states.hasLayerState(name))
            break;
        const QString question = tr("Layer state %1 already exists. Do you want to replace it?").arg(name);
        if (CLuMessageBox::warning(mainWindow, GetLuResources()->GetProductName(), question,
                                   QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok)
            break;
    }
    // Saving over a state replaces it only when the save succeeds, so a failed one keeps the old state.
    if (states.saveLayerState(name, OdDbLayerState::kAll, where) != eOk)
        return;
    states.setLayerStateDescription(name, description);
    if (run.listAlive()) {
        // Update() adds the new state's row, so findText() must come after it. The blocker keeps
        // this selection from starting a restore of its own; the call below does that, even when
        // the box has gone.
        Update();
        const QSignalBlocker blocker(this);
        setCurrentIndex(findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
    restoreState(*database, where, name);
}

void CLuQtDetailedLayerStateComboBox::restore(const CLuString& name)
{
    if (CLuDatabase* database = GetLuDatabase())
        restoreState(*database, viewport(), name);
}

void CLuQtDetailedLayerStateComboBox::modelessOperationEnded(const OdString& name)
{
    if (IsValid() && (name == QLatin1String("LAYERSTATE_COMMAND_VALUE") || name == QLatin1String("LAYERSTATE_VALUE")))
        Invalidate();
}

void CLuQtDetailedLayerStateComboBox::objectModified(const OdDbDatabase*, const OdDbObject* object)
{
    // IsValid() comes first, so when many layers change at once the first one marks the box and a
    // single rebuild covers them all.
    if (IsValid() && object && object->isKindOf(OdDbLayerTableRecord::desc()))
        Invalidate();
}

void CLuQtDetailedLayerStateComboBox::commandWillStart(OdEdCommand* command, OdEdCommandContext*)
{
    CLuDatabase* database = GetLuDatabase();
    if (!database || !isUndoOrRedo(command))
        return;
    // The history is read before the command changes it. If the step is LAYER when _U starts, the
    // flag is set and commandEnded() rebuilds the box; a step such as LINE leaves the flag alone.
    const bool redo = command->globalName().compare(QLatin1String("_REDO"), Qt::CaseInsensitive) == 0;
    const OdStringArray names = redo ? database->undoHistory().redoNames() : database->undoHistory().undoNames(1);
    // The history may be empty: then nothing is taken back.
    if (!names.empty() && isOneOf(names.first(), {"LAYERSTATE", "LAYER", "LAYERDIALOG", "Modify Property"}))
        m_bRefreshAfterUndo = true;
}

void CLuQtDetailedLayerStateComboBox::commandEnded(OdEdCommand* command, OdEdCommandContext*)
{
    // The flag is read and cleared only for an undo or redo, so another command that ends in
    // between leaves it set.
    if (isUndoOrRedo(command) && std::exchange(m_bRefreshAfterUndo, false))
        Update();
}

void CLuQtDetailedLayerStateComboBox::paintEvent(QPaintEvent* event)
{
    if (!IsValid())
        Update();
    CLuQtComboBox::paintEvent(event);
}

void CLuQtDetailedLayerStateComboBox::showEvent(QShowEvent* event)
{
    Invalidate();
    QComboBox::showEvent(event);
}
