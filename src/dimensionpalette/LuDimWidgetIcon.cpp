/*
 * Turns pointer movement over the icon into opening and closing the palette, and keeps the icon's
 * flags, its location and the timer of a new dimension. `processMousePoints` updates the hovered
 * flag and `showPaletteInternal` acts on it. With no command running the palette is shown
 * directly; otherwise it opens inside a command of its own, and `m_busy` stays set until that
 * command returns. When the palette hides, its signal ends the waiting command.
 */
#include "dimensionpalette/LuDimWidgetIcon.h"

#include "dimensionpalette/LuQtWidgetDimPallet.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/core/LuResult.h"
#include "kernel/services/LuSystemServices.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include <optional>

namespace {

/// The image stands this far right of and above the icon's point, in pixels.
constexpr int kImageOffset = 12;
/// Shows the palette while a command waits, and waits itself until the palette hides.
const wchar_t* const kPaletteCommand = L"'_DIMPAL";

LuQtWidgetDimPallet* palette()
{
    return LuQtWidgetDimPallet::getPalette();
}

} // namespace

CLuDimWidgetIcon::CLuDimWidgetIcon() = default;

CLuDimWidgetIcon::~CLuDimWidgetIcon() = default;

void CLuDimWidgetIcon::initilise(CLuDocument* doc)
{
    LuQtWidgetDimPallet* shown = LuQtWidgetDimPallet::getPalette(doc);
    // The unique connection lets this run again for the same palette without the slot being called
    // twice for one signal.
    connect(shown, &LuQtWidgetDimPallet::palletHiden, this, &CLuDimWidgetIcon::slot_paletteHidden,
            Qt::UniqueConnection);
}

void CLuDimWidgetIcon::setDimensionIds(const DimIds& ids)
{
    // The palette is given a copy, so the caller's constant list cannot be changed through the
    // argument.
    DimIds handed = ids;
    palette()->setDimensionIds(handed);
}

const CLuDimWidgetIcon::DimIds& CLuDimWidgetIcon::getDimensionIds() const
{
    return palette()->getDimensionIds();
}

bool CLuDimWidgetIcon::isWorking() const
{
    return palette()->getWorking();
}

bool CLuDimWidgetIcon::isPaletteVisible() const
{
    // This asks for an existing palette and allows for null: where there is none, it counts as not
    // visible.
    const LuQtWidgetDimPallet* existing = LuQtWidgetDimPallet::existingPalette();
    return existing && existing->isVisible();
}

int CLuDimWidgetIcon::getPaletteWidth() const
{
    return palette()->width();
}

int CLuDimWidgetIcon::getPaletteHeight() const
{
    return palette()->height();
}

void CLuDimWidgetIcon::documentActivated()
{
    palette()->updateFavoriteListGUI();
    palette()->updateRecentListGUI();
}

std::optional<CLuDimWidgetIcon::ScreenPoints> CLuDimWidgetIcon::screenPointsOf(const CLuTrackerContext* ctx,
                                                                               const OdGePoint3d& location)
{
    if (!ctx || !ctx->GetView())
        return std::nullopt;
    const CLuView& view = *ctx->GetView();
    const CLuInputPointManager* points = ctx->GetInputPointManager();
    // Without an input point manager the cursor is taken to be at the world origin. Both points
    // are converted by the same view, so their pixels can be compared.
    const OdGePoint3d cursor = points ? points->GetInputPoint() : OdGePoint3d();
    return ScreenPoints{view.WorldToScreenPixel(location), view.WorldToScreenPixel(cursor)};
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
    // For an icon at (100, 200) and an image of 30 by 30 the pointer must be within x 112 to 142
    // and y 158 to 188, edges included.
    if (i.x() + kImageOffset <= c.x() && c.x() <= i.x() + kImageOffset + w && i.y() - kImageOffset - h <= c.y() &&
        c.y() <= i.y() - kImageOffset)
        return true;
    // Once hovered, the icon stays so while the pointer is in the wider area around the open
    // palette, so it can travel from the image to the palette. A press or a call without a hit
    // ends this.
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
    // The area is twice the palette's size. For a palette of 200 by 300 and an icon at (500, 600)
    // it runs from x 400 to 800 and from y 150 to 750.
    const int left = screen->icon.x() - width / 2;
    const int top = screen->icon.y() - height - height / 2;
    const QPoint& c = screen->cursor;
    return left <= c.x() && c.x() <= left + 2 * width && top <= c.y() && c.y() <= top + 2 * height;
}

