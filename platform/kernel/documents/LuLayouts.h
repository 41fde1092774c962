#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/runtime/OdResult.h"
#include "sdk/runtime/OdString.h"

class OdDbDatabase;

/// The application's calls on the sheets of a drawing, by name. Names ignore letter case, as the layout dictionary
/// does. Refusals are thrown as OdError.
namespace LuLayouts {

/// Codes of a refused rename, which callers turn into their messages.
constexpr OdResult kModelKeepsItsName = static_cast<OdResult>(235);
constexpr OdResult kInvalidName = static_cast<OdResult>(236);
constexpr OdResult kNameInUse = static_cast<OdResult>(237);

/// The characters that no sheet name may hold.
inline const OdString kInvalidCharacters = QStringLiteral("<>/\\\":;?*|,=`\t");
/// Empty, or holding one of the characters above.
bool IsInvalidName(const OdString& name);

/// Null when no layout has the name.
OdDbObjectId Find(const OdDbDatabase& database, const OdString& name);
/// A sheet, with its block, as the last tab, with no paper yet. Throws eInvalidInput for an empty name, eDuplicateKey
/// for one in use.
OdDbObjectId Create(OdDbDatabase& database, const OdString& name);
/// Throws eKeyNotFound when no layout has the name.
void MakeCurrent(OdDbDatabase& database, const OdString& name);
/// Erases a sheet with its block and contents. Throws eKeyNotFound, and eNotApplicable for the model and the current
/// sheet.
void Delete(OdDbDatabase& database, const OdString& name);
/// Throws kModelKeepsItsName, kInvalidName, kNameInUse (another layout has it), or eKeyNotFound for an old name that
/// no layout has; then nothing has changed.
void Rename(OdDbDatabase& database, const OdString& oldName, const OdString& newName);

} // namespace LuLayouts
