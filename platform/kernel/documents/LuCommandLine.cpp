/*
 * Keeps the transcript as one string that is cut at the front when it grows too long. Write,
 * WriteLine and Echo all end in Append, which joins the text on and emits what was really added.
 * Lines that are cut away stay counted, so line numbers remain valid.
 */
#include "kernel/documents/LuCommandLine.h"

namespace {

constexpr int kHistoryLimit = 1'000'000;

} // namespace

void CLuCommandLine::Write(const CLuString& text)
{
    Append(text.DecodeHTML());
}

void CLuCommandLine::WriteLine(const CLuString& text)
{
    Write((text.startsWith('\n') ? "" : "\n") + text + (text.endsWith('\n') ? "" : "\n"));
}

int CLuCommandLine::GetLineCount() const
{
    // A last line without its line break counts too: "a\nb" is two lines.
    const bool unfinished = !m_history.isEmpty() && !m_history.endsWith('\n');
    return m_forgottenLines + m_history.count('\n') + (unfinished ? 1 : 0);
}

QStringList CLuCommandLine::GetLines(int first, int end) const
{
    first = std::max(first, m_forgottenLines);
    end = std::min(end, GetLineCount());
    return first < end ? m_history.split('\n').mid(first - m_forgottenLines, end - first) : QStringList();
}

void CLuCommandLine::SetPrompt(const CLuString& prompt)
{
    m_prompt = prompt.DecodeHTML().trimLeft("\n");
    emit promptChanged(m_prompt);
}

void CLuCommandLine::Echo(const CLuString& answer)
{
    Append('\n' + m_prompt + answer + '\n');
}

void CLuCommandLine::Append(QString text)
{
    if (text.startsWith('\n') && (m_history.isEmpty() || m_history.endsWith('\n')))
        text.remove(0, 1);
    if (m_history.size() > kHistoryLimit) {
        // The cut may fall inside a line; what is left of that line keeps its number.
        const int forgotten = m_history.size() - kHistoryLimit / 2;
        m_forgottenLines += m_history.leftRef(forgotten).count('\n');
        m_history.remove(0, forgotten);
    }
    m_history += text;
    emit written(text);
}
