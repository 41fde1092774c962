#include "workbench/window/CommandInput.h"

#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuCommandLine.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/trackers/LuInputContext.h"

#include <QKeyEvent>

namespace workbench {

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
    if (key == Qt::Key_Escape) {
        clear();
        m_recalled = m_sent.size();
    }
    if (text().isEmpty() && document->GetInputContext()->ProcessKeyEvent(*event))
        return;

    const bool spaceSends = !document->GetCommandLine()->IsWhiteSpaceIgnored();
    const bool erases =
        text().isEmpty() && !document->GetCommandState()->IsBusy() && !document->GetSelectionSet()->IsEmpty();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || (key == Qt::Key_Space && spaceSends))
        send();
    else if (key == Qt::Key_Up || key == Qt::Key_Down)
        recall(key == Qt::Key_Up ? -1 : 1);
    else if (key == Qt::Key_Delete && erases)
        document->GetInputQueue()->Push(CLuAnswer::Typed("_ERASE"));
    else
        QLineEdit::keyPressEvent(event);
}

void CommandInput::keyReleaseEvent(QKeyEvent* event)
{
    if (CLuDocument* document = ACTIVE_DOCUMENT())
        document->GetInputContext()->ProcessKeyEvent(*event);
}

void CommandInput::send()
{
    const QString line = text();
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
