/*
 * Switches the modes of the one grip being edited and keeps prompt, tooltip and context menu in
 * step. Update turns input into calls of ApplyMode, which picks a mode, sets it on the entity and
 * then either starts the mode's own command or replaces the prompt of the running request. The
 * tooltip is driven by a timer that cursor movement restarts. Grips and modes are fetched anew on
 * each call, and nearly everything gives up quietly unless exactly one grip is active and its
 * entity has modes.
 */
#include "trackers/grips/modes/LuMultiModesGripTracker.h"

#include "core/tooltips/LuToolTipTaker.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/core/LuEvent.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/database/variables/OdVar.h"
#include "trackers/grips/LuGripPointSetEx.h"
#include "trackers/grips/modes/LuMultiModesGripUIContext.h"

#include <QTimer>

namespace {

/// Of GRIPMULTIFUNCTIONAL: Ctrl cycles the modes of a dragged grip.
constexpr int kCycleWithCtrl = 0x1;
// In milliseconds, counted from the last cursor movement.
constexpr int kToolTipDelay = 250;
// Stands in for the command of a mode that names none, so two such modes compare as equal and the
// grip edit goes on between them.
constexpr const char* kGripCommand = "._SNAPGRIP";

/// The one grip of a grip edit, with its entity and its modes.
struct EditedGrip {
    CLuGripPointExPtr grip;
    OdDbEntityPtr entity;
    CLuMultiModesGripPE* modes = nullptr;

    static std::optional<EditedGrip> Of(const CLuGripPointExArray& grips)
    {
        // A mode belongs to a single grip, so an edit of several grips has none to offer.
        if (grips.size() != 1)
            return std::nullopt;
        EditedGrip edited{grips[0], OdDbEntity::cast(grips[0]->GetEntityId().openObject())};
        edited.modes = edited.entity ? edited.entity->queryX<CLuMultiModesGripPE>() : nullptr;
        return edited.modes ? std::optional(edited) : std::nullopt;
    }

    /// The modes, and the index of the current one; nothing when the grip has none or the current one is unknown.
    std::optional<std::pair<OdArray<CLuMultiModesGripPE::GripMode>, int>> ModesAndCurrent() const
    {
        OdArray<CLuMultiModesGripPE::GripMode> list;
        unsigned current = 0;
        if (!modes->GetGripModes(entity, grip->GetGripData(), list, current))
            return std::nullopt;
        for (int index = 0; index < static_cast<int>(list.size()); ++index) {
            // The entity reports the current mode by identifier, not by position: with the
            // identifiers 4, 9 and 7 and 7 as current, the index is 2.
            if (list[index].Mode == current)
                return std::pair(list, index);
        }
        return std::nullopt;
    }
};

/// The Veltrane edition has no multi-function grips. Whether they are allowed is told by a name of any case; the menu
/// is left out only for the edition's own spelling, as the resources tell it.
bool isPlainEditionInAnyCase()
{
    return QString(GetLuResources()->GetProductName()).startsWith("Veltrane", Qt::CaseInsensitive);
}

CLuString commandOf(const CLuMultiModesGripPE::GripMode& mode)
{
    return mode.Command.isEmpty() ? CLuString(kGripCommand) : mode.Command;
}

} // namespace

CLuMultiModesGripTracker::CLuMultiModesGripTracker(CLuDocument* doc, const CLuKeywordArray& promptKeywords,
                                                   const CLuKeywordArray& requestKeywords,
                                                   CLuGripTracker::GripEditMode mode)
    : CLuTracker("CLuMultiModesGripTracker"), m_document(doc), m_promptKeywords(promptKeywords),
      m_requestKeywords(requestKeywords), m_toolTipTimer(std::make_unique<QTimer>()), m_gripMode(mode)
{
    m_toolTipTimer->setInterval(kToolTipDelay);
    m_toolTipTimer->setSingleShot(true);
    connect(m_toolTipTimer.get(), &QTimer::timeout, this, &CLuMultiModesGripTracker::OnShowToolTip);
    // If Ctrl is already down when the edit starts, its release belongs to an earlier press and
    // must not advance the mode.
    m_skipNextRelease = doc->GetInputContext()->GetHitTestInfo()->IsControlKeyDown();

    // The menu context stays null here, which tells the destructor that there is nothing to
    // unregister.
    if (GetLuResources()->IsVeltraneEdition())
        return;
    m_menuContext = std::make_unique<CLuMultiModesGripUIContext>(this);
    CLuUIManager* menus = GetLuSystemServices()->GetUIManager();
    const CLuCommandState* state = doc->GetCommandState();
    if (menus && state->IsCommandActive()) {
        // The name is kept because the menu has to be unregistered under the same one, whichever
        // command is running by then.
        m_commandName = state->GetRunningCommands().back()->globalName();
        menus->RegisterContextMenu(m_commandName, m_menuContext.get());
    }
}

