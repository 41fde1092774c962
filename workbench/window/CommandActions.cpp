#include "workbench/window/CommandActions.h"

#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/input/LuRequest.h"
#include "kernel/input/LuUserIO.h"
#include "workbench/host/CommandGroup.h"
#include "workbench/host/Theme.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

#include <string_view>

namespace workbench {
namespace {

QKeySequence shortcutOf(const QString& command)
{
    static const QMap<QString, QString> kShortcuts{
        {"NEW", "Ctrl+N"},   {"OPEN", "Ctrl+O"},       {"SAVE", "Ctrl+S"}, {"SAVEAS", "Ctrl+Shift+S"},
        {"CLOSE", "Ctrl+W"}, {"QUIT", "Ctrl+Q"},       {"U", "Ctrl+Z"},    {"REDO", "Ctrl+Y"},
        {"HELP", "F1"},      {"PROPERTIES", "Ctrl+1"},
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
                // Quit chosen while a quit asks its questions joins it. Begun anew, it would wait for that quit's
                // command and then ask again: about drawings whose changes had been discarded, behind a window that
                // had closed, or after the user had cancelled quitting.
                if (!(m_quitting && m_quitting() && std::string_view(command.name) == "QUIT"))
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

void startAfresh(const std::vector<CLuAnswer>& answers)
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    if (!document)
        return;
    CLuCommandState* commands = document->GetCommandState();
    CLuInputQueue* queue = document->GetInputQueue();
    if (!commands->IsBusy())
        return queue->Push(answers);

    const auto once = std::make_shared<QMetaObject::Connection>();
    *once = QObject::connect(commands, &CLuCommandState::settled, queue, [=] {
        queue->Push(answers);
        QObject::disconnect(*once);
    });
    commands->CancelAll();
}

} // namespace workbench
