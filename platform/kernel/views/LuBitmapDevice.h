#pragma once

#include "sdk/database/OdDbObjectId.h"

#include <QImage>
#include <QRect>
#include <QRgb>

#include <memory>

/// Draws a layout of a drawing that has no document, and no view, into a picture.
class CLuBitmapDevice {
public:
    static std::unique_ptr<CLuBitmapDevice> Create();

    /// The picture's rectangle in pixels.
    void SetOutputRect(const QRect& rect) { m_output = rect; }
    /// An ARGB colour: all bits set is opaque white.
    void SetBackground(QRgb background) { m_background = background; }
    /// The layout, whose block is framed to its extents.
    void SetLayout(OdDbObjectId layoutId) { m_layout = layoutId; }
    /// Draws the layout into a `width` by `height` area at the output rectangle's corner; `transparent` leaves the
    /// background out. Throws OdError where the layout cannot be opened.
    void Render(bool transparent, double width, double height);
    /// Null until rendered.
    const QImage& GetImage() const { return m_image; }

private:
    CLuBitmapDevice() = default;

    QRect m_output{0, 0, 800, 600};
    QRgb m_background = 0xffffffff;
    OdDbObjectId m_layout;
    QImage m_image;
};
