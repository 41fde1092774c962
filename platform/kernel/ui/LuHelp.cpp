/*
 * Looks the page up through the services and opens it as a local file; an empty path never reaches
 * the desktop.
 */
#include "kernel/ui/LuHelp.h"

#include "kernel/services/LuSystemServices.h"

#include <QDesktopServices>
#include <QUrl>

bool CLuUtils::OpenHelpTopic(int topic)
{
    const CLuString page = GetLuSystemServices()->FindFile(QString("help/%1.html").arg(topic));
    return !page.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(page));
}
