#include "dyninput/headsup/LuHeadsUpDisplayTracker.h"

#include "dyninput/headsup/LuHeadsUpDisplayDlg.h"
#include "dyninput/headsup/LuHeadsUpDisplayDocumentManagerReactor.h"
#include "dyninput/headsup/LuHeadsUpSettings.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuEntityVisibility.h"
#include "kernel/views/LuParallel.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuWholePixel.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/geometry/OdGeExtents3d.h"
#include "sdk/runtime/commands/OdEdCommand.h"

#include <QApplication>
#include <QCursor>

#include <map>
#include <mutex>

namespace {

std::map<const CLuDocument*, CLuHeadsUpDisplayTracker*>& trackers()
{
    static std::map<const CLuDocument*, CLuHeadsUpDisplayTracker*> byDocument;
    return byDocument;
}

/// Pixels from the cursor or the selection to the tool bar.
constexpr int kBesideCursor = 15;
constexpr int kAboveCursor = 10;
constexpr int kDimensionPaletteHeight = 32;

struct SelectionExtents {
    OdGeExtents3d extents;
    bool hasDimension = false;
};

/// A selection of this many entities or more is measured in parts on the pool: a window round the whole drawing asks
/// it of every entity, at each change of the selection.
constexpr std::size_t kLeastMeasuredPart = 1000;

/// The union of the visible entities' extents; the same in any order, so the parts join as they end.
std::optional<SelectionExtents> extentsOf(const OdDbObjectIdArray& ids)
{
    SelectionExtents found;
    bool any = false;
    std::mutex joining;
    LuForEachPart(ids.size(), kLeastMeasuredPart, [&](std::size_t begin, std::size_t end) {
        SelectionExtents part;
        bool partHasAny = false;
        for (std::size_t index = begin; index < end; ++index) {
            const OdDbEntityPtr entity = ids[index].openAs<OdDbEntity>();
            if (!CLuUtils::IsEntityEffectivelyVisible(entity))
                continue;
            if (dynamic_cast<const OdDbDimension*>(entity.get()))
                part.hasDimension = true;
            OdGeExtents3d extents;
            if (entity->getGeomExtents(extents) != eOk || !extents.isValidExtents())
                continue;
            part.extents.addExt(extents);
            partHasAny = true;
        }
        const std::lock_guard lock(joining);
        found.hasDimension = found.hasDimension || part.hasDimension;
        found.extents.addExt(part.extents);
        any = any || partHasAny;
    });
    return any ? std::optional(found) : std::nullopt;
}

/// A pick of the user's own in the drawing, as opposed to a selection that an edit re-established.
bool followsAPick(const CLuHitTestInfo* info)
{
    return info && info->IsMouseEvent() && info->GetEvent().inDrawingArea;
}

/// A visible tool bar stays where it is when the selection changes without the mouse.
bool keepsPlace(const CLuHitTestInfo* info, const CLuHeadsUpDisplayDlg& display)
{
    return display.isVisible() && info && !info->IsMouseEvent();
}

} // namespace

CLuHeadsUpDisplayTracker::CLuHeadsUpDisplayTracker(CLuDocument* document)
    : CLuTracker("CLuHeadsUpDisplayTracker"), m_document(document),
      m_reactor(std::make_unique<CLuHeadsUpDisplayDocumentManagerReactor>(this, document))
{
    trackers()[document] = this;
}

CLuHeadsUpDisplayTracker::~CLuHeadsUpDisplayTracker()
{
    if (const auto found = trackers().find(m_document); found != trackers().end() && found->second == this)
        trackers().erase(found);
}

CLuHeadsUpDisplayTracker* CLuHeadsUpDisplayTracker::GetTracker(const CLuDocument* document)
{
    const auto found = trackers().find(document);
    return found == trackers().end() ? nullptr : found->second;
}

void CLuHeadsUpDisplayTracker::remove()
{
    m_suspended = true;
    delete m_display.data();
    m_display = nullptr;
}

