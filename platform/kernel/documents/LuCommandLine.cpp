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
    if (m_history.size() > kHistoryLimit)
        m_history.remove(0, m_history.size() - kHistoryLimit / 2);
    m_history += text;
    emit written(text);
}
