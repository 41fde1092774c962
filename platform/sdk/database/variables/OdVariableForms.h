#pragma once

#include "sdk/database/values/OdResBuf.h"
#include "sdk/database/variables/OdVariableInfo.h"

/// A variable's value in the forms in which it leaves the program: the item that the user sees, and text for settings.
///
/// The database serves to look up names, and may be null for a variable that holds no id. Reading throws
/// eWrongValueType, eInvalidInput or eKeyNotFound.
namespace OdVariableForms {

OdResBufPtr toItem(const OdVariableInfo& variable, const OdVariableValue& value);
OdVariableValue fromItem(const OdVariableInfo& variable, const OdResBuf& item, OdDbDatabase* database);

/// Numbers keep all their digits, and points are "x,y,z".
OdString toText(const OdVariableInfo& variable, const OdVariableValue& value);
OdVariableValue fromText(const OdVariableInfo& variable, const OdString& text, OdDbDatabase* database);

} // namespace OdVariableForms