void CLuHeadsUpDisplayTracker::createDisplay()
{
    const CLuDocument* active = ACTIVE_DOCUMENT();
    if (!m_display && active && active->GetViewWidget())
        m_display = new CLuHeadsUpDisplayDlg(active->GetViewWidget());
}

void CLuHeadsUpDisplayTracker::Update(CLuTrackerContext* context, CLuHitTestInfo* info)
{
    if (!context || m_suspended || context->GetDocument() != ACTIVE_DOCUMENT())
        return;
    if (!LuHeadsUpSettings::isDisplayOn() || (info && info->IsRequestPending()))
        return;
    if (m_display)
        checkViewPos();
    else
        createDisplay();
}

void CLuHeadsUpDisplayTracker::OnMainSelectionSetChanged()
{
    if (!m_display || m_suspended || !LuHeadsUpSettings::isDisplayOn())
        return;
    const CLuDocument* active = ACTIVE_DOCUMENT();
    const CLuSelectionSet* selection = active ? active->GetSelectionSet() : nullptr;
    if (!selection)
        return;
    // With nothing selected the tool bar has nothing to work on, even when the selection went after an edit.
    if (selection->IsEmpty()) {
        m_display->hide();
        return;
    }
    const CLuHitTestInfo* info = active->GetInputContext()->GetHitTestInfo();
    if (m_reactor->hasComeFromModified() && !followsAPick(info))
        return;
    if (!keepsPlace(info, *m_display)) {
        const QPoint place = getHeadsUpDlgPos();
        if (place.isNull())
            return;
        m_display->move(place);
    }
    m_display->show();
    checkViewPos();
    if (QWidget* drawing = active->GetViewWidget())
        drawing->activateWindow();
}

void CLuHeadsUpDisplayTracker::checkViewPos()
{
    if (m_suspended || !m_display || !m_display->isVisible())
        return;
    const CLuDocument* active = ACTIVE_DOCUMENT();
    QWidget* under = QApplication::widgetAt(QCursor::pos());
    // The cursor on one of its buttons is on the tool bar.
    const bool onToolBar = under == m_display || m_display->isAncestorOf(under);
    if (!under || (under != (active ? active->GetViewWidget() : nullptr) && !onToolBar)) {
        m_display->updateTimerStatus(false);
        return;
    }
    const int width = m_display->width();
    const int height = m_display->height();
    const QRect near(QPoint(-height, -height), QPoint(width + height, 2 * height));
    m_display->updateTimerStatus(near.contains(m_display->mapFromGlobal(QCursor::pos())));
}

bool CLuHeadsUpDisplayTracker::checkVerticalPos(QPoint& point, QRect& rectangle)
{
    if (m_suspended)
        return false;
    return point.y() < rectangle.bottom() || point.y() > rectangle.top();
}