CLuMultiModesGripTracker::~CLuMultiModesGripTracker()
{
    // The timer goes first, so that no tooltip can be asked for during the rest of the
    // destruction.
    m_toolTipTimer.reset();
    if (!m_menuContext)
        return;
    if (CLuUIManager* menus = GetLuSystemServices()->GetUIManager(); menus && !m_commandName.isEmpty())
        menus->UnregisterContextMenu(m_commandName, m_menuContext.get());
}

bool CLuMultiModesGripTracker::IsAllowed() const
{
    return !isPlainEditionInAnyCase() && (odGetVar(OdVar::GRIPMULTIFUNCTIONAL) & kCycleWithCtrl);
}

CLuGripPointExArray CLuMultiModesGripTracker::GetActiveGrips() const
{
    const CLuGripPointSetEx* grips = CLuGripPointSetEx::GetInstance(m_document);
    return grips ? grips->GetActiveGrips() : CLuGripPointExArray();
}

void CLuMultiModesGripTracker::Update(CLuTrackerContext*, CLuHitTestInfo* hit)
{
    m_document = hit->GetDocument();
    // A new prompt of the request would show its own text, so the current mode is applied again to
    // put the mode's prompt back.
    if (hit->IsNewPrompt())
        ApplyMode(kCurrentMode, nullptr);
    // Acting on the release rather than the press advances one mode per stroke, however long the
    // key is held.
    if (hit->GetKey() == Qt::Key_Control && hit->IsKeyReleased()) {
        if (!m_skipNextRelease)
            ApplyMode(kNextMode, nullptr);
        m_skipNextRelease = false;
    }
    // Each movement hides the tooltip and starts the wait again: after moves at 0, 100 and 200 ms
    // it appears at 450 ms.
    if (hit->HasCursorMoved() || hit->GetMessage() == LuEvent::kRestartGripToolTip) {
        m_toolTipTimer->stop();
        OnHideToolTip();
        m_toolTipTimer->start();
    }
}

bool CLuMultiModesGripTracker::GetModeNames(std::vector<CLuString>& names, OdArray<unsigned>* ids) const
{
    names.clear();
    const std::optional<EditedGrip> edited = EditedGrip::Of(GetActiveGrips());
    OdArray<CLuMultiModesGripPE::GripMode> modes;
    unsigned current = 0;
    if (!edited || !edited->modes->GetGripModes(edited->entity, edited->grip->GetGripData(), modes, current))
        return false;
    for (const CLuMultiModesGripPE::GripMode& mode : modes) {
        if (mode.DisplayName.isEmpty())
            continue;
        names.push_back(mode.DisplayName);
        // Identifiers are appended without clearing the array first, so it matches the names by
        // index only if the caller passes it empty.
        if (ids)
            ids->append(mode.Mode);
    }
    return !names.empty();
}

bool CLuMultiModesGripTracker::GetCurrentPrompt(const CLuGripPointExArray& grips, CLuKeywordArray& keywords,
                                                CLuString& prompt, CLuString& message)
{
    const std::optional<EditedGrip> edited = EditedGrip::Of(grips);
    const auto modes = edited ? edited->ModesAndCurrent() : std::nullopt;
    if (!modes)
        return false;
    const CLuMultiModesGripPE::GripMode& mode = modes->first[modes->second];
    // The caller's keywords go in and come out: they survive only for the mode that keeps them.
    if (mode.Mode != kKeepKeywordsMode)
        keywords.clear();
    prompt = mode.Prompt;
    message = mode.Message;
    return true;
}

bool CLuMultiModesGripTracker::IsImmediateAction(const CLuGripPointExArray& grips)
{
    const std::optional<EditedGrip> edited = EditedGrip::Of(grips);
    const auto modes = edited ? edited->ModesAndCurrent() : std::nullopt;
    return modes && modes->first[modes->second].ActionType == CLuMultiModesGripPE::kImmediate;
}

