/*
 * Keeps a list of grey full ellipses in step with the selected elliptical arcs. Selection changes,
 * the end of a grip edit and object changes lead to updateSelectionData, which builds the list
 * anew and raises m_needsRefresh. Update turns that flag into one redraw request, and
 * DrawRQTracker then paints the list. The first selection change that finds a document puts the
 * reactors in place; before that no guides are made or drawn.
 */
#include "trackers/guides/LuEllipticalArcTracker.h"

#include "core/host/LuCustomEvent.h"
#include "kernel/core/LuEvent.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/geometry/OdGeConstants.h"
#include "sdk/runtime/commands/OdEdCommand.h"
#include "trackers/grips/LuGripPointSetEx.h"

#include <QCoreApplication>

namespace {

bool isGripEdit(const OdEdCommand* command)
{
    return command && command->globalName().compare("_SNAPGRIP", Qt::CaseInsensitive) == 0;
}

} // namespace

// Undoes the attachment made in OnMainSelectionSetChanged. The document is used here, so it has to
// outlive a tracker that has attached.
CLuEllipticalArcTracker::~CLuEllipticalArcTracker()
{
    if (!m_attached)
        return;
    m_document->GetSelectionSet()->RemoveReactor(this);
    if (CLuDatabase* database = m_document->GetDatabase())
        database->transactionReactors().remove(this);
}

void CLuEllipticalArcTracker::OnMainSelectionSetChanged()
{
    // Attaching happens once, so no reactor is added twice. Without a document m_attached stays
    // false, and the next selection change tries again.
    if (!m_attached) {
        if (!m_document)
            m_document = ACTIVE_DOCUMENT();
        if (!m_document)
            return;
        m_attached = true;
        m_document->GetSelectionSet()->AddReactor(this);
        if (CLuDatabase* database = m_document->GetDatabase())
            database->transactionReactors().add(this);
    }
    updateSelectionData();
}

// Builds the list from nothing each time. When the only arc is deselected, the old guide raises
// m_needsRefresh, the list is emptied and the empty selection returns early; the next redraw then
// shows no guide.
void CLuEllipticalArcTracker::updateSelectionData()
{
    if (!m_attached)
        return;
    // Guides drawn before stay on screen until the tracker is drawn anew, also when none take their place.
    if (!m_guides.empty())
        m_needsRefresh = true;
    m_guides.clear();
    CLuSelectionSet* selection = m_document->GetSelectionSet();
    const CLuGripPointSetEx* grips = CLuGripPointSetEx::GetInstance(m_document);
    // Beyond the grip limit no grips are shown, and no guides either.
    if (!selection || selection->IsEmpty() || !grips || grips->IsGripLimitExceeded(selection))
        return;

    const OdCmColor grey(OdCmEntityColor(127, 127, 127));
    for (const OdDbObjectId id : selection->GetIds()) {
        const OdDbEllipsePtr arc = OdDbEllipse::cast(id.openObject());
        // A closed ellipse is already its own whole curve, and objects of other types give null in
        // the cast.
        if (!arc || arc->isClosed())
            continue;
        // The changes below go to a clone, so the selected arc keeps its colour and angles. An arc
        // from 0.5 to 2 gets a guide from 0 to kTwoPi on the same centre and axes.
        const OdDbEllipsePtr whole = OdDbEllipse::cast(arc->clone().get());
        if (!whole)
            continue;
        whole->setColor(grey, true);
        whole->setStartAngle(0);
        whole->setEndAngle(kTwoPi);
        m_guides.push_back(whole);
        m_needsRefresh = true;
    }
}

void CLuEllipticalArcTracker::setGripEditRunning(bool running)
{
    // The guides drawn before stay on screen until the tracker is drawn anew.
    if (std::exchange(m_gripEditRunning, running) != running)
        m_needsRefresh = true;
}

void CLuEllipticalArcTracker::commandWillStart(OdEdCommand* command, OdEdCommandContext*)
{
    if (isGripEdit(command))
        setGripEditRunning(true);
}

// The guides are made from the edited geometry first and only then allowed on screen again. Other
// commands reach the last call too, where an unchanged flag asks for no redraw.
void CLuEllipticalArcTracker::commandEnded(OdEdCommand* command, OdEdCommandContext*)
{
    if (isGripEdit(command))
        updateSelectionData();
    setGripEditRunning(false);
}

void CLuEllipticalArcTracker::commandCancelled(OdEdCommand* command, OdEdCommandContext*)
{
    if (isGripEdit(command)) {
        updateSelectionData();
        // Dynamic input redraws the trackers by itself; without it the view is asked to.
        QWidget* receiver = GetLuSystemServices()->GetMainWindow();
        // A DYNMODE of zero or below counts as off. The posted event belongs to the Qt queue and
        // is handled later, after this method has returned.
        if (receiver && odGetVar(OdVar::DYNMODE) < 1)
            QCoreApplication::postEvent(receiver, new CLuCustomEvent(LuEvent::kUpdateTrackers, ACTIVE_DOCUMENT()));
    }
    setGripEditRunning(false);
}

void CLuEllipticalArcTracker::transactionStarted(OdDbDatabase* database)
{
    // This drawing tells of a change when the object closes, not when the transaction ends.
    transactionAboutToEnd(database);
}

// Transactions of other databases are ignored, as their edits do not touch the arcs of this
// document.
void CLuEllipticalArcTracker::transactionAboutToEnd(OdDbDatabase* database)
{
    if (m_attached && database == m_document->GetDatabase())
        m_inTransaction = true;
}

// With two nested transactions the end of the inner one still counts one active and returns; the
// end of the outer one counts none and goes on.
void CLuEllipticalArcTracker::transactionEnded(OdDbDatabase* database)
{
    if (!m_attached || database != m_document->GetDatabase() || database->numActiveTransactions() > 0)
        return;
    m_inTransaction = false;
    // Reading the flag also clears it, so ten arcs changed in one transaction cost a single
    // rebuild, and the next transaction starts afresh.
    if (std::exchange(m_modifiedInTransaction, false))
        updateSelectionData();
}

// A rollback changes the arcs back, so guides made meanwhile are as outdated as after a normal
// end.
void CLuEllipticalArcTracker::transactionAborted(OdDbDatabase* database)
{
    transactionEnded(database);
}

// Only ellipses matter here. Inside a transaction the change is just noted, and transactionEnded
// does the rebuild.
void CLuEllipticalArcTracker::OnObjectModified(const CLuSelectionSet*, OdDbObjectId id)
{
    if (!OdDbEllipse::cast(id.openObject()))
        return;
    if (m_inTransaction)
        m_modifiedInTransaction = true;
    else
        updateSelectionData();
}

void CLuEllipticalArcTracker::Update(CLuTrackerContext*, CLuHitTestInfo* hit)
{
    // The exchange stands last in the condition, so the flag is used up only when a redraw is
    // really requested. A call without hit information leaves it raised for a later one.
    if (hit && m_attached && std::exchange(m_needsRefresh, false))
        m_document->GetInputContext()->RedrawTracker(this);
}

// A grip edit suppresses the drawing but keeps the list, so the guides can return without a new
// selection.
void CLuEllipticalArcTracker::DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const
{
    if (!context || !m_attached || m_gripEditRunning)
        return;
    for (const OdDbEntityPtr& guide : m_guides) {
        if (guide)
            context->DrawObject(guide.get());
    }
}
