/*
 * Keeps the log of changes behind undo, redo, blocks and transactions. New changes go to one open
 * log, where marks and scopes are positions; closeSteps cuts that log into finished steps once no
 * block or transaction is open. Replaying a step runs its actions from last to first while
 * whatever they record is collected as the opposite step, so undo and redo are the same operation
 * with the stacks exchanged. State numbers tell whether the drawing is as it was saved, and the
 * epoch changes wherever objects must record their state afresh.
 */
#include "sdk/database/undo/OdDbUndoHistory.h"

#include "sdk/database/OdDbObject.h"

#include <QScopedValueRollback>
#include <QtDebug>

const OdString OdDbUndoHistory::kMarkName = QStringLiteral("*MARK*");

OdDbUndoHistory::~OdDbUndoHistory() = default;

// Recording

bool OdDbUndoHistory::isKeeping() const
{
    if (m_opposite)
        return true;
    const bool hasStep = !m_marks.empty() || !m_undoSteps.empty();
    // A transaction keeps changes even while recording is disabled, as it may be aborted.
    // Otherwise there must be a step for the change to belong to.
    return !m_transactions.empty() || (hasStep && !m_disabled);
}

void OdDbUndoHistory::record(Action takeBack)
{
    if (isUnrecorded())
        return;
    if (m_opposite) {
        // The state number is not advanced here, because takeBack sets it. If a change led from 5
        // to 6, undo stores 6 with the opposite and goes to 5; redo then stores 5 and returns to
        // 6.
        m_opposite->push_back({std::move(takeBack), m_state});
        return;
    }

    // A change kept only for the sake of a transaction is marked as not undoable, and closeStep
    // drops it later.
    const bool undoable = !m_disabled && (!m_marks.empty() || !m_undoSteps.empty());
    if (isKeeping())
        m_open.push_back({std::move(takeBack), m_state, undoable});
    else
        m_savedState.reset();
    // Counts on from the highest number ever given, not from the current one, so a change made
    // after an undo never reuses the number of an undone state.
    m_state = ++m_lastState;
}

void OdDbUndoHistory::disableRecording(bool disable)
{
    m_disabled = disable;
    ++m_epoch;
}

void OdDbUndoHistory::markSaved()
{
    m_savedState = m_state;
    // An object recorded before the save now has an outdated epoch, so its next change can be told
    // apart from the saved state.
    ++m_epoch;
}

// Steps, blocks and transactions

void OdDbUndoHistory::beginStep(const OdString& name)
{
    if (m_undoing)
        return;
    if (m_blocks.empty())
        closeSteps();
    else if (!m_marks.empty() && m_marks.front().name.isEmpty())
        m_marks.front().name = name;
    // A mark inside a block does not begin a step of its own; it is only a point that undo can go
    // back to while the block is open.
    m_marks.push_back({m_open.size(), name, m_blocks.empty()});
    ++m_epoch;
}

OdDbUndoHistory::Scope OdDbUndoHistory::here()
{
    // With a new epoch, an object already recorded earlier is recorded again inside the scope,
    // which discardFrom needs to restore it as it was at the scope's start.
    ++m_epoch;
    return {m_open.size(), m_marks.size()};
}

void OdDbUndoHistory::beginBlock(const OdString& name)
{
    // The step begins before the scope is taken, so its mark lies outside the block and survives
    // endBlock.
    if (m_blocks.empty())
        beginStep(name);
    m_blocks.push_back(here());
}

void OdDbUndoHistory::endBlock()
{
    if (m_blocks.empty())
        return;
    m_marks.resize(std::min(m_marks.size(), m_blocks.back().marks));
    m_blocks.pop_back();
    closeSteps();
}

void OdDbUndoHistory::discardStep()
{
    if (!m_blocks.empty())
        discardFrom(m_blocks.back());
    else if (!m_marks.empty())
        discardFrom({m_marks.back().position, m_marks.size()});
}

void OdDbUndoHistory::beginTransaction()
{
    // One that a reactor starts during undo lives among the opposite changes.
    m_transactions.push_back(here());
    if (m_opposite)
        m_transactions.back().position = m_opposite->size();
}

// The changes stay in the open log, so an enclosing transaction can still take them back.
void OdDbUndoHistory::endTransaction()
{
    m_transactions.pop_back();
}

