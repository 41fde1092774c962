#include "core/host/LuCommandsBase.h"

#include "widgets/previews/LuItemPreviewWidgetFactory.h"

#include <memory>

namespace {

std::unique_ptr<CLuItemPreviewWidgetFactory> s_pPreviewFactory;

} // namespace

void InitCommandsBase()
{
    if (!s_pPreviewFactory)
        s_pPreviewFactory = std::make_unique<CLuItemPreviewWidgetFactory>();
}

void UninitCommandsBase()
{
    s_pPreviewFactory.reset();
}
