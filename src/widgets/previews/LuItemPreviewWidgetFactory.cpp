#include "widgets/previews/LuItemPreviewWidgetFactory.h"

#include "widgets/previews/LuItemPreviewWidget.h"

#include <QPointer>

std::shared_ptr<LuCommonFile::UI::IPreview> CLuItemPreviewWidgetFactory::CreateInternal()
{
    const QPointer<CLuItemPreviewWidget> widget = new CLuItemPreviewWidget;
    return {widget.data(), [widget](const void*) { delete widget.data(); }};
}
