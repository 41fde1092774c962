/*
 * Mirrors one command line at a time as read-only history above a prompt and an input box.
 * Following a command line first drops the old connections and text, then loads the stored history
 * and prompt; from then on signals keep both current. Stored and newly written text go through the
 * same append, which carries a withheld line break from one call to the next.
 */
#include "workbench/window/CommandPanel.h"

#include "kernel/documents/LuCommandLine.h"
#include "workbench/window/CommandInput.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>

namespace workbench {
namespace {

constexpr int kHistoryLines = 5000;
constexpr int kMargin = 8;

} // namespace

CommandPanel::CommandPanel() : m_history(new QPlainTextEdit), m_prompt(new QLabel), m_input(new CommandInput)
{
    m_history->setObjectName("history");
    m_history->setReadOnly(true);
    m_history->setFrameShape(QFrame::NoFrame);
    m_history->setMaximumBlockCount(kHistoryLines);
    m_history->setFocusPolicy(Qt::NoFocus);
    // Overrides the editor's own minimum size hint, so a layout may shrink the history almost to
    // nothing.
    m_history->setMinimumHeight(1);
    m_prompt->setObjectName("prompt");
    m_prompt->setTextFormat(Qt::PlainText);
    m_prompt->setMinimumWidth(1);
    m_input->setObjectName("input");
    m_input->setFrame(false);
    m_input->setMinimumWidth(160);

    QFont font("Liberation Mono", 10);
    font.setStyleHint(QFont::Monospace);
    for (QWidget* part : std::initializer_list<QWidget*>{m_history, m_prompt, m_input})
        part->setFont(font);

    auto* line = new QFrame;
    line->setObjectName("inputLine");
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(kMargin, kMargin / 2, kMargin, kMargin / 2);
    row->setSpacing(0);
    row->addWidget(m_prompt);
    row->addWidget(m_input, 1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->setSpacing(0);
    column->addWidget(m_history, 1);
    column->addWidget(line);
}

void CommandPanel::follow(CLuCommandLine* commandLine)
{
    // Without this, the command line followed before would go on writing into this panel.
    for (const QMetaObject::Connection& connection : std::exchange(m_connections, {}))
        disconnect(connection);
    m_history->clear();
    m_input->clear();
    m_breakOwed = false;
    if (!commandLine)
        return;

    append(commandLine->GetHistory());
    m_prompt->setText(commandLine->GetPrompt());
    m_connections = {connect(commandLine, &CLuCommandLine::written, this, &CommandPanel::append),
                     connect(commandLine, &CLuCommandLine::promptChanged, m_prompt, &QLabel::setText)};
}

QWidget* CommandPanel::input() const
{
    return m_input;
}

int CommandPanel::heightFor(int lines) const
{
    return lines * m_history->fontMetrics().lineSpacing() + m_input->sizeHint().height() + 3 * kMargin;
}

void CommandPanel::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    scrollToEnd();
}

void CommandPanel::append(QString text)
{
    // A break withheld last time now goes in front: "a\n" and then "b\n" show as "a" and "b" on
    // two lines, with one break owed again. An empty text keeps the debt, since the break put in
    // front is the one taken off the end.
    if (m_breakOwed)
        text.prepend('\n');
    m_breakOwed = text.endsWith('\n');
    text.chop(m_breakOwed ? 1 : 0);

    QTextCursor end(m_history->document());
    end.movePosition(QTextCursor::End);
    end.insertText(text);
    scrollToEnd();
}

void CommandPanel::scrollToEnd()
{
    m_history->verticalScrollBar()->setValue(m_history->verticalScrollBar()->maximum());
}

} // namespace workbench
