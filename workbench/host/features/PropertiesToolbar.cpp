#include "controls/colour/LuQtStandardColorComboBox.h"
#include "controls/layers/LuQtDetailedLayerComboBox.h"
#include "controls/layers/LuQtDetailedLayerStateComboBox.h"
#include "controls/linetypes/LuQtLineTypeComboBox.h"
#include "controls/lineweights/LuQtLineWeightCombobox.h"
#include "controls/scales/LuQtScaleListCombobox.h"
#include "controls/styles/LuQtNamedStyleCombobox.h"
#include "controls/ucs/LuCCSComboBox.h"
#include "controls/undo/LuUndoRedoControl.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuUIManager.h"
#include "properties/boxes/LuQtPlotStylePropertiesComboBox.h"
#include "workbench/host/Feature.h"
#include "workbench/host/Theme.h"

#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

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

MacroContext g_macros;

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
    manager->AddCustomizationItem("MAIN", "ID_UNDO", macroItem("Undo", "Takes back the last step", "^C^C_U"))
        ->SetIcon(themedIcon("u"));
    manager
        ->AddCustomizationItem("MAIN", "ID_REDO",
                               macroItem("Redo", "Repeats the step that was last taken back", "^C^C_REDO"))
        ->SetIcon(themedIcon("redo"));
    return nullptr;
}

/// An undo or redo button with the drop-down list of the history.
QToolButton* historyButton(QWidget* toolbar, const char* item, bool redo)
{
    auto* definition = GetLuSystemServices()->GetUIManager()->FindCustomizationItem("MAIN", item);
    auto* action = new CLuUndoRedoControl(toolbar, definition, redo);
    action->setText(definition->GetText());

    auto* popup = new QMenu(toolbar);
    auto* panel = new QWidget(popup);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* list = new QListWidget(panel);
    list->setMouseTracking(true);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    auto* count = new QPushButton(panel);
    count->setFlat(true);
    // The control makes the drop-down as high as the list and the button's minimum height, with nothing between
    // them: that height must hold the button whole, and the drop-down's own frame.
    const int frame = 2 * (popup->style()->pixelMetric(QStyle::PM_MenuVMargin, nullptr, popup) +
                           popup->style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, popup));
    count->setMinimumHeight(count->sizeHint().height() + frame);
    layout->addWidget(list);
    layout->addWidget(count);
    auto* holder = new QWidgetAction(popup);
    holder->setDefaultWidget(panel);
    popup->addAction(holder);

    action->m_pPopupWidget = popup;
    action->m_pListWidget = list;
    action->m_pCountButton = count;
    QObject::connect(list, &QListWidget::itemEntered, action, &CLuUndoRedoControl::onItemEntered);
    QObject::connect(list, &QListWidget::currentRowChanged, action, &CLuUndoRedoControl::onCurrentRowChanged);
    QObject::connect(list, &QListWidget::clicked, action,
                     redo ? &CLuUndoRedoControl::OnRedoActionClicked : &CLuUndoRedoControl::OnUndoActionClicked);
    QObject::connect(popup, &QMenu::aboutToShow, action, &CLuUndoRedoControl::onShow);

    auto* button = new QToolButton(toolbar);
    button->setDefaultAction(action);
    button->setMenu(popup);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    return button;
}

/// The scale box, which the host enables again when a sheet becomes current.
class ScaleBox : public CLuQtScaleListCombobox {
public:
    explicit ScaleBox(QWidget* toolbar) : CLuQtScaleListCombobox(toolbar, nullptr, true) {}

    void headerSysVarChanged(const OdDbDatabase* database, const OdString& name) override
    {
        if (name == QLatin1String("TILEMODE") || name == QLatin1String("CTAB"))
            setEnabled(!static_cast<const CLuDatabase*>(database)->IsModelLayoutActive());
        CLuQtScaleListCombobox::headerSysVarChanged(database, name);
    }
};

