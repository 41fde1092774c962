/*
 * Builds a tool bar with undo and redo buttons, a coordinate system box, and boxes for linetypes,
 * lineweights and named styles. The start step declares the items under fixed IDs in the UI
 * manager, and the furnish step finds them there by the same IDs to make the buttons. So the items
 * must be declared before the tool bar is furnished. All items share one context object, which
 * runs their macros.
 */
#include "controls/linetypes/LuQtLineTypeComboBox.h"
#include "controls/lineweights/LuQtLineWeightCombobox.h"
#include "controls/styles/LuQtNamedStyleCombobox.h"
#include "controls/ucs/LuCCSComboBox.h"
#include "controls/undo/LuUndoRedoControl.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuUIManager.h"
#include "workbench/host/Feature.h"

#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace workbench {
namespace {

/// Runs the macro of a tool bar item.
class MacroContext : public CLuUIContext {
public:
    void OnCommand(const CLuUIItemDefinition* item) override
    {
        GetLuSystemServices()->ExecuteCommand(item->GetMacro());
    }
    CLuUIMenuElement* GetMenuContext(const CLuString&, const OdArray<OdDbObjectId>&) override { return nullptr; }
};

// The item definitions are created with this object's address, so it stands at namespace scope and
// outlives any single call.
MacroContext g_macros;

// The caller gets sole ownership of the definition; declareItems passes it straight on to the UI
// manager. The tip serves as status text too.
std::unique_ptr<CLuUIItemDefinition> macroItem(const CLuString& text, const CLuString& tip, const CLuString& macro)
{
    CLuUIManager* manager = GetLuSystemServices()->GetUIManager();
    std::unique_ptr<CLuUIItemDefinition> item(manager->CreateItemDefinition(manager->NewItemId(), &g_macros));
    item->SetText(text);
    item->SetToolTip(tip);
    item->SetStatusText(tip);
    item->SetMacro(macro);
    return item;
}

Feature::Held declareItems()
{
    CLuUIManager* manager = GetLuSystemServices()->GetUIManager();
    manager->AddCustomizationItem("MAIN", "ID_CCS_W",
                                  macroItem("World", "Returns to the world coordinate system", "^C^C_CCS _World"));
    manager->AddCustomizationItem("MAIN", "ID_UNDO", macroItem("Undo", "Takes back the last step", "^C^C_U"));
    manager->AddCustomizationItem("MAIN", "ID_REDO",
                                  macroItem("Redo", "Repeats the step that was last taken back", "^C^C_REDO"));
    // The items now belong to the UI manager, so there is nothing for the feature to hold.
    return nullptr;
}

/// An undo or redo button with the drop-down list of the history.
QToolButton* historyButton(QToolBar& bar, const char* item, bool redo)
{
    // The result is used without a null check, so the ID must already be declared in "MAIN".
    auto* definition = GetLuSystemServices()->GetUIManager()->FindCustomizationItem("MAIN", item);
    auto* action = new CLuUndoRedoControl(&bar, definition, redo);
    action->setText(definition->GetText());

    auto* popup = new QMenu(&bar);
    auto* panel = new QWidget(popup);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* list = new QListWidget(panel);
    // Without mouse tracking, itemEntered comes only while a mouse button is pressed, and
    // onItemEntered would miss plain hovering.
    list->setMouseTracking(true);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* count = new QPushButton(panel);
    count->setFlat(true);
    layout->addWidget(list);
    layout->addWidget(count);
    // A menu holds actions, not widgets, so the panel goes in through a widget action, which takes
    // ownership of it.
    auto* holder = new QWidgetAction(popup);
    holder->setDefaultWidget(panel);
    popup->addAction(holder);

    // The control works on these three widgets through its own pointers, which are set before any
    // signal can reach its slots.
    action->m_pPopupWidget = popup;
    action->m_pListWidget = list;
    action->m_pCountButton = count;
    QObject::connect(list, &QListWidget::itemEntered, action, &CLuUndoRedoControl::onItemEntered);
    QObject::connect(list, &QListWidget::currentRowChanged, action, &CLuUndoRedoControl::onCurrentRowChanged);
    QObject::connect(list, &QListWidget::clicked, action,
                     redo ? &CLuUndoRedoControl::OnRedoActionClicked : &CLuUndoRedoControl::OnUndoActionClicked);
    QObject::connect(popup, &QMenu::aboutToShow, action, &CLuUndoRedoControl::onShow);

    auto* button = new QToolButton(&bar);
    button->setDefaultAction(action);
    button->setMenu(popup);
    // The button's face triggers the action for one step; only the arrow beside it opens the
    // history.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    bar.addWidget(button);
    return button;
}

void furnishToolbar(QMainWindow& window)
{
    auto* bar = window.addToolBar("Properties");
    // QMainWindow's saveState and restoreState recognise a tool bar by its object name, so a
    // changed name loses its saved place.
    bar->setObjectName("StyleControls");
    historyButton(*bar, "ID_UNDO", false);
    historyButton(*bar, "ID_REDO", true);
    bar->addSeparator();
    bar->addWidget(new CLuCCSComboBox(bar));
    auto* linetypes = new CLuQtLineTypeComboBox(bar, nullptr, true);
    linetypes->m_bShowOther = true;
    bar->addWidget(linetypes);
    bar->addWidget(new CLuQtStandardLineWeightCombobox(bar, nullptr));
    bar->addSeparator();
    bar->addWidget(new CLuQtTextStyleCombobox(bar, nullptr, true));
    bar->addWidget(new CLuQtDimStyleCombobox(bar, nullptr, true));
    bar->addWidget(new CLuQtMleaderStyleCombobox(bar, nullptr, true));
    bar->addWidget(new CLuQtTableStyleCombobox(bar, nullptr, true));
    bar->addWidget(new CLuQtRichLineStyleCombobox(bar, nullptr, true));
}

const Feature styleControls({.order = Feature::kServices, .start = declareItems, .furnish = furnishToolbar});

} // namespace
} // namespace workbench
