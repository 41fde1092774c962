#pragma once

#include <QStringList>

#include <functional>
#include <optional>

class CLuDocument;

namespace workbench {

/// Answers, one a line as a person types them, for whichever document is active: an empty line is Enter and "^C" is
/// Escape.
class Script {
public:
    struct Failure {
        /// Counted from 1.
        int line = 0;
        QString reason;
    };

    explicit Script(const QString& text);

    /// Plays it until it ends or fails, or `goesOn` says no between two commands. A refused answer, after which the
    /// request asks again, is no failure.
    std::optional<Failure> play(const std::function<bool()>& goesOn);

private:
    void playCommand(CLuDocument& document);
    bool answerRequest(CLuDocument& document);
    void giveNextLine(CLuDocument& document);
    void fail(const QString& reason);

    QStringList m_lines;
    int m_linesGiven = 0;
    std::optional<Failure> m_failure;
};

} // namespace workbench
