#pragma once

#include <QEvent>

class CLuAdditionalSelection;

/// Asks the properties palette, through the main window, to add or remove a source of objects of its own
/// (`CLuPropertiesWindow::AddSelection`, `RemoveSelection`). Sent, not posted: the source may go right after.
class CLuPropertyAddionalSelectionEvent : public QEvent {
public:
    static constexpr int kAdded = 1287;
    static constexpr int kRemoved = 1288;

    CLuPropertyAddionalSelectionEvent(int type, CLuAdditionalSelection* selection)
        : QEvent(static_cast<QEvent::Type>(type)), m_selection(selection)
    {}

    CLuAdditionalSelection* GetSelection() const { return m_selection; }

private:
    CLuAdditionalSelection* m_selection;
};
