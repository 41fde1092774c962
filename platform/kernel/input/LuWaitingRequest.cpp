/*
 * Runs one question to the user from prompt to answer. Construction moves the pending hint,
 * keywords and flags out of the CLuUserIO, pushes the request on its stack of waiting requests and
 * shows the prompt; destruction pops it and shows the one below again. In between, Ask loops over
 * Next, which takes answers from the document's queue and runs transparent commands, and tries an
 * answer as Enter, whole keyword, snap override and value in turn. Requests must end in the
 * reverse order of their start, because the destructor pops the last entry whichever it is.
 */
#include "kernel/input/LuWaitingRequest.h"

#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuCommandLine.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuRequestTrackers.h"
#include "kernel/trackers/LuTracker.h"

namespace {

CLuString echoOf(const CLuAnswer& answer)
{
    if (!answer.echo.isEmpty())
        return answer.echo;
    switch (answer.kind) {
    case CLuAnswer::Kind::Cancel:
        return CLuWaitingRequest::tr("*Cancel*");
    case CLuAnswer::Kind::Number:
        return QString::number(answer.number);
    default:
        return answer.text;
    }
}

} // namespace

CLuWaitingRequest::CLuWaitingRequest(CLuUserIO& io, CLuRequest request, const CLuString& defaultText)
    : m_io(io), m_context(*io.GetDocument()->GetInputContext()), m_request(std::move(request))
{
    // A prompt that already ends in a colon counts as complete and gets no default text; blanks
    // after the colon don't matter.
    if (!m_request.prompt.isEmpty() && !m_request.prompt.trimmed().endsWith(':'))
        m_request.prompt = io.FormatPromptWithDefault(m_request.prompt, defaultText);
    // The hint is taken even when the prompt is empty, so it cannot turn up in a later request.
    // "Point: " with the hint "0,0" becomes "Point <0,0>: ".
    if (const CLuString hint = std::exchange(io.m_nextHint, {}); !hint.isEmpty() && !m_request.prompt.isEmpty())
        m_request.prompt = CLuString(m_request.prompt).trimRight(": ") + " <" + hint + ">: ";
    m_request.keywords = std::exchange(io.m_nextKeywords, {});
    m_request.flags = std::exchange(io.m_nextFlags, 0);
    // After a cancellation the caller must not find the keyword or text of an earlier request
    // here.
    io.m_enteredKeyword.clear();
    io.m_typedText.clear();

    // Comes after the prompt, keywords and flags are settled, since the tracker is created from
    // the request. The request holds a plain pointer; m_previewTracker is the owner.
    if (CLuRequestTrackers* trackers = GetLuSystemServices()->GetRequestTrackers())
        m_previewTracker = trackers->CreatePreviewTracker(m_request);
    m_request.previewTracker = m_previewTracker.get();
    io.m_waiting.push_back(this);
    Show();
}

CLuWaitingRequest::~CLuWaitingRequest()
{
    m_io.m_waiting.pop_back();
    // Snap override and suppressed aids last for one request; left set, they would act on the next
    // one in this context.
    m_context.GetInputPointManager()->SetSnapOverride(std::nullopt);
    m_context.GetInputPointManager()->SetSuppressedAids(0);
    m_context.ForgetRequestDrawables();
    if (m_io.m_waiting.empty())
        m_io.GetDocument()->GetCommandLine()->SetIgnoreWhiteSpace(false);
    else
        m_io.m_waiting.back()->Show();
}

void CLuWaitingRequest::Show()
{
    CLuCommandLine* commandLine = m_io.GetDocument()->GetCommandLine();
    commandLine->SetIgnoreWhiteSpace(m_request.allowSpaces);
    commandLine->SetPrompt(m_request.prompt);
}

void CLuWaitingRequest::SetPrompt(const CLuString& prompt)
{
    m_request.prompt = prompt;
    Show();
}

