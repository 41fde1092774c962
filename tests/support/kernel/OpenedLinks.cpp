/*
 * Routes addresses of the listed schemes to the slot named "open" from construction until
 * destruction, so that slot's name must stay.
 */
#include "support/kernel/OpenedLinks.h"

#include <QDesktopServices>

namespace {
constexpr const char* kSchemes[] = {"http", "https", "mailto", "file", "smb", "ftp", "javascript"};
}

OpenedLinks::OpenedLinks()
{
    for (const char* scheme : kSchemes)
        QDesktopServices::setUrlHandler(scheme, this, "open");
}

OpenedLinks::~OpenedLinks()
{
    for (const char* scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(scheme);
}
