/*
 * Runs a command's Execute with the kernel's context and turns its result code into a plain return
 * or an exception.
 */
#include "kernel/commands/LuCommand.h"

#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"

void CLuCommand::execute(OdEdCommandContext* context)
{
    CLuCommandContext* kernelContext = GetLuCommandContext(context);
    if (!kernelContext)
        throw OdError_NotThatKindOfClass();

    const int result = Execute(kernelContext);
    if (result == LuResult::kCancel)
        throw OdEdCancel();
    if (result == LuResult::kError)
        throw CLuCommandFailure();
}

// Document number 3 gives "LISP3", no document plain "LISP".
OdString CLuCommand::GetLISPGroupName(const CLuDocument* document)
{
    return document ? QStringLiteral("LISP%1").arg(document->GetNumber()) : QStringLiteral("LISP");
}
