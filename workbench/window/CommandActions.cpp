#include "workbench/window/CommandActions.h"

#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/input/LuRequest.h"
#include "kernel/input/LuUserIO.h"
#include "workbench/host/CommandGroup.h"
#include "workbench/host/DrawingFiles.h"
#include "workbench/host/Theme.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

namespace workbench {
namespace {

QKeySequence shortcutOf(const QString& command)
{
    static const QMap<QString, QString> kShortcuts{
        {"NEW", "Ctrl+N"},
        {"OPEN", "Ctrl+O"},
        {"SAVE", "Ctrl+S"},
        {"SAVEAS", "Ctrl+Shift+S"},
        {"CLOSE", "Ctrl+W"},
        {"QUIT", "Ctrl+Q"},
        {"U", "Ctrl+Z"},
        {"REDO", "Ctrl+Y"},
        {"HELP", "F1"},
        {"PROPERTIES", "Ctrl+1"},
        {"CUTCLIP", "Ctrl+X"},
        {"COPYCLIP", "Ctrl+C"},
        {"COPYBASE", "Ctrl+Shift+C"},
        {"PASTECLIP", "Ctrl+V"},
        {"PASTEBLOCK", "Ctrl+Shift+V"},
    };
    return kShortcuts.value(command);
}

void start(const Command& command)
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    const CLuRequest* request = document ? document->GetUserIO()->GetRequest() : nullptr;
    const bool takesCommands =
        request && request->kind != CLuRequest::Kind::String && request->kind != CLuRequest::Kind::FileName;
    if (takesCommands && command.flags & OdEdCommand::kTransparent)
        document->GetInputQueue()->Push(CLuAnswer::Typed(QString("'_") + command.name));
    else
        startAfresh({CLuAnswer::Typed(QString("_") + command.name)});
}

} // namespace

CommandActions::CommandActions(QMainWindow& window, std::function<bool()> quitting) : m_quitting(std::move(quitting))
{
    QToolBar* toolbar = window.addToolBar("Commands");
    toolbar->setObjectName("commands");
    toolbar->setMovable(false);
    toolbar->setIconSize({24, 24});

    QMenu* menu = nullptr;
    bool separatorOwed = false;
    for (const CommandGroup* group : CommandGroup::all()) {
        if (const QString title = QString('&') + group->title(); !menu || menu->title() != title) {
            menu = window.menuBar()->addMenu(title);
            separatorOwed = !toolbar->actions().isEmpty();
        }
        menu->addSeparator();
        for (const Command& command : group->commands()) {
            if (!*command.label)
                continue;
            QAction* action = menu->addAction(command.label, &window, [this, &command] {
                if (command.run == quitProgram)
                    quit();
                else
                    start(command);
            });
            action->setObjectName(command.name);
            action->setShortcut(shortcutOf(command.name));
            action->setStatusTip(command.help);
            action->setToolTip(QString("%1 (%2)").arg(action->iconText(), command.name));
            action->setIcon(themedIcon(action->objectName().toLower()));
            if (action->icon().isNull())
                continue;
            if (std::exchange(separatorOwed, false))
                toolbar->addSeparator();
            toolbar->addAction(action);
            m_actions.push_back(action);
        }
    }
}

void CommandActions::paintIcons()
{
    for (QAction* action : m_actions)
        action->setIcon(themedIcon(action->objectName().toLower()));
}

void CommandActions::quit()
{
    // Begun anew, a second quit would come after the first had ended, and ask again: about drawings whose changes had
    // been discarded, behind a window that had closed, or after the user had cancelled quitting.
    if (!m_quitWaits.expired() || (m_quitting && m_quitting()))
        return;
    m_quitWaits = startAfresh({CLuAnswer::Typed("_QUIT")});
}

std::weak_ptr<const void> startAfresh(const std::vector<CLuAnswer>& answers)
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    if (!document)
        return {};
    CLuCommandState* commands = document->GetCommandState();
    CLuInputQueue* queue = document->GetInputQueue();
    if (!commands->IsBusy()) {
        queue->Push(answers);
        return {};
    }

    // Held by the connection alone, which lets it go once it has given the answers, or with the document.
    auto once = std::make_shared<QMetaObject::Connection>();
    const std::weak_ptr<const void> waits = once;
    *once = QObject::connect(commands, &CLuCommandState::settled, queue, [=]() mutable {
        // To the drawing shown by then: what was cancelled may have gone on to another drawing, and begun behind it,
        // a command would work in the drawing shown as if it were its own.
        if (CLuDocument* shown = ACTIVE_DOCUMENT())
            shown->GetInputQueue()->Push(answers);
        QObject::disconnect(*once);
        once.reset();
    });
    commands->CancelAll();
    return waits;
}

} // namespace workbench
