#pragma once

#include "kernel/input/LuAnswer.h"

#include <functional>
#include <vector>

class QAction;
class QMainWindow;

namespace workbench {

/// Gives a window a menu for each title of the command groups, and a toolbar of the commands that have an icon, which
/// is the picture that bears the command's name.
class CommandActions {
public:
    /// `quitting` tells whether the window is asking the questions of a quit: Quit chosen meanwhile joins that quit.
    CommandActions(QMainWindow& window, std::function<bool()> quitting);

    /// After a change of theme.
    void paintIcons();

private:
    std::vector<QAction*> m_actions;
    std::function<bool()> m_quitting;
};

/// Cancels whatever runs in the active document, and then gives it the answers.
void startAfresh(const std::vector<CLuAnswer>& answers);

} // namespace workbench
