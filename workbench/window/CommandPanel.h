#pragma once

#include <QFrame>

#include <vector>

class CLuCommandLine;
class QLabel;
class QPlainTextEdit;

namespace workbench {

class CommandInput;

/// Shows one document's command line: its history, and below that the prompt and the line being typed.
class CommandPanel : public QFrame {
public:
    CommandPanel();

    /// Null for none.
    void follow(CLuCommandLine* commandLine);
    QWidget* input() const;
    /// The height at which so many lines of history can be seen.
    int heightFor(int lines) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void append(QString text);
    void scrollToEnd();

    QPlainTextEdit* m_history;
    QLabel* m_prompt;
    CommandInput* m_input;
    std::vector<QMetaObject::Connection> m_connections;
    /// A final line break is held back, as it would show an empty line.
    bool m_breakOwed = false;
};

} // namespace workbench
