#include "controls/colour/LuQtStandardColorComboBox.h"
#include "controls/layers/LuQtDetailedLayerComboBox.h"
#include "controls/layers/LuQtDetailedLayerStateComboBox.h"
#include "workbench/host/Feature.h"

#include <QMainWindow>
#include <QToolBar>

namespace workbench {
namespace {

/// The boxes of the properties tool bar, from left to right. Each follows the active drawing and its selection: it
/// shows the value of the selected objects, or the drawing's setting for new ones, and a choice sets that.
using MakeBox = QWidget* (*)(QWidget* toolbar);

QWidget* colorBox(QWidget* toolbar)
{
    return new CLuQtStandardColorComboBox(toolbar, nullptr, true);
}

QWidget* layerBox(QWidget* toolbar)
{
    auto* box = new CLuQtDetailedLayerComboBox(toolbar, nullptr, true, true);
    box->setObjectName("layers");
    return box;
}

QWidget* layerStateBox(QWidget* toolbar)
{
    return new CLuQtDetailedLayerStateComboBox(toolbar, nullptr, true);
}

constexpr MakeBox kBoxes[] = {colorBox, layerBox, layerStateBox};

void addPropertiesToolbar(QMainWindow& window)
{
    auto* toolbar = new QToolBar(QObject::tr("Properties"), &window);
    toolbar->setObjectName("properties");
    toolbar->setFocusPolicy(Qt::NoFocus);
    for (const MakeBox make : kBoxes)
        toolbar->addWidget(make(toolbar));
    window.addToolBar(Qt::TopToolBarArea, toolbar);
}

const Feature propertiesToolbar({.furnish = addPropertiesToolbar});

} // namespace
} // namespace workbench