CLuAnswer CLuWaitingRequest::Next()
{
    CLuDocument* document = m_io.GetDocument();
    for (;;) {
        m_context.ProcessNewPrompt();
        // A queue that yields nothing becomes a cancellation, which leaves the loop.
        const CLuAnswer answer = document->GetInputQueue()->Wait().value_or(CLuAnswer::Cancel());
        if (!m_request.prompt.isEmpty() && !answer.unseen)
            document->GetCommandLine()->Echo(echoOf(answer));

        const bool freeText =
            m_request.kind == CLuRequest::Kind::String || m_request.kind == CLuRequest::Kind::FileName;
        // At a point prompt 'zoom runs as a command; where a string or file name is asked, the
        // apostrophe belongs to the value and the text is returned.
        if (answer.kind != CLuAnswer::Kind::Text || freeText || !answer.text.startsWith('\''))
            return answer;
        document->GetCommandState()->RunTransparent(answer.text.trimmed());
    }
}

int CLuWaitingRequest::Ask(bool hasDefault, const Reader& read)
{
    for (;;) {
        const CLuAnswer answer = Next();
        if (answer.kind == CLuAnswer::Kind::Cancel)
            return LuResult::kCancel;
        if (answer.IsEnter() && hasDefault)
            return LuResult::kNone;
        // Without kNoEmpty, Enter is answered even when there is no default keyword. With it and
        // no default keyword, Enter goes on to the tests below like other input.
        if (answer.IsEnter() && (!HasFlag(CLuUserIO::kNoEmpty) || !m_request.defaultKeyword.isEmpty()))
            return AnswerWithKeyword(
                m_request.keywords.Find(m_request.defaultKeyword).value_or(m_request.defaultKeyword));

        // "3P" is a keyword but "3" a number, so the beginning of a keyword counts only when it is no value.
        if (const auto keyword = m_request.keywords.Find(answer.text, CLuKeywordArray::Match::Whole))
            return AnswerWithKeyword(*keyword);
        // The override stays set while the loop waits for the point it applies to; the reader
        // never sees the text.
        if (TakesAsSnapOverride(answer.text))
            continue;

        const Verdict verdict = read(answer);
        if (verdict.kind == Verdict::Taken) {
            m_io.m_typedText = answer.IsText()                          ? answer.text
                               : answer.kind == CLuAnswer::Kind::Number ? CLuString(QString::number(answer.number))
                                                                        : CLuString();
            return LuResult::kNormal;
        }
        if (verdict.kind == Verdict::Cancelled)
            return LuResult::kCancel;
        // Only an unreadable answer gets the looser keyword search. A refused one, such as a
        // number out of range, goes straight to the complaint and is asked again.
        if (verdict.kind == Verdict::Unreadable && !answer.text.isEmpty()) {
            if (const auto keyword = m_request.keywords.Find(answer.text))
                return AnswerWithKeyword(*keyword);
            if (HasFlag(CLuUserIO::kArbitraryInput))
                return AnswerWithKeyword(answer.text);
        }
        // An empty complaint asks again without a message.
        Reject(verdict.complaint);
    }
}

bool CLuWaitingRequest::TakesAsSnapOverride(const CLuString& text)
{
    const std::optional<int> modes = m_request.WantsPoint() ? CLuOsnapPoint::ParseOverride(text) : std::nullopt;
    if (modes)
        m_context.GetInputPointManager()->SetSnapOverride(modes);
    return modes.has_value();
}

void CLuWaitingRequest::Reject(const CLuString& complaint)
{
    if (complaint.isEmpty())
        return;
    m_io.PrintMessage(complaint);
    Notify(&CLuInputContextReactor::InputRejected, &m_io, complaint);
}

int CLuWaitingRequest::AnswerWithKeyword(const CLuString& keyword)
{
    m_io.m_enteredKeyword = keyword;
    m_io.m_typedText = keyword;
    return LuResult::kKeyword;
}
