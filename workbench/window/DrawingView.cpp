/*
 * Connects a widget to its document's input context: mouse, wheel and leave events go in, and
 * repaint requests come back as update(), which leads to Paint. Key events go to the focus proxy
 * instead. Once retire() has cleared the document pointer, events get only QWidget's default
 * handling and nothing is painted.
 */
#include "workbench/window/DrawingView.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/views/LuViewManager.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

namespace workbench {

DrawingView::DrawingView(CLuDocument& document, QWidget* keyboard) : m_document(&document)
{
    // Qt does not clear the background first, so Paint has to fill the whole exposed area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::BlankCursor);
    setFocusPolicy(Qt::ClickFocus);
    setFocusProxy(keyboard);
    setContextMenuPolicy(Qt::PreventContextMenu);
    connect(document.GetInputContext(), &CLuInputContext::repaintNeeded, this, qOverload<>(&QWidget::update));
    document.SetViewWidget(this);
}

void DrawingView::retire()
{
    // Cleared at once because deletion waits for the event loop, and events can still arrive until
    // then.
    m_document = nullptr;
    deleteLater();
}

bool DrawingView::event(QEvent* event)
{
    if (!m_document)
        return QWidget::event(event);

    CLuInputContext& input = *m_document->GetInputContext();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        input.ProcessMouseEvent(*static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::Wheel:
        input.ProcessWheelEvent(*static_cast<QWheelEvent*>(event));
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return QApplication::sendEvent(focusProxy(), event);
    case QEvent::Leave:
        input.ProcessLeave();
        break;
    case QEvent::Resize:
        m_document->GetViewManager()->SetSize(size(), devicePixelRatioF());
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void DrawingView::paintEvent(QPaintEvent*)
{
    if (!m_document)
        return;
    QPainter painter(this);
    m_document->GetInputContext()->Paint(painter);
}

} // namespace workbench
