#include "files/feed/LuCommandAppCast.h"

#include "files/feed/LuAutoUpdateManager.h"
#include "kernel/core/LuResult.h"

#include <QCoreApplication>

OdString CLuCommandAppCast::localName() const
{
    return QCoreApplication::translate("CLuCommandAppCast", "APPCAST",
                                       "Command Name: Needs to be unique and all uppercase.");
}

int CLuCommandAppCast::Execute(CLuCommandContext*)
{
    GetLuAutoUpdateManager()->StartAppCast(true);
    return LuResult::kNormal;
}
