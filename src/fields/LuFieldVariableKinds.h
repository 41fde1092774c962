#pragma once

#include "fields/LuDlgField.h"

/// Sets the value kind of each system variable that has one, over what is there.
void addFieldVariableKinds(QMap<QString, CLuDlgField::EWidgetVarType>& kinds);
