#pragma once

#include "kernel/core/LuString.h"

#include <memory>

class QWidget;

namespace LuCommonFile {
class IItem;
}

namespace LuCommonFile::UI {

/// The pane of the file dialog that shows the chosen item.
class IPreview {
public:
    virtual ~IPreview() = default;

    virtual bool SetItem(std::shared_ptr<IItem> item) = 0;
    /// Shown while there is no item.
    virtual bool SetPlaceholderText(const CLuString& text) = 0;
    virtual QWidget* GetLuWidget() = 0;
};

/// Gives file dialogs their preview for as long as it lives. Of several, the newest does.
class IPreviewFactory {
public:
    IPreviewFactory();
    IPreviewFactory(const IPreviewFactory&) = delete;
    IPreviewFactory& operator=(const IPreviewFactory&) = delete;
    virtual ~IPreviewFactory();

    /// Null when there is no factory.
    static std::shared_ptr<IPreview> Create();

    virtual std::shared_ptr<IPreview> CreateInternal() = 0;
};

} // namespace LuCommonFile::UI