/// The boxes of the properties tool bar, from left to right. Each follows the active drawing and its selection: it
/// shows the value of the selected objects, or the drawing's setting for new ones, and a choice sets that.
using MakeBox = QWidget* (*)(QWidget* toolbar);

/// Wide enough for the names that a box usually shows.
QComboBox* sized(QComboBox* box, int characters)
{
    box->setMinimumContentsLength(characters);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return box;
}

QWidget* colorBox(QWidget* toolbar)
{
    auto* box = sized(new CLuQtStandardColorComboBox(toolbar, nullptr, true), 10);
    box->setObjectName("colors");
    return box;
}

QWidget* layerBox(QWidget* toolbar)
{
    auto* box = new CLuQtDetailedLayerComboBox(toolbar, nullptr, true, true);
    box->setObjectName("layers");
    return box;
}

QWidget* layerStateBox(QWidget* toolbar)
{
    auto* box = new CLuQtDetailedLayerStateComboBox(toolbar, nullptr, true);
    box->setMinimumWidth(200);
    return box;
}

QWidget* undoButton(QWidget* toolbar)
{
    return historyButton(toolbar, "ID_UNDO", false);
}

QWidget* redoButton(QWidget* toolbar)
{
    return historyButton(toolbar, "ID_REDO", true);
}

QWidget* linetypeBox(QWidget* toolbar)
{
    auto* box = new CLuQtLineTypeComboBox(toolbar, nullptr, true);
    box->m_bShowOther = true;
    return sized(box, 15);
}

QWidget* lineweightBox(QWidget* toolbar)
{
    return sized(new CLuQtStandardLineWeightCombobox(toolbar, nullptr), 8);
}

/// The palette's print style box stands on the tool bar too: with no palette to write through, it writes to the
/// selected objects, or sets CPLOTSTYLE.
QWidget* printStyleBox(QWidget* toolbar)
{
    auto* box = new CLuQtPlotStylePropertiesComboBox(true, true, toolbar, nullptr, true, nullptr);
    box->setObjectName("printStyles");
    return sized(box, 10);
}

template <class Box>
QWidget* styleBox(QWidget* toolbar)
{
    return sized(new Box(toolbar, nullptr, true), 8);
}

QWidget* scaleBox(QWidget* toolbar)
{
    return sized(new ScaleBox(toolbar), 8);
}

QWidget* coordinateSystemBox(QWidget* toolbar)
{
    return new CLuCCSComboBox(toolbar);
}

constexpr MakeBox kBoxes[] = {undoButton, redoButton, colorBox, layerBox, linetypeBox, lineweightBox, printStyleBox};

/// The boxes of the styles tool bar, below it; the layer states end it, so that both rows leave room at 1280
/// pixels.
constexpr MakeBox kStyleBoxes[] = {styleBox<CLuQtTextStyleCombobox>,
                                   styleBox<CLuQtDimStyleCombobox>,
                                   styleBox<CLuQtMleaderStyleCombobox>,
                                   styleBox<CLuQtTableStyleCombobox>,
                                   styleBox<CLuQtRichLineStyleCombobox>,
                                   scaleBox,
                                   coordinateSystemBox,
                                   layerStateBox};

template <std::size_t count>
void addToolbarBelow(QMainWindow& window, const QString& title, const char* name, const MakeBox (&boxes)[count])
{
    auto* toolbar = new QToolBar(title, &window);
    toolbar->setObjectName(name);
    toolbar->setFocusPolicy(Qt::NoFocus);
    for (const MakeBox make : boxes)
        toolbar->addWidget(make(toolbar));
    window.addToolBarBreak(Qt::TopToolBarArea);
    window.addToolBar(Qt::TopToolBarArea, toolbar);
}

void addPropertiesToolbar(QMainWindow& window)
{
    addToolbarBelow(window, QObject::tr("Properties"), "properties", kBoxes);
    addToolbarBelow(window, QObject::tr("Styles"), "styles", kStyleBoxes);
}

const Feature propertiesToolbar({.start = declareItems, .furnish = addPropertiesToolbar});

} // namespace
} // namespace workbench