QPoint CLuHeadsUpDisplayTracker::getHeadsUpDlgPos()
{
    if (!m_display || m_suspended)
        return {};
    const CLuDocument* active = ACTIVE_DOCUMENT();
    if (!active || !active->GetSelectionSet())
        return {};
    const OdDbObjectIdArray ids = active->GetSelectionSet()->GetIds();
    if (ids.empty())
        return {};
    const std::optional<SelectionExtents> selection = extentsOf(ids);
    if (!selection)
        return {};
    const CLuView* view = active->GetActiveView();
    QWidget* viewWidget = active->GetViewWidget();
    if (!view || !viewWidget)
        return {};
    const QRectF field = view->GetScreenExtents();
    if (field.isEmpty())
        return {};

    // A selection may reach far beyond the view, and the view itself beyond the screen when it is zoomed far in, more
    // pixels off than an integer holds: their corners are held to a distance off the screen that no placement reaches.
    const auto corner = [&](const OdGePoint3d& point) {
        return viewWidget->mapToGlobal(view->WorldToScreenPixel(point));
    };
    const QPoint s1 = corner(selection->extents.minPoint());
    const QPoint s2 = corner(selection->extents.maxPoint());
    const QPoint v1 = viewWidget->mapToGlobal(CLuUtils::ToWholePixel(field.bottomLeft()));
    const QPoint v2 = viewWidget->mapToGlobal(CLuUtils::ToWholePixel(field.topRight()));
    const int w = m_display->width();
    const int h = m_display->height();

    QPoint place;
    const QPoint cursor = QCursor::pos();
    if (QApplication::widgetAt(cursor) == viewWidget) {
        int x = cursor.x();
        if (v1.x() > cursor.x() || cursor.x() + w - 1 > v2.x())
            x = v2.x() - w - 9;
        if (cursor.y() < v1.y() && cursor.y() - v2.y() < h)
            place = QPoint(x + kAboveCursor, cursor.y() - kAboveCursor);
        else
            place = QPoint(x + kBesideCursor, cursor.y() - kAboveCursor - h);
    } else {
        const int leftRoom = s1.x() - v1.x();
        const int rightRoom = v2.x() - s2.x();
        if (leftRoom < w && rightRoom < w) {
            place = QPoint((v1.x() + v2.x()) / 2, (v1.y() + v2.y()) / 2);
        } else {
            if (rightRoom >= w)
                place = s2.y() > v2.y() ? QPoint(s2.x() + 15, s2.y() - 5 - h) : QPoint(s2.x() + 10, v2.y() + 5 - h);
            else
                place = s2.y() > v2.y() ? QPoint(s1.x() - 10, s2.y() - h) : QPoint(s1.x() - 5, v2.y() + 5 - h);
            // Above or below the view it would be out of sight: it hangs below the selection instead.
            if (place.y() < v2.y() || place.y() > v1.y())
                place.setY(s1.y());
        }
    }
    if (selection->hasDimension && LuHeadsUpSettings::isDimensionPaletteOn())
        place.ry() += kDimensionPaletteHeight;
    return place;
}

bool CLuHeadsUpDisplayTracker::hidesToolBar(const OdEdCommand* command)
{
    const OdString name = command ? command->globalName() : OdString();
    return name == "_SNAPGRIP" || name == "_DIMMOVE";
}

void CLuHeadsUpDisplayTracker::commandWillStart(OdEdCommand* command, OdEdCommandContext*)
{
    if (m_suspended || !hidesToolBar(command) || !m_display || !m_display->isVisible())
        return;
    m_restoreAfterCommand = true;
    m_display->hide();
}

void CLuHeadsUpDisplayTracker::restoreAfter(const OdEdCommand* command)
{
    if (m_suspended || !hidesToolBar(command) || !m_restoreAfterCommand)
        return;
    createDisplay();
    const QPoint place = getHeadsUpDlgPos();
    m_restoreAfterCommand = false;
    if (place.isNull() || !m_display)
        return;
    m_display->move(place);
    m_display->show();
    // As when a selection shows it: the keyboard stays with the drawing.
    if (QWidget* drawing = ACTIVE_DOCUMENT() ? ACTIVE_DOCUMENT()->GetViewWidget() : nullptr)
        drawing->activateWindow();
}

void CLuHeadsUpDisplayTracker::commandEnded(OdEdCommand* command, OdEdCommandContext*)
{
    restoreAfter(command);
}

void CLuHeadsUpDisplayTracker::commandCancelled(OdEdCommand* command, OdEdCommandContext*)
{
    restoreAfter(command);
}

void CLuHeadsUpDisplayTracker::DocumentToBeDestroyed(CLuDocument* document)
{
    if (document != m_document)
        return;
    remove();
}

void CLuHeadsUpDisplayTracker::DocumentToBeDeactivated(CLuDocument* document)
{
    if (document != m_document)
        return;
    m_suspended = true;
    if (m_display)
        m_display->hide();
}

void CLuHeadsUpDisplayTracker::DocumentActivated(CLuDocument* document)
{
    if (document != m_document)
        return;
    m_suspended = false;
    if (m_display)
        checkViewPos();
    else
        createDisplay();
}
