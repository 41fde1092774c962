// Showing and hiding the palette, its outline with the grip tab, dragging it, and fading it as the cursor leaves.

#include "dimensionpalette/LuQtWidgetDimPallet.h"

#include "dimensions/palette/LuDimItem.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuStyleSheets.h"

#include "ui_LuQtWidgetDimPallet.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// Flags for the message box about locked entities in showPalette.
constexpr unsigned kOkWarning = 0x30;

/// How opaque the palette is at `p`: 1 inside `inner`, falling linearly to 0 at the edge of `outer`.
double opacityAt(const QPoint& p, const QRect& inner, const QRect& outer)
{
    // The weight along one axis: with inner 100 to 299 and outer 0 to 399, a cursor at 50 gives 50
    // / 100 = 0.5. The divisors stay above zero as long as the point lies inside outer, because it
    // can then be past inner only where outer reaches further.
    const auto factor = [](int at, int innerLow, int innerHigh, int outerLow, int outerHigh) {
        if (at < innerLow)
            return double(at - outerLow) / double(innerLow - outerLow);
        if (at > innerHigh)
            return double(outerHigh - at) / double(outerHigh - innerHigh);
        return 1.0;
    };
    const double u = factor(p.x(), inner.left(), inner.right(), outer.left(), outer.right());
    const double v = factor(p.y(), inner.top(), inner.bottom(), outer.top(), outer.bottom());
    // The weaker axis decides: a cursor off a corner with 0.5 across and 0.8 down gets 0.5.
    return std::clamp(std::min(u, v), 0.0, 1.0);
}

} // namespace

// Returns false, with the controller's ids emptied and nothing shown, when the dimensions are not
// valid.
bool LuQtWidgetDimPallet::showPalette()
{
    if (!m_controller.isValidDimensions()) {
        m_controller.setDimensionIds({});
        return false;
    }
    if (m_darkIcons != GetLuSystemServices()->IsDarkTheme()) {
        // The theme changed since the palette was last shown: its pictures and its sheet follow.
        addIcons();
        CLuUtils::SetStyleSheet(this, objectName());
    }
    updateGUI();
    updateFavoriteListGUI();
    m_relayoutPass = false;
    postAdjustSize(kAll);
    // The program has just filled the fields; with the stacks left alone, the user's undo could
    // take that filling back.
    for (QTextEdit* field : textFields())
        field->document()->clearUndoRedoStacks();
    // The state that hidePalette compares with, so it is read after the fields are filled and
    // before the user can edit them.
    m_dataAtShow.reset(m_controller.getCurrentData());
    show();

    CLuDocument* document = ACTIVE_DOCUMENT();
    CLuSelectionSet* selection = document ? document->GetSelectionSet() : nullptr;
    if (const int removed = selection ? selection->RemoveLockedObjects() : 0) {
        MessageBox(this, tr("%1 locked entities not updated and removed from the selection set.").arg(removed),
                   applicationTitle(), kOkWarning);
        m_working = true;
    }
    m_currentData.reset(m_controller.getCurrentData());
    m_form->tbSaveFavorite->setEnabled(true);
    emit paletteShown();
    return true;
}

void LuQtWidgetDimPallet::hidePalette(bool)
{
    // followCursor may have left the window partly faded, and that opacity would still hold at the
    // next show.
    if (m_nearCursor) {
        m_nearCursor = false;
        setWindowOpacity(1.0);
    }
    // This asks for the focus child within the palette, not for the application's focus. If it is
    // a QLineEdit directly under the palette, the palette stays open and neither the recent list
    // nor the signal is reached.
    const QWidget* focused = focusWidget();
    if (qobject_cast<const QLineEdit*>(focused) && focused->parentWidget() == this)
        return;
    hide();
    m_working = false;
    // The caller owns what getCurrentData returns. Hiding without a change since showPalette
    // leaves the recent list alone.
    const std::unique_ptr<CLuDimItem> now(m_controller.getCurrentData());
    if (m_dataAtShow && *now != m_dataAtShow.get())
        updateRecentList();
    emit palletHiden();
}

// QDialog calls this on Escape. It hides through hidePalette instead of QDialog::reject, so the
// recent list is kept up and no rejected signal is sent.
void LuQtWidgetDimPallet::reject()
{
    m_working = false;
    hidePalette(false);
}

// No focus widget at all, as when another application is active, counts as focus on the palette.
bool LuQtWidgetDimPallet::hasFoucsOnPalette()
{
    const QWidget* focused = QApplication::focusWidget();
    return !focused || focused == this || isAncestorOf(focused);
}

// Runs counterclockwise from the top of the grip tab, which spans x 5 to 60 and y 0 to 15 above
// the body. At 400 by 200 the body reaches x 390 and y 195, so the bounding box is 385 by 195 at
// (5, 0). The mask, the painted outline and the fading all use this shape.
QPolygonF LuQtWidgetDimPallet::getBoundryShape() const
{
    const qreal w = width();
    const qreal h = height();
    QPainterPath path;
    path.moveTo(20, 0);
    path.arcTo(5, 0, 20, 10, 90, 90);
    path.lineTo(5, h - 10);
    path.arcTo(5, h - 15, 20, 10, 180, 90);
    path.lineTo(w - 20, h - 5);
    path.arcTo(w - 30, h - 15, 20, 10, 270, 90);
    path.lineTo(w - 10, 20);
    path.arcTo(w - 30, 15, 20, 10, 0, 90);
    path.lineTo(60, 15);
    path.lineTo(60, 5);
    path.arcTo(40, 0, 20, 10, 0, 90);
    path.lineTo(20, 0);
    return path.toFillPolygon(QTransform());
}

