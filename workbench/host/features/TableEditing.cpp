// Tables edited in place: a click into a cell edits it, and the keys move through the table.

#include "kernel/documents/LuDocument.h"
#include "tables/LuTableEditTracker.h"
#include "tables/ui/LuTableEditorToolBar.h"
#include "workbench/host/Feature.h"
#include "workbench/host/InstalledTracker.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMainWindow>

namespace workbench {
namespace {

/// The table-edit tracker of one document with the rubber band of its header drags, both among the view's trackers.
class DocumentTableEditing {
public:
    explicit DocumentTableEditing(CLuDocument& document) : m_band(document), m_tracker(document)
    {
        m_tracker.get().SetDocument(&document);
        m_tracker.get().SetSelectionTracker(&m_band.get());
    }

private:
    InstalledTracker<CLuTableEditorSelectionTracker> m_band;
    InstalledTracker<CLuTableEditTracker> m_tracker;
};

/// Offers the keys of the application's shortcuts to the active table editor before the menus and trackers have them.
class TableShortcuts : public QObject {
public:
    explicit TableShortcuts(QMainWindow& window) : QObject(&window)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~TableShortcuts() override { QCoreApplication::instance()->removeEventFilter(this); }
    TableShortcuts(const TableShortcuts&) = delete;
    TableShortcuts& operator=(const TableShortcuts&) = delete;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const bool override = event->type() == QEvent::ShortcutOverride;
        if ((!override && event->type() != QEvent::KeyPress) || !watched->isWidgetType() ||
            !isTheTablesWindow(static_cast<QWidget*>(watched)->window()))
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The key of a shortcut that the editor ran comes again as a press, which must not act a second time.
        if (!override)
            return std::exchange(m_taken, 0) == key->key();
        if (!CLuTableEditor::IsInTableEdit(ACTIVE_DOCUMENT()) ||
            !CLuTableEditor::ProcessShortcuts(QKeySequence(int(key->modifiers()) | key->key())))
            return false;
        m_taken = key->key();
        event->accept();
        return true;
    }

private:
    /// The main window, or the Edit Table bar beside the table, which may have the keyboard since it showed: the menus
    /// would take the keys of its shortcuts for the drawing's, and copy drawing objects where cells are meant.
    bool isTheTablesWindow(const QWidget* window) const
    {
        return window == parent() || qobject_cast<const CLuTableEditorToolBar*>(window);
    }

    int m_taken = 0;
};

// Before the document is announced, so that the tracker hears of its drawing.
const Feature tableEditing({.order = Feature::kTableEditing,
                            .attach = [](CLuDocument& document) -> Feature::Held {
                                return std::make_shared<DocumentTableEditing>(document);
                            },
                            .furnish = [](QMainWindow& window) { new TableShortcuts(window); }});

} // namespace
} // namespace workbench
