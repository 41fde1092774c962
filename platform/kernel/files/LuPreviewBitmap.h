#pragma once

#include "kernel/core/LuString.h"

#include <QImage>

/// The small picture of a drawing file. It is drawn from the file's model space.
class CLuPreviewBitmap {
public:
    /// False for a file that is no drawing, or is too large to read while a person waits.
    bool Load(const CLuString& path);
    /// Null unless the last `Load` succeeded.
    const QImage& GetImage() const { return m_image; }

private:
    QImage m_image;
};
