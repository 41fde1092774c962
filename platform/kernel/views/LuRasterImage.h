#pragma once

#include "sdk/runtime/OdRxObject.h"

#include <QImage>

/// Pixels that a host hands to the library.
class CLuRasterImage : public OdRxObject {
    ODRX_DECLARE_MEMBERS(CLuRasterImage);

    const QImage& GetImage() const { return m_image; }
    void SetImage(const QImage& image) { m_image = image; }

private:
    QImage m_image;
};
