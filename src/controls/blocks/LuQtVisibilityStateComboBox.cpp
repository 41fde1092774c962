/*
 * Lists the visibility states of the active block and writes a choice back through the block
 * utilities. A row's number is its state's index, so the chosen row is passed on unchanged. The
 * command registration made in the constructor drives the reloads and is dropped when _CBCLOSE
 * starts.
 */
#include "controls/blocks/LuQtVisibilityStateComboBox.h"

#include "controls/LuDrawingComboBox.h"
#include "controls/LuModelessOperation.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/editing/LuCustBlockUtils.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/runtime/commands/OdEdCommand.h"
#include "sdk/runtime/commands/OdEdCommandStack.h"

CLuQtVisibilityStateComboBox::CLuQtVisibilityStateComboBox(QWidget* parent)
    : CLuQtComboBox(parent), m_commands(odedRegCmds()->reactors().subscribe(this))
{
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CLuQtVisibilityStateComboBox::onItemActivated);
    setToolTip(tr("Visibility State Control"));
    if (ACTIVE_DOCUMENT())
        loadItems();
}

OdDbObjectId CLuQtVisibilityStateComboBox::getCurrentBlockId() const
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    const CLuDatabase* database = document ? document->GetDatabase() : nullptr;
    return database ? database->GetActiveBlockId() : OdDbObjectId();
}

void CLuQtVisibilityStateComboBox::loadItems()
{
    // Clearing, filling and selecting would otherwise emit currentIndexChanged, and
    // onItemActivated would set a state during a mere reload.
    const CLuBlockedSignals blocked(this);
    clear();
    const OdDbObjectId block = getCurrentBlockId();
    const CLuCustBlockUtils* utilities = CLuCustBlockUtils::Get();
    // Missing utilities count as 0 states, so the pointer is not null beyond the early return.
    const unsigned states = utilities ? utilities->GetVisibilityStateCount(block) : 0;
    if (states == 0) {
        setEnabled(false);
        return;
    }
    const unsigned current = utilities->GetCurrentVisibilityState(block);
    for (unsigned index = 0; index < states; ++index)
        insertItem(static_cast<int>(index), utilities->GetVisibilityStateName(block, index));
    // With 3 states, a current index of 2 is selected, while 3 or more is passed over.
    if (current < static_cast<unsigned>(count()))
        setCurrentIndex(static_cast<int>(current));
    setEnabled(true);
}

void CLuQtVisibilityStateComboBox::commandWillStart(OdEdCommand* command, OdEdCommandContext*)
{
    if (command->globalName() == QLatin1String("_CBCLOSE"))
        m_commands.reset();
}

void CLuQtVisibilityStateComboBox::onItemActivated(int index)
{
    CLuCustBlockUtils* utilities = CLuCustBlockUtils::Get();
    // A combo box reports -1 when nothing is selected; cast to unsigned, that would be a huge
    // index.
    if (!utilities || index < 0)
        return;
    // Lives to the end of the function, so the end is announced after the state has been set.
    const CLuModelessOperation operation("VISIBILITY_STATE_INDEX");
    utilities->SetCurrentVisibilityState(getCurrentBlockId(), static_cast<unsigned>(index));
}
