#pragma once

#include <QPoint>

class QMenu;

/// The user interface of an interactive table editor: its floating tool bar or ribbon tab and its menus. The editor
/// owns it.
class CLuTableEditorUI {
public:
    virtual ~CLuTableEditorUI() = default;

    /// Builds the tool bar and the menus.
    virtual void createUI() = 0;
    /// With false, remembers where the floating tool bar stands and hides it; with true shows it there, taking the
    /// point only while no place is remembered, and brings its entries up to date.
    virtual void showToolBar(bool show, QPoint position) = 0;
    /// The menu of the edited cells.
    virtual QMenu* getContextMenu() = 0;
    /// The menu of the auto-fill choices; may be null.
    virtual QMenu* getSequenceOptionContextMenu() = 0;
    /// Brings the entries of the menus and the tool bar up to date for the edited range.
    virtual void UpdateUI() = 0;
};
