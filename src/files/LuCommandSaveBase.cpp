#include "files/LuCommandSaveBase.h"

bool CLuCommandSaveBase::m_bSavingTemplateFile = false;
