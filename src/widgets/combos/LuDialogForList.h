#pragma once

#include <QPointer>

#include <functional>

class CLuQtComboBox;
class QDialog;

/// Runs a modal dialog for a list box: after the list has returned from the key, click or signal that asked for it, so
/// that none of the list's own handling lies under the dialog's event loop, and so that the list may be destroyed while
/// the dialog runs. The dialog must not be a child of the list; give it a parent that outlives the list, such as the
/// main window.
class CLuDialogForList {
public:
    using Run = std::function<void(CLuDialogForList& run)>;

    /// For a dialog run at once, by a caller that is not inside the list's own handling of an event.
    explicit CLuDialogForList(CLuQtComboBox& list);

    /// Queues `run` to the list. It is dropped when the list goes before its turn comes; otherwise the list is still
    /// there when it starts, and `run` opens its dialog with `exec` and must ask `listAlive()` before it touches the
    /// list after that.
    static void later(CLuQtComboBox& list, Run run);

    /// Runs the dialog modally, the list marked meanwhile as running a nested event loop and its window activated
    /// again afterwards; answers the dialog's result.
    int exec(QDialog& dialog);
    /// Whether the list is still there.
    bool listAlive() const { return !m_list.isNull(); }

private:
    QPointer<CLuQtComboBox> m_list;
};
