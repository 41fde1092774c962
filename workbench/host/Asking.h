#pragma once

#include "kernel/input/LuUserIO.h"
#include "workbench/host/EntityPreview.h"

/// Requests for the answers without which a command cannot go on. They take no Enter, and Escape ends the command
/// with OdEdCancel.
namespace workbench {

/// Passes on any result of a request but kCancel.
int unlessCancelled(int result);

/// With a base point, a rubber band leads from it.
OdGePoint3d askPoint(CLuUserIO& io, const CLuString& prompt, const OdGePoint3d* base = nullptr);
/// Shows the entity under way, and asks again with the complaint after a point that makes none.
OdDbEntityPtr askPointFor(CLuUserIO& io, const CLuString& prompt, const OdGePoint3d& base,
                          const EntityPreview::Maker& make, const CLuString& complaint);
CLuString askText(CLuUserIO& io, const CLuString& prompt);
/// A name that a new record of the table can have.
CLuString askNewName(CLuUserIO& io, const CLuString& prompt, OdDb::Table table);

} // namespace workbench
