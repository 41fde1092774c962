#include "workbench/window/HistoryWindow.h"

#include "kernel/documents/LuCommandLine.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTimer>

namespace workbench {

HistoryWindow::HistoryWindow(QWidget* mainWindow, QWidget* commandLine)
    : QWidget(mainWindow, Qt::Tool | Qt::WindowDoesNotAcceptFocus), m_text(new QPlainTextEdit),
      m_commandLine(commandLine)
{
    // Told to the window system, which then gives it the keyboard neither when it is shown nor when the main window is
    // activated: a window manager that hands an activated window's keyboard to the tool window over it would
    // otherwise take it from a box at the cursor each time that box asks for its window to be active, and what is
    // typed on would reach the command line as text.
    setObjectName("historyWindow");
    setWindowTitle("Command History");
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(720, 480);
    m_text->setObjectName("wholeHistory");
    m_text->setReadOnly(true);
    m_text->setFocusPolicy(Qt::NoFocus);
    QFont font("Liberation Mono", 10);
    font.setStyleHint(QFont::Monospace);
    m_text->setFont(font);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins({});
    column->addWidget(m_text);
}

void HistoryWindow::follow(CLuCommandLine* commandLine)
{
    for (const QMetaObject::Connection& connection : std::exchange(m_connections, {}))
        disconnect(connection);
    m_followed = commandLine;
    if (commandLine)
        m_connections = {connect(commandLine, &CLuCommandLine::written, this, [this] {
            if (isVisible())
                showAll();
        })};
    showAll();
}

void HistoryWindow::present()
{
    showAll();
    if (isVisible())
        return raise();
    QWidget* main = parentWidget();
    const bool mainWasActive = main && main->isActiveWindow();
    if (main)
        move(main->geometry().topRight() - QPoint(width(), 0) + QPoint(-24, 48));
    // A window system that activates every window shown would take the keyboard from the command line; it is handed
    // back if the window is made active so soon after it is shown that no click of the user can have done it.
    m_handsKeyboardBack = mainWasActive;
    constexpr int kActivationMs = 300;
    QTimer::singleShot(kActivationMs, this, [this] { m_handsKeyboardBack = false; });
    show();
}

void HistoryWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !std::exchange(m_handsKeyboardBack, false))
        return;
    m_commandLine->window()->activateWindow();
    m_commandLine->setFocus(Qt::OtherFocusReason);
}

void HistoryWindow::keyPressEvent(QKeyEvent* event)
{
    // The window only shows: what is typed here is meant for the command line.
    if (QWidget* main = m_commandLine->window())
        main->activateWindow();
    m_commandLine->setFocus(Qt::OtherFocusReason);
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                   ushort(event->count()));
    QApplication::sendEvent(m_commandLine, &copy);
}

void HistoryWindow::showAll()
{
    // A final line break would show an empty line.
    QString text = m_followed ? QString(m_followed->GetHistory()) : QString();
    if (text.endsWith('\n'))
        text.chop(1);
    m_text->setPlainText(text);
    m_text->verticalScrollBar()->setValue(m_text->verticalScrollBar()->maximum());
}

} // namespace workbench
