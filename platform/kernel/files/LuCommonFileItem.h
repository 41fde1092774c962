#pragma once

#include <QImage>

#include <memory>

namespace LuCommonFile {

class IItem;

/// Hears, on the main thread, what was asked of an item.
class IItemReactor {
public:
    virtual ~IItemReactor() = default;

    /// The item has its picture now, or has found that there is none.
    virtual void OnPreview(std::shared_ptr<IItem> item) = 0;
};

/// An entry of the file dialog.
class IItem {
public:
    enum Type : int { kFolder = 2, kFile = 3, kFileVersion = 5 };

    virtual ~IItem() = default;

    virtual Type GetType() const = 0;
    /// Null until a request has found one.
    virtual QImage GetPreview() const = 0;
    /// True when the reactor will be answered, which is never before this returns.
    virtual bool RequestPreview(IItemReactor* reactor) = 0;
    /// A reactor that may still be answered calls this before it goes away.
    virtual void CancelPreview(IItemReactor* reactor) = 0;
};

} // namespace LuCommonFile