void OdDbUndoHistory::abortTransaction()
{
    const Scope start = m_transactions.back();
    m_transactions.pop_back();
    discardFrom(start);
}

bool OdDbUndoHistory::holdsUndoable(std::size_t first, std::size_t last) const
{
    return std::any_of(m_open.begin() + first, m_open.begin() + last,
                       [](const Change& change) { return change.undoable; });
}

bool OdDbUndoHistory::hasOpenChanges() const
{
    return !m_marks.empty() && holdsUndoable(m_marks.front().position, m_open.size());
}

/// Turns the open changes into steps, unless a block or a transaction may still go back among them.
void OdDbUndoHistory::closeSteps()
{
    if (!m_blocks.empty() || !m_transactions.empty() || m_undoing)
        return;
    std::size_t first = 0;
    const Mark* opening = nullptr;
    // With marks at 0 and 3 and five open changes, the steps get changes 0 to 2 and 3 to 4.
    // Whatever precedes the first mark is passed on without one.
    for (const Mark& mark : m_marks) {
        if (!mark.beginsStep)
            continue;
        closeStep(first, mark.position, opening);
        first = mark.position;
        opening = &mark;
    }
    closeStep(first, m_open.size(), opening);
    m_open.clear();
    m_marks.clear();
    ++m_epoch;
}

void OdDbUndoHistory::closeStep(std::size_t first, std::size_t last, const Mark* mark)
{
    // A mark without undoable changes makes no step and leaves redo intact. Undoable changes
    // without a mark join the newest finished step.
    if (mark && holdsUndoable(first, last)) {
        m_redoSteps.clear();
        m_undoSteps.push_back({mark->name, {}});
    }
    // Redo would lead to the number of the saved state, but with these changes in the drawing.
    if (first < last && !m_redoSteps.empty() && m_savedState != m_state)
        m_savedState.reset();
    for (std::size_t index = first; index < last; ++index) {
        if (m_open[index].undoable && !m_undoSteps.empty())
            m_undoSteps.back().changes.push_back(std::move(m_open[index]));
        else if (m_savedState <= m_open[index].stateBefore)
            m_savedState.reset();
    }
}

OdStringArray OdDbUndoHistory::undoNames(int limit) const
{
    OdStringArray names;
    std::size_t end = m_open.size();
    for (auto mark = m_marks.rbegin(); mark != m_marks.rend() && names.size() < limit; ++mark) {
        // The exchange runs only for marks that begin a step, so changes after an inner mark count
        // towards the step around it.
        if (mark->beginsStep && holdsUndoable(mark->position, std::exchange(end, mark->position)))
            names.append(mark->name);
    }
    for (auto step = m_undoSteps.rbegin(); step != m_undoSteps.rend() && names.size() < limit; ++step)
        names.append(step->name);
    return names;
}

OdStringArray OdDbUndoHistory::redoNames() const
{
    OdStringArray names;
    if (hasRedo()) {
        for (auto step = m_redoSteps.rbegin(); step != m_redoSteps.rend(); ++step)
            names.append(step->name);
    }
    return names;
}

void OdDbUndoHistory::clear()
{
    closeSteps();
    m_undoSteps.clear();
    m_redoSteps.clear();
}

// Going back and forth

void OdDbUndoHistory::undo()
{
    if (m_undoing)
        return;
    if (m_blocks.empty() && m_transactions.empty()) {
        // Must be worked out before closeSteps empties the marks. An undo right after a fresh mark
        // takes back only that mark, not the step before it.
        const bool afterMark = !m_marks.empty() && !holdsUndoable(m_marks.back().position, m_open.size());
        closeSteps();
        if (!afterMark)
            replayNewest(m_undoSteps, m_redoSteps);
        return;
    }

    // The floor is the start of the innermost scope, beyond which undo may not go. Only an empty
    // log without a transaction lets it reach a finished step.
    Scope floor;
    for (const auto* scopes : {&m_blocks, &m_transactions}) {
        if (!scopes->empty())
            floor = {std::max(floor.position, scopes->back().position), std::max(floor.marks, scopes->back().marks)};
    }
    if (m_marks.size() > floor.marks)
        discardFrom({m_marks.back().position, m_marks.size() - 1});
    else if (m_open.empty() && m_transactions.empty())
        replayNewest(m_undoSteps, m_redoSteps);
    else
        discardFrom(floor);
}