// Works in a fixed order: find the grip, reset if asked, choose the next mode, set it on the
// entity, then start a command or change the prompt. False means that no mode was set, though a
// default request may already have reset the entity. True is returned even if no prompt was found
// to show.
bool CLuMultiModesGripTracker::ApplyMode(Mode how, unsigned* modeId)
{
    const CLuGripPointExArray grips = GetActiveGrips();
    const std::optional<EditedGrip> edited = IsAllowed() ? EditedGrip::Of(grips) : std::nullopt;
    if (!edited)
        return false;
    // The reset comes before the modes are read, so that the current one found below is already
    // the default.
    if (how == kDefaultMode)
        edited->modes->Reset(edited->entity);
    const auto found = edited->ModesAndCurrent();
    if (!found)
        return false;

    const auto& [modes, current] = *found;

    // The current and default requests stay with this index, and so does a given identifier that
    // is not in the list.
    int next = current;
    if (how == kNextMode) {
        if (modes.size() < 2)
            return false;
        // Wraps round: with three modes, index 2 is followed by (2 + 1) % 3 = 0. Modes without a
        // name take part in the cycle, although the tooltip leaves them out.
        next = (current + 1) % static_cast<int>(modes.size());
    } else if (how == kGivenMode && modeId) {
        for (int index = 0; index < static_cast<int>(modes.size()); ++index) {
            if (modes[index].Mode == *modeId) {
                next = index;
                break;
            }
        }
    }
    const CLuString command = commandOf(modes[next]);
    // Compared without regard to case, and before the mode is set, as the command of the mode
    // being left decides whether this edit can go on.
    const bool otherCommand = commandOf(modes[current]).iCompare(command) != 0;

    // If the entity refuses the mode, the prompt and the running command stay as they are.
    if (!edited->modes->SetCurrentMode(edited->entity, edited->grip->GetGripData(), modes[next].Mode))
        return false;

    if (otherCommand) {
        // The grip edit ends, and the mode's command starts at the grip.
        if (const OdDbGripDataPtr& data = edited->grip->GetGripData()) {
            OdResBufBuilder answers;
            // The cancel must lead the list, so that the grip edit is over before the command name
            // and the grip point are read as input.
            answers.append(OdResBuf::newRb(LuResult::kCancel));
            answers.add(OdResBuf::kRtString, command).add(OdResBuf::kRtPoint3d, data->gripPoint);
            answers.append(OdResBuf::newRb(OdResBuf::kRtNone));
            GetLuSystemServices()->RunCommandTyped(answers.first());
        }
        return true;
    }

    // Starts from a copy, because GetCurrentPrompt may clear the keywords and the member is needed
    // again for the next mode.
    CLuKeywordArray keywords = m_promptKeywords;
    CLuString prompt;
    CLuString message;
    if (GetCurrentPrompt(grips, keywords, prompt, message)) {
        CLuUserIO* io = m_document->GetUserIO();
        // The mode's keywords are installed only while its prompt is formatted; the request gets
        // its own back below, so the answers it accepts do not change.
        io->SetKeywords(0, keywords);
        const CLuString text = io->FormatPrompt(prompt);
        // The message is printed only for a mode the user chose; otherwise each new prompt would
        // repeat it.
        if (how == kNextMode || how == kGivenMode)
            io->PrintMessage(message);
        io->SetKeywords(0, m_requestKeywords);
        // A mode that acts at once may have no prompt; the request's own then stays rather than a bare colon.
        if (!prompt.isEmpty())
            io->SetPrompt(text);
        // Hidden and shown at once, without the delay, so that the tooltip follows the change of
        // mode.
        OnHideToolTip();
        OnShowToolTip();
    }
    return true;
}

void CLuMultiModesGripTracker::OnShowToolTip()
{
    CLuToolTipTaker* taker = CLuToolTipTaker::Of(m_document);
    std::vector<CLuString> names;
    // The timer may fire after the grips or the setting have changed, so all conditions are
    // checked again here.
    if (!IsAllowed() || !taker || !GetModeNames(names, nullptr))
        return;
    QString text = tr("Use Cmd to choose between:");
    for (const CLuString& name : names)
        text += "\n  - " + name;
    taker->processTooltip(text, true);
}

void CLuMultiModesGripTracker::OnHideToolTip()
{
    CLuToolTipTaker* taker = CLuToolTipTaker::Of(m_document);
    std::vector<CLuString> names;
    // The same conditions as for showing, so the tooltip is left alone when this grip has no named
    // modes.
    if (IsAllowed() && taker && GetModeNames(names, nullptr))
        taker->processTooltip({}, true);
}
