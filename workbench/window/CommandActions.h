#pragma once

#include "kernel/input/LuAnswer.h"

#include <functional>
#include <memory>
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

    /// Quits as Quit chosen does: a quit that waits for the command it cancels, or asks its questions, is joined.
    void quit();

private:
    std::vector<QAction*> m_actions;
    std::function<bool()> m_quitting;
    /// Alive while a quit begun here waits for what it cancelled to end.
    std::weak_ptr<const void> m_quitWaits;
};

/// Cancels whatever runs in the active document, and then gives the answers to the document active by then. What it
/// returns is alive while the answers wait for that to end.
std::weak_ptr<const void> startAfresh(const std::vector<CLuAnswer>& answers);

} // namespace workbench
