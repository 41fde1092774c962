#pragma once

#include <QIcon>

/// The pictures of the controls that show the drawing's settings.
namespace CLuControlIcons {

enum Icon {
    kUcsUnnamed,
    kUcsNamed,
    kUcsTop,
    kUcsBottom,
    kUcsLeft,
    kUcsRight,
    kUcsFront,
    kUcsBack,
    kAnnotativeStyle,
    kPlainStyle,
};

QIcon icon(Icon which);

} // namespace CLuControlIcons
