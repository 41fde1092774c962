/*
 * Picks one of two fixed colours at each call, so a prompt already built keeps the colours it was
 * built with.
 */
#include "kernel/ui/LuKeywordColors.h"

#include "kernel/services/LuSystemServices.h"

QString CLuUtils::getKwdOptionColor()
{
    return GetLuSystemServices()->IsDarkTheme() ? QStringLiteral("#5eb3ff") : QStringLiteral("#0060c0");
}

QString CLuUtils::getKwdDefaultColor()
{
    return GetLuSystemServices()->IsDarkTheme() ? QStringLiteral("#ffc04d") : QStringLiteral("#a05a00");
}
