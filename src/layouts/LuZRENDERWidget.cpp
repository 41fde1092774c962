/*
 * Renders a drawing to an image through a vectorisation device and paints that image over the
 * whole widget. Each repaint sizes the device and renders afresh, so the wheel handler only has to
 * change the device's current view and ask for an update. Without a device the widget shows the
 * plain model background and the wheel moves nothing. Saving grabs the widget itself, so the
 * bitmap holds what a repaint shows.
 */
#include "layouts/LuZRENDERWidget.h"

#include "core/views/LuMouseWheelAccumulator.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "kernel/views/LuDisplayColors.h"
#include "sdk/geometry/OdGePlane.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>

namespace {

CLuDatabase* ActiveDrawing()
{
    const CLuDocument* document = ACTIVE_DOCUMENT();
    return document ? document->GetDatabase() : nullptr;
}

} // namespace

CLuZRENDERWidget::CLuZRENDERWidget(QWidget* parent, Qt::WindowFlags flags)
    : QWidget(parent, flags), m_device(CLuVectorizeDevice::Create(ActiveDrawing()))
{
    setCursor(Qt::BlankCursor);
    setAttribute(Qt::WA_MouseTracking);
    // The device's picture is painted whole.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

CLuZRENDERWidget::~CLuZRENDERWidget()
{
    if (m_device)
        m_device->CleanUp();
}

// Returns true for null as well, when nothing changes. The old device is cleaned up before its
// pointer is replaced.
bool CLuZRENDERWidget::Initialize(CLuDatabase* database)
{
    if (database) {
        m_database = database;
        if (m_device)
            m_device->CleanUp();
        m_device = CLuVectorizeDevice::Create(database);
        update();
    }
    return true;
}

// Null without a device. The device takes the widget's current size here, so no resize handler is
// needed.
QImage CLuZRENDERWidget::Picture() const
{
    const QColor background = GetLuDisplayColors()->GetModelBackgroundColor();
    if (!m_device)
        return {};
    m_device->Resize(size());
    return m_device->Render(background);
}

void CLuZRENDERWidget::paintEvent(QPaintEvent* event)
{
    event->accept();
    QPainter painter(this);
    const QImage picture = Picture();
    // The widget is marked opaque, so Qt does not erase it first: without a picture the background
    // must be filled here.
    if (picture.isNull())
        painter.fillRect(rect(), GetLuDisplayColors()->GetModelBackgroundColor());
    else
        painter.drawImage(QPointF(), picture);
}

void CLuZRENDERWidget::wheelEvent(QWheelEvent* event)
{
    QWidget::wheelEvent(event);
    CLuView* view = m_device ? m_device->GetCurrentView() : nullptr;
    if (!view)
        return;
    const QPointF pixel = event->position().toPoint();
    // Square to the direction of view, through the target: the eye itself has no pixel to be seen at.
    const OdGeVector3d up = view->GetUpVector();
    const OdGePlane plane(view->GetTarget(), view->GetViewDirection().crossProduct(up), up);
    // Empty when the pixel has no point on the plane; the zoom then goes ahead without the
    // correction below.
    const std::optional<OdGePoint3d> before = view->ScreenToPlane(pixel, plane);
    const QPointF under = before ? view->WorldToScreen(*before) : pixel;
    const double factor = TakeWheelZoomFactor(event->angleDelta().y(), CLuMouseWheelAccumulator::kDrawableWindow);
    view->Zoom(factor);
    const std::optional<OdGePoint3d> after = view->ScreenToPlane(under, plane);
    // The zoom moved another point of the plane under the cursor. The difference, a world vector,
    // is turned into eye coordinates and passed negated to bring the first point back.
    if (before && after)
        view->Dolly(-(view->GetWorldToEyeTransform() * (*after - *before)));
    update();
}

void CLuZRENDERWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->buttons().testFlag(Qt::MiddleButton))
        SavePicture();
}

void CLuZRENDERWidget::mouseMoveEvent(QMouseEvent*)
{
    update();
}

void CLuZRENDERWidget::SavePicture()
{
    CLuApplicationFrame* frame = GetLuSystemServices()->GetMainFrame();
    if (!frame)
        return;
    // The window's id: a widget of its own id would have to become a native window first.
    const QString path = frame->ChooseFileOver(effectiveWinId(), QCoreApplication::translate("QWidget", "Save Bitmap"),
                                               {}, QCoreApplication::translate("QWidget", "Bitmaps (*.bmp)"), true);
    if (path.isEmpty())
        return;
    // With a null format Qt chooses the file format by the suffix of the path.
    if (!grab().save(path, nullptr))
        GetLuSystemServices()->MessageBox(
            QCoreApplication::translate("QWidget", "The picture could not be saved to %1.").arg(path), {},
            LuMessageFlag::kOk | LuMessageFlag::kError);
}
