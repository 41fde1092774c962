/*
 * Renames one block of the drawing. A prompt finds the block, a dialog takes the new name and
 * checks it while it is still open, and only then is the record opened for writing. The checks sit
 * in ValidateInput, so renameBlock uses an accepted name without testing it again.
 */
#include "dialogs/blocks/LuDlgBaseEdit.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymUtil.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

/// Takes a name that no other block has and that a user may give a block.
class BlockNameDialog : public CLuDlgBaseEdit {
public:
    BlockNameDialog(const QString& name, CLuDatabase& database)
        : CLuDlgBaseEdit(GetLuSystemServices()->GetMainWindow(), QObject::tr("Rename Block"), name, {}, nullptr,
                         &database, true),
          m_initial(name)
    {}

    bool ValidateInput(const QString& name) override
    {
        QString complaint;
        // Records are compared, not spellings: a name that leads back to the block being renamed
        // is no clash, so the unchanged name passes too.
        const OdDbObjectId taken = GetDatabase()->findRecord(OdDb::Table::Block, name);
        if (!OdDbSymUtil::isValidSymbolName(name))
            complaint = QObject::tr("\"%1\" is not a valid block name.").arg(name);
        else if (taken && taken != GetDatabase()->findRecord(OdDb::Table::Block, m_initial))
            complaint = QObject::tr("A block named \"%1\" exists already.").arg(name);
        if (complaint.isEmpty())
            return true;
        CLuMessageBox::warning(this, GetLuResources()->GetProductName(), complaint);
        return false;
    }

private:
    QString m_initial;
};

/// The name of a block that a user may rename: no layout, no anonymous block, none of an external reference.
OdDbBlockTableRecordPtr askBlock(CLuUserIO& io, CLuDatabase& database)
{
    // The loop returns only with a block that passed the tests, which is why renameBlock does not
    // check for null.
    for (;;) {
        const CLuString name = askText(io, "Specify name of block to rename");
        const auto block = database.findRecord(OdDb::Table::Block, name).openAs<OdDbBlockTableRecord>();
        // An unknown name gives a null block, so that test has to come first.
        if (block && !block->isLayout() && !block->isAnonymous() && !block->isFromExternalReference())
            return block;
        io.PrintMessage(QString("There is no block \"%1\" to rename.").arg(name.EncodeHTML()));
    }
}

int renameBlock(CLuCommandContext& context)
{
    CLuDatabase& database = *context.GetDatabase();
    const OdDbBlockTableRecordPtr block = askBlock(*context.GetUserIO(), database);
    BlockNameDialog dialog(block->getName(), database);
    if (dialog.exec() != QDialog::Accepted)
        return LuResult::kCancel;
    // The old name is copied before setName, since the closing message still needs it.
    const CLuString before = block->getName();
    // The comparison is case-sensitive: Door to DOOR goes on to the renaming, while Door to Door
    // ends here and never opens the record for writing.
    if (dialog.GetInput() == QString(before)) {
        context.GetUserIO()->PrintMessage(QString("Block \"%1\" keeps its name.").arg(before.EncodeHTML()));
        return LuResult::kNormal;
    }
    // The record was opened for reading only, and setName needs it open for writing.
    block->upgradeOpen();
    block->setName(dialog.GetInput());
    context.GetUserIO()->PrintMessage(
        QString("Block \"%1\" renamed to \"%2\".").arg(before.EncodeHTML(), CLuString(dialog.GetInput()).EncodeHTML()));
    return LuResult::kNormal;
}

const CommandGroup
    group("Modify", {{"RENAMEBLOCK", "Rename Block...", "Gives a block of the drawing another name", renameBlock}});

} // namespace
} // namespace workbench
