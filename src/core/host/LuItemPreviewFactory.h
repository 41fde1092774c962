#pragma once

#include <memory>

namespace LuCommonFile::UI {
class IPreviewFactory;
} // namespace LuCommonFile::UI

/// A new factory of the file dialogs' preview pane. The library's widgets make it, so that the start-up need not know
/// them.
std::unique_ptr<LuCommonFile::UI::IPreviewFactory> makeItemPreviewFactory();
