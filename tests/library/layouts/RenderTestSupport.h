#pragma once

#include "core/host/LuRenderBaseGate.h"
#include "layouts/LuZRENDERWidgetGL.h"

#include <QPainter>

#include <algorithm>

namespace renderTests {

/// The background both engines clear a frame to in these tests.
constexpr QRgb kBackground = 0xff202020;

/// The library's own engines behind a gate whose other operations are none of these tests' business.
struct EngineGate : CLuRenderBaseGate {
    void BeginMultiDraw(CLuTrackerContext*, const OdDbObjectId&, int) override {}
    void EndMultiDraw(CLuTrackerContext*) override {}
    void DrawTripod(CLuTrackerContext*, const OdDbUcs&, QRgb) override {}
    void DrawPaperSpaceIcon(CLuTrackerContext*, QRgb) override {}
};

/// The 3D window with its paints and input handlers open to the tests, as Qt would call them.
class Window : public CLuZRENDERWidgetGL {
public:
    Window() : CLuZRENDERWidgetGL(nullptr, Qt::Window) {}
    using CLuZRENDERWidgetGL::event;
    using CLuZRENDERWidgetGL::mouseMoveEvent;
    using CLuZRENDERWidgetGL::mousePressEvent;
    using CLuZRENDERWidgetGL::mouseReleaseEvent;
    using CLuZRENDERWidgetGL::onCustomContextMenuRequested;
    using CLuZRENDERWidgetGL::onRegenerate;
    using CLuZRENDERWidgetGL::onSwIsometric;
    using CLuZRENDERWidgetGL::resetView;
    using CLuZRENDERWidgetGL::wheelEvent;

    /// A paint onto a picture of the window's size.
    void paint()
    {
        QImage canvas(std::max(width(), 1), std::max(height(), 1), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&canvas);
        PaintFrame(painter);
    }
};

} // namespace renderTests
