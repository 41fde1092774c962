#pragma once

#include "kernel/files/LuCommonFileItem.h"
#include "kernel/files/LuPreviewBitmap.h"

#include <QTimer>

#include <vector>

/// A file or folder of this computer. It must be held by a shared pointer.
class CLuLocalFileItem : public LuCommonFile::IItem, public std::enable_shared_from_this<CLuLocalFileItem> {
public:
    explicit CLuLocalFileItem(const CLuString& path);

    Type GetType() const override;
    QImage GetPreview() const override { return m_bitmap.GetImage(); }
    bool RequestPreview(LuCommonFile::IItemReactor* reactor) override;
    void CancelPreview(LuCommonFile::IItemReactor* reactor) override;

private:
    void LoadAndAnswer();

    CLuString m_path;
    CLuPreviewBitmap m_bitmap;
    QTimer m_delay;
    std::vector<LuCommonFile::IItemReactor*> m_waiting;
};
