#pragma once

#include "kernel/core/LuString.h"

#include <QObject>

/// The text side of a document's dialogue with the user: what was said so far, and the prompt that now waits.
/// It is plain text throughout; the host shows it.
class CLuCommandLine : public QObject {
    Q_OBJECT

public:
    /// Continues the last line; a line break starts a new one, but a leading one never leaves an empty line.
    /// HTML entities are decoded; tags are shown as they stand.
    void Write(const CLuString& text);
    /// The same, on a line of its own.
    void WriteLine(const CLuString& text);
    const CLuString& GetHistory() const { return m_history; }
    /// How many lines were ever begun. Lines keep their numbers when the oldest are forgotten.
    int GetLineCount() const;
    /// Those from `first` up to `end` that are still known, without line breaks.
    QStringList GetLines(int first, int end) const;

    const CLuString& GetPrompt() const { return m_prompt; }
    void SetPrompt(const CLuString& prompt);
    /// Moves the prompt into the history, followed by its answer.
    void Echo(const CLuString& answer);

    /// What is typed and not yet sent. The host keeps it current, before the key that changed it reaches the
    /// trackers.
    const CLuString& GetInput() const { return m_input; }
    void SetInput(const CLuString& input) { m_input = input; }

    /// While set, the space bar types a blank instead of acting as Enter.
    bool IsWhiteSpaceIgnored() const { return m_whiteSpaceIgnored; }
    void SetIgnoreWhiteSpace(bool ignore) { m_whiteSpaceIgnored = ignore; }

signals:
    void written(const QString& text);
    void promptChanged(const QString& prompt);

private:
    void Append(QString text);

    CLuString m_history;
    int m_forgottenLines = 0;
    CLuString m_prompt;
    CLuString m_input;
    bool m_whiteSpaceIgnored = false;
};
