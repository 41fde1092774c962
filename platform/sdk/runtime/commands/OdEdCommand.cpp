/*
 * Supplies the runtime class members of commands and contexts, and the default local name.
 */
#include "sdk/runtime/commands/OdEdCommand.h"

#include "sdk/runtime/OdRxClass.h"
#include "sdk/runtime/commands/OdEdCommandContext.h"

ODRX_DEFINE_MEMBERS(OdEdCommand, OdRxObject);
ODRX_DEFINE_MEMBERS(OdEdCommandContext, OdRxObject);

OdString OdEdCommand::localName() const
{
    // Removes all leading underscores, not just one.
    return globalName().trimLeft(QStringLiteral("_"));
}
