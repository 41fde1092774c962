/*
 * Maps an icon's enum value to its picture by position, so kPaths must follow the order of Icon:
 * kUcsTop, 2, picks top.png.
 */
#include "controls/LuControlIcons.h"

QIcon CLuControlIcons::icon(Icon which)
{
    static const char* const kPaths[] = {
        ":/images/ucs/ucs_unnamed.png", ":/images/ucs/ucs_named.png", ":/images/ucs/top.png",
        ":/images/ucs/bottom.png",      ":/images/ucs/left.png",      ":/images/ucs/right.png",
        ":/images/ucs/front.png",       ":/images/ucs/back.png",      ":/images/styles/annotative.png",
        ":/images/styles/plain.png",
    };
    return QIcon(QString::fromLatin1(kPaths[which]));
}