void CLuDimWidgetIcon::processMousePoints(CLuTrackerContext* ctx, const CLuHitTestInfo* hit)
{
    // An icon that is not drawn cannot become hovered. The position stored on hovering is the one
    // `showDimPalette` opens the palette at.
    if (m_flags & kDrawn) {
        if (isMouseOverIcon(ctx, hit)) {
            if (const auto screen = screenPointsOf(ctx, m_location))
                m_screenPosition = screen->icon;
            m_flags = eIconWidgetFlags(m_flags | kHovered);
        } else {
            m_flags = eIconWidgetFlags(m_flags & ~kHovered);
        }
    }
    // While the palette's own command waits, the palette may be closed from here but not opened
    // again. Hiding it sends the signal that ends the command.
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
    // Both flags are needed: a hovered flag without a drawn icon must not open the palette.
    if ((m_flags & (kHovered | kDrawn)) == (kHovered | kDrawn)) {
        if (isPaletteVisible())
            return;
        const CLuCommandState* state = ACTIVE_DOCUMENT()->GetCommandState();
        if (state && !state->GetCommandName().isEmpty()) {
            // A request waits: the palette opens inside a transparent command of its own, which ends when it hides.
            m_busy = true;
            // The busy flag is set for as long as the command runs. Tracker events that arrive
            // meanwhile would otherwise start the command a second time, and `slot_paletteHidden`
            // needs the flag to know that a command is waiting.
            const auto command = OdResBuf::newRb(OdResBuf::kRtString, OdString(kPaletteCommand));
            GetLuSystemServices()->InvokeCommand(ACTIVE_DOCUMENT(), command.get());
            m_busy = false;
            return;
        }
        showDimPalette();
        return;
    }
    // The pointer has left the icon. A palette that is working stays open, whereas a call with
    // `hide` true closes it even then.
    if (isPaletteVisible() && !isWorking())
        hideDimPalette();
}

void CLuDimWidgetIcon::hidePalette(bool hide)
{
    // During the palette's own command this does nothing; closing is then left to
    // `processMousePoints`.
    if (!m_busy)
        showPaletteInternal(hide);
}

QPoint CLuDimWidgetIcon::paletteCorner(const QPoint& icon, const QSize& palette, const QSize& image,
                                       const QRect& screen)
{
    // The palette opens on the cursor's side of the icon's image, never on the image: the click that rests on the
    // icon would land on the palette's buttons. Above it, or below where the screen leaves no room above.
    const int above = icon.y() - kImageOffset - image.height() - palette.height();
    // For an icon at y 500, an image 30 high and a palette 300 high, `above` is 500 - 12 - 30 -
    // 300 = 158. If the screen begins at 200, the palette goes to 489 instead, one pixel below the
    // image's edge at 488.
    if (screen.isEmpty() || above >= screen.top())
        return {icon.x(), above};
    return {icon.x(), icon.y() - kImageOffset + 1};
}

void CLuDimWidgetIcon::showDimPalette()
{
    if (isPaletteVisible())
        return;
    LuQtWidgetDimPallet* shown = palette();
    CLuDocument* document = ACTIVE_DOCUMENT();
    const QWidget* view = document ? document->GetViewWidget() : nullptr;
    // The stored position is relative to the view, while the palette is moved in global
    // coordinates.
    const QPoint g = view ? view->mapToGlobal(m_screenPosition) : m_screenPosition;
    const QScreen* screen = view && view->screen() ? view->screen() : QGuiApplication::primaryScreen();
    shown->move(paletteCorner(g, shown->size(), m_image->size(), screen ? screen->availableGeometry() : QRect()));
    // The undo record starts before the palette is shown, so changes made in the palette come
    // after its start.
    if (document && document->GetDatabase())
        document->GetDatabase()->startUndoRecord(LuQtWidgetDimPallet::kUndoName);
    // When the palette does not open, the icon is no longer hoverable, and the timer counts as
    // fired so that the next drawing removes the icon of a new dimension.
    if (!shown->showPalette()) {
        m_flags = kNone;
        m_timerFired = true;
    }
}

