#pragma once

#include "sdk/database/OdDbObjectId.h"

#include <functional>
#include <optional>
#include <vector>

/// The changes to one drawing, in named steps that can be undone and redone, and whether it differs from its file.
///
/// A step begins at a mark and lasts until the next mark or the end of its block. It counts only once it holds a
/// change, so an empty one keeps the redo list. A change outside any step joins the newest one and keeps that list too.
class OdDbUndoHistory {
public:
    /// Takes a change back, and in doing so records the opposite one.
    using Action = std::function<void()>;

    OdDbUndoHistory() = default;
    OdDbUndoHistory(const OdDbUndoHistory&) = delete;
    OdDbUndoHistory& operator=(const OdDbUndoHistory&) = delete;
    ~OdDbUndoHistory();

    /// Sets a mark. Inside a block it begins no step, and is only a place for `undo` to go back to.
    void beginStep(const OdString& name);

    /// The name under which a mark of the user's stands among the steps.
    static const OdString kMarkName;
    /// Puts a place among the steps for `undoToMark` to go back to. It holds no change, so undoing it changes nothing.
    /// Refused inside a block or a transaction, where the steps are still open.
    bool setMark();
    /// Undoes the steps up to and including the newest mark, or all of them when there is none. Returns how many steps
    /// were taken back, the mark among them.
    int undoToMark();

    /// All that happens in a block is one step. Blocks nest; the outermost names the step.
    void beginBlock(const OdString& name = {});
    void endBlock();
    bool isBlockStarted() const { return !m_blocks.empty(); }
    /// Whether a change now joins a step that is still open, begun by a mark or by a block. Otherwise it stands
    /// beside the steps: it joins the newest one and keeps the redo list.
    bool isStepOpen() const { return !m_marks.empty() || !m_blocks.empty() || m_undoing; }
    /// Takes back the innermost block so far, or without one the open step, as if it had never been: it cannot be
    /// redone, and the redo list and the modified state are as before. The block stays open.
    void discardStep();

    bool hasUndo() const { return !undoNames(1).empty(); }
    bool hasRedo() const { return !m_redoSteps.empty() && !hasOpenChanges(); }
    /// The names of the steps, the one that would be taken next first.
    OdStringArray undoNames(int limit = std::numeric_limits<int>::max()) const;
    OdStringArray redoNames() const;
    /// Goes back to the latest mark, so right after a mark it does nothing. Inside a block or a transaction that is
    /// for good; a block that has neither a mark nor a change of its own undoes the step before it.
    void undo();
    void redo();
    /// Also true while an aborted transaction or a discarded step is taken back.
    bool isUndoing() const { return m_undoing; }
    /// Forgets all steps.
    void clear();

    /// Follows undo and redo: back at the saved state, the drawing is not modified.
    bool isModified() const { return m_savedState != m_state; }
    void markSaved();

    /// While disabled, changes cannot be undone, but they modify the drawing and transactions take them back.
    void disableRecording(bool disable);

    /// An undo block for the length of a scope.
    class Block {
    public:
        explicit Block(OdDbUndoHistory& history, const OdString& name = {}) : m_history(history)
        {
            history.beginBlock(name);
        }
        Block(const Block&) = delete;
        Block& operator=(const Block&) = delete;
        ~Block() { m_history.endBlock(); }

    private:
        OdDbUndoHistory& m_history;
    };

    /// For its scope, changes are not edits, as a zoom is none: reactors hear of them, but they make no step, keep the
    /// redo list, leave the drawing unmodified and survive an aborted transaction.
    class Unrecorded {
    public:
        explicit Unrecorded(OdDbUndoHistory& history) : m_history(history) { ++history.m_unrecordedScopes; }
        Unrecorded(const Unrecorded&) = delete;
        Unrecorded& operator=(const Unrecorded&) = delete;
        ~Unrecorded() { --m_history.m_unrecordedScopes; }

    private:
        OdDbUndoHistory& m_history;
    };

private:
    friend class OdDbCloner;
    friend class OdDbDatabase;
    friend class OdDbObject;

    struct Change {
        Action takeBack;
        std::uint64_t stateBefore = 0;
        /// False when it is kept only for the sake of a transaction.
        bool undoable = true;
    };
    using Changes = std::vector<Change>;

    struct Step {
        OdString name;
        Changes changes;
    };

    struct Mark {
        std::size_t position = 0;
        OdString name;
        bool beginsStep = true;
    };

    /// Where a block or a transaction began.
    struct Scope {
        std::size_t position = 0;
        std::size_t marks = 0;
    };

    void record(Action takeBack);
    /// Whether `record` would keep an action, so that it is worth making.
    bool isKeeping() const;
    bool isUnrecorded() const { return m_unrecordedScopes > 0; }
    /// An object needs to save its state only once in each epoch.
    std::uint32_t epoch() const { return m_epoch; }
    /// Keeps an object that undo changed open, so that reactors hear of it when the drawing is whole again.
    void reportAfterUndo(OdDbObjectPtr object);

    void beginTransaction();
    void endTransaction();
    void abortTransaction();
    int transactionDepth() const { return static_cast<int>(m_transactions.size()); }

    Scope here();
    bool hasOpenChanges() const;
    bool holdsUndoable(std::size_t first, std::size_t last) const;
    void closeSteps();
    void closeStep(std::size_t first, std::size_t last, const Mark* mark);
    void discardFrom(Scope start);
    void replayNewest(std::vector<Step>& from, std::vector<Step>& to);
    void takeBack(Changes changes, Changes& opposite);
    void reportUndone();

    std::vector<Step> m_undoSteps;
    std::vector<Step> m_redoSteps;
    /// The changes that are not in a step yet, and the places among them.
    Changes m_open;
    std::vector<Mark> m_marks;
    std::vector<Scope> m_blocks;
    std::vector<Scope> m_transactions;

    /// Where changes go while others are taken back.
    Changes* m_opposite = nullptr;
    std::vector<OdDbObjectPtr> m_undoneObjects;

    /// Each change gives the drawing a new state number, and taking it back the old one.
    std::uint64_t m_state = 0;
    std::uint64_t m_lastState = 0;
    std::optional<std::uint64_t> m_savedState = 0;

    std::uint32_t m_epoch = 1;
    int m_unrecordedScopes = 0;
    bool m_disabled = false;
    bool m_undoing = false;
};
