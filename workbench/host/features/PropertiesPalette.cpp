#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "properties/LuPropertiesWindow.h"
#include "properties/LuPropertyAddionalSelectionEvent.h"
#include "sdk/database/variables/OdVar.h"
#include "workbench/host/CommandGroup.h"
#include "workbench/host/Feature.h"

#include <QAction>
#include <QDockWidget>
#include <QMainWindow>
#include <QShortcut>

namespace workbench {
namespace {

constexpr const char* kDockName = "properties";

/// Hands the palette the updates that a refused write posts to the main window, and the sources of objects of their
/// own (a table being edited) that come and go.
class UpdateRoute : public QObject {
public:
    UpdateRoute(QMainWindow& window, CLuPropertiesWindow& palette) : QObject(&window), m_palette(&palette)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (const auto* source = dynamic_cast<const CLuPropertyAddionalSelectionEvent*>(event)) {
            if (source->type() == CLuPropertyAddionalSelectionEvent::kAdded)
                m_palette->AddSelection(source->GetSelection());
            else
                m_palette->RemoveSelection(source->GetSelection());
            return true;
        }
        if (event->type() != CLuPropertiesWindow::kUpdateEventType)
            return false;
        m_palette->Invalidate();
        return true;
    }

private:
    CLuPropertiesWindow* m_palette;
};

/// The key of the menu's Properties shows the palette, and hides it again while it is shown; the menu and the command
/// only show it. Hidden, it leaves the keyboard with the command line.
void toggleWithTheMenuKey(QMainWindow& window, QDockWidget& dock)
{
    auto* entry = window.findChild<QAction*>("PROPERTIES");
    if (!entry || entry->shortcut().isEmpty())
        return;
    auto* key = new QShortcut(entry->shortcut(), &window);
    entry->setText(QString("%1\t%2").arg(entry->text(), entry->shortcut().toString(QKeySequence::NativeText)));
    entry->setShortcut({});
    QObject::connect(key, &QShortcut::activated, &dock, [entry, &dock] {
        if (!dock.isVisible())
            return entry->trigger();
        dock.hide();
        if (const CLuApplicationFrame* frame = GetLuSystemServices()->GetMainFrame())
            frame->GetFocusWidget()->setFocus(Qt::OtherFocusReason);
    });
}

void addPalette(QMainWindow& window)
{
    auto* dock = new QDockWidget(QObject::tr("Properties"), &window);
    dock->setObjectName(kDockName);
    auto* palette = new CLuPropertiesWindow(dock);
    dock->setWidget(palette);
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    // Whether the palette is open is the application's OPMSTATE: the marker of the point that its navigator stands at
    // is drawn only then.
    QObject::connect(dock, &QDockWidget::visibilityChanged, dock,
                     [](bool visible) { odSetVar(OdVar::OPMSTATE, short(visible ? 1 : 0)); });
    dock->hide();
    new UpdateRoute(window, *palette);
    toggleWithTheMenuKey(window, *dock);
}

const Feature palette({.furnish = addPalette});

int showProperties(CLuCommandContext& context)
{
    QWidget* main = GetLuSystemServices()->GetMainWindow();
    auto* dock = main ? main->findChild<QDockWidget*>(kDockName) : nullptr;
    if (!dock) {
        context.GetUserIO()->PrintMessage(QObject::tr("This window has no properties palette."));
        return LuResult::kError;
    }
    dock->show();
    dock->raise();
    if (auto* palette = qobject_cast<CLuPropertiesWindow*>(dock->widget()))
        palette->ForcedUpdate();
    return LuResult::kNormal;
}

const CommandGroup group("View", {
                                     {"PROPERTIES", "Properties", "Shows the properties of the selected objects",
                                      showProperties, CLuCommand::kTransparent | CLuCommand::kKeepsSelection},
                                 });

} // namespace
} // namespace workbench
