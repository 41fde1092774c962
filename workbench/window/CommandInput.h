#pragma once

#include <QLineEdit>

#include <optional>

class CLuAutocompleteContainer;
class QItemSelection;
class QModelIndex;

namespace workbench {

/// Where answers for the active document are typed. Enter and the space bar send the line, and the up and down arrows
/// that the user presses recall earlier ones. While it is empty, dynamic input may type a key into its boxes instead,
/// and Down opens the menu of the request's keywords that its prompt offers; otherwise the document's trackers get each
/// key first; once it holds text, a key that changes it is passed on to them afterwards. The document's command line
/// always knows what the line holds.
///
/// While no command runs, what is typed is completed from the names of commands, aliases and variables: the arrows then
/// move in the list of suggestions instead.
class CommandInput : public QLineEdit {
    Q_OBJECT
public:
    CommandInput();

public slots:
    // The suggestion list's
    void slot_processSearchItem(const QModelIndex& index);
    void slot_handleSelectionChanged(const QItemSelection& selected);
    void slot_itemEntered(const QModelIndex&) {}

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void suggest(const QString& typed);
    /// The popup while it serves this box.
    CLuAutocompleteContainer* suggestions() const;
    /// The box at the cursor whose suggestion list is shown, when it is not this line.
    QWidget* listedBox() const;
    void hideSuggestions();
    void send();
    void recall(int step);

    /// What was typed, while the line shows a suggestion that came by itself.
    std::optional<QString> m_typedUnderSuggestion;
    QStringList m_sent;
    /// The place in `m_sent` of what is shown; its size for a fresh line.
    int m_recalled = 0;
    /// While a key is handed to a box at the cursor, which gives back what it does not take through the drawing.
    bool m_handingToBox = false;
};

} // namespace workbench
