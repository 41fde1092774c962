#pragma once

#include "sdk/entities/blocks/OdDbBlockReference.h"

class CLuCommandContext;
class CLuUserIO;

/// Asks for the values of a new reference's attributes, except the preset ones, unless ATTREQ is off. With `verify`,
/// the verifiable ones are asked for a second time. Returns a LuResult; only with kNormal has any value been written.
///
/// Values are asked for on the command line only. When ATTDIA or `forceDialog` wants a dialog, it says so and fails.
int AttDefHandling(OdDbBlockReferencePtr reference, CLuUserIO* io, bool verify, bool forceDialog,
                   CLuCommandContext* context);
