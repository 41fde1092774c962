#pragma once

#include "kernel/core/LuString.h"

class QObject;
class QValidator;

namespace CLuUtils {

/// Whether a user may give a style or another named record this name: not blank, not too long, and without the
/// characters that files and wildcards reserve.
bool IsValidStyleName(const CLuString& name);
/// Refuses those characters as they are typed, and takes an empty or blank text as unfinished.
QValidator* GetTableNameValidator(QObject* parent);

} // namespace CLuUtils