bool OdDbUndoHistory::setMark()
{
    if (m_undoing || !m_blocks.empty() || !m_transactions.empty())
        return false;
    closeSteps();
    m_redoSteps.clear();
    m_undoSteps.push_back({kMarkName, {}});
    ++m_epoch;
    return true;
}

int OdDbUndoHistory::undoToMark()
{
    if (m_undoing || !m_blocks.empty() || !m_transactions.empty())
        return 0;
    closeSteps();
    int steps = 0;
    while (!m_undoSteps.empty()) {
        // The name alone does not make a mark; the step must be empty too. With steps A, mark, B
        // and C the result is 3, as the mark counts, and A remains. Without a mark, every step is
        // undone.
        const bool isMark = m_undoSteps.back().name == kMarkName && m_undoSteps.back().changes.empty();
        replayNewest(m_undoSteps, m_redoSteps);
        ++steps;
        if (isMark)
            break;
    }
    return steps;
}

void OdDbUndoHistory::redo()
{
    if (m_undoing || !m_transactions.empty())
        return;
    closeSteps();
    // Changes in an open block are not closed yet, and redoing on top of them would start from a
    // different drawing.
    if (m_open.empty())
        replayNewest(m_redoSteps, m_undoSteps);
}

void OdDbUndoHistory::replayNewest(std::vector<Step>& from, std::vector<Step>& to)
{
    if (from.empty())
        return;
    Step step = std::move(from.back());
    from.pop_back();

    Changes opposite;
    {
        // What reactors change in answer becomes part of the opposite step.
        const QScopedValueRollback undoing(m_undoing, true);
        const QScopedValueRollback recording(m_opposite, &opposite);
        takeBack(std::move(step.changes), opposite);
        reportUndone();
    }
    to.push_back({step.name, std::move(opposite)});
    ++m_epoch;
}

void OdDbUndoHistory::discardFrom(Scope start)
{
    // During a replay the changes to discard are among the opposite ones. The open log, its marks
    // and its scopes are then left alone.
    Changes& log = m_opposite ? *m_opposite : m_open;
    const std::size_t position = std::min(start.position, log.size());
    Changes changes(std::make_move_iterator(log.begin() + position), std::make_move_iterator(log.end()));
    log.resize(position);

    if (!m_opposite) {
        // The mark of a block that is still open stays, so that what follows has its step.
        const std::size_t marks = std::max(start.marks, m_blocks.empty() ? 0 : m_blocks.front().marks);
        m_marks.resize(std::min(m_marks.size(), marks));
        for (Mark& mark : m_marks)
            mark.position = std::min(mark.position, position);
        for (auto* scopes : {&m_blocks, &m_transactions}) {
            for (Scope& scope : *scopes)
                scope = {std::min(scope.position, position), std::min(scope.marks, m_marks.size())};
        }
    }

    const QScopedValueRollback undoing(m_undoing, true);
    // The opposites are thrown away, so discarded changes cannot be redone. What is recorded
    // during reportUndone goes to the log again, since takeBack has ended its own recording by
    // then.
    Changes forgotten;
    takeBack(std::move(changes), forgotten);
    reportUndone();
}

void OdDbUndoHistory::takeBack(Changes changes, Changes& opposite)
{
    const QScopedValueRollback recording(m_opposite, &opposite);
    // Opposite changes must be recorded even when undo is called within an unrecorded scope.
    const QScopedValueRollback scopes(m_unrecordedScopes, 0);
    ++m_epoch;
    // Newest first, because each action restores the state directly before its own change.
    for (auto change = changes.rbegin(); change != changes.rend(); ++change) {
        // One change that cannot be taken back must not leave the rest of the step in the drawing.
        try {
            change->takeBack();
        } catch (const std::exception& error) {
            qWarning() << "A change could not be undone:" << error.what();
        }
        m_state = change->stateBefore;
    }
    ++m_epoch;
}

void OdDbUndoHistory::reportAfterUndo(OdDbObjectPtr object)
{
    m_undoneObjects.push_back(std::move(object));
}

void OdDbUndoHistory::reportUndone()
{
    // The list is emptied before the loop, so an object reported while another is being downgraded
    // goes into a new list and does not disturb the one being walked.
    for (const OdDbObjectPtr& object : std::exchange(m_undoneObjects, {}))
        object->downgradeOpen();
}