// The filter sits on the application, so it sees the mouse over other widgets too; hideEvent takes
// it off again.
void LuQtWidgetDimPallet::showEvent(QShowEvent* event)
{
    qApp->installEventFilter(this);
    QDialog::showEvent(event);
}

void LuQtWidgetDimPallet::hideEvent(QHideEvent* event)
{
    qApp->removeEventFilter(this);
    QDialog::hideEvent(event);
}

bool LuQtWidgetDimPallet::eventFilter(QObject* object, QEvent* event)
{
    if (!m_working && event->type() == QEvent::MouseButtonPress) {
        // The one-line fields scroll too: a click lands in their viewports, not in the fields themselves.
        const Ui_CLuQtWidgetDimPallet& ui = *m_form;
        if (object == ui.leAboveText->viewport() || object == ui.leBelowText->viewport() ||
            object == ui.leDimensionValue->viewport() || object == ui.lePostText || object == ui.lePreText ||
            object == ui.lePostText->viewport() || object == ui.lePreText->viewport())
            m_working = true;
    }
    if (event->type() == QEvent::MouseMove && object->isWidgetType() && isVisible()) {
        const auto* move = static_cast<QMouseEvent*>(event);
        const QPoint global = static_cast<QWidget*>(object)->mapToGlobal(move->pos());
        // A move that one widget ignores is passed to its parent, so the same position can arrive
        // several times; only the first is followed.
        if (global != lastMousePoint) {
            lastMousePoint = global;
            followCursor(global);
        }
    }
    return QDialog::eventFilter(object, event);
}

void LuQtWidgetDimPallet::followCursor(const QPoint& global)
{
    const QRectF box = getBoundryShape().boundingRect();
    const int left = int(x() + box.x());
    const int top = int(y() + box.y());
    // QRect includes its corners, hence the - 1: a width of 385 from x 5 ends at 389.
    const QRect inner(QPoint(left, top), QPoint(left + int(box.width()) - 1, top + int(box.height()) - 1));
    const QList<QMenu*> open = menus();
    const bool menuOpen =
        std::any_of(open.begin(), open.end(), [](const QMenu* menu) { return menu && menu->isVisible(); });
    // An open menu may lie outside the outline, so the palette stays opaque while one is visible.
    if (inner.contains(global) || menuOpen) {
        m_nearCursor = true;
        m_working = true;
        setWindowOpacity(1.0);
        return;
    }
    // The fading zone is half the outline's width on all four sides: 192 pixels for 385. A cursor
    // 96 pixels left of the outline then gives an opacity of 0.5.
    const int margin = int(box.width()) / 2;
    const QRect outer = inner.adjusted(-margin, -margin, margin, margin);
    const bool near = outer.contains(global);
    m_nearCursor = near;
    m_working = near;
    if (!near) {
        hidePalette(false);
        // hidePalette restores the opacity only while m_nearCursor is set, and that was cleared
        // above.
        setWindowOpacity(1.0);
        return;
    }
    setWindowOpacity(opacityAt(global, inner, outer));
}

void LuQtWidgetDimPallet::focusOutEvent(QFocusEvent* event)
{
    // Hides only when the active window changed and the cursor is outside the fading zone too.
    if (event->reason() == Qt::ActiveWindowFocusReason && !hasFoucsOnPalette() && !m_internalWorking && !m_nearCursor)
        hidePalette(false);
    QWidget::focusOutEvent(event);
}

void LuQtWidgetDimPallet::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Keeps the grabbed point under the cursor: a press at (130, 210) on a frame at (100, 200)
        // stores (30, 10), and a move to (150, 230) puts the frame at (120, 220).
        m_dragOffset = event->globalPos() - frameGeometry().topLeft();
        m_working = true;
        m_dragging = true;
    }
    QDialog::mousePressEvent(event);
}

void LuQtWidgetDimPallet::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(gripArea().contains(mapFromGlobal(event->globalPos())) ? Qt::SizeAllCursor : Qt::ArrowCursor);
    if (m_dragging && (event->buttons() & Qt::LeftButton))
        move(event->globalPos() - m_dragOffset);
    QDialog::mouseMoveEvent(event);
}

void LuQtWidgetDimPallet::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

void LuQtWidgetDimPallet::resizeEvent(QResizeEvent* event)
{
    // The mask depends on the size, so each resize needs a new one; outside it the window neither
    // paints nor takes the mouse.
    setMask(QRegion(getBoundryShape().toPolygon(), Qt::OddEvenFill));
    QDialog::resizeEvent(event);
}

void LuQtWidgetDimPallet::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.save();
    painter.drawPolygon(getBoundryShape().toPolygon(), Qt::OddEvenFill);
    painter.restore();
    painter.setPen(QPen(Qt::black, 2));
    // Two rows of seven dots, x 21 to 45, mark the grip inside the tab.
    for (int x = 21; x <= 45; x += 4) {
        painter.drawPoint(x, 5);
        painter.drawPoint(x, 9);
    }
    painter.end();
    QWidget::paintEvent(event);
}
