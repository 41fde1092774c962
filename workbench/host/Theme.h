#pragma once

#include <QIcon>

namespace workbench {

/// Gives the whole application the colours of the theme that the system services name.
void applyTheme();

/// The workbench's picture of that name, in the theme's colours; null when there is none.
QIcon themedIcon(const QString& name);

} // namespace workbench
