#include "dimensionpalette/LuDimWidgetIcon.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"

#include <QTimer>

#include <optional>

namespace {

/// The image stands this far right of and above the icon's point, in pixels.
constexpr int kImageOffset = 12;
const OdString kUndoName = "DIMENSION PALETTE";

} // namespace

CLuDimWidgetIcon::CLuDimWidgetIcon() = default;

CLuDimWidgetIcon::~CLuDimWidgetIcon() = default;

std::optional<CLuDimWidgetIcon::ScreenPoints> CLuDimWidgetIcon::screenPointsOf(const CLuTrackerContext* ctx,
                                                                               const OdGePoint3d& location)
{
    if (!ctx || !ctx->GetView())
        return std::nullopt;
    const CLuView& view = *ctx->GetView();
    const CLuInputPointManager* points = ctx->GetInputPointManager();
    const OdGePoint3d cursor = points ? points->GetInputPoint() : OdGePoint3d();
    return ScreenPoints{view.WorldToScreen(location).toPoint(), view.WorldToScreen(cursor).toPoint()};
}

bool CLuDimWidgetIcon::isMouseOverIcon(CLuTrackerContext* ctx, const CLuHitTestInfo* hit)
{
    const auto screen = screenPointsOf(ctx, m_location);
    if (!screen)
        return false;
    const QPoint& i = screen->icon;
    const QPoint& c = screen->cursor;
    const int w = m_image->width();
    const int h = m_image->height();
    if (i.x() + kImageOffset <= c.x() && c.x() <= i.x() + kImageOffset + w && i.y() - kImageOffset - h <= c.y() &&
        c.y() <= i.y() - kImageOffset)
        return true;
    return hit && (m_flags & kHovered) && !hit->WasPressed(Qt::LeftButton) && !hit->WasPressed(Qt::RightButton) &&
           !hit->WasPressed(Qt::MiddleButton) && isPaletteVisible() && isMouseInPaltteAreaAndExtraArea(ctx, hit);
}

bool CLuDimWidgetIcon::isMouseInPaltteAreaAndExtraArea(CLuTrackerContext* ctx, const CLuHitTestInfo*) const
{
    const auto screen = screenPointsOf(ctx, m_location);
    if (!screen)
        return false;
    const int width = getPaletteWidth();
    const int height = getPaletteHeight();
    const int left = screen->icon.x() - width / 2;
    const int top = screen->icon.y() - height - height / 2;
    const QPoint& c = screen->cursor;
    return left <= c.x() && c.x() <= left + 2 * width && top <= c.y() && c.y() <= top + 2 * height;
}

void CLuDimWidgetIcon::processMousePoints(CLuTrackerContext* ctx, const CLuHitTestInfo* hit)
{
    if (m_flags & kDrawn) {
        if (isMouseOverIcon(ctx, hit)) {
            if (const auto screen = screenPointsOf(ctx, m_location))
                m_screenPosition = screen->icon;
            m_flags = eIconWidgetFlags(m_flags | kHovered);
        } else {
            m_flags = eIconWidgetFlags(m_flags & ~kHovered);
        }
    }
    if (!m_busy) {
        showPaletteInternal(false);
        return;
    }
    if ((m_flags & (kHovered | kDrawn)) == kDrawn && isPaletteVisible() && !isWorking())
        hideDimPalette();
}

void CLuDimWidgetIcon::showPaletteInternal(bool hide)
{
    if (!ACTIVE_DOCUMENT())
        return;
    if (hide) {
        hideDimPalette();
        return;
    }
    if ((m_flags & (kHovered | kDrawn)) == (kHovered | kDrawn)) {
        if (!isPaletteVisible())
            showDimPalette();
        return;
    }
    if (isPaletteVisible() && !isWorking())
        hideDimPalette();
}

void CLuDimWidgetIcon::hidePalette(bool hide)
{
    if (!m_busy)
        showPaletteInternal(hide);
}

void CLuDimWidgetIcon::showDimPalette()
{
    if (isPaletteVisible())
        return;
    CLuDocument* document = ACTIVE_DOCUMENT();
    if (document && document->GetDatabase())
        document->GetDatabase()->startUndoRecord(kUndoName);
    // Nothing is shown, so the icon goes as it does for a palette with nothing to show.
    if (document && !m_absenceTold) {
        document->GetUserIO()->PrintMessage(tr("The dimension palette is not available yet."));
        m_absenceTold = true;
    }
    m_flags = kNone;
    m_timerFired = true;
}

void CLuDimWidgetIcon::hideDimPalette()
{
    // A palette that is never visible has nothing to hide.
}

void CLuDimWidgetIcon::startTimer()
{
    if (!m_timer)
        m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &CLuDimWidgetIcon::slot_updateTimer, Qt::UniqueConnection);
    m_timer->start(kTimerInterval);
    m_timerFired = false;
}

void CLuDimWidgetIcon::endTimer()
{
    if (!m_timer)
        return;
    m_timer->stop();
    m_timerFired = false;
    disconnect(m_timer, &QTimer::timeout, this, &CLuDimWidgetIcon::slot_updateTimer);
}

void CLuDimWidgetIcon::slot_updateTimer()
{
    if (!isPaletteVisible())
        m_timerFired = true;
}
