/*
 * Makes preview widgets whose shared pointer deletes through a QPointer. That pointer turns null
 * once a Qt parent has deleted the widget, so the second deletion does nothing.
 */
#include "widgets/previews/LuItemPreviewWidgetFactory.h"

#include "core/host/LuItemPreviewFactory.h"
#include "widgets/previews/LuItemPreviewWidget.h"

#include <QPointer>

std::shared_ptr<LuCommonFile::UI::IPreview> CLuItemPreviewWidgetFactory::CreateInternal()
{
    const QPointer<CLuItemPreviewWidget> widget = new CLuItemPreviewWidget;
    return {widget.data(), [widget](const void*) { delete widget.data(); }};
}

std::unique_ptr<LuCommonFile::UI::IPreviewFactory> makeItemPreviewFactory()
{
    return std::make_unique<CLuItemPreviewWidgetFactory>();
}
