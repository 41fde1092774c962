#pragma once

#include <utility>

/// Whether a note editor lays its text out as it changes, and the batches of changes that put the layout off to their
/// end, with what each batch still owes: a layout, a join of the wrapped lines, a wrap. The editor owns it; the rest
/// of the editor asks it and tells it through these functions.
class CLuNoteLayoutSwitches {
public:
    /// What a pause leaves the layout as when it ends.
    enum class AfterPause { On, AsItWas };
    /// Turns the layout off while it lasts, and on again (or as it was) as it ends, also where what it holds fails.
    class Paused {
    public:
        explicit Paused(CLuNoteLayoutSwitches& switches, AfterPause after = AfterPause::On)
            : m_switches(switches), m_enabledAfter(after == AfterPause::On || switches.enabled())
        {
            m_switches.setEnabled(false);
        }
        ~Paused() { m_switches.setEnabled(m_enabledAfter); }
        Paused(const Paused&) = delete;
        Paused& operator=(const Paused&) = delete;

    private:
        CLuNoteLayoutSwitches& m_switches;
        bool m_enabledAfter;
    };

    /// While off, joining, wrapping, layout and caret placement return at once: glyphs go in one by one, as a paste
    /// or a reading puts them, and are laid out at the end. On once an edit begins.
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }

    /// Whether a batch is open: the text is laid out once, as the outermost one closes.
    bool batched() const { return m_batches > 0; }
    /// Whether an open batch keeps the paragraphs joined, and wraps them only as it closes.
    bool keepsJoined() const { return m_joinedBatches > 0; }
    void openBatch(bool keepJoined)
    {
        ++m_batches;
        if (keepJoined)
            ++m_joinedBatches;
    }
    /// Whether the batch closed was the outermost one, which does what the batches put off.
    bool closeBatch(bool keepJoined)
    {
        if (keepJoined)
            --m_joinedBatches;
        return --m_batches == 0;
    }

    void deferLayout() { m_layoutPending = true; }
    void deferUnwrap() { m_unwrapPending = true; }
    void deferWrap() { m_wrapPending = true; }
    void dropUnwrap() { m_unwrapPending = false; }
    void dropWrap() { m_wrapPending = false; }
    /// Whether that was put off, which it then no longer is.
    bool takeLayout() { return std::exchange(m_layoutPending, false); }
    bool takeUnwrap() { return std::exchange(m_unwrapPending, false); }
    bool takeWrap() { return std::exchange(m_wrapPending, false); }

private:
    bool m_enabled = false;
    int m_batches = 0;
    int m_joinedBatches = 0;
    bool m_layoutPending = false;
    bool m_unwrapPending = false;
    bool m_wrapPending = false;
};
