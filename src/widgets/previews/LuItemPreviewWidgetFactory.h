#pragma once

#include "kernel/files/LuCommonFilePreview.h"

/// While one lives, file dialogs have a CLuItemPreviewWidget.
class CLuItemPreviewWidgetFactory : public LuCommonFile::UI::IPreviewFactory {
public:
    /// The widget has no parent. If it is given one, whichever owner goes first deletes it.
    std::shared_ptr<LuCommonFile::UI::IPreview> CreateInternal() override;
};
