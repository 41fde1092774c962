#pragma once

#include "sdk/entities/blocks/OdDbBlockReference.h"

#include <functional>

class CLuCommandContext;
class CLuUserIO;

/// Asks for the values of a new reference's attributes, except the preset ones, unless ATTREQ is off. With `verify`,
/// the verifiable ones are asked for a second time. Returns a LuResult; only with kNormal has any value been written.
///
/// When ATTDIA or `forceDialog` wants a dialog, the values are edited in the dialog that the library offers; without
/// one it says so and fails.
int AttDefHandling(OdDbBlockReferencePtr reference, CLuUserIO* io, bool verify, bool forceDialog,
                   CLuCommandContext* context);

/// Edits the values of a new reference's attributes in a dialog, and returns a LuResult: kError when the user cancels,
/// with nothing changed. The context, which may be null, is the command's. The library's attribute editor offers
/// itself. Returns the dialog that was offered before.
using AttributeValuesDialog =
    std::function<int(OdDbBlockReferencePtr reference, CLuUserIO* io, CLuCommandContext* context)>;
AttributeValuesDialog SetAttributeValuesDialog(AttributeValuesDialog dialog);
