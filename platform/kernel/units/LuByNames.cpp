/*
 * Converts the three reserved names both ways by searching one table of stored names and comparing
 * without regard to case.
 */
#include "kernel/units/LuByNames.h"

#include <QCoreApplication>

namespace {

const char* const kByNames[] = {
    QT_TRANSLATE_NOOP("CLuUtils", "ByLayer"),
    QT_TRANSLATE_NOOP("CLuUtils", "ByBlock"),
    QT_TRANSLATE_NOOP("CLuUtils", "ByColor"),
};

} // namespace

CLuString CLuUtils::cvtByNameToDisplayName(const CLuString& name)
{
    for (const char* stored : kByNames) {
        if (name.compare(QLatin1String(stored), Qt::CaseInsensitive) == 0)
            return QCoreApplication::translate("CLuUtils", stored);
    }
    return name;
}

CLuString CLuUtils::cvtByNameFromDisplayName(const CLuString& display)
{
    for (const char* stored : kByNames) {
        // Translating at lookup time ties this to the current language: a text displayed before a
        // language change may no longer be found.
        if (display.compare(QCoreApplication::translate("CLuUtils", stored), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(stored);
    }
    return display;
}
