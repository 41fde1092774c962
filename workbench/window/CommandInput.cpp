#include "workbench/window/CommandInput.h"

#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/completion/LuAutocompleteContainer.h"
#include "dyninput/completion/LuAutocompleteHandler.h"
#include "dyninput/completion/LuAutocompleteListModel.h"
#include "dyninput/completion/LuAutocompleteOptions.h"
#include "dyninput/completion/LuAutocompleteProxyModel.h"
#include "dyninput/prompt/LuPromptInput.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuCommandLine.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/trackers/LuInputContext.h"

#include <QApplication>
#include <QItemSelection>
#include <QKeyEvent>
#include <QListView>
#include <QScopedValueRollback>

namespace workbench {

namespace {

/// The prompt of dynamic input shows a menu of the request's keywords, which Down opens.
bool offersKeywords(const CLuDynamicInputTracker* dynamicInput)
{
    const CLuPromptInput* prompt = dynamicInput ? dynamicInput->promptInput() : nullptr;
    return prompt && prompt->canShowList();
}

} // namespace

CommandInput::CommandInput()
{
    connect(this, &QLineEdit::textEdited, this, &CommandInput::suggest);
    connect(this, &QLineEdit::textChanged, this, [this](const QString& typed) {
        m_typedUnderSuggestion.reset();
        if (CLuDocument* document = ACTIVE_DOCUMENT())
            document->GetCommandLine()->SetInput(typed);
    });
}

CLuAutocompleteContainer* CommandInput::suggestions() const
{
    const CLuAutocompleteHandler* handler = CLuAutocompleteHandler::getInstance();
    CLuAutocompleteContainer* container = handler ? handler->getAutocompleteContainer() : nullptr;
    return container && container->servedWidget() == this && !container->isConnectionRemoved() ? container : nullptr;
}

QWidget* CommandInput::listedBox() const
{
    const CLuAutocompleteHandler* handler = CLuAutocompleteHandler::getInstance();
    const CLuAutocompleteContainer* container = handler ? handler->getAutocompleteContainer() : nullptr;
    if (!handler || !handler->isAutoCompleteListVisible() || container->isConnectionRemoved())
        return nullptr;
    QWidget* served = container->servedWidget();
    return served && served != this ? served : nullptr;
}

void CommandInput::suggest(const QString& typed)
{
    CLuAutocompleteHandler* handler = CLuAutocompleteHandler::getInstance();
    const CLuDocument* document = ACTIVE_DOCUMENT();
    // Answers to a command's requests are not names to complete.
    if (!handler || !document || document->GetCommandState()->IsBusy()) {
        hideSuggestions();
        return;
    }
    CLuAutocompleteContainer* container = suggestions();
    if (!container) {
        if (CLuAutocompleteContainer* other = handler->getAutocompleteContainer(); other && other->servedWidget())
            handler->removeAutocompleteContainer(true);
        container = handler->createAutocompleteContainer(this);
        if (!container)
            return;
        container->pushWidgetInAutocomplete(this);
    }
    // The command line lies at the foot of the window, so the list opens above it.
    container->displayList(typed.trimmed(), true);
}

void CommandInput::hideSuggestions()
{
    if (CLuAutocompleteHandler* handler = CLuAutocompleteHandler::getInstance(); handler && suggestions())
        handler->hideAutoCompleteContainer();
}

void CommandInput::slot_processSearchItem(const QModelIndex& index)
{
    const CLuAutocompleteContainer* container = suggestions();
    if (!container || !index.isValid())
        return;
    const QModelIndex row = container->filterModel()->mapToSource(index);
    const auto* model = static_cast<const CLuAutocompleteListModel*>(container->filterModel()->sourceModel());
    setText(model->getItem(row)->name);
    send();
}

void CommandInput::slot_handleSelectionChanged(const QItemSelection& selected)
{
    const CLuAutocompleteContainer* container = suggestions();
    const CLuDocument* document = ACTIVE_DOCUMENT();
    if (!container || selected.indexes().isEmpty() || !document || document->GetCommandState()->IsBusy())
        return;
    using LuAutocompleteOptions::Switch;
    if (!LuAutocompleteOptions::isOn(Switch::AutoSuggestion) && !container->isKeyboardSelection())
        return;
    const QModelIndex row = container->filterModel()->mapToSource(selected.indexes().first());
    const auto* model = static_cast<const CLuAutocompleteListModel*>(container->filterModel()->sourceModel());
    const QString name = model->getItem(row)->name;
    const QString typed = container->filterModel()->filterText();
    // What was typed stays; the rest of the name is selected, so that the next key replaces it.
    const QString line = m_typedUnderSuggestion.value_or(text());
    setText(name);
    const int kept = name.startsWith(typed, Qt::CaseInsensitive) ? static_cast<int>(typed.size()) : 0;
    setSelection(kept, static_cast<int>(name.size()) - kept);
    // Enter takes a suggestion that the user moved to, and otherwise what was typed.
    if (container->isKeyboardSelection())
        m_typedUnderSuggestion.reset();
    else
        m_typedUnderSuggestion = line;
}

bool CommandInput::event(QEvent* event)
{
    // With nothing to edit, undo and its kin are the drawing's.
    if (event->type() == QEvent::ShortcutOverride && text().isEmpty())
        return false;
    // Tab is for trackers, and must not take the keyboard away from the drawing.
    if (event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void CommandInput::keyPressEvent(QKeyEvent* event)
{
    const OdSmartPtr<CLuDocument> document = ACTIVE_DOCUMENT();
    if (!document)
        return;
    const int key = event->key();
    const bool movesInList = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Tab || key == Qt::Key_Backtab;
    if (CLuAutocompleteContainer* container = suggestions(); container && container->listView()->isVisible()) {
        if (movesInList) {
            QApplication::sendEvent(container->listView(), event);
            return;
        }
        if (key == Qt::Key_Escape) {
            hideSuggestions();
            return;
        }
    }
    // The list of a box at the cursor that is typed in through this line: its arrows are the box's, which moves in it.
    if (QWidget* box = listedBox(); box && movesInList) {
        QApplication::sendEvent(box, event);
        return;
    }
    if (key == Qt::Key_Escape) {
        clear();
        m_recalled = m_sent.size();
    }
    // Dynamic input takes what it can type into its boxes before the line does, unless the line is in use.
    CLuDynamicInputTracker* dynamicInput = CLuDynamicInputTracker::GetTracker(document.get());
    if (dynamicInput && text().isEmpty() && dynamicInput->processEvent(event))
        return;
    // A box at the cursor being typed in keeps the request waiting for it. When the keyboard has come here, as by a
    // click on this line, Enter and Escape are handed to that box; what it does not take comes back and goes on.
    const bool endsEntry = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape;
    if (dynamicInput && endsEntry && !m_handingToBox && text().isEmpty() && dynamicInput->isControlOpenedForEditing()) {
        const QScopedValueRollback handing(m_handingToBox, true);
        if (dynamicInput->sendEvent(event))
            return;
    }
    // While the line is empty every key is the trackers' first; once it holds text, a key that changes it reaches
    // them afterwards. Either way trackers draw after the line has taken the key, so those that show the typed text
    // see it.
    const QString before = text();
    if (before.isEmpty() && document->GetInputContext()->ProcessKeyEvent(*event))
        return;

    const bool spaceSends = !document->GetCommandLine()->IsWhiteSpaceIgnored();
    const bool erases =
        text().isEmpty() && !document->GetCommandState()->IsBusy() && !document->GetSelectionSet()->IsEmpty();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || (key == Qt::Key_Space && spaceSends))
        send();
    else if (key == Qt::Key_Down && text().isEmpty() && offersKeywords(dynamicInput))
        dynamicInput->showKeywordList(true);
    else if (key == Qt::Key_Up || key == Qt::Key_Down) {
        // The program's own Down is a box at the cursor asking for its keyword list as a request begins: keys typed
        // ahead of it are the answer already, and no line of the history takes their place.
        if (event->spontaneous())
            recall(key == Qt::Key_Up ? -1 : 1);
    } else if (key == Qt::Key_Delete && erases)
        document->GetInputQueue()->Push(CLuAnswer::Typed("_ERASE"));
    else {
        QLineEdit::keyPressEvent(event);
        if (!before.isEmpty() && text() != before)
            document->GetInputContext()->ProcessKeyEvent(*event);
    }
}

void CommandInput::inputMethodEvent(QInputMethodEvent* event)
{
    CLuDynamicInputTracker* dynamicInput = CLuDynamicInputTracker::GetTracker(ACTIVE_DOCUMENT());
    if (dynamicInput && text().isEmpty() && dynamicInput->inputMethodEvent(event))
        return;
    QLineEdit::inputMethodEvent(event);
}

void CommandInput::keyReleaseEvent(QKeyEvent* event)
{
    if (CLuDocument* document = ACTIVE_DOCUMENT())
        document->GetInputContext()->ProcessKeyEvent(*event);
}

void CommandInput::send()
{
    hideSuggestions();
    const QString line = m_typedUnderSuggestion.value_or(text());
    clear();
    if (!line.isEmpty() && !m_sent.endsWith(line))
        m_sent.append(line);
    m_recalled = m_sent.size();

    // Pasted text may hold several lines.
    for (const QString& answer : line.split('\n'))
        ACTIVE_DOCUMENT()->GetInputQueue()->Push(CLuAnswer::Typed(answer));
}

void CommandInput::recall(int step)
{
    m_recalled = std::clamp(m_recalled + step, 0, m_sent.size());
    setText(m_sent.value(m_recalled));
}

} // namespace workbench
