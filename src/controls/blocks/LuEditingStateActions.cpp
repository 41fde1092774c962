/*
 * Binds tool bar actions to item definitions and works out when they are enabled. An action
 * carries the address of its definition as its data, and a trigger reads it back to find the
 * command. The component control judges by the names of the reference and block being edited, the
 * dimension control by a service of the host. Both compute their state when made and again in
 * UpdateInternal, since Update does nothing in them.
 */
#include "controls/blocks/LuEditingStateActions.h"

#include "core/state/LuRefEditSettings.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuHistoryStack.h"
#include "kernel/editing/LuCustBlockUtils.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuToolbarIcons.h"
#include "kernel/ui/LuUIManager.h"
#include "sdk/database/tables/OdDbSymUtil.h"

namespace {

constexpr const char* kBlockEditorStack = "BEDIT";

void takeDefinition(QAction& action, CLuUIItemDefinition* definition)
{
    if (!definition)
        return;
    // The address is stored as a quint64 and runDefinition must read the same type. Nothing here
    // keeps the definition alive, so it has to outlive the action.
    action.setData(QVariant::fromValue(reinterpret_cast<quint64>(definition)));
    action.setIcon(definition->GetIcon(CLuUtils::GetToolbarsIconSize()));
    action.setToolTip(definition->GetToolTip());
    action.setStatusTip(definition->GetStatusText());
}

void runDefinition(const QAction& action)
{
    // An action without data yields 0, thus a null pointer, and no command runs.
    const auto* definition = reinterpret_cast<const CLuUIItemDefinition*>(action.data().value<quint64>());
    if (definition && definition->GetContext())
        definition->GetContext()->OnCommand(definition);
}

/// The name of the reference edited in place, empty when none is.
CLuString referenceEditName(const CLuDatabase& database)
{
    return database.get(OdVar::REFEDITNAME);
}

/// The name of the block that the block editor shows, empty while it is closed.
CLuString blockEditorName(const CLuDatabase& database)
{
    // Without this test the active block's name would come back with the editor closed, and
    // enabledState would take that for an open editor.
    if (!database.get(OdVar::BLOCKEDITOR))
        return {};
    return OdDbSymUtil::getSymbolName(database.GetActiveBlockId());
}

/// Whether the block in the block editor has visibility states.
bool showsVisibilityStates()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    const CLuDatabase* database = document ? document->GetDatabase() : nullptr;
    const CLuCustBlockUtils* utilities = CLuCustBlockUtils::Get();
    CLuHistoryStack* editor = database ? database->GetHistoryStack(kBlockEditorStack) : nullptr;
    // A missing or empty stack gives false before any states are counted.
    return utilities && editor && !editor->IsEmpty() &&
           utilities->GetVisibilityStateCount(database->GetActiveBlockId()) != 0;
}

} // namespace

CLuComponentControl::CLuComponentControl(QObject* parent, CLuUIItemDefinition* definition, Action action)
    : QAction(parent), CLuUIControl(nullptr, true), m_eAction(action)
{
    takeDefinition(*this, definition);
    if (definition)
        connect(this, &QAction::triggered, this, &CLuComponentControl::OnTriggered);
    // A virtual call in a constructor runs this class's own version; an override in a derived
    // class would not take part.
    UpdateInternal();
}

// Gives nullopt where nothing can be decided, and UpdateInternal then keeps the enabled state as
// it was: without a drawing, for visibility states while the block editor is closed, and for a
// value that no case handles.
std::optional<bool> CLuComponentControl::enabledState()
{
    const CLuDatabase* database = GetLuDatabase();
    if (!database)
        return std::nullopt;
    const CLuString reference = referenceEditName(*database);
    const CLuString blockEditor = blockEditorName(*database);
    // With a reference DOOR and the block editor closed, kNotEditing gives false and
    // kEditingReference1 true; with the block editor open as well, both give false.
    switch (m_eAction) {
    case kNotEditing:
        return reference.isEmpty() && blockEditor.isEmpty();
    case kEditingReference1:
    case kEditingReference2:
    case kEditingReference4:
    case kEditingReference5:
        return !reference.isEmpty() && blockEditor.isEmpty();
    // Unlike the cases above, this one ignores the block editor. The top entry of the stack
    // decides, and one of another type fails the cast and disables the action.
    case kEditingBlockInPlace: {
        if (reference.isEmpty())
            return false;
        CLuHistoryStack* edits = database->GetHistoryStack(CLuRefEditSettings::kStackName);
        // A missing or empty stack holds no edit, and so no block edited in place.
        const auto* settings = edits ? dynamic_cast<const CLuRefEditSettings*>(edits->Top()) : nullptr;
        return settings && !settings->IsXref();
    }
    case kVisibilityStates6:
    case kVisibilityStates7:
    case kVisibilityStates8:
    case kVisibilityStates9:
        if (blockEditor.isEmpty())
            return std::nullopt;
        return showsVisibilityStates();
    }
    return std::nullopt;
}

void CLuComponentControl::UpdateInternal()
{
    if (const std::optional<bool> enabled = enabledState())
        setEnabled(*enabled);
}

void CLuComponentControl::BeginQuiescentState()
{
    CLuUIControl::BeginQuiescentState();
    UpdateInternal();
}

void CLuComponentControl::OnTriggered()
{
    runDefinition(*this);
}

CLuKPDimensionFeaturesControl::CLuKPDimensionFeaturesControl(QObject* parent, CLuUIItemDefinition* definition,
                                                             Action action)
    : QAction(parent), CLuUIControl(nullptr, true), m_eAction(action)
{
    takeDefinition(*this, definition);
    if (definition)
        connect(this, &QAction::triggered, this, &CLuKPDimensionFeaturesControl::OnTriggered);
    UpdateInternal();
}

void CLuKPDimensionFeaturesControl::UpdateInternal()
{
    if (m_eAction != kArrangement && m_eAction != kSecondFeature)
        return;
    const CLuDimBoundingBoxes* service = GetLuDimBoundingBoxes();
    const bool available = service && (m_eAction == kArrangement ? service->IsArrangementAvailable()
                                                                 : service->IsSecondFeatureAvailable());
    const CLuDatabase* database = GetLuDatabase();
    setVisible(available);
    // An available feature without a drawing is shown but disabled; the test of database keeps a
    // null one from reaching AppliesTo.
    setEnabled(available && database && service->AppliesTo(database));
}

void CLuKPDimensionFeaturesControl::OnTriggered()
{
    runDefinition(*this);
}