void CLuDimWidgetIcon::hideDimPalette()
{
    if (isPaletteVisible())
        palette()->hidePalette(false);
}

void CLuDimWidgetIcon::slot_paletteHidden()
{
    // With no command of the palette's waiting, the cancel would go to whatever else is running.
    if (!m_busy)
        return;
    // The transparent command that shows the palette waits for any answer: a cancel ends it.
    GetLuSystemServices()->RunCommandTyped(nullptr, LuResult::kCancel, OdResBuf::kRtNone);
}

void CLuDimWidgetIcon::startTimer()
{
    if (!m_timer)
        m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &CLuDimWidgetIcon::slot_updateTimer, Qt::UniqueConnection);
    // Starting a running timer begins its interval again, so a second new dimension gets the full
    // time.
    m_timer->start(kTimerInterval);
    m_timerFired = false;
}

void CLuDimWidgetIcon::endTimer()
{
    if (!m_timer)
        return;
    m_timer->stop();
    m_timerFired = false;
    // `startTimer` makes the connection again when it is next needed.
    disconnect(m_timer, &QTimer::timeout, this, &CLuDimWidgetIcon::slot_updateTimer);
}

void CLuDimWidgetIcon::slot_updateTimer()
{
    // The timer repeats, so an open palette only puts this off: the first interval that ends after
    // it has closed marks the timer as fired.
    if (!isPaletteVisible())
        m_timerFired = true;
}

namespace {

QPen redOutline()
{
    return QPen(QColor(255, 0, 0), 3);
}

QString placeText(const char* what, const QRect& rect)
{
    return QStringLiteral("%1: %2, %3, %4 x %5")
        .arg(QLatin1String(what))
        .arg(rect.x())
        .arg(rect.y())
        .arg(rect.width())
        .arg(rect.height());
}

} // namespace

void CLuDimWidgetIcon::drawTempDrawing(CLuTrackerContext* ctx, const CLuHitTestInfo*)
{
    const auto screen = screenPointsOf(ctx, m_location);
    QPainter* painter = ctx ? ctx->GetPainter() : nullptr;
    if (!screen || !painter)
        return;
    const int width = getPaletteWidth();
    const int height = getPaletteHeight();
    // The same rectangle as in `isMouseInPaltteAreaAndExtraArea`, so the outline shows where
    // hovering is kept; the two must be changed together.
    const QPoint corner(screen->icon.x() - width / 2, screen->icon.y() - height - height / 2);
    painter->save();
    painter->setPen(redOutline());
    painter->drawRect(QRect(corner, QSize(2 * width, 2 * height)));
    painter->setPen(QPen(QColor(255, 255, 0), 3));
    painter->drawPoint(corner);
    painter->setPen(redOutline());
    painter->drawText(QPoint(0, 10), placeText("window", painter->window()));
    painter->drawText(QPoint(0, 30), placeText("viewport", painter->viewport()));
    painter->restore();
}

bool CLuDimWidgetIcon::isValidLocation(CLuTrackerContext* ctx, OdGePoint3d) const
{
    const auto screen = screenPointsOf(ctx, m_location);
    if (!screen)
        return false;
    const QPoint& i = screen->icon;
    const QPoint& c = screen->cursor;
    const int width = getPaletteWidth();
    const int height = getPaletteHeight();
    // The context is not null here, since the screen points could be worked out from it. Saving
    // and restoring keeps the red pen from later drawing.
    if (QPainter* painter = ctx->GetPainter()) {
        painter->save();
        painter->setPen(redOutline());
        painter->drawRect(QRect(QPoint(i.x(), i.y() - height), QPoint(i.x() + width, i.y())));
        painter->restore();
    }
    // The pointer must be in a rectangle of the palette's size, up and to the right of the icon:
    // for 200 by 300 at (500, 600), x 500 to 700 and y 300 to 600.
    return i.x() <= c.x() && c.x() <= i.x() + width && i.y() - height <= c.y() && c.y() <= i.y();
}
