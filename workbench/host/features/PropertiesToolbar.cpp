#include "controls/colour/LuQtStandardColorComboBox.h"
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

constexpr MakeBox kBoxes[] = {colorBox};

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
