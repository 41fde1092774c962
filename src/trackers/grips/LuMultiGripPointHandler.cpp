/*
 * Runs the hover menu of a single grip and answers what the mode of a dragged grip asks for. Start
 * checks the setting, lets the derived class fill a new menu and pops it up without waiting; the
 * menu's signals then come back to the two slots. Reset, GetPointImmediate and GetCommand keep no
 * state of their own: they find the grips by status in the shared grip set and ask the entity for
 * its modes each time. The grip set is not owned and must outlive the handler.
 */
#include "trackers/grips/LuMultiGripPointHandler.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuMultiModesGripPE.h"
#include "sdk/database/variables/OdVar.h"
#include "trackers/grips/LuGripPointSetEx.h"
#include "trackers/grips/LuMultiGripPointMenu.h"

#include <QCursor>
#include <QMouseEvent>

namespace {

/// Of GRIPMULTIFUNCTIONAL: the menu of modes opens at a resting cursor.
constexpr int kHoverMenu = 2;
/// The menu stands this far right of and below the cursor, and the way to it starts as far above and left.
const QPoint kMenuOffset(10, 10);

// Keeps the smart pointer to the entity beside the raw pointer to its modes, so that the entity
// stays referenced while they are used.
struct ModedGrip {
    CLuGripPointExPtr grip;
    OdSmartPtr<OdDbEntity> entity;
    CLuMultiModesGripPE* modes = nullptr;
};

/// The one grip in the status, when it has grip data, its entity opens and has modes.
std::optional<ModedGrip> theOneGrip(const CLuGripPointSetEx& set, OdDbGripOperations::DrawType status)
{
    const CLuGripPointExArray grips = set.FindByStatus(status);
    // Several grips in the status give nothing, as there would be no telling whose mode counts.
    if (grips.size() != 1 || !grips.first()->GetGripData())
        return std::nullopt;
    ModedGrip found{grips.first(), grips.first()->GetEntityId().openAs<OdDbEntity>()};
    found.modes = found.entity ? found.entity->queryX<CLuMultiModesGripPE>() : nullptr;
    if (!found.modes)
        return std::nullopt;
    return found;
}

} // namespace

CLuMultiGripPointHandler::CLuMultiGripPointHandler(CLuGripPointSetEx* grips) : m_grips(grips) {}

CLuMultiGripPointHandler::~CLuMultiGripPointHandler()
{
    // The pointer is null once the main window has deleted the menu, and deleting null does
    // nothing.
    delete m_menu;
}

CLuMultiGripPointMenu* CLuMultiGripPointHandler::GetMenu() const
{
    return m_menu;
}

bool CLuMultiGripPointHandler::Start()
{
    // A bit test: a value of 3 lets the menu open, a value of 1 does not.
    if (!(odGetVar(OdVar::GRIPMULTIFUNCTIONAL) & kHoverMenu))
        return false;
    const CLuGripPointExArray hovering = m_grips->FindByStatus(OdDbGripOperations::kHoverGrip);
    if (hovering.size() != 1 || !hovering.first()->GetGripData())
        return false;
    const CLuGripPointExPtr grip = hovering.first();
    const OdSmartPtr<OdDbEntity> entity = grip->GetEntityId().openAs<OdDbEntity>();
    if (!entity)
        return false;

    delete m_menu;
    // With the cursor at (200, 100) the anchor is (190, 90) and the menu pops up at (210, 110), so
    // the cursor starts inside the area that the menu allows it to move in.
    m_menu = new CLuMultiGripPointMenu(QCursor::pos() - kMenuOffset, GetLuSystemServices()->GetMainWindow());
    // When nothing is to be shown, m_menu keeps the unshown menu until the next Start or the
    // destructor deletes it.
    if (!showMenu(entity, grip, m_menu))
        return false;
    grip->SetMark(CLuGripPointEx::kShownHot, true);
    connect(m_menu, &QMenu::aboutToHide, this, &CLuMultiGripPointHandler::onMenuAboutToHide);
    // Once at once, and once more when the event loop gets to it, as the press itself may be swallowed.
    connect(m_menu, &CLuMultiGripPointMenu::menuClosedByMouseLeftDown, this,
            &CLuMultiGripPointHandler::onMenuClosedByMouseLeftDown, Qt::AutoConnection);
    connect(m_menu, &CLuMultiGripPointMenu::menuClosedByMouseLeftDown, this,
            &CLuMultiGripPointHandler::onMenuClosedByMouseLeftDown, Qt::QueuedConnection);
    // popup returns at once, so the connections have to be made before it.
    m_menu->popup(QCursor::pos() + kMenuOffset);
    return true;
}

void CLuMultiGripPointHandler::Reset()
{
    for (const CLuGripPointExPtr& grip : m_grips->FindByStatus(OdDbGripOperations::kHoverGrip)) {
        if (!grip->GetGripData())
            continue;
        const OdSmartPtr<OdDbEntity> entity = grip->GetEntityId().openAs<OdDbEntity>();
        if (auto* modes = entity ? entity->queryX<CLuMultiModesGripPE>() : nullptr)
            modes->Reset(entity.get());
    }
}

bool CLuMultiGripPointHandler::GetPointImmediate(OdGePoint3d& point) const
{
    const std::optional<ModedGrip> dragged = theOneGrip(*m_grips, OdDbGripOperations::kDragImageGrip);
    // The point is left untouched unless the current mode is immediate.
    if (!dragged || dragged->modes->GetCurrentMode(dragged->entity.get(), dragged->grip->GetGripData()).ActionType !=
                        CLuMultiModesGripPE::kImmediate)
        return false;
    point = dragged->grip->point();
    return true;
}

bool CLuMultiGripPointHandler::GetCommand(CLuString& command) const
{
    const std::optional<ModedGrip> dragged = theOneGrip(*m_grips, OdDbGripOperations::kDragImageGrip);
    if (!dragged)
        return false;
    const CLuMultiModesGripPE::GripMode mode =
        dragged->modes->GetCurrentMode(dragged->entity.get(), dragged->grip->GetGripData());
    // A mode of the command kind with an empty command counts as having none, and the caller's
    // string stays as it was.
    if (mode.ActionType != CLuMultiModesGripPE::kCommand || mode.Command.isEmpty())
        return false;
    command = mode.Command;
    return true;
}

void CLuMultiGripPointHandler::onMenuAboutToHide()
{
    // With several hot grips none is set hovering, since entrySelected and Start accept only one.
    const CLuGripPointExArray hot = m_grips->FindByStatus(OdDbGripOperations::kHotGrip);
    if (hot.size() == 1)
        hot.first()->SetIsHover(true);
}

void CLuMultiGripPointHandler::onMenuClosedByMouseLeftDown()
{
    CLuDocument* document = m_grips->GetDocument();
    QWidget* view = document ? document->GetViewWidget() : nullptr;
    if (!view)
        return;
    // The position is read when the slot runs, so the queued call uses the place of the cursor at
    // that later time. The press needs it relative to the view, to its window and to the screen.
    const QPoint at = QCursor::pos();
    const QMouseEvent press(QEvent::MouseButtonPress, QPointF(view->mapFromGlobal(at)),
                            QPointF(view->window()->mapFromGlobal(at)), QPointF(at), Qt::LeftButton, Qt::LeftButton,
                            Qt::NoModifier);
    // Handed straight to the input context of the document, without passing through Qt's event
    // delivery.
    document->GetInputContext()->ProcessMouseEvent(press);
}
